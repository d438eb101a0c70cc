/*
 * Puts zombies together in a private world and drives its clock, so a test can apply an effect,
 * let ticks pass and read the result. An EffectSpec goes through Effect to become the record that
 * ApplyEffect or ShareEffect receives. Make reads withAgent and withBone, so they must be set
 * before it, and it ends with one step, so the zombie it returns has had its first frame. Run and
 * RunTick step that same world, which moves the other zombies in it too.
 */
#pragma once
// A small world of real zombies for the status-effect and ability tests:
// each with its animator (the parameters the zombie code sets), agent,
// movement, ability, "Skins" child and the spine bone fire sits on; and
// effect records built the way grenades hand them over.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/definitions/ZombieScriptable.h"
#include "combat/effects/ArtilleryProjectileEffect.h"
#include "combat/weapons/CombatLayers.h"
#include "combat/zombies/Zombie.h"
#include "combat/zombies/ZombieAbility.h"
#include "combat/zombies/ZombieMovement.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Outline.h"

namespace zombie_effects_tests {

using Character_Controller::ArtilleryProjectileEffect;
using Character_Controller::ProjectileEffectKind;
using Character_Controller::SpecialistKind;
using Character_Controller::Zombie;
using Character_Controller::ZombieAbility;
using Character_Controller::ZombieMovement;
using Character_Controller::ZombieScriptable;
using engine::Vec3;

// The one Idle state has no transitions, so flags such as Stun change without moving the animator
// to another state; the tests read parameters, not states. SpeedBuffer starts at 1, the value a
// finished boost must return to.
inline constexpr const char* kController = R"({
  "name": "ZombieUnderTest",
  "parameters": [
    {"name": "Speed", "type": "float"}, {"name": "MoveAnimation", "type": "float"},
    {"name": "Attack", "type": "bool"}, {"name": "AttackAnimation", "type": "float"},
    {"name": "OnFire", "type": "bool"}, {"name": "OnFireAnimation", "type": "float"},
    {"name": "Dead", "type": "bool"}, {"name": "DeadAnimation", "type": "float"},
    {"name": "Direction", "type": "float"}, {"name": "HitCrawl", "type": "trigger"},
    {"name": "HitCrawlAnimation", "type": "float"}, {"name": "KnockBack", "type": "trigger"},
    {"name": "KnockBackAnimation", "type": "float"}, {"name": "Ability", "type": "trigger"},
    {"name": "AbilityAnimation", "type": "float"}, {"name": "Feast", "type": "bool"},
    {"name": "FeastAnimation", "type": "float"}, {"name": "Evasion", "type": "trigger"},
    {"name": "EvasionAnimation", "type": "float"}, {"name": "SpeedBuffer", "type": "float", "default": 1},
    {"name": "Shoot", "type": "trigger"}, {"name": "Stun", "type": "bool"},
    {"name": "StunAnimation", "type": "float"}, {"name": "LockChains", "type": "bool"},
    {"name": "LockChainsAnimation", "type": "float"}, {"name": "Electric", "type": "bool"}
  ],
  "layers": [{"name": "Base Layer", "states": [{"name": "Idle", "length": 1, "loop": true}]}]
})";

// A plain looping particle, as the worn effects are.
inline engine::Template Particle() {
    return [](engine::World& w) {
        engine::GameObject* o = w.CreateObject("WornTemplate");
        o->AddComponent<engine::ParticleSystem>();
        return o;
    };
}

// A marker the hooks place at the zombie (heal, shield, boost effects).
inline engine::Template Marker(const char* name) {
    // The lambda keeps the pointer, not the text, so the name must outlive the template; a string
    // literal does.
    return [name](engine::World& w) { return w.CreateObject(name); };
}

// Tests fill this by position, so the field order matters: {Kind::Bleeding, 1, 5.0f, 0.0f, false,
// true, 2.0f} is damage 1 for 5 s, no delay, no particle, shared within radius 2.
struct EffectSpec {
    ProjectileEffectKind kind = ProjectileEffectKind::Poison;
    int32_t damage = 10;
    float duration = 3.0f;
    // Keeps the entry ticking after its duration: 3 s with a delay of 2 gives five ticks, not
    // three.
    float delay = 2.0f;
    bool particle = false;
    bool shareable = false;
    float shareRadius = 0.0f;
};

// The record a grenade hands over: not started yet.
inline ArtilleryProjectileEffect Effect(const EffectSpec& s) {
    ArtilleryProjectileEffect e;
    e.projectileEffect = s.kind;
    e.damage = s.damage;
    e.effectDuration = s.duration;
    e.delayFromTakeSameEffect = s.delay;
    e.isShareable = s.shareable;
    e.shareRadius = s.shareRadius;
    e.effectDurationTimeSpent = ArtilleryProjectileEffect::kNotStarted;
    if (s.particle) e.effectEnemyParticle = Particle();
    return e;
}

// Gives a particle by default, while EffectSpec leaves it off. The choice matters: Stune,
// LockChains and Electric do not set their animator flag without one.
inline ArtilleryProjectileEffect Effect(ProjectileEffectKind kind, bool particle = true) {
    EffectSpec s;
    s.kind = kind;
    s.particle = particle;
    return Effect(s);
}

struct ZombieWorld {
    engine::World world{11};
    // Bound from world in the constructor, so it must stay declared after it: members are
    // initialised in declaration order.
    engine::PhysicsWorld& physics;
    std::shared_ptr<const engine::AnimatorController> controller;
    bool withAgent = true;  // zombies made from now on get a navigation agent
    bool withBone = true;   // and the spine bone fire sits on

    ZombieWorld() : physics(engine::PhysicsWorld::Of(world)) {
        Character_Controller::CombatLayers::Define(world.layers());
        Character_Controller::CombatLayers::SetUpCollisions(physics);
        std::string error;
        controller = engine::AnimatorController::Parse(kController, "zombie-under-test.json", &error);
    }

    // A zombie of the kind at a point, started (one short frame).
    Zombie* Make(const Vec3& at, SpecialistKind kind = SpecialistKind::None,
                 std::shared_ptr<ZombieScriptable> definition = nullptr, int extraColliders = 0,
                 const std::function<void(engine::GameObject&)>& prepare = nullptr) {
        // A definition passed in is changed in place: the kind is overwritten, the skin lists are
        // filled only if empty. Reusing one definition for two kinds leaves it with the later
        // kind.
        if (!definition) definition = std::make_shared<ZombieScriptable>();
        definition->specialist = kind;
        if (definition->skins.empty()) definition->skins = {"Skin"};
        if (definition->fakeSkins.empty()) definition->fakeSkins = {"Fake"};
        world.BeginBuild();
        engine::GameObject* root = world.CreateObject("Zombie");
        root->transform().SetPosition(at);
        root->SetLayer(Character_Controller::CombatLayers::Enemy);
        auto* body = root->AddComponent<engine::CapsuleCollider>();
        body->SetRadius(0.3f);
        body->SetHeight(1.8f);
        body->SetCenter(Vec3(0.0f, 0.9f, 0.0f));
        // With three extra colliders the limbs sit at heights 0.5, 0.8 and 1.1, so one zombie has
        // four colliders on the Enemy layer.
        for (int i = 0; i < extraColliders; ++i) {
            engine::GameObject* limb = world.CreateObject("Limb", &root->transform());
            limb->SetLayer(Character_Controller::CombatLayers::Enemy);
            limb->transform().SetLocalPosition(Vec3(0.0f, 0.5f + 0.3f * static_cast<float>(i), 0.0f));
            limb->AddComponent<engine::BoxCollider>()->SetSize(Vec3(0.2f));
        }
        engine::GameObject* skins = world.CreateObject("Skins", &root->transform());
        world.CreateObject("Skin", &skins->transform());
        world.CreateObject("Fake", &skins->transform());
        if (withBone) {
            engine::GameObject* bone = world.CreateObject("Root", &root->transform());
            bone = world.CreateObject("Hips", &bone->transform());
            bone = world.CreateObject("Spine_01", &bone->transform());
            bone->transform().SetLocalPosition(Vec3(0.0f, 1.2f, 0.0f));
        }
        root->AddComponent<engine::Animator>()->SetController(controller);
        if (withAgent) root->AddComponent<engine::NavMeshAgent>()->stoppingDistance = 0.5f;
        root->AddComponent<engine::AudioSource>()->playOnStart = false;
        root->AddComponent<engine::Outline>();
        root->AddComponent<ZombieMovement>();
        auto* zombie = root->AddComponent<Zombie>();
        root->AddComponent<ZombieAbility>();
        zombie->zombieScriptable = definition;
        // Runs once the components and the definition are in place but before the first frame, so
        // it can fetch the Zombie and give it a bomb.
        if (prepare) prepare(*root);
        world.EndBuild();
        world.Step(0.02f);
        return zombie;
    }

    // Dereferences without a check, so it is only for zombies made while withAgent was true.
    static engine::NavMeshAgent& Agent(Zombie& z) { return *z.zombieMovement->agent.Get(); }
    static ZombieAbility& Ability(Zombie& z) { return *z.GetComponent<ZombieAbility>(); }
    static engine::Animator& Anim(Zombie& z) { return *z.animator.Get(); }
    static bool Bool(Zombie& z, const char* name) { return Anim(z).GetBool(name); }

    // Objects under z carrying this name.
    static int Worn(Zombie& z, const std::string& name) {
        // Walks the tree below z with an explicit stack; z itself is not counted. An object
        // already being destroyed is left out, so a test can read 0 in the same frame an effect is
        // taken off.
        int n = 0;
        std::vector<engine::Transform*> open{&z.transform()};
        while (!open.empty()) {
            engine::Transform* t = open.back();
            open.pop_back();
            for (engine::Transform* c : t->children()) {
                if (c->gameObject()->name() == name && !c->gameObject()->destroying()) ++n;
                open.push_back(c);
            }
        }
        return n;
    }

    double now() const { return world.time.time; }

    void Run(float seconds, float dt = 0.1f) {
        // Stopping 0.0001 s early keeps rounding in the summed clock from adding a step: ten steps
        // of 0.1 may add up to just under 1. Steps stay whole, so 0.25 s at 0.1 runs 0.3 s.
        const double until = world.time.time + seconds - 1e-4;
        while (world.time.time < until) world.Step(dt);
    }
    // Runs until the zombie's next effect tick has happened.
    void RunTick(Zombie& z, float dt = 0.1f) {
        // A changed nextEffectTick is the sign that the tick ran. The limit of 100 steps, 10 s at
        // the default dt, ends the loop for a zombie that does not tick.
        const float before = z.nextEffectTick;
        for (int i = 0; i < 100 && z.nextEffectTick == before; ++i) world.Step(dt);
    }
};

}  // namespace zombie_effects_tests
