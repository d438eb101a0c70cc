#include <gtest/gtest.h>

#include <memory>

#include "WeaponTestKit.h"
#include "combat/weapons/ProjectileScript.h"
#include "engine/physics/Rigidbody.h"

using namespace weapon_tests;
using Character_Controller::ProjectileScript;

namespace {

int impacts = 0;

// A bullet as the bullet template builds it, flying along +z at speed.
engine::Handle<engine::GameObject> Fire(FightWorld& f, const char* weaponName, float speed, float radius = 0.1f) {
    auto look = std::make_shared<Character_Controller::ProjectileLook>();
    look->colliderRadius = radius;
    look->impactParticle = [](engine::World& w) {
        ++impacts;
        return w.CreateObject("Impact");
    };
    Character_Controller::SurfaceImpactRef flesh;
    // Layer masks hold one bit per layer, so the layer index is converted before it is stored.
    flesh.surfaceLayer = Character_Controller::CombatLayers::Bit(Character_Controller::CombatLayers::Enemy);
    flesh.impact = look->impactParticle;
    look->surfaceImpacts.push_back(flesh);
    f.world.BeginBuild();
    engine::GameObject* b = f.world.CreateObject("Bullet");
    b->SetLayer(Character_Controller::CombatLayers::Projectile);
    auto* sphere = b->AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(radius);
    auto* body = b->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    auto* bullet = b->AddComponent<ProjectileScript>();
    bullet->projectileScriptable = look;
    bullet->weapon.name = weaponName;
    bullet->weapon.fireDamage = 15;
    bullet->weapon.aimLayerMask = Character_Controller::CombatLayers::kPlayerAimMask;
    f.world.EndBuild();
    // The velocity is set once the build block has closed and the bullet is complete.
    body->SetVelocity(Vec3(0.0f, 0.0f, speed));
    return engine::Handle<engine::GameObject>(b);
}

}  // namespace

// The distance per step is speed * dt. At 100 and 1/25 s it is 4 units, exactly the spacing of the
// zombies, and at 300 it is 12, which crosses three of them in one step. The result must be the
// same as at 20 and 1/60 s, a third of a unit per step.
TEST(Bullet, PelletPassesTwoTargetsAndStopsInTheThirdStrikingEachOnce) {
    struct Case { float dt; float speed; };
    for (auto c : {Case{1.0f / 60.0f, 100.0f}, Case{1.0f / 25.0f, 100.0f}, Case{1.0f / 60.0f, 20.0f},
                   Case{1.0f / 25.0f, 300.0f}}) {
        FightWorld f;
        StandInZombie* a = f.Zombie(Vec3(0.0f, 0.0f, 4.0f));
        StandInZombie* b = f.Zombie(Vec3(0.0f, 0.0f, 8.0f));
        StandInZombie* z3 = f.Zombie(Vec3(0.0f, 0.0f, 12.0f));
        StandInZombie* behind = f.Zombie(Vec3(0.0f, 0.0f, 16.0f));
        // The weapon's name is what sets this pellet apart: a bullet fired with the same speed and
        // radius as "Assault Rifle" in the next test stops in its first target.
        auto pellet = Fire(f, "Shotgun", c.speed);
        for (int i = 0; i < 200 && pellet; ++i) f.world.Step(c.dt);
        const std::string what = "dt " + std::to_string(c.dt) + " speed " + std::to_string(c.speed);
        EXPECT_EQ(a->hits, std::vector<int32_t>{15}) << what;
        EXPECT_EQ(b->hits, std::vector<int32_t>{15}) << what;
        EXPECT_EQ(z3->hits, std::vector<int32_t>{15}) << what;
        EXPECT_TRUE(behind->hits.empty()) << what;
        EXPECT_FALSE(pellet) << what;
    }
}

// The fast cases cover up to 4 units per step and can jump past a collider, while the slow ones
// creep in by 0.03 or 0.2 units and touch it over several steps. The first zombie has two
// colliders along the path, which must still count as one target.
TEST(Bullet, StrikesItsTargetOnceWhetherTheCastOrTheContactFindsIt) {
    struct Case { float dt; float speed; float radius; };
    for (auto c : {Case{1.0f / 60.0f, 100.0f, 0.1f}, Case{1.0f / 25.0f, 100.0f, 0.1f}, Case{1.0f / 60.0f, 2.0f, 0.3f},
                   Case{1.0f / 25.0f, 5.0f, 0.5f}}) {
        FightWorld f;
        StandInZombie* a = f.Zombie(Vec3(0.0f, 0.0f, 3.0f), {Vec3(0.0f), Vec3(0.0f, 0.0f, 0.4f)});
        StandInZombie* b = f.Zombie(Vec3(0.0f, 0.0f, 6.0f));
        auto bullet = Fire(f, "Assault Rifle", c.speed, c.radius);
        // The slowest bullet covers about 13 units in 400 steps, enough to reach the second zombie
        // at 6 if it wrongly passed the first.
        for (int i = 0; i < 400 && bullet; ++i) f.world.Step(c.dt);
        const std::string what = "dt " + std::to_string(c.dt) + " speed " + std::to_string(c.speed);
        EXPECT_EQ(a->hits, std::vector<int32_t>{15}) << what;
        EXPECT_TRUE(b->hits.empty()) << what;
        EXPECT_FALSE(bullet) << what;
    }
}

// The player stands at 2, between the muzzle and the zombie at 6, so the bullet has to cross the
// player's collider without being used up by it.
TEST(Bullet, PassesWhatItsWeaponDoesNotAimAt) {
    FightWorld f;
    // The shooter's own body, on "Player", is not in the player's aim mask.
    engine::GameObject* self = f.world.CreateObject("Player");
    self->SetLayer(Character_Controller::CombatLayers::Player);
    self->transform().SetPosition(Vec3(0.0f, 0.0f, 2.0f));
    auto* player = self->AddComponent<StandInPlayer>();
    self->AddComponent<engine::BoxCollider>();
    StandInZombie* z = f.Zombie(Vec3(0.0f, 0.0f, 6.0f));
    auto bullet = Fire(f, "Assault Rifle", 30.0f);
    for (int i = 0; i < 100 && bullet; ++i) f.world.Step(1.0f / 60.0f);
    EXPECT_TRUE(player->hits.empty());
    EXPECT_EQ(z->hits, std::vector<int32_t>{15});
}
