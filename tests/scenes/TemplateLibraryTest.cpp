/*
 * Checks that the template names used by authored content turn into live objects, and that guns,
 * grenades and bullets built from them work in a stepped world. Content loads the assets once and
 * shares them read-only, while the tests that need templates make their own library and worlds, so
 * spawned objects do not cross from one test to another. For the firing test, Shooter pulls the
 * trigger at one end of a range and Dummy logs the damage at the other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "combat/weapons/Artillery.h"
#include "combat/weapons/ArtilleryProjectile.h"
#include "combat/weapons/CombatLayers.h"
#include "combat/weapons/IDamageable.h"
#include "combat/weapons/IHighlightable.h"
#include "combat/weapons/IWeaponUser.h"
#include "combat/weapons/MeleeWeapon.h"
#include "combat/weapons/ProjectileScript.h"
#include "combat/weapons/ProjectileTarget.h"
#include "combat/weapons/Weapon.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "level/LevelContent.h"
#include "scenes/TemplateLibrary.h"
#include "scenes/WeaponTemplates.h"

using Quellmarch::LevelContent;
using Quellmarch::Scenes::TemplateLibrary;

namespace {

std::shared_ptr<const LevelContent> Content() {
    // A function-local static, so the assets load on the first call and later calls share the
    // result. A failed load is reported in whichever test calls first.
    static std::shared_ptr<const LevelContent> content = [] {
        auto c = std::make_shared<LevelContent>();
        EXPECT_TRUE(c->Load(QM_ASSET_DIR));
        return std::shared_ptr<const LevelContent>(c);
    }();
    return content;
}

// Every template name an authored asset refers to, with where it was found.
std::vector<std::pair<std::string, std::string>> ReferencedNames(const LevelContent& c) {
    // Duplicates are kept on purpose: each entry carries its own place, which a failure message
    // can then name.
    std::vector<std::pair<std::string, std::string>> out;
    auto add = [&](const std::string& name, const std::string& where) {
        // An empty name means the asset refers to no template, so there is nothing to look up.
        if (!name.empty()) out.emplace_back(name, where);
    };
    for (const auto& n : c.catalog.pickups) add(n, "templates.json pickups");
    for (const auto& n : c.catalog.environments) add(n, "templates.json environments");
    for (const auto& n : c.catalog.effects) add(n, "templates.json effects");
    for (const auto& n : c.catalog.projectiles) add(n, "templates.json projectiles");
    for (const auto& n : c.catalog.props) add(n, "templates.json props");
    for (const auto& day : c.levels.levels())
        for (const auto& area : day.areas) {
            for (const auto& d : area.dropItems) add(d.item, day.name + " dropItems");
            for (const auto& e : area.environments) add(e.item, day.name + " environments");
        }
    for (const auto& z : c.characters.zombies()) {
        add(z.abilityEffect, z.name + " abilityEffect");
        add(z.abilityImpact, z.name + " abilityImpact");
    }
    for (const auto& p : c.characters.projectiles()) {
        add(p.impactParticle, "projectiles impactParticle");
        add(p.projectileObject, "projectiles projectileObject");
        add(p.muzzleParticle, "projectiles muzzleParticle");
        for (const auto& s : p.surfaceImpacts) add(s, "projectiles surfaceImpacts");
    }
    for (const auto& n : c.armory.ReferencedTemplates()) add(n, "weapons/");
    return out;
}

}  // namespace

TEST(TemplateLibrary, EveryNameAnAssetRefersToHasABuilderThatBuildsIt) {
    auto content = Content();
    ASSERT_TRUE(content);
    TemplateLibrary library(content);
    engine::World world(3);
    std::set<std::string> built;
    for (const auto& [name, where] : ReferencedNames(*content)) {
        // Checked for each reference, repeated ones included. The assertion ends the test before
        // Get is asked for a name without a builder.
        ASSERT_TRUE(library.Has(name)) << name << " (" << where << ") has no builder";
        // One name can be referred to from many places, but building it once is enough.
        if (!built.insert(name).second) continue;
        engine::GameObject* o = world.Instantiate(library.Get(name), engine::Vec3(0.0f), engine::Identity());
        ASSERT_NE(o, nullptr) << name;
        EXPECT_EQ(o->name(), name);
    }
    // Bullets and launched grenades come from their own getters, keyed by projectile id and
    // grenade name, so they are built apart from the names above.
    for (const auto& id : content->characters.projectileIds()) {
        engine::GameObject* b = world.Instantiate(library.Bullet(id), engine::Vec3(0.0f), engine::Identity());
        ASSERT_NE(b, nullptr) << id;
        ASSERT_NE(b->GetComponent<Character_Controller::ProjectileScript>(), nullptr) << id;
        EXPECT_EQ(b->layer(), Character_Controller::CombatLayers::Projectile);
    }
    for (const auto& g : content->armory.grenades()) {
        engine::GameObject* o = world.Instantiate(library.GrenadeLaunch(g.name), engine::Vec3(0.0f), engine::Identity());
        ASSERT_NE(o, nullptr) << g.name;
        EXPECT_NE(o->GetComponent<Character_Controller::ArtilleryProjectile>(), nullptr);
    }
    // Everything built lives through a few frames without complaint.
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 30.0f);
}

TEST(TemplateLibrary, PlayerEquipmentBuildersMakeOneObjectPerDefinition) {
    auto content = Content();
    ASSERT_TRUE(content && content->equipment);
    auto library = std::make_shared<const TemplateLibrary>(content);
    const auto builders = Quellmarch::Scenes::EquipmentBuilders(library);
    ASSERT_TRUE(builders.firearm && builders.melee && builders.grenade);
    engine::World world(3);
    engine::GameObject* player = world.CreateObject("Player");
    // Records that a shotgun was among the definitions; without one, the autoFire check inside the
    // loop would not run and its absence would go unnoticed.
    bool shotgun = false;
    for (const auto& def : content->equipment->weapons) {
        engine::GameObject* o = builders.firearm(world, player->transform(), def);
        ASSERT_NE(o, nullptr) << def.name();
        auto* weapon = o->GetComponent<Character_Controller::Weapon>();
        ASSERT_NE(weapon, nullptr) << def.name();
        EXPECT_EQ(weapon->name, def.name());
        EXPECT_EQ(o->name(), def.name());
        EXPECT_TRUE(static_cast<bool>(weapon->projectile)) << def.name();
        EXPECT_TRUE(weapon->projectileSpawnPosition && weapon->handHolderPosition && weapon->handPickPosition);
        // With the projectile layer in its mask, a gun could take a bullet in flight for the point
        // aimed at.
        EXPECT_EQ(weapon->aimLayerMask & Character_Controller::CombatLayers::Bit(Character_Controller::CombatLayers::Projectile),
                  0u);
        shotgun = shotgun || weapon->name == "Shotgun";
        if (weapon->name == "Shotgun") {
            EXPECT_FALSE(weapon->autoFire);
        }
    }
    EXPECT_TRUE(shotgun);
    for (const auto& def : content->equipment->meleeWeapons) {
        engine::GameObject* o = builders.melee(world, player->transform(), def);
        // A null object yields a null component here instead of a crash, and the assertion then
        // names the definition.
        auto* melee = o ? o->GetComponent<Character_Controller::MeleeWeapon>() : nullptr;
        ASSERT_NE(melee, nullptr) << def.name();
        EXPECT_GT(melee->bleedingDuration, 0.0f) << def.name();
    }
    for (const auto& def : content->equipment->grenades) {
        engine::GameObject* o = builders.grenade(world, player->transform(), def);
        auto* g = o ? o->GetComponent<Character_Controller::ArtilleryProjectile>() : nullptr;
        ASSERT_NE(g, nullptr) << def.name();
        // The grenade in the hand is not the one that flies: it carries a template from which the
        // launched one is made.
        EXPECT_TRUE(static_cast<bool>(g->launchTemplate)) << def.name();
        EXPECT_TRUE(static_cast<bool>(g->artilleryProjectileEffect.impactParticle)) << def.name();
    }
    auto* thrower = Quellmarch::Scenes::BuildThrower(world, player->transform(), engine::Vec3(0.0f, 0.0f, 8.0f));
    ASSERT_NE(thrower, nullptr);
    ASSERT_NE(thrower->projectileTarget(), nullptr);
    // The mark is looked for only after a frame has run, so it need not exist as soon as the
    // thrower is built.
    world.Step(1.0f / 30.0f);
    EXPECT_NE(thrower->projectileTarget()->mark(), nullptr);
}

// A true result means the two layers pass through each other. The false expectations matter as
// much, since ignoring too many pairs would let bullets pass through enemies or grenades fall
// through the ground.
TEST(CombatLayers, BulletsNeverMeetBulletsAndGrenadesNeverTheirThrower) {
    engine::World world(1);
    auto& physics = engine::PhysicsWorld::Of(world);
    Character_Controller::CombatLayers::Define(world.layers());
    Character_Controller::CombatLayers::SetUpCollisions(physics);
    namespace L = Character_Controller::CombatLayers;
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(L::Projectile, L::Projectile));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(L::Grenade, L::Player));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(L::Grenade, engine::Layers::IgnoreRaycast));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(L::Projectile, L::Enemy));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(L::Grenade, L::Ground));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(L::EffectedArea, L::Enemy));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(L::Pickup, L::Enemy));
    // The three bits are joined first, so one comparison with zero shows that none of these layers
    // is in the aim mask.
    EXPECT_EQ(L::kPlayerAimMask & (L::Bit(L::Projectile) | L::Bit(L::Grenade) | L::Bit(L::Player)), 0u);
}

namespace {

// A zombie stand-in that counts its hits.
class Dummy final : public engine::Behaviour, public IDamageable, public IHighlightable {
public:
    // Holds one entry per hit rather than a sum, so that pellets can be counted and the damage of
    // each compared.
    std::vector<int32_t> hits;
    void TakeHit(int32_t damage, engine::Collider*, const engine::Vec3&, float, const engine::Vec3&) override {
        hits.push_back(damage);
    }
    // Does nothing, but the interface is needed for Shooter to hold this object as its target.
    void SetHighlighted(bool) override {}
};

// Aims at whatever it is told and hands the fire request on every frame.
class Shooter final : public engine::Behaviour, public Character_Controller::IWeaponUser {
public:
    // Takes the character's place in the frame order, so the trigger is set at the point where a
    // real player's update would run.
    static constexpr int kExecutionOrder = engine::ExecutionOrder::Character;
    engine::Handle<Character_Controller::Weapon> weapon;
    engine::Handle<IHighlightable> target;
    IHighlightable* HighlightedTarget() const override { return target.Get(); }
    // Ignored, so the target stays the one chosen by the test.
    void SetHighlightedTarget(IHighlightable*) override {}
    engine::GameObject* AimTarget() const override { return nullptr; }
    engine::Camera* AimCamera() const override { return nullptr; }
    // These three fixed answers describe a user who is aiming and neither reloading nor switching,
    // so none of those states stands in the way of a shot.
    bool IsAiming() const override { return true; }
    bool IsReloading() const override { return false; }
    bool IsSwitchingWeapon() const override { return false; }
    void UpdateAmmoDisplay() override {}
    void RequestReload() override {}
    void ApplyPickedItem(const Character_Controller::PickedItems&) override {}
    engine::GameObject* GrenadeInHand() const override { return nullptr; }

protected:
    void Update() override {
        // Once the test empties the handle, no further requests are made.
        if (auto* w = weapon.Get()) w->SetTrigger(true);
    }
};

}  // namespace

TEST(TemplateLibrary, AuthoredFirearmsHitAZombieDownRangeWithTheirDefinitionsDamage) {
    auto content = Content();
    ASSERT_TRUE(content && content->equipment);
    auto library = std::make_shared<const TemplateLibrary>(content);
    for (const char* name : {"Assault Rifle", "Shotgun", "Pistol", "Sniper Rifle"}) {
        engine::World world(11);
        Character_Controller::CombatLayers::SetUpCollisions(engine::PhysicsWorld::Of(world));
        const auto* def = content->equipment->FindWeapon(name);
        ASSERT_NE(def, nullptr) << name;
        engine::GameObject* player = world.CreateObject("Player");
        auto* shooter = player->AddComponent<Shooter>();
        engine::GameObject* gun = Quellmarch::Scenes::BuildFirearm(world, player->transform(), *def, *library);
        auto* weapon = gun->GetComponent<Character_Controller::Weapon>();
        // The link goes both ways: the weapon asks its user about target and aim, and the shooter
        // needs the weapon to pull its trigger.
        weapon->SetCharacter(shooter);
        shooter->weapon.Reset(weapon);
        // Automatic fire is turned off so that each gun, whatever its definition says, is tested
        // with a single shot.
        weapon->autoFire = false;
        weapon->shotgunSpreadAngle = 0.0f;  // every pellet straight down the range
        engine::GameObject* zombie = world.CreateObject("Zombie");
        zombie->SetLayer(Character_Controller::CombatLayers::Enemy);
        // Straight ahead on the z axis, 15 units from the shooter, with a face 2 wide and 3 high
        // to hit.
        zombie->transform().SetPosition(engine::Vec3(0.0f, 0.0f, 15.0f));
        auto* body = zombie->AddComponent<engine::BoxCollider>();
        body->SetSize(engine::Vec3(2.0f, 3.0f, 0.5f));
        auto* dummy = zombie->AddComponent<Dummy>();
        shooter->target.Reset(dummy);
        world.Step(1.0f / 60.0f);
        // Shooter asks for fire in each frame while it holds a weapon, so the handle is emptied
        // after the first one.
        shooter->weapon.Reset();  // one shot
        // One second of flight; a bullet faster than about 15 units per second arrives in time.
        for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f);
        ASSERT_FALSE(dummy->hits.empty()) << name;
        const int pellets = weapon->IsShotgun() ? weapon->shotgunSpreadBullets : 1;
        // The damage is truncated before it is split, and the split is an integer division: a
        // damage of 50.9 over 8 pellets would give 50 / 8 = 6 for each.
        const int expected = engine::TruncToInt(def->damage.GetValue(world, *def)) / pellets;
        for (int32_t h : dummy->hits) EXPECT_EQ(h, expected) << name;
        // Pellets may miss, so fewer hits are accepted, but more hits than pellets would mean that
        // one of them counted twice.
        EXPECT_LE(static_cast<int>(dummy->hits.size()), pellets) << name;
    }
}

TEST(TemplateLibrary, ABulletsTrailStaysToFadeWhenTheBulletStops) {
    auto content = Content();
    ASSERT_TRUE(content);
    TemplateLibrary library(content);
    engine::World world(13);
    Character_Controller::CombatLayers::SetUpCollisions(engine::PhysicsWorld::Of(world));
    engine::GameObject* wall = world.CreateObject("Wall");
    // The wall is 0.5 thick, so its near face is at 4.75. At 60 units per second the bullet moves
    // 1 unit a frame and gets there in about five frames, well within the 30 allowed.
    wall->transform().SetPosition(engine::Vec3(0.0f, 0.0f, 5.0f));
    wall->AddComponent<engine::BoxCollider>()->SetSize(engine::Vec3(4.0f, 4.0f, 0.5f));
    engine::GameObject* b = world.Instantiate(library.Bullet("bullet"), engine::Vec3(0.0f), engine::Identity());
    auto* bullet = b->GetComponent<Character_Controller::ProjectileScript>();
    // No gun fires this bullet, so the test fills in the mask and damage itself.
    bullet->weapon.aimLayerMask = Character_Controller::CombatLayers::kPlayerAimMask;
    bullet->weapon.fireDamage = 1;
    b->GetComponent<engine::Rigidbody>()->SetVelocity(engine::Vec3(0.0f, 0.0f, 60.0f));
    // The handle turns empty when the bullet is destroyed, whereas the raw pointer b would dangle,
    // so the loop and the assertion use the handle.
    engine::Handle<engine::GameObject> held(b);
    for (int i = 0; i < 30 && held; ++i) world.Step(1.0f / 60.0f);
    ASSERT_FALSE(held);
    engine::GameObject* trail = world.Find("Trail");
    ASSERT_NE(trail, nullptr) << "the trail outlives the bullet";
    // Without a parent, the trail is no longer tied to the bullet that was destroyed.
    EXPECT_EQ(trail->parent(), nullptr);
    // Within 150 frames, 2.5 s, the trail must also remove itself, or spent trails would pile up
    // in the world.
    for (int i = 0; i < 150; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(world.Find("Trail"), nullptr);
}
