#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ViewCamera.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* RectTransform::Create(World& world, std::string name, Transform* parent) {
    GameObject* o = world.CreateObject(std::move(name), parent);
    return o->AddComponent<RectTransform>();
}

void RectTransform::Awake() { ApplyLayout(); }

Vec2 RectTransform::anchoredPosition() const {
    Vec3 local = transform().localPosition();
    if (!synced_ || (local.x == pushed_.x && local.y == pushed_.y)) return anchored_;
    RectTransform* p = parentRect();
    return Vec2(local.x, local.y) - AnchorReference(p, p ? p->size() : Vec2(0.0f));  // moved through the Transform
}

void RectTransform::SetAnchoredPosition(const Vec2& position) {
    anchored_ = position;
    RectTransform* p = parentRect();
    Vec2 want = AnchorReference(p, p ? p->size() : Vec2(0.0f)) + anchored_;
    Transform& t = transform();
    Vec3 local = t.localPosition();
    if (want.x != local.x || want.y != local.y) t.SetLocalPosition(Vec3(want.x, want.y, local.z));
    pushed_ = want;
    synced_ = true;
}

void RectTransform::SetOffsetMin(const Vec2& value) {
    Vec2 change = value - offsetMin();
    Vec2 anchored = anchoredPosition();
    sizeDelta -= change;
    SetAnchoredPosition(anchored + change * (Vec2(1.0f) - pivot));
}

void RectTransform::SetOffsetMax(const Vec2& value) {
    Vec2 change = value - offsetMax();
    Vec2 anchored = anchoredPosition();
    sizeDelta += change;
    SetAnchoredPosition(anchored + change * pivot);
}

void RectTransform::Stretch() {
    anchorMin = Vec2(0.0f);
    anchorMax = Vec2(1.0f);
    sizeDelta = Vec2(0.0f);
    SetAnchoredPosition(Vec2(0.0f));
}

void RectTransform::Place(const Vec2& anchor, const Vec2& position, const Vec2& size) {
    anchorMin = anchor;
    anchorMax = anchor;
    pivot = anchor;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject()->parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::size() const {
    RectTransform* p = parentRect();
    return SizeIn(p ? p->size() : Vec2(0.0f));
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return Rect(-s.x * pivot.x, -s.y * pivot.y, s.x, s.y);
}

Vec2 RectTransform::AnchorReference(const RectTransform* p, const Vec2& ps) const {
    if (!p) return Vec2(0.0f);
    Vec2 parentMin = -ps * p->pivot;
    Vec2 boxMin = parentMin + ps * anchorMin;
    Vec2 boxMax = parentMin + ps * anchorMax;
    return boxMin + (boxMax - boxMin) * pivot;
}

void RectTransform::ApplyLayout() {
    RectTransform* p = parentRect();
    ApplyLayoutIn(p, p ? p->size() : Vec2(0.0f));
}

void RectTransform::ApplyLayoutIn(const RectTransform* parent, const Vec2& parentSize) {
    Transform& t = transform();
    Vec3 local = t.localPosition();
    Vec2 reference = AnchorReference(parent, parentSize);
    if (synced_ && (local.x != pushed_.x || local.y != pushed_.y))
        anchored_ = Vec2(local.x, local.y) - reference;  // moved through the Transform
    Vec2 want = reference + anchored_;
    if (want.x != local.x || want.y != local.y) t.SetLocalPosition(Vec3(want.x, want.y, local.z));
    pushed_ = want;
    synced_ = true;
}

void RectTransform::SyncChain() {
    RectTransform* chain[64];
    int n = 0;
    for (RectTransform* r = this; r && n < 64; r = r->parentRect()) chain[n++] = r;
    for (int i = n - 1; i >= 0; --i) chain[i]->ApplyLayout();
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() {
    SyncChain();
    Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint(Vec3(r.xMin(), r.yMin(), 0.0f)), t.TransformPoint(Vec3(r.xMin(), r.yMax(), 0.0f)),
            t.TransformPoint(Vec3(r.xMax(), r.yMax(), 0.0f)), t.TransformPoint(Vec3(r.xMax(), r.yMin(), 0.0f))};
}

Rect RectTransform::screenRect() {
    std::array<Vec3, 4> c = GetWorldCorners();
    Canvas* root = rootCanvas();
    if (root && !root->isScreenSpace()) {
        IViewCamera* cam = world().mainCamera();
        if (!cam) return Rect();
        for (auto& p : c) p = cam->WorldToScreenPoint(p);
    }
    Vec2 lo(c[0].x, c[0].y), hi = lo;
    for (const auto& p : c) {
        lo = glm::min(lo, Vec2(p.x, p.y));
        hi = glm::max(hi, Vec2(p.x, p.y));
    }
    return Rect::MinMax(lo, hi);
}

Vec2 RectTransform::screenPosition() {
    SyncChain();
    Vec3 p = transform().position();
    Canvas* root = rootCanvas();
    if (root && !root->isScreenSpace()) {
        IViewCamera* cam = world().mainCamera();
        if (!cam) return Vec2(0.0f);
        p = cam->WorldToScreenPoint(p);
    }
    return Vec2(p.x, p.y);
}

namespace {

bool ToLocal(const Transform& t, const Vec2& screenPoint, Vec2& local) {
    Vec3 s = t.lossyScale();
    if (std::fabs(s.x) < kEpsilon || std::fabs(s.y) < kEpsilon) return false;
    Vec3 l = t.InverseTransformPoint(Vec3(screenPoint.x, screenPoint.y, t.position().z));
    local = Vec2(l.x, l.y);
    return std::isfinite(local.x) && std::isfinite(local.y);
}

}  // namespace

bool RectTransform::ScreenPointToLocal(const Vec2& screenPoint, Vec2& local) {
    SyncChain();
    return ToLocal(transform(), screenPoint, local);
}

bool RectTransform::ContainsScreenPoint(const Vec2& screenPoint) {
    Vec2 local;
    return ScreenPointToLocal(screenPoint, local) && rect().Contains(local);
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Canvas* RectTransform::rootCanvas() const {
    Canvas* c = canvas();
    return c ? c->rootCanvas() : nullptr;
}

}  // namespace engine
