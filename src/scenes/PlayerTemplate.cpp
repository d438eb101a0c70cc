/*
 * Builds the player out of nodes and components: skeleton, solvers, hit capsule, HUD, equipment,
 * thrower and follow camera. BuildPlayer runs the steps in order inside one build bracket, because
 * later ones use what earlier ones made: solvers and equipment need the bones from BuildSkeleton,
 * and the guns need the crosshair from BuildHud. Small helpers make named nodes with a child mesh,
 * and the Plain builders fill in for any equipment builder the setup leaves empty. The results
 * reach Character and MovementController through handles, and objects such as guns, the aim mark
 * and the shock veil start inactive.
 */
#include "scenes/PlayerTemplate.h"

#include <vector>

#include "combat/definitions/ChampionScriptable.h"
#include "combat/player/Character.h"
#include "combat/player/CharacterParts.h"
#include "combat/player/MovementController.h"
#include "combat/player/PlayerInputs.h"
#include "combat/player/ReloadStateMachine.h"
#include "combat/weapons/Artillery.h"
#include "combat/weapons/ArtilleryProjectile.h"
#include "combat/weapons/MeleeWeapon.h"
#include "combat/weapons/ProjectileTarget.h"
#include "combat/weapons/TrajectorySimulation.h"
#include "combat/weapons/Weapon.h"
#include "data/EquipmentScriptable.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerCache.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/camera/Camera.h"
#include "engine/camera/FollowCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ik/AimIK.h"
#include "engine/ik/FullBodyIK.h"
#include "engine/ik/LookAtIK.h"
#include "engine/media/LineRenderer.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Renderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Crosshair.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scenes/UiBuild.h"
#include "scenes/WeaponTemplates.h"

namespace Quellmarch::Scenes {

namespace {

using engine::Vec2;
using engine::Vec3;
using Character_Controller::Character;

// Position is local to the parent; a null parent leaves the object at the scene's top level, which
// BuildPlayer uses for the aim target.
engine::GameObject* Node(engine::World& w, const std::string& name, engine::Transform* parent, Vec3 local = Vec3(0.0f)) {
    engine::GameObject* o = w.CreateObject(name, parent);
    o->transform().SetLocalPosition(local);
    return o;
}

// Returns the renderer on the new child, not on o, so a caller that moves the result's transform
// shifts the mesh and leaves the bone where it is.
engine::MeshRenderer* Look(engine::GameObject* o, engine::PrimitiveShape shape, Vec3 scale, engine::Color color) {
    // The mesh hangs on its own child so scaling it leaves the bone's frame alone.
    engine::GameObject* mesh = o->world().CreateObject(o->name() + "_Mesh", &o->transform());
    mesh->transform().SetLocalScale(scale);
    auto* r = mesh->AddComponent<engine::MeshRenderer>();
    r->shape = shape;
    r->material()->SetColor(color);
    return r;
}

// The returned object is the unscaled node, so children added to it later are placed in plain
// units and do not inherit the mesh's scale.
engine::GameObject* MeshNode(engine::World& w, const std::string& name, engine::Transform* parent, Vec3 local,
                             engine::PrimitiveShape shape, Vec3 scale, engine::Color color) {
    engine::GameObject* o = Node(w, name, parent, local);
    Look(o, shape, scale, color);
    return o;
}

const engine::Color kSkinTone(0.86f, 0.68f, 0.55f);
// Colours both arms and the first of the two skins, so the arms keep this colour whichever skin is
// shown.
const engine::Color kJacket(0.25f, 0.33f, 0.24f);
const engine::Color kGunMetal(0.18f, 0.18f, 0.2f);

// Bones collected while the skeleton is built, so that BuildPlayer can wire solvers and equipment
// without searching by name. The pointers own nothing; the objects belong to the world, and the
// struct is used only during the build.
struct Skeleton {
    engine::GameObject* character = nullptr;
    engine::Transform* hips = nullptr;
    engine::Transform* spine1 = nullptr;
    engine::Transform* spine2 = nullptr;
    engine::Transform* spine3 = nullptr;
    engine::Transform* head = nullptr;
    engine::Transform* shoulderR = nullptr;
    engine::Transform* elbowR = nullptr;
    engine::Transform* handR = nullptr;
    engine::Transform* shoulderL = nullptr;
    engine::Transform* elbowL = nullptr;
    engine::Transform* handL = nullptr;
    engine::Transform* melee = nullptr;
    engine::Transform* weaponHolder = nullptr;
};

// Builds one arm from clavicle to hand. x is the mirror sign, 1 for right and -1 for left: the
// shoulder ends up at x * 0.08 + x * 0.12, so 0.2 to one side of the chest or -0.2 to the other.
// The vertical offsets are the same for both sides.
void Arm(engine::World& w, engine::Transform* spine3, const char* side, float x, Skeleton& s) {
    engine::GameObject* clavicle = Node(w, std::string("Clavicle_") + side, spine3, Vec3(x * 0.08f, 0.12f, 0.0f));
    engine::GameObject* shoulder = Node(w, std::string("Shoulder_") + side, &clavicle->transform(), Vec3(x * 0.12f, 0.0f, 0.0f));
    // Left empty here; the shoulder pad calls in BuildSkeleton find this holder by name and fill
    // it instead of making another.
    Node(w, "Attachments", &shoulder->transform());
    engine::GameObject* elbow = MeshNode(w, std::string("Elbow_") + side, &shoulder->transform(), Vec3(0.0f, -0.28f, 0.0f),
                                         engine::PrimitiveShape::Capsule, Vec3(0.09f, 0.14f, 0.09f), kJacket);
    // The upper arm's mesh is lowered by 0.14, half the 0.28 down to the elbow, so it sits between
    // the two joints. Look returns the mesh child's renderer, so the shoulder joint itself does
    // not move.
    Look(shoulder, engine::PrimitiveShape::Capsule, Vec3(0.1f, 0.15f, 0.1f), kJacket)->transform().SetLocalPosition(Vec3(0.0f, -0.14f, 0.0f));
    engine::GameObject* hand = MeshNode(w, std::string("Hand_") + side, &elbow->transform(), Vec3(0.0f, -0.26f, 0.0f),
                                        engine::PrimitiveShape::Sphere, Vec3(0.08f), kSkinTone);
    // The sign of x, not the side text, decides which fields are filled; side only shapes the
    // object names, so the two arguments must agree.
    if (x > 0) {
        s.shoulderR = &shoulder->transform();
        s.elbowR = &elbow->transform();
        s.handR = &hand->transform();
    } else {
        s.shoulderL = &shoulder->transform();
        s.elbowL = &elbow->transform();
        s.handL = &hand->transform();
    }
}

// Children of one "Attachments" holder, shown by the champion's lists.
void Attachments(engine::World& w, engine::Transform* bone, const std::vector<std::pair<std::string, Vec3>>& items,
                 engine::PrimitiveShape shape, Vec3 scale, engine::Color color) {
    // Reuses a holder that the bone already has, as the shoulders do, and otherwise makes one, so
    // one bone's items stay under one parent.
    engine::Transform* holder = bone->Find("Attachments");
    if (!holder) holder = &Node(w, "Attachments", bone)->transform();
    for (const auto& [name, at] : items) {
        engine::GameObject* item = MeshNode(w, name, holder, at, shape, scale, color);
        // The component goes on the item's node, above its mesh child, so switching the node also
        // switches the mesh.
        item->AddComponent<Character_Controller::CharacterEquipment>();
    }
}

// Builds the bone chain from the hips up, then the arms, the weapon holder and the attachments.
// Offsets add up along the chain: hips at 0.95, then 1.05, 1.2 and 1.35 for the three spine bones,
// 1.52 for the neck and 1.64 for the head. Changing a lower bone's offset therefore moves
// everything above it.
Skeleton BuildSkeleton(engine::World& w, engine::Transform* player) {
    Skeleton s;
    s.character = Node(w, "Character", player);
    // The skins hang beside Root, not under a bone, so turning a single bone does not bend or move
    // them.
    engine::GameObject* skins = Node(w, "Skins", &s.character->transform());
    // Two looks of the survivor; the champion names the one shown.
    const std::pair<const char*, engine::Color> looks[] = {{"Survivor_Mara", kJacket},
                                                           {"Survivor_Default", engine::Color(0.3f, 0.3f, 0.42f)}};
    for (const auto& [name, colour] : looks) {
        engine::GameObject* skin = MeshNode(w, name, &skins->transform(), Vec3(0.0f, 1.05f, 0.0f),
                                            engine::PrimitiveShape::Capsule, Vec3(0.36f, 0.5f, 0.26f), colour);
        skin->AddComponent<Character_Controller::CharacterSkin>();
        // Parented to the skin, so the legs are shown and hidden with it. They sit at 1.05 - 0.6 =
        // 0.45 above the character's origin.
        MeshNode(w, "Legs", &skin->transform(), Vec3(0.0f, -0.6f, 0.0f), engine::PrimitiveShape::Capsule,
                 Vec3(0.3f, 0.45f, 0.22f), engine::Color(0.2f, 0.2f, 0.24f));
    }
    engine::GameObject* root = Node(w, "Root", &s.character->transform());
    engine::GameObject* hips = Node(w, "Hips", &root->transform(), Vec3(0.0f, 0.95f, 0.0f));
    s.hips = &hips->transform();
    // Parent for the holstered melee copies; being under the hips, they follow the hips and not
    // the hand.
    s.melee = &Node(w, "Melee", s.hips)->transform();
    s.spine1 = &Node(w, "Spine_01", s.hips, Vec3(0.0f, 0.1f, 0.0f))->transform();
    s.spine2 = &Node(w, "Spine_02", s.spine1, Vec3(0.0f, 0.15f, 0.0f))->transform();
    s.spine3 = &Node(w, "Spine_03", s.spine2, Vec3(0.0f, 0.15f, 0.0f))->transform();
    engine::GameObject* neck = Node(w, "Neck", s.spine3, Vec3(0.0f, 0.17f, 0.0f));
    engine::GameObject* head = MeshNode(w, "Head", &neck->transform(), Vec3(0.0f, 0.12f, 0.0f),
                                        engine::PrimitiveShape::Sphere, Vec3(0.22f, 0.25f, 0.22f), kSkinTone);
    s.head = &head->transform();
    // Both arms must exist before the shoulder pads are attached below, since those calls
    // dereference the shoulder pointers that Arm fills.
    Arm(w, s.spine3, "R", 1.0f, s);
    Arm(w, s.spine3, "L", -1.0f, s);
    // Guns hang from the top spine bone, not from a hand, so they turn with the chest that the aim
    // solver pivots. The offset puts them slightly to the right and in front.
    s.weaponHolder = &Node(w, "WeaponHolder", s.spine3, Vec3(0.18f, 0.02f, 0.3f))->transform();

    Attachments(w, s.hips, {{"Holster", Vec3(0.2f, -0.05f, 0.0f)}, {"AmmoPouch", Vec3(-0.18f, -0.02f, 0.1f)},
                            {"Belt", Vec3(0.0f, 0.0f, 0.0f)}},
                engine::PrimitiveShape::Box, Vec3(0.1f, 0.14f, 0.08f), engine::Color(0.35f, 0.25f, 0.15f));
    Attachments(w, s.spine3, {{"Backpack", Vec3(0.0f, -0.1f, -0.2f)}, {"Sling", Vec3(0.0f, 0.0f, -0.14f)}},
                engine::PrimitiveShape::Box, Vec3(0.3f, 0.38f, 0.16f), engine::Color(0.3f, 0.27f, 0.2f));
    Attachments(w, s.shoulderL, {{"ShoulderPad", Vec3(0.0f, 0.03f, 0.0f)}}, engine::PrimitiveShape::Box,
                Vec3(0.14f, 0.06f, 0.14f), engine::Color(0.2f, 0.22f, 0.2f));
    Attachments(w, s.shoulderR, {{"ShoulderPad", Vec3(0.0f, 0.03f, 0.0f)}}, engine::PrimitiveShape::Box,
                Vec3(0.14f, 0.06f, 0.14f), engine::Color(0.2f, 0.22f, 0.2f));
    Attachments(w, s.head, {{"Cap", Vec3(0.0f, 0.12f, 0.02f)}, {"Helmet", Vec3(0.0f, 0.12f, 0.0f)}},
                engine::PrimitiveShape::Cylinder, Vec3(0.24f, 0.06f, 0.24f), engine::Color(0.5f, 0.15f, 0.12f));
    return s;
}

std::string FamilyOf(const std::string& firearm) {
    if (firearm == Character_Controller::Weapon::kShotgunName) return "shotgun";
    if (firearm == "Pistol" || firearm == "Revolver" || firearm == "Machine Pistol") return "pistol";
    return "rifle";
}

// A plain firearm: the component and the points the character and the solvers use.
engine::GameObject* PlainFirearm(engine::World& w, engine::Transform& holder, const WeaponData& def) {
    const std::string family = FamilyOf(def.name());
    // The length drives the mesh and the points along the barrel. For a rifle, 0.7 puts the
    // projectile spawn at 0.35, the muzzle at 0.37, the hand holder at 0.175 and the hand pick at
    // -0.14.
    const float length = family == "pistol" ? 0.22f : (family == "shotgun" ? 0.62f : 0.7f);
    engine::GameObject* gun = MeshNode(w, def.name(), &holder, Vec3(0.0f), engine::PrimitiveShape::Box,
                                       Vec3(0.06f, 0.1f, length), kGunMetal);
    auto* weapon = gun->AddComponent<Character_Controller::Weapon>();
    weapon->name = def.name();
    weapon->projectileSpawnPosition.Reset(Node(w, "ProjectileSpawn", &gun->transform(), Vec3(0.0f, 0.03f, length * 0.5f)));
    weapon->muzzlePosition.Reset(Node(w, "Muzzle", &gun->transform(), Vec3(0.0f, 0.03f, length * 0.5f + 0.02f)));
    // Must be set before the next statement, which reads this handle to parent the magazine mesh
    // under it.
    weapon->magazinePosition.Reset(Node(w, "MagazinePosition", &gun->transform(), Vec3(0.0f, -0.08f, 0.05f)));
    weapon->magazineObject.Reset(MeshNode(w, "Magazine", &weapon->magazinePosition->transform(), Vec3(0.0f),
                                          engine::PrimitiveShape::Box, Vec3(0.04f, 0.12f, 0.06f), kGunMetal));
    weapon->handHolderPosition.Reset(Node(w, "HandHolder", &gun->transform(), Vec3(-0.02f, -0.04f, length * 0.25f)));
    weapon->handPickPosition.Reset(Node(w, "HandPick", &gun->transform(), Vec3(0.0f, -0.06f, -length * 0.2f)));
    // Firing values come from the family and, inside it, the exact name; they are not read from
    // the definition. Only the shotgun branch sets the spread count, so other guns keep the
    // component's default.
    if (family == "shotgun") {
        weapon->autoFire = false;
        weapon->fireRate = 0.8f;
        weapon->shotgunSpreadBullets = 8;
    } else if (family == "pistol") {
        // autoFire is set first because the rate on the next line depends on it: a Machine Pistol
        // gets 0.09, a Pistol or Revolver 0.25.
        weapon->autoFire = def.name() == "Machine Pistol";
        weapon->fireRate = weapon->autoFire ? 0.09f : 0.25f;
    } else {
        // Rifles are automatic unless named here, so an unknown firearm, which falls into this
        // family, also fires automatically at 0.1.
        weapon->autoFire = def.name() != "Marksman Rifle" && def.name() != "Sniper Rifle";
        weapon->fireRate = weapon->autoFire ? 0.1f : 0.6f;
    }
    return gun;
}

// Makes a blade in the hand and copies damage and range out of the definition, so later changes to
// the definition do not reach it. The bleeding duration is the same for every blade built here.
engine::GameObject* PlainMelee(engine::World& w, engine::Transform& hand, const MeleeWeaponData& def) {
    engine::GameObject* blade = MeshNode(w, def.name(), &hand, Vec3(0.0f, -0.05f, 0.1f), engine::PrimitiveShape::Box,
                                         Vec3(0.03f, 0.04f, 0.3f), engine::Color(0.7f, 0.7f, 0.72f));
    auto* melee = blade->AddComponent<Character_Controller::MeleeWeapon>();
    melee->name = def.name();
    melee->damage = def.damage.value;
    melee->range = def.range.value;
    melee->bleedingDuration = 3.0f;
    return blade;
}

// Makes a record, not a grenade that flies: it has a name, a count and a function that creates the
// object to launch, but no mesh, collider or body of its own.
engine::GameObject* PlainGrenade(engine::World& w, engine::Transform& holder, const GrenadeDate& def) {
    engine::GameObject* record = Node(w, def.name(), &holder);
    auto* g = record->AddComponent<Character_Controller::ArtilleryProjectile>();
    g->name = def.name();
    g->count = 1;
    // The function captures nothing, so it depends on neither the definition nor the record, and
    // each call makes a new object in the world it is given.
    g->launchTemplate = [](engine::World& world) {
        engine::GameObject* o = world.CreateObject("Grenade");
        Look(o, engine::PrimitiveShape::Sphere, Vec3(0.12f), engine::Color(0.25f, 0.35f, 0.2f));
        o->AddComponent<engine::SphereCollider>()->SetRadius(0.08f);
        o->AddComponent<engine::Rigidbody>();
        o->AddComponent<Character_Controller::ArtilleryProjectile>();
        return o;
    };
    return record;
}

// Carries out of BuildHud the pieces that Character has no handle for but later steps need: each
// gun's crosshair takes the first object's image, and the movement controller gets the second.
struct Hud {
    Character* c;
    engine::GameObject* crosshair = nullptr;
    engine::GameObject* aimMark = nullptr;
};

// Wrapping is switched off so a long name or count stays on one line instead of spilling into the
// elements below it.
engine::Text* HudLabel(engine::World& w, const char* name, engine::Transform& parent, Vec2 anchor, Vec2 at, Vec2 size,
                       const std::string& text, float fontSize, engine::TextAlignment align) {
    engine::Text* t = Ui::MakeLabel(w, name, parent, anchor, at, size, text, fontSize);
    t->alignment = align;
    t->wordWrap = false;
    return t;
}

// Builds one firearm slot and writes its parts into the handles passed by reference, so the same
// code serves the primary and the secondary fields of Character. y is the offset from the top
// right corner: -20 and -82 lie 62 apart, which leaves a gap of 6 between boxes 56 high.
void Slot(engine::World& w, engine::Transform& canvas, const char* prefix, float y, engine::Handle<engine::Image>& image,
          engine::Handle<engine::Text>& name, engine::Handle<engine::Text>& counter,
          engine::Handle<engine::GameObject>& background) {
    engine::GameObject* box = Ui::MakeBox(w, std::string(prefix) + "Slot", canvas, Vec2(1.0f, 1.0f), Vec2(-392.0f, y),
                                          Vec2(210.0f, 56.0f));
    // Created before the icon and labels so that, as siblings, they come after it and are not
    // covered by the dark panel.
    engine::GameObject* bg = Ui::MakePanel(w, "Background", box->transform(), {}, engine::Color(0.0f, 0.0f, 0.0f, 0.45f));
    background.Reset(bg);
    auto* icon = Ui::MakeImage(w, "Image", box->transform(), Vec2(0.0f, 0.5f), Vec2(6.0f, 0.0f), Vec2(44.0f), "");
    icon->color = Character::kActiveSlotColor;
    image.Reset(icon);
    // The prefix doubles as the text shown until the name is replaced.
    name.Reset(HudLabel(w, "Name", box->transform(), Vec2(0.0f, 0.5f), Vec2(58.0f, 24.0f), Vec2(148.0f, 24.0f), prefix,
                        18.0f, engine::TextAlignment::MiddleLeft));
    counter.Reset(HudLabel(w, "Counter", box->transform(), Vec2(0.0f, 0.5f), Vec2(58.0f, 0.0f), Vec2(148.0f, 24.0f),
                           "0 /0", 18.0f, engine::TextAlignment::MiddleLeft));
}

// Builds the HUD and fills the character's handles as it goes, so c must already exist and must
// not be null. Texts such as "DAY 1" and "0 /0" are starting values only.
Hud BuildHud(engine::World& w, Character* c) {
    Hud hud{c};
    engine::Canvas* canvas = Ui::MakeCanvas(w, kHudName, -1);  // under the touch controls
    canvas->scaleMode = engine::Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->matchWidthOrHeight = 0.5f;
    engine::Transform& root = canvas->transform();
    const auto left = engine::TextAlignment::MiddleLeft;

    // Who and where: picture, name, level, day, health.
    c->characterImage.Reset(Ui::MakeImage(w, "CharacterImage", root, Vec2(0.0f, 1.0f), Vec2(20.0f, -20.0f), Vec2(72.0f), ""));
    c->characterName.Reset(HudLabel(w, "CharacterName", root, Vec2(0.0f, 1.0f), Vec2(104.0f, -18.0f), Vec2(180.0f, 28.0f),
                                    "", 22.0f, left));
    c->characterLevel.Reset(HudLabel(w, "CharacterLevel", root, Vec2(0.0f, 1.0f), Vec2(20.0f, -94.0f), Vec2(72.0f, 22.0f),
                                     "1", 18.0f, engine::TextAlignment::MiddleCenter));
    c->gameLevel.Reset(HudLabel(w, "GameLevel", root, Vec2(0.0f, 1.0f), Vec2(294.0f, -18.0f), Vec2(110.0f, 28.0f), "DAY 1",
                                22.0f, left));
    c->characterHealth.Reset(Ui::MakeBar(w, "CharacterHealth", root, Vec2(0.0f, 1.0f), Vec2(104.0f, -52.0f),
                                         Vec2(300.0f, 18.0f), 100.0f));
    // Tallies of the day.
    Ui::MakeImage(w, "CoinIcon", root, Vec2(0.0f, 1.0f), Vec2(104.0f, -78.0f), Vec2(22.0f), "")->color =
        engine::Color(0.95f, 0.78f, 0.2f);
    c->coins.Reset(HudLabel(w, "Coins", root, Vec2(0.0f, 1.0f), Vec2(132.0f, -75.0f), Vec2(120.0f, 28.0f), "0", 22.0f, left));
    Ui::MakeImage(w, "ExperienceIcon", root, Vec2(0.0f, 1.0f), Vec2(260.0f, -78.0f), Vec2(22.0f), "")->color =
        engine::Color(0.4f, 0.7f, 1.0f);
    c->experience.Reset(HudLabel(w, "Experience", root, Vec2(0.0f, 1.0f), Vec2(288.0f, -75.0f), Vec2(116.0f, 28.0f), "0",
                                 22.0f, left));
    // Firearm slots, left of the slot buttons.
    Slot(w, root, "Primary", -20.0f, c->primaryWeaponImage, c->primaryWeaponName, c->primaryWeaponProjectileCounter,
         c->primaryWeaponBackground);
    // The handles must be passed in the order of Slot's parameters; name and counter have the same
    // type, so swapping them would still compile.
    Slot(w, root, "Secondary", -82.0f, c->secondaryWeaponImage, c->secondaryWeaponName,
         c->secondaryWeaponProjectileCounter, c->secondaryWeaponBackground);
    // The firearm in hand: rounds and magazine bar, above the move stick's side.
    c->weaponProjectileCounter.Reset(HudLabel(w, "WeaponProjectileCounter", root, Vec2(0.5f, 0.0f), Vec2(0.0f, 40.0f),
                                              Vec2(220.0f, 34.0f), "0 <#767676>/0", 30.0f,
                                              engine::TextAlignment::MiddleCenter));
    c->weaponProjectileCounterSlide.Reset(Ui::MakeBar(w, "WeaponProjectileCounterSlide", root, Vec2(0.5f, 0.0f),
                                                      Vec2(0.0f, 24.0f), Vec2(200.0f, 10.0f), 30.0f));
    // Grenades: counter by the grenade button, mode panels.
    engine::GameObject* grenadeBg = Ui::MakeBox(w, "GrenadeBackground", root, Vec2(1.0f, 0.0f), Vec2(-70.0f, 410.0f),
                                                Vec2(104.0f));
    grenadeBg->AddComponent<engine::Image>()->color = engine::Color(1.0f, 0.55f, 0.1f, 0.35f);
    // Starts off, while the counter made next is a sibling under the canvas and so stays visible.
    grenadeBg->SetActive(false);
    c->grenadeBackground.Reset(grenadeBg);
    c->grenadeCounter.Reset(HudLabel(w, "GrenadeCounter", root, Vec2(1.0f, 0.0f), Vec2(-70.0f, 512.0f), Vec2(100.0f, 26.0f),
                                     "0", 22.0f, engine::TextAlignment::MiddleCenter));
    // Aim: the crosshair the firearms draw and the mark shown while aiming.
    auto* crossImage = Ui::MakeImage(w, "Crosshair", root, Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(4.0f), "");
    crossImage->color = engine::Color(1.0f, 1.0f, 1.0f, 0.9f);
    hud.crosshair = crossImage->gameObject();
    // A single image serves all guns, so it starts off until something switches it on.
    hud.crosshair->SetActive(false);
    engine::GameObject* mark = Ui::MakeBox(w, "AimMark", root, Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(64.0f));
    auto* ring = mark->AddComponent<engine::Image>();
    ring->color = engine::Color(1.0f, 1.0f, 1.0f, 0.12f);
    // The ring sits over the middle of the screen and is only a mark, so it must not catch pointer
    // input.
    ring->raycastTarget = false;
    mark->SetActive(false);
    hud.aimMark = mark;
    // Shock: a blue veil over the screen.
    engine::GameObject* shock = Ui::MakePanel(w, "ShockEffect", root, {}, engine::Color(0.3f, 0.6f, 1.0f, 0.25f));
    // The veil covers the whole screen; as a raycast target it would take pointer input while
    // shown.
    if (auto* img = shock->GetComponent<engine::Image>()) img->raycastTarget = false;
    shock->SetActive(false);
    c->shockEffect.Reset(shock);
    return hud;
}

}  // namespace

// A Revolver gives "player_pistol.json" and a Sniper Rifle "player_rifle.json". The result is a
// bare file name; the caller puts the directory in front.
std::string PlayerOverrideFor(const std::string& firearmName) { return "player_" + FamilyOf(firearmName) + ".json"; }

// Requires setup.champion and setup.equipment only as far as they are used: equipment may be null,
// and the player is then built without guns, blades or grenade records.
Character_Controller::Character* BuildPlayer(engine::World& w, const PlayerSetup& setup, const Vec3& position,
                                              float heading) {
    // Done before the controller is fetched below, so the state machine is already registered when
    // player.json is loaded.
    Character_Controller::ReloadStateMachine::Register(w);
    // An empty directory adds no slash, so the files are looked up by bare name; "anim" would give
    // "anim/player.json".
    const std::string dir = setup.animationDir.empty() ? std::string() : setup.animationDir + "/";
    std::string error;
    auto controller = engine::AnimatorControllerCache::Of(w).Get(dir + "player.json", &error);
    // A missing controller is logged and the build goes on; the animator is then added without
    // one.
    if (!controller) engine::Log::Error(error);

    // Pairs with EndBuild at the end of this function. No path returns between the two, and an
    // early return added here would leave the build open.
    w.BeginBuild();
    engine::GameObject* player = w.CreateObject(kPlayerName);
    player->SetTag("Player");
    // The mover stays out of aim rays; attacks find the player by its hit capsule.
    player->SetLayer(engine::Layers::IgnoreRaycast);
    player->transform().SetPosition(position);
    player->transform().SetRotation(engine::Euler(0.0f, heading, 0.0f));

    // The capsule is 1.8 high around 0.93, so it runs from 0.03 to 1.83 above the player's origin.
    auto* mover = player->AddComponent<engine::CharacterController>();
    mover->SetHeight(1.8f);
    mover->SetRadius(0.3f);
    mover->SetCenter(Vec3(0.0f, 0.93f, 0.0f));
    auto* inputs = player->AddComponent<Character_Controller::PlayerInputs>();
    inputs->analogMovement = true;
    auto* animator = player->AddComponent<engine::Animator>();
    if (controller) animator->SetController(controller);
    auto* movement = player->AddComponent<Character_Controller::MovementController>();
    auto* lookAt = player->AddComponent<engine::LookAtIK>();
    auto* aim = player->AddComponent<engine::AimIK>();
    auto* body = player->AddComponent<engine::FullBodyIK>();

    // The bones must exist before the solvers below are given them.
    Skeleton s = BuildSkeleton(w, &player->transform());
    lookAt->SetHead(s.head);
    lookAt->SetSpine({s.spine1, s.spine2, s.spine3});
    // The pivot is the parent of both arms and of the weapon holder, so turning it swings gun and
    // hands together.
    aim->SetPivot(s.spine3);
    body->leftArm.SetBones(s.shoulderL, s.elbowL, s.handL);
    body->rightArm.SetBones(s.shoulderR, s.elbowR, s.handR);

    // Hit capsule apart from the mover.
    engine::GameObject* hit = Node(w, "HitCapsule", &player->transform());
    // On the "Player" layer, unlike the root, so a query can reach this capsule without meeting
    // the mover. The camera and ground masks further down leave this layer out again.
    hit->SetLayer(w.layers().NameToLayer("Player"));
    auto* capsule = hit->AddComponent<engine::CapsuleCollider>();
    capsule->SetHeight(1.8f);
    // Slightly wider than the mover's 0.3, with the same height and centre.
    capsule->SetRadius(0.32f);
    capsule->SetCenter(Vec3(0.0f, 0.93f, 0.0f));

    engine::GameObject* cameraTarget = Node(w, "PlayerCameraRoot", &player->transform(), Vec3(0.0f, 1.45f, 0.0f));
    // Has no parent, so walking or turning the player does not drag it along. Both the look-at and
    // the aim solver follow this one object.
    engine::GameObject* aimTarget = Node(w, "AimTarget", nullptr, position + Vec3(0.0f, 1.4f, 10.0f));
    lookAt->SetTarget(&aimTarget->transform());
    aim->SetTarget(&aimTarget->transform());

    // Added before BuildHud, which writes straight into this component's handles.
    auto* c = player->AddComponent<Character>();
    c->champion = setup.champion;
    c->equipment = setup.equipment;
    c->aimTarger.Reset(aimTarget);
    c->hitCapsule.Reset(capsule);
    Hud hud = BuildHud(w, c);

    // Equipment, one object per definition, authored hidden.
    PlayerEquipmentBuilders b = setup.builders;
    if (!b.firearm) b.firearm = PlainFirearm;
    if (!b.melee) b.melee = PlainMelee;
    if (!b.grenade) b.grenade = PlainGrenade;
    // Without equipment the whole block is skipped, and c->grenades gets no entries.
    if (const EquipmentScriptable* eq = setup.equipment.get()) {
        for (const WeaponData& def : eq->weapons) {
            // The builder's parameter is called hand, but what it receives is the weapon holder on
            // the chest.
            engine::GameObject* gun = b.firearm(w, *s.weaponHolder, def);
            // A builder may return null to leave a definition out; the remaining ones are still
            // built.
            if (!gun) continue;
            // A gun without the component is kept and hidden, but gets no equipment, hand target,
            // override or crosshair.
            if (auto* weapon = gun->GetComponent<Character_Controller::Weapon>()) {
                weapon->equipment = setup.equipment;
                weapon->leftHandTarget.Reset(s.handL->gameObject());
                std::string why;
                // Loaded with the same cache that supplied player.json. If it fails, the reason is
                // logged and the gun stays in place with a null override.
                weapon->animatorOverrideController =
                    engine::AnimatorOverrideController::Load(dir + PlayerOverrideFor(def.name()), &why, &engine::AnimatorControllerCache::Of(w));
                if (!weapon->animatorOverrideController) engine::Log::Error(why);
                auto* cross = gun->AddComponent<engine::Crosshair>();
                // Each gun has its own crosshair component, but all of them draw on the one HUD
                // image.
                cross->image.Reset(hud.crosshair->GetComponent<engine::Image>());
            }
            // Outside the component check, so a gun without a Weapon is hidden as well.
            gun->SetActive(false);
        }
        for (const MeleeWeaponData& def : eq->meleeWeapons) {
            // A null from the builder drops only the blade in hand; the holstered copy below is
            // still made, so a definition can have one without the other.
            if (engine::GameObject* inHand = b.melee(w, *s.handR, def)) inHand->SetActive(false);
            // The holstered copy on the hip.
            MeshNode(w, def.name(), s.melee, Vec3(-0.2f, -0.05f, -0.05f), engine::PrimitiveShape::Box,
                     Vec3(0.03f, 0.3f, 0.05f), engine::Color(0.55f, 0.55f, 0.58f))
                ->SetActive(false);
        }
        engine::GameObject* grenadeRecords = Node(w, "Grenades", &player->transform());
        for (const GrenadeDate& def : eq->grenades)
            if (engine::GameObject* record = b.grenade(w, grenadeRecords->transform(), def))
                if (auto* g = record->GetComponent<Character_Controller::ArtilleryProjectile>()) {
                    g->equipment = setup.equipment;
                    // Entries follow the order of the definitions but skip any without a record or
                    // component, so the indexes can differ. If the second of three builds nothing,
                    // index 1 here is the third definition.
                    c->grenades.emplace_back(g);
                }
        // Switching off the parent covers every record at once, whatever the grenade builder
        // returned.
        grenadeRecords->SetActive(false);  // records, never flown themselves
    }

    // The grenade in hand and the thrower with its target and preview line.
    engine::GameObject* inHand = MeshNode(w, "GrenadeInHand", s.handL, Vec3(0.0f, -0.05f, 0.05f),
                                          engine::PrimitiveShape::Sphere, Vec3(0.11f), engine::Color(0.25f, 0.35f, 0.2f));
    inHand->SetActive(false);
    c->grenade.Reset(inHand);
    Character_Controller::Artillery* artillery =
        BuildThrower(w, *s.spine3, position + engine::Euler(0.0f, heading, 0.0f) * Vec3(0.0f, 0.0f, 8.0f));
    artillery->transform().SetLocalPosition(Vec3(0.15f, 0.2f, 0.3f));
    // Needs the finished Character component, which is why the thrower comes after it.
    artillery->SetCharacter(c);
    // Authored hidden: the mark shows in grenade mode only.
    if (engine::GameObject* target = artillery->TargetObjectTF.Get())
        if (engine::Transform* mark = target->transform().Find(Character_Controller::ProjectileTarget::kMarkName))
            for (engine::Renderer* r : mark->gameObject()->GetComponents<engine::Renderer>()) r->SetEnabled(false);
    c->artillery.Reset(artillery);

    // The follow camera frames the camera target.
    engine::GameObject* rig = w.CreateObject(kFollowCameraName);
    auto* follow = rig->AddComponent<engine::FollowCamera>();
    follow->framing.cameraDistance = 5.0f;
    follow->framing.shoulderOffset = Vec3(0.5f, 1.0f, 0.0f);
    follow->SetFollow(&cameraTarget->transform());
    // Walls between the shoulder and the camera pull the camera in.
    const uint32_t blockers = engine::Layers::kDefaultRaycast & ~(1u << w.layers().NameToLayer("Player")) &
                              ~(1u << w.layers().NameToLayer("Enemy"));
    // The function below keeps this plain pointer, so the world must outlive the camera that calls
    // it. The player is held by handle instead and looked up again on each cast.
    engine::World* world = &w;
    engine::Handle<engine::GameObject> self(player);
    // Returns how far the camera may sit along the direction. Asked for 5 with a wall hit at 3.2
    // it returns 3.2; with nothing in the way it returns the full 5. Triggers are ignored, so
    // invisible volumes do not pull the camera in.
    follow->obstruction = [world, blockers, self](const Vec3& from, const Vec3& direction, float distance, float radius) {
        engine::RaycastHit hit;
        if (engine::PhysicsWorld::Of(*world).SphereCast(from, radius, direction, hit, distance, blockers,
                                                        engine::QueryTriggerInteraction::Ignore, self.Get()))
            return hit.distance;
        return distance;
    };
    c->virtualCamera.Reset(follow);

    movement->cameraTarget.Reset(cameraTarget);
    // Looked up once, during the build, so the handle gets whichever main camera the world has at
    // this moment.
    movement->mainCamera.Reset(engine::Camera::Main(w));
    movement->activeAimTransform.Reset(hud.aimMark);
    // Starts from all layers and removes the two that the player's own capsules use, the hit
    // capsule's and the mover's, so the player is not taken for the ground it stands on. Unlike
    // the camera mask, it keeps "Enemy".
    movement->groundLayers = engine::Layers::kAll & ~(1u << w.layers().NameToLayer("Player")) &
                             ~(1u << engine::Layers::IgnoreRaycast);
    (void)inputs;
    w.EndBuild();
    return c;
}

}  // namespace Quellmarch::Scenes
