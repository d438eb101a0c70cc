/*
 * Builds the city's objects from primitive shapes and flat colours. MakeCityLooks returns a table
 * of templates, functions that create an object in the world they are given, so nothing appears
 * until one is called. Most templates hold the same Palette through a shared pointer, which keeps
 * its materials alive after MakeCityLooks returns. Part makes the single pieces and BodyVariant
 * the skinned bodies; the dead body, path and spawn point templates also attach the components
 * that drive them.
 */
#include "scenes/CityLooks.h"

#include <memory>

#include "combat/definitions/MaterialPalette.h"
#include "engine/citygen/CityModel.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/media/Light.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/SkinnedMeshRenderer.h"
#include "engine/ui/TargetIndicator.h"
#include "level/EnemySpawnPointObject.h"
#include "level/GamePathObject.h"
#include "level/RandomDeadBody.h"

namespace Quellmarch::Scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveShape;
using engine::Vec3;
using engine::World;

// Every call makes a separate material, so sharing comes from reusing the Palette's members, not
// from equal names.
engine::MaterialRef Mat(const char* name, Color c) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->SetColor(c);
    return m;
}

// Materials are shared between copies, as authored materials are.
struct Palette {
    // One Palette serves a whole set of looks, so a change to this material at run time shows on
    // every road cell built from it.
    engine::MaterialRef asphalt = Mat("Asphalt", Color(0.22f, 0.22f, 0.24f));
    engine::MaterialRef kerb = Mat("Kerb", Color(0.55f, 0.55f, 0.52f));
    engine::MaterialRef marking = Mat("RoadMarking", Color(0.85f, 0.82f, 0.6f));
    engine::MaterialRef house = Mat("HouseWall", Color(0.72f, 0.6f, 0.48f));
    engine::MaterialRef roof = Mat("Roof", Color(0.45f, 0.2f, 0.16f));
    engine::MaterialRef concrete = Mat("Concrete", Color(0.58f, 0.6f, 0.62f));
    engine::MaterialRef glass = Mat("Glass", Color(0.32f, 0.42f, 0.5f));
    engine::MaterialRef brick = Mat("Brick", Color(0.55f, 0.3f, 0.24f));
    engine::MaterialRef office = Mat("Office", Color(0.42f, 0.47f, 0.55f));
    engine::MaterialRef metal = Mat("Metal", Color(0.3f, 0.32f, 0.33f));
    engine::MaterialRef lamp = Mat("LampGlow", Color(1.0f, 0.92f, 0.6f));
    engine::MaterialRef bin = Mat("Bin", Color(0.2f, 0.4f, 0.22f));
    engine::MaterialRef tyre = Mat("Tyre", Color(0.08f, 0.08f, 0.08f));
    engine::MaterialRef blood = Mat("Blood", Color(0.35f, 0.02f, 0.02f));
    engine::MaterialRef cloth = Mat("Cloth", Color(0.3f, 0.33f, 0.4f));
    engine::MaterialRef skin = Mat("BodySkin", Color(0.62f, 0.52f, 0.45f));
    engine::MaterialRef pathMark = Mat("PathMarker", Color(0.95f, 0.75f, 0.1f, 0.6f));
    engine::MaterialRef pathGlow = Mat("PathGlow", Color(1.0f, 0.3f, 0.15f, 0.55f));
    std::vector<engine::MaterialRef> carPaints = {Mat("CarRed", Color(0.6f, 0.1f, 0.08f)),
                                                  Mat("CarBlue", Color(0.12f, 0.22f, 0.5f)),
                                                  Mat("CarWhite", Color(0.85f, 0.85f, 0.82f)),
                                                  Mat("CarBlack", Color(0.1f, 0.1f, 0.11f)),
                                                  Mat("CarRust", Color(0.45f, 0.28f, 0.14f))};
};

GameObject* Part(World& w, GameObject* parent, const char* name, PrimitiveShape shape, Vec3 at, Vec3 scale,
                 const engine::MaterialRef& m) {
    // A null parent puts the object at the top of the scene. Position and scale are local, so
    // parts follow when the builder moves or turns their parent.
    GameObject* o = w.CreateObject(name, parent ? &parent->transform() : nullptr);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale(scale);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->shape = shape;
    r->SetSharedMaterial(m);
    return o;
}

// One way a body can lie: where its joints are, on the ground, around its middle.
struct Pose {
    const char* name;
    // All joints are measured from the body's own origin, not from the parent bone.
    Vec3 head, chest, handL, handR, footL, footR;
};
constexpr Pose kPoses[] = {
    {"OnItsBack", {0, 0.18f, 0.95f}, {0, 0.2f, 0.45f}, {-0.55f, 0.1f, 0.35f}, {0.55f, 0.1f, 0.35f},
     {-0.2f, 0.1f, -0.85f}, {0.2f, 0.1f, -0.85f}},
    {"Curled", {0.25f, 0.2f, 0.7f}, {0.1f, 0.22f, 0.35f}, {0.5f, 0.12f, 0.55f}, {0.45f, 0.12f, 0.2f},
     {0.45f, 0.12f, -0.3f}, {0.55f, 0.12f, -0.05f}},
    {"Sprawled", {-0.1f, 0.16f, 0.9f}, {0, 0.18f, 0.4f}, {-0.8f, 0.08f, 0.75f}, {0.75f, 0.08f, 0.1f},
     {-0.55f, 0.08f, -0.75f}, {0.35f, 0.08f, -0.85f}},
};

// A body variant: a skinned mesh over a small skeleton lying in the pose.
GameObject* BodyVariant(World& w, GameObject* parent, const Pose& pose, const engine::MaterialRef& cloth) {
    GameObject* o = w.CreateObject(std::string("Body") + pose.name, &parent->transform());
    auto* mesh = o->AddComponent<engine::SkinnedMeshRenderer>();
    mesh->sharedMesh = "dead_body";
    // One box has to serve every pose: the joints in kPoses span -0.8 to 0.75 in x and -0.85 to
    // 0.95 in z. A pose that reaches further needs larger bounds.
    mesh->meshBounds = engine::Bounds(Vec3(0, 0.15f, 0.05f), Vec3(1.8f, 0.4f, 2.0f));
    mesh->SetSharedMaterial(cloth);
    auto bone = [&](const char* name, engine::Transform& under, Vec3 at) {
        GameObject* b = w.CreateObject(name, &under);
        // The point goes through the body's transform and is set as a world position, because the
        // bone hangs under another bone. The head of OnItsBack thus lands at z 0.95; set as a
        // local position under the chest at 0.45 it would land at 1.4.
        b->transform().SetPosition(o->transform().TransformPoint(at));
        return &b->transform();
    };
    engine::Transform* hips = bone("Hips", o->transform(), {0, 0.15f, 0});
    // The chest must exist before the head and hands, which take it as their parent; the feet hang
    // from the hips.
    engine::Transform* chest = bone("Chest", *hips, pose.chest);
    std::vector<engine::Transform*> bones = {hips, chest, bone("Head", *chest, pose.head),
                                             bone("HandL", *chest, pose.handL), bone("HandR", *chest, pose.handR),
                                             bone("FootL", *hips, pose.footL), bone("FootR", *hips, pose.footR)};
    mesh->SetBones(bones);
    mesh->SetRootBone(hips);
    return o;
}

engine::Template Road(std::shared_ptr<Palette> p, bool lanes) {
    // Capturing the pointer by value keeps the palette alive for as long as the template exists.
    return [p, lanes](World& w) {
        GameObject* o = w.CreateObject("Road");
        // A 6 m cell; the primitive plane is 10 m square.
        Part(w, o, "Asphalt", PrimitiveShape::Plane, {0, 0.01f, 0}, {0.6f, 1, 0.6f}, p->asphalt)
            ->GetComponent<engine::MeshRenderer>()
            ->castShadows = false;
        if (lanes) {
            // The stripe is 0.01 m thick around height 0.02, so its underside at 0.015 clears the
            // asphalt at 0.01.
            auto* line = Part(w, o, "Marking", PrimitiveShape::Box, {0, 0.02f, 0}, {0.12f, 0.01f, 2.4f}, p->marking);
            line->GetComponent<engine::MeshRenderer>()->castShadows = false;
        }
        return o;
    };
}

// The footprint is given as half its width: 2.4 makes walls 4.8 m wide and a roof of 5.0 m. The
// largest in use, 2.8, gives a 5.8 m roof, still inside a 6 m cell.
engine::Template Building(std::shared_ptr<Palette> p, const char* name, float half, float height,
                          engine::MaterialRef wall, engine::MaterialRef top) {
    // The name is captured as a bare pointer, so callers must pass text that outlives the
    // template, as a string literal does.
    return [=](World& w) {
        GameObject* o = w.CreateObject(name);
        // Boxes are centred on their position, so half the height puts the base on the ground. The
        // roof slab is 0.3 m thick and is raised by 0.15 to rest on the walls.
        Part(w, o, "Walls", PrimitiveShape::Box, {0, height * 0.5f, 0}, {half * 2, height, half * 2}, wall);
        Part(w, o, "Roof", PrimitiveShape::Box, {0, height + 0.15f, 0}, {half * 2 + 0.2f, 0.3f, half * 2 + 0.2f}, top);
        // Windows on the street side (+z).
        int floors = std::max(1, static_cast<int>(height / 3.0f));
        // Two windows go on each 3 m of height: a 5 m house gets one row, a 7 m building two and
        // an 18 m one six, the last centred at 16.5 m. The minimum of one row covers heights under
        // 3 m.
        for (int f = 0; f < floors; ++f)
            for (float x : {-half * 0.5f, half * 0.5f})
                Part(w, o, "Window", PrimitiveShape::Box, {x, 1.5f + 3.0f * static_cast<float>(f), half + 0.02f},
                     {0.9f, 1.2f, 0.05f}, p->glass);
        // The door is 1 m wide and centred, which leaves it clear of the ground-floor windows; at
        // a half width of 2.4 their inner edges are 0.75 m from the middle.
        Part(w, o, "Door", PrimitiveShape::Box, {0, 1.0f, half + 0.03f}, {1.0f, 2.0f, 0.05f}, p->metal);
        return o;
    };
}

}  // namespace

// The authored palette may be null and is used only during this call, to collect clothes for the
// dead bodies.
DayThemeLooks MakeCityLooks(const Character_Controller::MaterialPalette* authored) {
    auto p = std::make_shared<Palette>();
    DayThemeLooks looks;
    looks["Road_X"] = Road(p, false);
    looks["Road_T"] = Road(p, false);
    looks["Road_Corner"] = Road(p, false);
    looks["Road_E"] = Road(p, false);
    // Of the road pieces, just this one carries the centre stripe.
    looks["Road_S"] = Road(p, true);
    looks["House"] = Building(p, "House", 2.4f, 5.0f, p->house, p->roof);
    looks["BuildingLarge"] = Building(p, "BuildingLarge", 2.8f, 18.0f, p->concrete, p->metal);
    looks["BuildingMedium"] = Building(p, "BuildingMedium", 2.7f, 12.0f, p->brick, p->concrete);
    looks["BuildingSmall"] = Building(p, "BuildingSmall", 2.6f, 7.0f, p->house, p->concrete);
    looks["SmallOffice"] = Building(p, "SmallOffice", 2.6f, 9.0f, p->office, p->metal);
    looks["StreetLamp"] = [p](World& w) {
        GameObject* o = w.CreateObject("StreetLamp");
        Part(w, o, "Pole", PrimitiveShape::Cylinder, {0, 2.5f, 0}, {0.15f, 2.5f, 0.15f}, p->metal);
        Part(w, o, "Lamp", PrimitiveShape::Sphere, {0, 5.1f, 0}, {0.45f, 0.3f, 0.45f}, p->lamp);
        return o;
    };
    looks["TrashBin"] = [p](World& w) {
        GameObject* o = w.CreateObject("TrashBin");
        Part(w, o, "Bin", PrimitiveShape::Box, {0, 0.5f, 0}, {0.6f, 1.0f, 0.6f}, p->bin);
        return o;
    };
    looks["Car"] = [p](World& w) {
        GameObject* o = w.CreateObject("Car");
        // The paint is drawn when the template runs, so each car gets its own choice, while cars
        // of one colour still share a material.
        const auto& paint = p->carPaints[static_cast<size_t>(w.cosmeticRandom().Range(0, static_cast<int>(p->carPaints.size())))];
        Part(w, o, "Body", PrimitiveShape::Box, {0, 0.6f, 0}, {1.8f, 0.8f, 4.2f}, paint);
        Part(w, o, "Cabin", PrimitiveShape::Box, {0, 1.25f, -0.2f}, {1.6f, 0.6f, 2.2f}, p->glass);
        // The quarter turn about z lays the cylinder's upright axis along x, across the car, so
        // that the wheels stand on their rims.
        for (float x : {-0.85f, 0.85f})
            for (float z : {-1.35f, 1.35f})
                Part(w, o, "Wheel", PrimitiveShape::Cylinder, {x, 0.35f, z}, {0.7f, 0.12f, 0.7f}, p->tyre)
                    ->transform()
                    .SetLocalRotation(engine::Euler(0, 0, 90));
        return o;
    };
    // Names the authored palette does not hold are left out, so the list can end up with one, two
    // or three materials.
    std::vector<engine::MaterialRef> clothes;
    if (authored)
        for (const char* name : {"DeadBody_Cloth_Blue", "DeadBody_Cloth_Red", "DeadBody_Cloth_Khaki"})
            if (engine::MaterialRef m = authored->Find(name)) clothes.push_back(m);
    // The fallback keeps the list from being empty, which the call to clothes.front() in the
    // template below depends on.
    if (clothes.empty()) clothes.push_back(p->cloth);
    looks["DeadBody"] = [p, clothes](World& w) {
        GameObject* o = w.CreateObject("DeadBody");
        o->SetTag("DeathBody");
        // Zombies nearby find the body to feed on by this trigger; aim rays pass it.
        o->SetLayer(engine::Layers::IgnoreRaycast);
        auto* feed = o->AddComponent<engine::BoxCollider>();
        feed->SetIsTrigger(true);
        // With the centre at height 0.25 the box runs from the ground to 0.5 m, and from -0.6 to
        // 1.4 along the body.
        feed->SetSize({0.9f, 0.5f, 2.0f});
        feed->SetCenter({0.0f, 0.25f, 0.4f});
        // The component is added before its lists are filled; Dress allows for this by waiting a
        // frame when it finds no skins.
        auto* dressing = o->AddComponent<RandomDeadBody>();
        // The first pool is 1.6 m wide and centred, the second 1.2 m wide and shifted 0.3 m. They
        // share one height, as the dressing shows a single pool at a time.
        for (int i = 0; i < 2; ++i) {
            GameObject* pool = Part(w, o, "Blood", PrimitiveShape::Cylinder, {0.3f * static_cast<float>(i), 0.02f, 0.2f},
                                    {1.6f - 0.4f * static_cast<float>(i), 0.01f, 1.3f}, p->blood);
            dressing->bloods.emplace_back(pool);
        }
        // One set of poses; the dressing shows one of them in one of the clothes.
        Skin s;
        for (const Pose& pose : kPoses) {
            // The first cloth is a starting material; ShowSkin replaces it on the variant it
            // shows. With all three clothes found, three poses, three clothes and two pools give
            // 18 combinations.
            GameObject* variant = BodyVariant(w, o, pose, clothes.front());
            s.skins.emplace_back(variant);
            // Both lists hold the same object at the same index, so ShowSkin sets it twice to the
            // same state. The medium list stays empty, which ShowSkin skips.
            s.skinsLowQuality.emplace_back(variant);  // the same few bones serve every quality
        }
        s.colors = clothes;
        // The set is copied into the list here, so it has to be complete by now; later changes to
        // the local one would be lost.
        dressing->skins.push_back(s);
        return o;
    };
    looks["GamePath"] = [p](World& w) {
        GameObject* o = w.CreateObject("GamePath");
        Part(w, o, "Ring", PrimitiveShape::Cylinder, {0, 0.03f, 0}, {3.0f, 0.02f, 3.0f}, p->pathMark)
            ->GetComponent<engine::MeshRenderer>()
            ->castShadows = false;
        // The glow of the current area, with its target marks on screen.
        GameObject* glow = Part(w, o, "HighlightAreaEffect", PrimitiveShape::Cylinder, {0, 1.5f, 0},
                                {2.6f, 1.5f, 2.6f}, p->pathGlow);
        glow->GetComponent<engine::MeshRenderer>()->castShadows = false;
        auto* mark = glow->AddComponent<engine::TargetIndicator>();
        mark->color = Color(1.0f, 0.35f, 0.2f, 0.55f);
        mark->worldOffset = {0.0f, 1.5f, 0.0f};
        // The glow is finished first and then switched off, so a new path point shows just its
        // ring. GamePathObject gets the handle through which the glow can be reached.
        glow->SetActive(false);
        o->AddComponent<Controllers::GamePathObject>()->highlightAreaEffect.Reset(glow);
        return o;
    };
    // A spawn point has no mesh and needs no palette; it is an object that carries its component.
    looks["EnemiesSpawnPoint"] = [](World& w) {
        GameObject* o = w.CreateObject("EnemiesSpawnPoint");
        o->AddComponent<EnemySpawnPointObject>();
        return o;
    };
    return looks;
}

}  // namespace Quellmarch::Scenes
