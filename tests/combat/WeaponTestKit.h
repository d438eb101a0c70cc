#pragma once
// Stand-ins and a small world for the weapon tests: a player that aims and
// hands its fire request to the firearm every frame, and zombies that count
// what reaches them.

#include <algorithm>
#include <vector>

#include "combat/effects/ArtilleryProjectileEffect.h"
#include "combat/weapons/CombatLayers.h"
#include "combat/weapons/IDamageable.h"
#include "combat/weapons/IHighlightable.h"
#include "combat/weapons/IWeaponUser.h"
#include "combat/weapons/IZombieTarget.h"
#include "combat/weapons/PickedItems.h"
#include "combat/weapons/Weapon.h"
#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace weapon_tests {

using Character_Controller::ArtilleryProjectileEffect;
using engine::Vec3;

// The two TakeHit overloads write to different lists, so a test can tell a hit with a point of
// impact from plain damage. Neither sets dead; a test that needs a dead zombie sets the field
// itself.
class StandInZombie final : public engine::Behaviour, public IDamageable, public IHighlightable, public IZombieTarget {
public:
    // One entry per call in order of arrival, so the size shows whether one blast or shot counted
    // twice.
    std::vector<int32_t> hits;
    std::vector<float> plainHits;  // damage without a point of impact
    std::vector<ArtilleryProjectileEffect> effects;
    bool dead = false;
    bool hidden = false;
    bool highlighted = false;
    int stops = 0;

    void TakeHit(int32_t damage, engine::Collider*, const Vec3&, float, const Vec3&) override { hits.push_back(damage); }
    void ApplyEffect(const ArtilleryProjectileEffect& e) override { effects.push_back(ArtilleryProjectileEffect::CopyOf(e)); }
    void SetHighlighted(bool on) override { highlighted = on; }
    bool IsDead() const override { return dead; }
    bool IsHidden() const override { return hidden; }
    // Compares the kind alone: a poison of other damage or duration counts as already present.
    bool HasEffect(const ArtilleryProjectileEffect& e) const override {
        return std::any_of(effects.begin(), effects.end(),
                           [&](const auto& mine) { return mine.projectileEffect == e.projectileEffect; });
    }
    void TakeHit(float damage) override { plainHits.push_back(damage); }
    void StopWalking() override { ++stops; }
};

// Answers the weapon's questions from public fields and counts its requests. RequestReload, for
// one, raises a counter and does not set reloading, so the test decides when a reload runs.
class StandInPlayer final : public engine::Behaviour, public Character_Controller::IWeaponUser, public IDamageable {
public:
    static constexpr int kExecutionOrder = engine::ExecutionOrder::Character;

    engine::Handle<Character_Controller::Weapon> weapon;
    // On from the start, so a player given a weapon begins firing at its next Update. A test that
    // wants silence clears it first.
    bool fireRequest = true;
    bool aiming = true;
    bool reloading = false;
    bool switching = false;
    engine::Handle<IHighlightable> highlighted;
    engine::Handle<engine::GameObject> aimMarker;
    engine::Handle<engine::Camera> camera;
    engine::Handle<engine::GameObject> grenadeInHand;
    int reloadRequests = 0;
    int ammoDisplays = 0;
    std::vector<Character_Controller::ItemEffect> picked;
    std::vector<int32_t> hits;

    IHighlightable* HighlightedTarget() const override { return highlighted.Get(); }
    void SetHighlightedTarget(IHighlightable* target) override { highlighted.Reset(target); }
    engine::GameObject* AimTarget() const override { return aimMarker.Get(); }
    engine::Camera* AimCamera() const override { return camera.Get(); }
    bool IsAiming() const override { return aiming; }
    bool IsReloading() const override { return reloading; }
    bool IsSwitchingWeapon() const override { return switching; }
    void UpdateAmmoDisplay() override { ++ammoDisplays; }
    void RequestReload() override { ++reloadRequests; }
    void ApplyPickedItem(const Character_Controller::PickedItems& item) override { picked.push_back(item.itemsEffect); }
    engine::GameObject* GrenadeInHand() const override { return grenadeInHand.Get(); }
    void TakeHit(int32_t damage, engine::Collider*, const Vec3&, float, const Vec3&) override { hits.push_back(damage); }

protected:
    // The character hands its fire request to the firearm every frame, and
    // drops it after a shot of a firearm that does not fire automatically.
    void Update() override {
        // Without a weapon the request is kept for later. Once SetTrigger returns false the
        // request stays off until the test sets it again, which limits such a firearm to one shot
        // per request.
        if (auto* w = weapon.Get())
            if (!w->SetTrigger(fireRequest)) fireRequest = false;
    }
};

// A world with the fight's layers and collisions.
struct FightWorld {
    // Has to stay above physics: members are initialised in declaration order, and the reference
    // is taken from this world.
    engine::World world{7};
    engine::PhysicsWorld& physics;

    FightWorld() : physics(engine::PhysicsWorld::Of(world)) {
        Character_Controller::CombatLayers::Define(world.layers());
        Character_Controller::CombatLayers::SetUpCollisions(physics);
    }

    // A stand-in zombie: a root with one box collider per offset, on "Enemy".
    StandInZombie* Zombie(const Vec3& at, std::vector<Vec3> colliderOffsets = {Vec3(0.0f)}, float size = 0.5f) {
        engine::GameObject* root = world.CreateObject("Zombie");
        root->transform().SetPosition(at);
        root->SetLayer(Character_Controller::CombatLayers::Enemy);
        auto* z = root->AddComponent<StandInZombie>();
        for (size_t i = 0; i < colliderOffsets.size(); ++i) {
            engine::GameObject* part = world.CreateObject("Part", &root->transform());
            // The colliders sit on the child parts and not on the root, so the parts need the
            // layer too.
            part->SetLayer(Character_Controller::CombatLayers::Enemy);
            part->transform().SetLocalPosition(colliderOffsets[i]);
            part->AddComponent<engine::BoxCollider>()->SetSize(Vec3(size));
        }
        return z;
    }

    // y is the height of the upper surface, not of the box's centre: the box is 1 high and placed
    // half a metre lower, so y 0 fills -1 to 0. It reaches 100 m to each side of the origin.
    engine::GameObject* Ground(float y = 0.0f) {
        engine::GameObject* g = world.CreateObject("Ground");
        g->SetLayer(Character_Controller::CombatLayers::Ground);
        g->transform().SetPosition(Vec3(0.0f, y - 0.5f, 0.0f));
        g->AddComponent<engine::BoxCollider>()->SetSize(Vec3(200.0f, 1.0f, 200.0f));
        return g;
    }

    void Steps(int n, float dt) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

}  // namespace weapon_tests
