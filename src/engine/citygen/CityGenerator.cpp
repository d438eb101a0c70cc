/*
 * Runs a city build from start to end within one call and keeps what it made: the level root,
 * handles to the placed objects and the geometry boxes. Build clears the old level, has the
 * builder lay out the grid and emit markers, then sends each marker through PlaceAll and
 * PlaceItem, which apply the theme. One seeded random source serves layout, theme and rules, so
 * its order of use decides the result. The building_ flag refuses a nested Build or DestroyLevel
 * while these steps run.
 */
#include "engine/citygen/CityGenerator.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

CityConfig* CityGenerator::config() const { return GetComponent<CityConfig>(); }
CityBuilder* CityGenerator::builder() const { return GetComponent<CityBuilder>(); }

const CityModel* CityGenerator::model() const {
    CityBuilder* b = builder();
    return b ? &b->model() : nullptr;
}

const MarkerList& CityGenerator::markers() const {
    // Gives the returned reference something lasting to point to when there is no builder.
    static const MarkerList kNone;
    CityBuilder* b = builder();
    return b ? b->markers() : kNone;
}

std::vector<GameObject*> CityGenerator::cellObjects() const {
    std::vector<GameObject*> out;
    out.reserve(cellObjects_.size());
    for (const auto& h : cellObjects_)
        if (GameObject* o = h.Get(); o && !o->destroying()) out.push_back(o);
    return out;
}

void CityGenerator::DestroyLevel() {
    if (building_) {
        Log::Error("City generator: cannot remove the level while it is being built");
        return;
    }
    // Read before anything is cleared, so the first build on a fresh generator sends no
    // levelDestroyed. The signal goes out last, when listeners already see an empty, unbuilt
    // generator.
    bool had = built_ || levelRoot_ || !cellObjects_.empty();
    if (GameObject* root = levelRoot_.Get()) world().Destroy(root);
    levelRoot_.Reset();
    cellObjects_.clear();
    geometry_.Clear();
    if (CityBuilder* b = builder()) b->Clear();
    built_ = false;
    if (had) levelDestroyed(*this);
}

bool CityGenerator::Build() {
    if (building_) {
        Log::Error("City generator: a build is already running");
        return false;
    }
    CityConfig* cfg = config();
    CityBuilder* b = builder();
    if (!cfg || !b) {
        Log::Error("City generator: " + gameObject()->name() + " needs a CityConfig and a CityBuilder");
        return false;
    }
    // Has to come before building_ is set, because DestroyLevel refuses to work during a build.
    DestroyLevel();
    building_ = true;
    preBuild(*this);

    // The seed is read after preBuild, so a listener can still change it for this build.
    random_.Seed(cfg->seed);
    b->BuildLayout(*cfg, random_);
    layoutBuilt(*this, b->model());
    b->EmitLayoutMarkers(*cfg, random_);
    // Held here so a listener replacing the builder's list cannot pull it away mid-notification.
    std::shared_ptr<MarkerList> list = b->markerList();
    markersEmitted(*this, b->model(), list);

    GameObject* root = world().CreateObject("City", &transform());
    levelRoot_.Reset(root);
    const CityModel& model = b->model();
    const float w = static_cast<float>(model.width()) * model.cellSize();
    const float d = static_cast<float>(model.depth()) * model.cellSize();
    CityBox ground;
    ground.kind = CityColliderKind::Ground;
    // Puts the top of the ground at y = 0. A 12 cell side of 6 m cells is 72 m long, with its
    // centre at 36 and a half extent of 36.
    ground.center = Vec3(w * 0.5f, -0.5f, d * 0.5f);
    ground.halfExtents = Vec3(w * 0.5f, 0.5f, d * 0.5f);
    ground.localCenter = ground.center;
    ground.localHalfExtents = ground.halfExtents;
    ground.name = "Ground";
    geometry_.Add(ground);
    PlaceAll(*b);
    built_ = true;

    for (size_t i = 0; i < postPlacement.size(); ++i) {
        // Each step has its own guarded call, which keeps the failure of one apart from the next.
        GuardedCall("City generator: post-placement step failed", [&] {
            if (postPlacement[i]) postPlacement[i](*this);
        });
    }
    // Cleared before the signal, so a buildComplete listener may remove or rebuild the level,
    // while a post-placement step may not.
    building_ = false;
    buildComplete(*this);
    return true;
}

void CityGenerator::PlaceAll(CityBuilder& b) {
    const MarkerList& list = b.markers();
    const CityModel& model = b.model();
    for (size_t i = 0; i < list.size(); ++i) {
        const Marker& m = *list[i];
        const std::vector<ThemeItem>* items = theme.ItemsFor(m.name);
        if (!items) continue;
        for (const ThemeItem& item : *items) {
            // An item with probability 1 or more uses no random draw, so lowering it below 1
            // shifts the draws that follow.
            if (item.probability < 1.0f && !random_.Chance(item.probability)) continue;
            if (item.selector && !item.selector->CanSelect(m, model, random_)) continue;
            PlaceItem(m, item, model);
            // Items skipped by chance or by their selector do not get here, so the next one acts
            // as the alternative: after a stopping item with probability 0.3, the second is tried
            // in the other 70% of cases.
            if (item.stopAfterPlaced) break;
        }
    }
}

void CityGenerator::PlaceItem(const Marker& m, const ThemeItem& item, const CityModel& model) {
    RuleTransform t;
    if (item.transformRule) t = item.transformRule->GetTransform(m, model, random_);
    const Vec3 mp = m.position();
    const Quat mr = m.rotation();
    // The item's offset is scaled and turned by the rule, moved by the rule's offset, then turned
    // by the marker. With an identity rule and a marker at yaw 90, an offset of (0, 0, 2) ends up
    // 2 along +x.
    const Vec3 position = mp + mr * (t.offset + t.rotation * (t.scale * item.offset));
    const Quat rotation = Normalize(mr * t.rotation * item.rotation);
    const Vec3 scale = t.scale * item.scale;

    GameObject* obj = nullptr;
    if (item.tpl) {
        obj = world().Instantiate(item.tpl, position, rotation, &levelRoot_->transform());
        if (!obj) {
            Log::Error("City generator: the template for " + item.name + " at " + m.name + " built nothing");
            return;
        }
    } else {
        obj = world().CreateObject(item.name, &levelRoot_->transform());
        obj->transform().SetPositionAndRotation(position, rotation);
    }
    obj->transform().SetLocalScale(scale);
    obj->userData = m.cellId;
    cellObjects_.emplace_back(obj);

    if (item.collider) {
        CityBox box;
        box.kind = item.collider->kind;
        box.localCenter = item.collider->center;
        box.localHalfExtents = item.collider->halfExtents;
        box.center = position + rotation * (scale * item.collider->center);
        // A mirroring scale is negative, and the absolute value keeps the extents from turning
        // negative with it.
        box.halfExtents = glm::abs(scale * item.collider->halfExtents);
        box.rotation = rotation;
        box.cellId = m.cellId;
        box.name = item.name;
        box.object.Reset(obj);
        geometry_.Add(std::move(box));
    }
}

// Only drops the handles; unlike DestroyLevel it sends no levelDestroyed.
void CityGenerator::OnDestroy() {
    // The level's objects are children of this object and go with it.
    levelRoot_.Reset();
    cellObjects_.clear();
}

}  // namespace engine
