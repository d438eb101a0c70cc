/*
 * Turns authored equipment definitions into scene objects with their components filled in. The
 * firearm, melee and grenade builders each look up a handling record by the definition's name in
 * the library's armory, create an object under the given holder, then copy the record's numbers
 * onto the component. A missing record is no error: the object is still built and its component
 * keeps its own defaults for the fields that record would have set. EquipmentBuilders wraps these
 * three as callbacks that share one library, while the thrower is built separately, from fixed
 * values. Each builder encloses its work in BeginBuild and EndBuild.
 */
#include "scenes/WeaponTemplates.h"

#include "combat/weapons/Artillery.h"
#include "combat/weapons/ArtilleryProjectile.h"
#include "combat/weapons/CombatLayers.h"
#include "combat/weapons/MeleeWeapon.h"
#include "combat/weapons/ProjectileTarget.h"
#include "combat/weapons/TrajectorySimulation.h"
#include "combat/weapons/Weapon.h"
#include "engine/core/GameObject.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/LineRenderer.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "level/LevelContent.h"

namespace Quellmarch::Scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// A new material per call, never looked up by name. Parts that should share one take the same
// reference, as a firearm's model and magazine do.
engine::MaterialRef Mat(const std::string& name, Color c) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->SetColor(c);
    return m;
}

GameObject* Child(engine::World& w, const char* name, GameObject* parent, const Vec3& localPosition) {
    GameObject* o = w.CreateObject(name, &parent->transform());
    o->transform().SetLocalPosition(localPosition);
    return o;
}

// The size goes into the object's own local scale, so anything parented to a box would be
// stretched with it. That is why the firearm's mount points hang from the unscaled root and the
// magazine from its unscaled seat, not from "Model".
GameObject* Box(engine::World& w, const char* name, GameObject* parent, const Vec3& at, const Vec3& size,
                const engine::MaterialRef& m) {
    GameObject* o = Child(w, name, parent, at);
    o->transform().SetLocalScale(size);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->shape = engine::PrimitiveShape::Box;
    r->SetSharedMaterial(m);
    return o;
}

engine::AudioClipRef Clip(const std::string& id) { return engine::MakeAudioClip(id, 0.5f); }

}  // namespace

// The result points at a string literal, so it needs no freeing and stays valid. A record whose
// family is some other word is treated like a missing record, so clip names are always formed from
// one of three known prefixes.
const char* FirearmFamily(const TemplateLibrary& library, const std::string& name) {
    const auto* h = library.content().armory.FindFirearm(name);
    if (!h) return "rifle";
    if (h->family == "pistol") return "pistol";
    if (h->family == "shotgun") return "shotgun";
    return "rifle";
}

// The family picks the size and the sounds, while the record found under the same name supplies
// the handling. Lengths run along +z from the object's origin, where the grip end lies.
engine::GameObject* BuildFirearm(engine::World& world, engine::Transform& holder, const WeaponData& definition,
                                 const TemplateLibrary& library) {
    const LevelContent& content = library.content();
    auto metal = Mat("Gunmetal", Color(0.16f, 0.17f, 0.18f, 1.0f));
    const std::string name = definition.name();
    const auto* h = content.armory.FindFirearm(name);
    const std::string family = FirearmFamily(library, name);
    // Every mount point below is derived from this length. A pistol at 0.25 has its model centred
    // at 0.125, its spawn point at 0.25, its muzzle at 0.27 and its magazine seat at 0.1.
    const float length = family == "pistol" ? 0.25f : (family == "shotgun" ? 0.65f : 0.75f);
    // The build stays open until the fields and references are set. Nothing returns between here
    // and EndBuild, and an early exit added later would leave the pair unmatched.
    world.BeginBuild();
    GameObject* o = world.CreateObject(name, &holder);
    // A box is centred on its position, so half the length puts its back end at the origin and its
    // front end at the spawn point.
    Box(world, "Model", o, Vec3(0.0f, 0.0f, length * 0.5f), Vec3(0.06f, 0.1f, length), metal);
    GameObject* spawn = Child(world, "ProjectileSpawnPosition", o, Vec3(0.0f, 0.03f, length));
    GameObject* muzzle = Child(world, "Muzzle", o, Vec3(0.0f, 0.03f, length + 0.02f));
    GameObject* seat = Child(world, "MagazinePosition", o, Vec3(0.0f, -0.1f, length * 0.4f));
    GameObject* magazine = Box(world, "Magazine", seat, Vec3(0.0f), Vec3(0.04f, 0.14f, 0.06f), metal);
    // Kinematic keeps gravity and forces from pulling the magazine out of its seat, and the
    // disabled collider keeps it from touching anything while it is fitted. Both have to be
    // switched over before it can fall freely.
    magazine->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    magazine->AddComponent<engine::BoxCollider>()->SetEnabled(false);
    GameObject* hold = Child(world, "HandHolder", o, Vec3(-0.02f, -0.05f, length * 0.6f));
    GameObject* pick = Child(world, "HandPick", o, Vec3(0.0f, -0.08f, 0.05f));
    o->AddComponent<engine::AudioSource>()->playOnStart = false;
    auto* weapon = o->AddComponent<Character_Controller::Weapon>();
    weapon->name = name;
    weapon->icon = definition._image;
    weapon->projectileSpawnPosition.Reset(spawn);
    weapon->muzzlePosition.Reset(muzzle);
    weapon->magazineObject.Reset(magazine);
    weapon->magazinePosition.Reset(seat);
    weapon->handHolderPosition.Reset(hold);
    weapon->handPickPosition.Reset(pick);
    weapon->aimLayerMask = Character_Controller::CombatLayers::kPlayerAimMask;
    weapon->equipment = content.equipment;
    // Without a record the weapon still gets the plain "bullet" look, so the projectile is
    // assigned outside the block below.
    weapon->projectile = library.Bullet(h ? h->projectile : "bullet");
    if (h) {
        weapon->fireRate = h->fireRate;
        weapon->fireAccuracy = h->fireAccuracy;
        weapon->autoFire = h->autoFire;
        weapon->shotgunSpreadBullets = h->shotgunSpreadBullets;
        weapon->shotgunSpreadAngle = h->shotgunSpreadAngle;
        weapon->fireSpeed = h->fireSpeed;
        weapon->hitForce = h->hitForce;
        weapon->minimumAimTargetDistance = h->minimumAimTargetDistance;
        weapon->weaponShootBouncing = h->weaponShootBouncing.ToVec3();
        weapon->weaponShootRecoil = h->weaponShootRecoil.ToVec3();
        weapon->fireDamage = h->fireDamage;
        weapon->magazineSize = h->magazineSize;
        // The weapon starts with a full magazine. The reserve in totalProjectile is copied
        // separately, and the loaded rounds are not taken out of it here.
        weapon->currentProjectile = h->magazineSize;
        weapon->totalProjectile = h->totalProjectile;
        weapon->infinityProjectile = h->infinityProjectile;
        weapon->autoRelead = h->autoRelead;
    }
    weapon->dropMagazineSound = Clip(family + "_magazine_drop");
    // Shotguns load single shells, so this is the one clip that breaks the family pattern: a
    // pistol asks for "pistol_magazine_insert", a shotgun for "shotgun_shell_insert".
    weapon->putNewMagazineSound = Clip(family == "shotgun" ? "shotgun_shell_insert" : family + "_magazine_insert");
    weapon->firingPinSound = Clip(family + "_fire");
    weapon->emptyMagazineSound = Clip("weapon_empty_click");
    world.EndBuild();
    return o;
}

engine::GameObject* BuildMeleeWeapon(engine::World& world, engine::Transform& hand, const MeleeWeaponData& definition,
                                     const TemplateLibrary& library) {
    const LevelContent& content = library.content();
    auto steel = Mat("Blade", Color(0.7f, 0.72f, 0.75f, 1.0f));
    const std::string name = definition.name();
    world.BeginBuild();
    GameObject* o = world.CreateObject(name, &hand);
    o->transform().SetLocalPosition(Vec3(0.0f, -0.05f, 0.1f));
    // Chosen by the exact name "Knife"; any other melee weapon gets the longer blade. As with
    // firearms, half the length centres the box, so a knife's runs from 0 to 0.25 in front of the
    // object.
    const float blade = name == "Knife" ? 0.25f : 0.5f;
    Box(world, "Model", o, Vec3(0.0f, 0.0f, blade * 0.5f), Vec3(0.02f, 0.05f, blade), steel);
    auto* melee = o->AddComponent<Character_Controller::MeleeWeapon>();
    melee->name = name;
    if (const auto* h = content.armory.FindMelee(name)) {
        melee->damage = h->damage;
        melee->range = h->range;
        melee->impact = library.Get(h->impact);
        melee->bleedingImpact = library.Get(h->bleedingImpact);
        melee->bleedingDuration = h->bleedingDuration;
    }
    world.EndBuild();
    return o;
}

// The object gets no mesh or collider, just the component that carries the count, the effect and
// the launch template.
engine::GameObject* BuildGrenadeTemplate(engine::World& world, engine::Transform& holder, const GrenadeDate& definition,
                                         const TemplateLibrary& library) {
    const LevelContent& content = library.content();
    const std::string name = definition.name();
    world.BeginBuild();
    GameObject* o = world.CreateObject(name, &holder);
    auto* grenade = o->AddComponent<Character_Controller::ArtilleryProjectile>();
    grenade->name = name;
    grenade->equipment = content.equipment;
    if (const auto* g = content.armory.FindGrenade(name)) {
        grenade->count = g->count;
        grenade->artilleryProjectileEffect = library.Resolve(g->effect);
    }
    grenade->launchTemplate = library.GrenadeLaunch(name);
    world.EndBuild();
    return o;
}

// Each callback holds its own share of the library, so the library lives as long as any copy of
// the callbacks does, even if the caller drops its pointer.
PlayerEquipmentBuilders EquipmentBuilders(std::shared_ptr<const TemplateLibrary> library) {
    PlayerEquipmentBuilders b;
    // With no library the three callbacks are left unassigned, which spares them a null
    // dereference later. Whoever receives the result has to allow for that.
    if (!library) return b;
    b.firearm = [library](engine::World& w, engine::Transform& t, const WeaponData& d) {
        return BuildFirearm(w, t, d, *library);
    };
    b.melee = [library](engine::World& w, engine::Transform& t, const MeleeWeaponData& d) {
        return BuildMeleeWeapon(w, t, d, *library);
    };
    b.grenade = [library](engine::World& w, engine::Transform& t, const GrenadeDate& d) {
        return BuildGrenadeTemplate(w, t, d, *library);
    };
    return b;
}

Character_Controller::Artillery* BuildThrower(engine::World& world, engine::Transform& holder,
                                              const engine::Vec3& targetAt) {
    world.BeginBuild();
    // Created without a parent, so the target does not move with the holder, and targetAt is a
    // world position.
    GameObject* target = world.CreateObject("GrenadeTarget");
    target->transform().SetPosition(targetAt);
    auto* projectileTarget = target->AddComponent<Character_Controller::ProjectileTarget>();
    projectileTarget->aimLayerMask = Character_Controller::CombatLayers::kPlayerAimMask;
    // The name comes from ProjectileTarget's own constant, so a rename there carries over to the
    // child made here.
    GameObject* mark = world.CreateObject(Character_Controller::ProjectileTarget::kMarkName, &target->transform());
    mark->transform().SetLocalPosition(Vec3(0.0f, 0.05f, 0.0f));
    mark->transform().SetLocalScale(Vec3(0.8f, 0.02f, 0.8f));
    auto* ring = mark->AddComponent<engine::MeshRenderer>();
    ring->shape = engine::PrimitiveShape::Cylinder;
    ring->SetSharedMaterial(Mat("GrenadeMark", Color(1.0f, 0.8f, 0.2f, 1.0f)));
    auto* glow = mark->AddComponent<engine::ParticleSystem>();
    // The glow waits for an explicit play call instead of starting with the scene.
    glow->playOnAwake = false;
    glow->startColor = Color(1.0f, 0.8f, 0.2f, 1.0f);
    glow->startSize = 0.15f;
    glow->startSpeed = 0.5f;
    glow->startLifetime = 0.5f;
    glow->rateOverTime = 20.0f;

    GameObject* o = world.CreateObject("Artillery", &holder);
    GameObject* barrel = world.CreateObject("Barrel", &o->transform());
    auto* line = o->AddComponent<engine::LineRenderer>();
    // Zero width at both ends leaves the line with nothing to see until other code widens it.
    line->startWidth = 0.0f;
    line->endWidth = 0.0f;
    line->startColor = Color(1.0f, 1.0f, 1.0f, 0.9f);
    line->endColor = Color(1.0f, 0.8f, 0.2f, 0.6f);
    auto* artillery = o->AddComponent<Character_Controller::Artillery>();
    artillery->TargetObjectTF.Reset(target);
    artillery->barrel.Reset(barrel);
    artillery->LaunchAngle = 35.0f;
    auto* preview = o->AddComponent<Character_Controller::TrajectorySimulation>();
    // Coarser than a metre in thirty steps: the line stays smooth at a fraction of the casts.
    preview->segmentCount = 1500;
    // At 0.1 a metre takes ten steps, and 1500 segments of that size come to 150 in all. Changing
    // one value without the other changes how far the preview reaches.
    preview->segmentScale = 0.1f;
    preview->quality = 5;
    // The preview starts switched off, so its casts cost nothing until aiming code enables it.
    preview->SetEnabled(false);
    world.EndBuild();
    // The caller gets the component, not its object. The separate target stays reachable through
    // TargetObjectTF.
    return artillery;
}

}  // namespace Quellmarch::Scenes
