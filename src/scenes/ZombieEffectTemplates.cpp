/*
 * Builds the looping visual effects worn by zombies from a handful of shared helpers. A name is
 * looked up in one table of builder functions, and the result is a template that makes a fresh
 * object tree in whichever world it is given. Each builder creates an unparented root holding the
 * offset from the zombie, then adds emitters, lights, primitive meshes or a spinning component to
 * it and its children. The table also supplies the list of names, so lookup and list cannot
 * disagree.
 */
#include "scenes/ZombieEffectTemplates.h"

#include <algorithm>
#include <memory>
#include <string>

#include "combat/effects/Rotate.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/media/Light.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/ParticleSystem.h"

namespace Quellmarch::Scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec3;
using engine::World;

// Pointing a cone up: its forward axis turned onto the world's up.
const engine::Quat kUp = engine::Euler(-90.0f, 0.0f, 0.0f);
// The opposite quarter turn, for a cone that has to point at the ground.
const engine::Quat kDown = engine::Euler(90.0f, 0.0f, 0.0f);

// The builders fill this by position, so the field order is part of their meaning and a new field
// belongs at the end. Values left off keep the defaults here: Stun gives six, ending with the
// radius, and so gets a sphere without gravity.
struct Emitter {
    Color color;
    float size = 0.2f;
    float speed = 0.5f;
    float lifetime = 1.0f;
    float rate = 15.0f;
    float radius = 0.3f;
    engine::ParticleShape shape = engine::ParticleShape::Sphere;
    float angle = 25.0f;
    float gravity = 0.0f;
};

// A looping emitter on o; worn effects run until the zombie takes them off.
ParticleSystem* Emit(GameObject* o, const Emitter& e) {
    auto* p = o->AddComponent<ParticleSystem>();
    p->loop = true;
    p->duration = 1.0f;
    p->startColor = e.color;
    p->startSize = e.size;
    p->startSpeed = e.speed;
    p->startLifetime = e.lifetime;
    p->rateOverTime = e.rate;
    p->shape = e.shape;
    p->shapeAngle = e.angle;
    p->shapeRadius = e.radius;
    p->gravityModifier = e.gravity;
    return p;
}

// The root has no parent, so its local values equal world values until the copy is attached. The
// default rotation is the identity, written with w first.
GameObject* Root(World& w, std::string_view name, const Vec3& localPosition,
                 const engine::Quat& localRotation = engine::Quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    GameObject* o = w.CreateObject(std::string(name));
    o->transform().SetLocalPosition(localPosition);
    o->transform().SetLocalRotation(localRotation);
    return o;
}

// The offset is measured in the parent's axes, so under a root turned by kUp or kDown a child's z
// runs vertically.
GameObject* Child(World& w, GameObject* parent, const char* name, const Vec3& localPosition,
                  const engine::Quat& localRotation = engine::Quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    GameObject* o = w.CreateObject(name, &parent->transform());
    o->transform().SetLocalPosition(localPosition);
    o->transform().SetLocalRotation(localRotation);
    return o;
}

engine::MaterialRef Paint(const char* name, Color c) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->SetColor(c);
    return m;
}

// This function takes the short name Light in this namespace, so the component has to be written
// as engine::Light.
void Light(GameObject* o, Color c, float intensity, float range) {
    auto* l = o->AddComponent<engine::Light>();
    l->color = c;
    l->intensity = intensity;
    l->range = range;
}

// Flames licking up from the spine; the zombie places it on the bone itself.
GameObject* Burn(World& w, std::string_view name) {
    GameObject* o = Root(w, name, Vec3(0.0f));
    // About 40 x 0.7 = 28 flames are alive at once, against 8 x 1.2, or roughly 10, puffs of
    // smoke. Rate times lifetime is the figure to watch when tuning any of these effects, as it
    // sets the particle cost per zombie.
    Emit(o, {Color(1.0f, 0.45f, 0.08f, 1.0f), 0.35f, 1.2f, 0.7f, 40.0f, 0.25f, engine::ParticleShape::Cone, 15.0f});
    // The root is not rotated, so the flames open along its own forward axis, and 0.3 on z starts
    // the smoke further along that same axis.
    GameObject* smoke = Child(w, o, "Smoke", Vec3(0.0f, 0.0f, 0.3f));
    Emit(smoke, {Color(0.25f, 0.22f, 0.2f, 0.6f), 0.5f, 1.5f, 1.2f, 8.0f, 0.2f, engine::ParticleShape::Cone, 10.0f});
    Light(o, Color(1.0f, 0.55f, 0.2f, 1.0f), 1.5f, 4.0f);
    return o;
}

// A ring of stars circling above the head.
GameObject* Stun(World& w, std::string_view name) {
    GameObject* o = Root(w, name, Vec3(0.0f, 1.95f, 0.0f));
    // The spin is on the root, so one component carries all the stars round together.
    o->AddComponent<Character_Controller::Rotate>()->speed = 240.0f;
    auto star = Paint("StunStar", Color(1.0f, 0.92f, 0.3f, 1.0f));
    for (int i = 0; i < 5; ++i) {
        // Five steps of 72 degrees close the circle: 0, 72, 144, 216 and 288. A different number
        // of stars needs a different step.
        const float a = static_cast<float>(i) * 72.0f;
        // Turning a forward vector of 0.3 about the vertical axis gives the place on the ring. The
        // first star is straight ahead at z 0.3; the second, at 72 degrees, is about 0.285 to the
        // side and 0.093 ahead.
        GameObject* s = Child(w, o, "Star", engine::Euler(0.0f, a, 0.0f) * Vec3(0.0f, 0.0f, 0.3f));
        s->transform().SetLocalScale(Vec3(0.09f));
        auto* r = s->AddComponent<engine::MeshRenderer>();
        r->shape = engine::PrimitiveShape::Sphere;
        r->SetSharedMaterial(star);
    }
    Emit(o, {Color(1.0f, 0.95f, 0.5f, 1.0f), 0.06f, 0.2f, 0.4f, 10.0f, 0.3f});
    return o;
}

// Frost clinging to the whole body; its particle lifetime follows the freeze.
GameObject* Freeze(World& w, std::string_view name) {
    GameObject* o = Root(w, name, Vec3(0.0f, 1.0f, 0.0f));
    // At speed 0.05 over 3 seconds a particle drifts just 0.15, which is what makes the frost seem
    // to cling.
    Emit(o, {Color(0.6f, 0.9f, 1.0f, 0.85f), 0.45f, 0.05f, 3.0f, 20.0f, 0.45f});
    auto ice = Paint("IceShell", Color(0.65f, 0.9f, 1.0f, 0.35f));
    // The shell is a child so that its stretched scale stays off the root, which carries the
    // emitter.
    GameObject* shell = Child(w, o, "Shell", Vec3(0.0f));
    shell->transform().SetLocalScale(Vec3(0.8f, 1.05f, 0.8f));
    auto* r = shell->AddComponent<engine::MeshRenderer>();
    r->shape = engine::PrimitiveShape::Capsule;
    r->SetSharedMaterial(ice);
    return o;
}

// Two turning rings of chain links round the chest and the hips.
GameObject* LockChains(World& w, std::string_view name) {
    GameObject* o = Root(w, name, Vec3(0.0f, 0.0f, 0.0f));
    auto steel = Paint("ChainLink", Color(0.35f, 0.36f, 0.4f, 1.0f));
    const float heights[] = {1.25f, 0.85f};
    for (int ring = 0; ring < 2; ++ring) {
        GameObject* r = Child(w, o, "Chain", Vec3(0.0f, heights[ring], 0.0f));
        // Opposite signs turn the two rings against each other.
        r->AddComponent<Character_Controller::Rotate>()->speed = ring == 0 ? 30.0f : -30.0f;
        for (int i = 0; i < 10; ++i) {
            const float a = static_cast<float>(i) * 36.0f;
            // Ten links at 36 degree steps sit 0.32 from the axis. Each link's yaw matches its
            // place on the ring, and odd links get a further 90 degrees about z so that neighbours
            // lie crosswise, as in a real chain: link 3 has yaw 108 and roll 90.
            GameObject* link = Child(w, r, "Link", engine::Euler(0.0f, a, 0.0f) * Vec3(0.0f, 0.0f, 0.32f),
                                     engine::Euler(0.0f, a, i % 2 == 0 ? 0.0f : 90.0f));
            link->transform().SetLocalScale(Vec3(0.18f, 0.09f, 0.06f));
            auto* m = link->AddComponent<engine::MeshRenderer>();
            m->shape = engine::PrimitiveShape::Box;
            m->SetSharedMaterial(steel);
        }
    }
    return o;
}

// Green haze and bubbles rising off the body.
GameObject* Poison(World& w, std::string_view name) {
    GameObject* o = Root(w, name, Vec3(0.0f, 1.0f, 0.0f), kUp);
    // With no gravity, a bubble rises about 0.6 x 1.2 = 0.72 before it fades.
    Emit(o, {Color(0.4f, 0.95f, 0.25f, 0.8f), 0.18f, 0.6f, 1.2f, 18.0f, 0.35f, engine::ParticleShape::Cone, 30.0f});
    GameObject* haze = Child(w, o, "Haze", Vec3(0.0f));
    Emit(haze, {Color(0.3f, 0.6f, 0.15f, 0.35f), 0.6f, 0.1f, 1.5f, 6.0f, 0.4f});
    return o;
}

// Party lights over the head: the zombie has lost its mind and picks a fight.
GameObject* Rave(World& w, std::string_view name) {
    GameObject* o = Root(w, name, Vec3(0.0f, 2.0f, 0.0f));
    o->AddComponent<Character_Controller::Rotate>()->speed = 180.0f;
    const Color colours[] = {Color(1.0f, 0.2f, 0.8f, 1.0f), Color(0.2f, 0.9f, 1.0f, 1.0f),
                             Color(1.0f, 0.9f, 0.2f, 1.0f)};
    for (int i = 0; i < 3; ++i) {
        // Just the position is turned by 120 degrees per beam. The child keeps an identity
        // rotation, so the three cones face the same way and the root's spin sweeps them round.
        GameObject* beam = Child(w, o, "Beam", engine::Euler(0.0f, static_cast<float>(i) * 120.0f, 0.0f) *
                                                   Vec3(0.0f, 0.0f, 0.25f));
        Emit(beam, {colours[i], 0.12f, 1.0f, 0.5f, 12.0f, 0.05f, engine::ParticleShape::Cone, 20.0f});
        Light(beam, colours[i], 0.8f, 3.0f);
    }
    return o;
}

// Short bright crackles all over the body.
GameObject* Electric(World& w, std::string_view name) {
    GameObject* o = Root(w, name, Vec3(0.0f, 1.0f, 0.0f));
    // Fast and very short-lived: a spark covers 3.0 x 0.15 = 0.45, and about 12 exist at a time
    // despite the high rate.
    Emit(o, {Color(0.75f, 0.85f, 1.0f, 1.0f), 0.14f, 3.0f, 0.15f, 80.0f, 0.45f});
    Light(o, Color(0.6f, 0.7f, 1.0f, 1.0f), 1.2f, 3.0f);
    return o;
}

// Blood dripping from the wound to the ground.
GameObject* Bleeding(World& w, std::string_view name) {
    GameObject* o = Root(w, name, Vec3(0.0f, 1.2f, 0.0f), kDown);
    // The final value turns gravity on, which the other effects leave at zero. Starting speed
    // alone would carry a drop 0.3 x 0.9 = 0.27 in its lifetime, so gravity does most of the
    // falling.
    Emit(o, {Color(0.75f, 0.04f, 0.04f, 1.0f), 0.11f, 0.3f, 0.9f, 24.0f, 0.2f, engine::ParticleShape::Cone, 15.0f,
             1.0f});
    return o;
}

// A small purple vortex turning round the body.
GameObject* BlackHole(World& w, std::string_view name) {
    GameObject* o = Root(w, name, Vec3(0.0f, 1.0f, 0.0f));
    o->AddComponent<Character_Controller::Rotate>()->speed = 200.0f;
    Emit(o, {Color(0.5f, 0.12f, 0.85f, 0.9f), 0.15f, 0.3f, 0.8f, 25.0f, 0.5f});
    return o;
}

using Builder = GameObject* (*)(World&, std::string_view);

// The name views a string literal and the builder is a plain function pointer, so an entry can be
// copied freely and never dangles.
struct Entry {
    std::string_view name;
    Builder build;
};

// A new effect needs just a row here to be served and listed. The row order is the order of the
// published names.
const Entry kEntries[] = {
    {"BurnOnEnemy", Burn},         {"StunOnEnemy", Stun},         {"FreezeOnEnemy", Freeze},
    {"LockChainsOnEnemy", LockChains}, {"PoisonOnEnemy", Poison}, {"RaveOnEnemy", Rave},
    {"ElectricOnEnemy", Electric}, {"BleedingOnEnemy", Bleeding}, {"BlackHoleOnEnemy", BlackHole},
};

}  // namespace

// The match is exact and case-sensitive. An unknown name gives an empty template, which must be
// tested before it is called.
engine::Template ZombieEffectTemplate(std::string_view name) {
    const auto it = std::find_if(std::begin(kEntries), std::end(kEntries), [&](const Entry& e) { return e.name == name; });
    if (it == std::end(kEntries)) return {};
    // Captured by value, so the template depends on neither the iterator nor the caller's string.
    // The object is named from the table's literal, which outlives the argument.
    const Entry entry = *it;
    return [entry](World& w) { return entry.build(w, entry.name); };
}

// Built on the first call and kept for the rest of the program, so callers may hold on to the
// reference.
const std::vector<std::string_view>& ZombieEffectTemplateNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const Entry& e : kEntries) out.push_back(e.name);
        return out;
    }();
    return names;
}

}  // namespace Quellmarch::Scenes
