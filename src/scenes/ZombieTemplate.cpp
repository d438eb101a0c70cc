/*
 * Assembles a complete zombie in code: navigation, animation, audio, a jointed skeleton, the
 * skins, hit colliders with severable limbs, and the gear particular kinds use. The template first
 * makes the root object and its general components, then the skeleton, because skins, limbs,
 * inverse kinematics, bomb and gun all attach to its joints. The Zombie component is added last
 * and given references to the parts it controls. Optional parts such as skins, cut limbs, bomb,
 * gun and health bar start inactive, so later code has to switch on what a given zombie needs. One
 * overload fills the setup from a template library and hands it to the other.
 */
#include "scenes/ZombieTemplate.h"

#include <memory>
#include <utility>

#include "combat/effects/ArtilleryProjectileEffect.h"
#include "combat/weapons/ArtilleryProjectile.h"
#include "combat/weapons/BodyPart.h"
#include "combat/weapons/CombatLayers.h"
#include "combat/zombies/Zombie.h"
#include "combat/zombies/ZombieAbility.h"
#include "combat/zombies/ZombieDeadStateMachine.h"
#include "combat/zombies/ZombieMovement.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ik/FullBodyIK.h"
#include "engine/ik/HitReaction.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Material.h"
#include "engine/media/MediaSystem.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SkinnedMeshRenderer.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DamageNumberSpawner.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TargetIndicator.h"
#include "engine/ui/WorldSpaceBar.h"
#include "scenes/TemplateLibrary.h"
#include "scenes/UiBuild.h"

namespace Quellmarch::Scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveShape;
using engine::Transform;
using engine::Vec3;
using engine::World;
namespace Layer = Character_Controller::CombatLayers;

// The position is relative to the parent, so a chain of these adds up: each joint below is given
// as its offset from the joint before it.
GameObject* Node(World& w, const std::string& name, Transform* parent, Vec3 local = Vec3(0.0f)) {
    GameObject* o = w.CreateObject(name, parent);
    o->transform().SetLocalPosition(local);
    return o;
}

engine::MaterialRef Mat(const std::string& name, Color c) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->SetColor(c);
    return m;
}

// The scale is set on the object itself, so children added later have their offsets multiplied by
// it, as happens with the gun's muzzle. Each call also makes its own material, named after the
// object.
GameObject* Mesh(World& w, const std::string& name, Transform* parent, PrimitiveShape shape, Vec3 local, Vec3 scale,
                 Color color) {
    GameObject* o = Node(w, name, parent, local);
    o->transform().SetLocalScale(scale);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->shape = shape;
    r->SetSharedMaterial(Mat(name, color));
    return o;
}

// A skin: its colour (the kind's skin colours replace it) and what sets it apart.
struct SkinLook {
    const char* name;
    Color color;
    PrimitiveShape extra;  // worn on the head
    Vec3 extraScale;
    Color extraColor;
};

// Colours the severed parts, and fills the colour slot in rows that wear nothing. It has to stay
// above kSkins, whose rows copy it, since constants in one file are initialised from top to
// bottom.
const Color kRotten(0.45f, 0.55f, 0.38f);
// The name serves as object name, mesh id and material name at once, so it has to match the mesh
// it stands for. An extraScale of zero means nothing is worn, and the shape and colour in such a
// row have no effect.
const SkinLook kSkins[] = {
    {"Citizen_Male_01", Color(0.35f, 0.4f, 0.5f), PrimitiveShape::Box, Vec3(0.0f), kRotten},
    {"Citizen_Male_02", Color(0.45f, 0.35f, 0.3f), PrimitiveShape::Box, Vec3(0.0f), kRotten},
    {"Citizen_Female_01", Color(0.6f, 0.3f, 0.4f), PrimitiveShape::Sphere, Vec3(0.24f, 0.12f, 0.24f), Color(0.3f, 0.2f, 0.1f)},
    {"Citizen_Female_02", Color(0.3f, 0.5f, 0.45f), PrimitiveShape::Sphere, Vec3(0.24f, 0.12f, 0.24f), Color(0.7f, 0.6f, 0.3f)},
    {"Worker_01", Color(0.85f, 0.5f, 0.1f), PrimitiveShape::Cylinder, Vec3(0.26f, 0.08f, 0.26f), Color(0.95f, 0.8f, 0.1f)},
    {"Heavy_01", Color(0.3f, 0.3f, 0.3f), PrimitiveShape::Box, Vec3(0.0f), kRotten},
    {"Giant_01", Color(0.5f, 0.42f, 0.35f), PrimitiveShape::Box, Vec3(0.0f), kRotten},
    {"Jogger_01", Color(0.2f, 0.6f, 0.9f), PrimitiveShape::Cylinder, Vec3(0.24f, 0.03f, 0.24f), Color(0.9f, 0.9f, 0.9f)},
    {"Paramedic_01", Color(0.9f, 0.9f, 0.92f), PrimitiveShape::Box, Vec3(0.12f, 0.12f, 0.02f), Color(0.85f, 0.1f, 0.1f)},
    {"Riot_01", Color(0.12f, 0.14f, 0.2f), PrimitiveShape::Sphere, Vec3(0.28f, 0.26f, 0.28f), Color(0.1f, 0.1f, 0.12f)},
    {"Screamer_01", Color(0.55f, 0.2f, 0.55f), PrimitiveShape::Box, Vec3(0.0f), kRotten},
    {"Lineman_01", Color(0.25f, 0.35f, 0.6f), PrimitiveShape::Cylinder, Vec3(0.26f, 0.07f, 0.26f), Color(0.95f, 0.95f, 0.2f)},
    {"Hazmat_01", Color(0.85f, 0.8f, 0.15f), PrimitiveShape::Sphere, Vec3(0.3f, 0.3f, 0.3f), Color(0.6f, 0.8f, 0.9f)},
    {"Burnt_01", Color(0.15f, 0.1f, 0.08f), PrimitiveShape::Box, Vec3(0.0f), kRotten},
    {"Spitter_01", Color(0.4f, 0.6f, 0.15f), PrimitiveShape::Sphere, Vec3(0.1f, 0.08f, 0.1f), Color(0.5f, 0.85f, 0.2f)},
    {"Clown_01", Color(0.9f, 0.2f, 0.2f), PrimitiveShape::Sphere, Vec3(0.08f), Color(1.0f, 0.1f, 0.1f)},
    {"Janitor_01", Color(0.3f, 0.5f, 0.7f), PrimitiveShape::Cylinder, Vec3(0.22f, 0.06f, 0.22f), Color(0.2f, 0.3f, 0.5f)},
    {"Acrobat_01", Color(0.7f, 0.2f, 0.8f), PrimitiveShape::Box, Vec3(0.0f), kRotten},
    {"Thief_01", Color(0.1f, 0.1f, 0.1f), PrimitiveShape::Box, Vec3(0.24f, 0.06f, 0.24f), Color(0.05f, 0.05f, 0.05f)},
    {"Mime_01", Color(0.95f, 0.95f, 0.95f), PrimitiveShape::Cylinder, Vec3(0.2f, 0.1f, 0.2f), Color(0.05f, 0.05f, 0.05f)},
    {"Miner_01", Color(0.4f, 0.32f, 0.2f), PrimitiveShape::Cylinder, Vec3(0.26f, 0.1f, 0.26f), Color(0.9f, 0.8f, 0.1f)},
};

// Plain pointers into the tree being built, passed between the steps below. It owns nothing and is
// not kept once the zombie is finished.
struct Bones {
    Transform *root, *hips, *spine1, *spine2, *spine3, *neck, *head;
    Transform *shoulderL, *elbowL, *handL, *shoulderR, *elbowR, *handR;
    Transform *thighL, *kneeL, *footL, *thighR, *kneeR, *footR;
};

// Joint heights follow from summing the offsets: the head joint ends up at 0.95 + 0.1 + 0.17 +
// 0.17 + 0.14 + 0.14 = 1.67 above the root. Other code places things to suit these figures, so a
// change in proportions has to be carried through to the colliders, the headwear and the camera.
Bones Skeleton(World& w, Transform* zombie) {
    Bones b{};
    b.root = &Node(w, "Root", zombie)->transform();
    b.hips = &Node(w, "Hips", b.root, Vec3(0.0f, 0.95f, 0.0f))->transform();
    b.spine1 = &Node(w, "Spine_01", b.hips, Vec3(0.0f, 0.1f, 0.0f))->transform();
    b.spine2 = &Node(w, "Spine_02", b.spine1, Vec3(0.0f, 0.17f, 0.0f))->transform();
    b.spine3 = &Node(w, "Spine_03", b.spine2, Vec3(0.0f, 0.17f, 0.0f))->transform();
    b.neck = &Node(w, "Neck", b.spine3, Vec3(0.0f, 0.14f, 0.0f))->transform();
    b.head = &Node(w, "Head", b.neck, Vec3(0.0f, 0.14f, 0.02f))->transform();
    // Both sides come from one set of numbers, with side mirroring x, so left and right cannot
    // drift apart.
    for (int side : {-1, 1}) {
        const char* s = side < 0 ? "_L" : "_R";
        Transform* shoulder = &Node(w, std::string("Shoulder") + s, b.spine3, Vec3(0.2f * side, 0.08f, 0.0f))->transform();
        // Zombies reach forward: the arms hang toward the front.
        shoulder->SetLocalRotation(engine::Euler(-70.0f, 0.0f, 0.0f));
        // Elbow and hand inherit the shoulder's turn, so their downward offsets point mostly
        // forward. The 0.53 from shoulder to hand becomes about 0.50 ahead and 0.18 down.
        Transform* elbow = &Node(w, std::string("Elbow") + s, shoulder, Vec3(0.0f, -0.28f, 0.0f))->transform();
        Transform* hand = &Node(w, std::string("Hand") + s, elbow, Vec3(0.0f, -0.25f, 0.0f))->transform();
        // Legs hang from the hips, not the spine, so bending the trunk leaves them in place. The
        // drops take the foot joint to 0.95 - 0.05 - 0.42 - 0.43 = 0.05 above the root.
        Transform* thigh = &Node(w, std::string("Thigh") + s, b.hips, Vec3(0.1f * side, -0.05f, 0.0f))->transform();
        Transform* knee = &Node(w, std::string("Knee") + s, thigh, Vec3(0.0f, -0.42f, 0.0f))->transform();
        Transform* foot = &Node(w, std::string("Foot") + s, knee, Vec3(0.0f, -0.43f, 0.05f))->transform();
        (side < 0 ? b.shoulderL : b.shoulderR) = shoulder;
        (side < 0 ? b.elbowL : b.elbowR) = elbow;
        (side < 0 ? b.handL : b.handR) = hand;
        (side < 0 ? b.thighL : b.thighR) = thigh;
        (side < 0 ? b.kneeL : b.kneeR) = knee;
        (side < 0 ? b.footL : b.footR) = foot;
    }
    // Each pointer has been set by now, the side joints through the choice on side.
    return b;
}

// A limb collider on "Enemy", and the part that flies off when it is cut:
// hidden under the limb until then.
void Limb(World& w, Transform* bone, Character_Controller::BodyPartType type, Vec3 along, float radius,
          const engine::Template& blood) {
    // The living collider goes on the joint's own object, so it follows the animation with no
    // extra work.
    GameObject* limb = bone->gameObject();
    limb->SetLayer(Layer::Enemy);
    const float length = engine::Length(along);
    if (type == Character_Controller::BodyPartType::Head) {
        auto* c = limb->AddComponent<engine::SphereCollider>();
        c->SetRadius(radius);
        // The joint is at the base of the skull, so the sphere is raised by 0.6 of its radius:
        // 0.084 for a radius of 0.14.
        c->SetCenter(Vec3(0.0f, radius * 0.6f, 0.0f));
    } else {
        auto* c = limb->AddComponent<engine::CapsuleCollider>();
        c->SetRadius(radius);
        // A capsule's height includes its round ends. An arm of length 0.55 and radius 0.07 comes
        // to 0.69, centred 0.275 below the shoulder. The capsule's direction is left at its
        // default, so along should stay on the y axis.
        c->SetHeight(length + 2.0f * radius);
        c->SetCenter(along * 0.5f);
    }

    // Indexed by the enum's value, so the order must follow BodyPartType, and a new type needs a
    // name here or the lookup runs past the end.
    static const char* kNames[] = {"Head", "Arm_L", "Arm_R", "Leg_L", "Leg_R"};
    GameObject* cut = Node(w, std::string(kNames[static_cast<int>(type)]) + "_Cut", bone);
    // On a different layer from the live limb, so a ray that looks for enemies does not take the
    // loose piece for one.
    cut->SetLayer(engine::Layers::IgnoreRaycast);
    const bool head = type == Character_Controller::BodyPartType::Head;
    // The piece matches the live collider. The capsule's y scale is half the collider's height,
    // 0.345 for an arm 0.69 tall, which suits a capsule shape two units high.
    Mesh(w, "Model", &cut->transform(), head ? PrimitiveShape::Sphere : PrimitiveShape::Capsule,
         head ? Vec3(0.0f, radius * 0.6f, 0.0f) : along * 0.5f,
         head ? Vec3(radius * 2.0f) : Vec3(radius * 2.0f, length * 0.5f + radius, radius * 2.0f), kRotten);
    auto* c = cut->AddComponent<engine::SphereCollider>();
    c->SetRadius(radius);
    c->SetCenter(head ? Vec3(0.0f, radius * 0.6f, 0.0f) : along * 0.5f);
    auto* body = cut->AddComponent<engine::Rigidbody>();
    // The head is lighter yet gets the larger split force below: 250 on a mass of 4 against 180 on
    // 6, so it flies off about twice as hard.
    body->SetMass(head ? 4.0f : 6.0f);
    auto* part = cut->AddComponent<Character_Controller::BodyPart>();
    part->bodyPartType = type;
    // The piece remembers the limb it stands for, which links the hidden copy to the joint
    // carrying the live collider.
    part->parent.Reset(limb);
    part->splitForce = head ? 250.0f : 180.0f;
    part->bloodSplash = blood;
    // Switched off last, once everything is set. While inactive, its free rigidbody cannot drop
    // away from the bone.
    cut->SetActive(false);
}

// Builds every skin in the table for each zombie and leaves them all hidden, so picking a look
// later means activating one child of "Skins" rather than creating anything.
void Skins(World& w, Transform* zombie, const Bones& b) {
    GameObject* holder = Node(w, "Skins", zombie);
    // The same eighteen joints in the same order for each skin, which lets a single skeleton
    // animate whichever is shown. Root is left out, and the hips serve as the root bone.
    const std::vector<Transform*> body{b.hips,   b.spine1, b.spine2, b.spine3, b.neck,  b.head,
                                       b.shoulderL, b.elbowL, b.handL, b.shoulderR, b.elbowR, b.handR,
                                       b.thighL, b.kneeL, b.footL, b.thighR, b.kneeR, b.footR};
    for (const SkinLook& look : kSkins) {
        GameObject* skin = Node(w, look.name, &holder->transform());
        auto* r = skin->AddComponent<engine::SkinnedMeshRenderer>();
        r->sharedMesh = look.name;
        r->SetBones(body);
        r->SetRootBone(b.hips);
        r->SetSharedMaterial(Mat(look.name, look.color));
        r->meshBounds = engine::Bounds(Vec3(0.0f, -0.05f, 0.0f), Vec3(0.7f, 1.9f, 0.5f));
        // What sets the skin apart sits on the head and shows with the skin.
        if (look.extraScale != Vec3(0.0f))
            Mesh(w, std::string(look.name) + "_Wear", &skin->transform(), look.extra, Vec3(0.0f, 1.66f, 0.04f),
                 look.extraScale, look.extraColor);
        // The headwear is a child of the skin, so this one call hides both.
        skin->SetActive(false);
    }
}

// The bar is a canvas in the world that follows the zombie at a fixed offset, 2.1 up, which clears
// the head.
engine::Slider* HealthBar(World& w, GameObject* zombie) {
    engine::Canvas* canvas =
        engine::Canvas::Create(w, "HealthBar", engine::Canvas::RenderMode::WorldSpace, &zombie->transform());
    // Canvas units shrink to hundredths, so the bar's 90 x 10 below measures 0.9 x 0.1 in the
    // world.
    canvas->transform().SetLocalScale(Vec3(0.01f));
    auto* follow = canvas->gameObject()->AddComponent<engine::WorldSpaceBar>();
    follow->target.Reset(zombie);
    follow->offset = Vec3(0.0f, 2.1f, 0.0f);
    engine::Slider* bar = Ui::MakeBar(w, "Bar", canvas->transform(), engine::Vec2(0.5f, 0.5f), engine::Vec2(0.0f),
                                      engine::Vec2(90.0f, 10.0f), 100.0f);
    // Display only: it must not react to the pointer the way a settings slider would.
    bar->interactable = false;
    return bar;
}

}  // namespace

// Names come in table order and are copied once, on the first call. The reference stays valid for
// the rest of the program.
const std::vector<std::string>& ZombieSkinNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const SkinLook& s : kSkins) n.emplace_back(s.name);
        return n;
    }();
    return names;
}

// The setup is copied into the returned function, so the caller's may go away at once. Each call
// of that function builds one separate zombie and returns its root object.
engine::Template ZombieTemplate(const ZombieTemplateSetup& setup) {
    return [setup](World& w) -> GameObject* {
        Character_Controller::ZombieDeadStateMachine::Register(w);
        // An empty directory gives plain "zombie.json", without a leading slash that would make
        // the path absolute; "anims" gives "anims/zombie.json".
        const std::string path = (setup.animationDir.empty() ? std::string() : setup.animationDir + "/") + "zombie.json";
        std::string error;
        auto controller = engine::AnimatorControllerCache::Of(w).Get(path, &error);
        // A controller that fails to load is logged and the build goes on, which is why it is
        // tested again before being handed to the animator. The result is a whole zombie without
        // animation states.
        if (!controller) engine::Log::Error(error);

        GameObject* z = w.CreateObject("Zombie");
        z->SetTag("Enemy");
        auto* agent = z->AddComponent<engine::NavMeshAgent>();
        agent->speed = 1.0f;  // the locomotion state's root motion sets the pace
        agent->acceleration = 10.0f;
        agent->stoppingDistance = 0.9f;
        agent->radius = 0.35f;
        agent->height = 1.8f;
        // A horde shuffles past itself well enough with the coarse sampling,
        // at a quarter of the default's cost per zombie.
        agent->obstacleAvoidanceType = engine::ObstacleAvoidanceType::LowQualityObstacleAvoidance;
        auto* animator = z->AddComponent<engine::Animator>();
        if (controller) animator->SetController(controller);
        auto* audio = z->AddComponent<engine::AudioSource>();
        audio->playOnStart = false;
        // Fully positional sound, so distance from the listener governs how loud each zombie is.
        audio->SetSpatialBlend(1.0f);
        audio->minDistance = 2.0f;
        audio->maxDistance = 40.0f;
        auto* outline = z->AddComponent<engine::Outline>();
        // The outline exists from the start but draws nothing until its front pass is enabled.
        outline->front.enabled = false;
        auto* indicator = z->AddComponent<engine::TargetIndicator>();
        // The marker is for zombies out of view; one that can be seen gets none.
        indicator->showOnScreen = false;
        indicator->color = Color(0.9f, 0.15f, 0.1f);
        indicator->worldOffset = Vec3(0.0f, 1.2f, 0.0f);

        // Everything from here to the gun hangs on these joints, so the skeleton has to come
        // first.
        const Bones b = Skeleton(w, &z->transform());
        Skins(w, &z->transform(), b);
        // Calling an empty function object would throw, so a setup without a lookup gives limbs an
        // empty blood template.
        engine::Template blood = setup.findTemplate ? setup.findTemplate("FleshImpact") : engine::Template();
        using Character_Controller::BodyPartType;
        // The lengths follow the skeleton: a leg's 0.85 is its 0.42 and 0.43 segments together,
        // and an arm's 0.55 is slightly more than its 0.28 plus 0.25. One collider covers the
        // whole limb, from shoulder or thigh down.
        Limb(w, b.head, BodyPartType::Head, Vec3(0.0f, 0.2f, 0.0f), 0.14f, blood);
        Limb(w, b.shoulderL, BodyPartType::LeftArm, Vec3(0.0f, -0.55f, 0.0f), 0.07f, blood);
        Limb(w, b.shoulderR, BodyPartType::RightArm, Vec3(0.0f, -0.55f, 0.0f), 0.07f, blood);
        Limb(w, b.thighL, BodyPartType::LeftLeg, Vec3(0.0f, -0.85f, 0.0f), 0.09f, blood);
        Limb(w, b.thighR, BodyPartType::RightLeg, Vec3(0.0f, -0.85f, 0.0f), 0.09f, blood);
        // The trunk takes hits but never comes off.
        b.spine2->gameObject()->SetLayer(Layer::Enemy);
        // The joint is 1.22 above the root, so this box spans about 0.97 to 1.57 in the rest pose,
        // from the hips up to the shoulders.
        auto* trunk = b.spine2->gameObject()->AddComponent<engine::BoxCollider>();
        trunk->SetSize(Vec3(0.42f, 0.6f, 0.28f));
        trunk->SetCenter(Vec3(0.0f, 0.05f, 0.0f));

        auto* ik = z->AddComponent<engine::FullBodyIK>();
        ik->leftArm.SetBones(b.shoulderL, b.elbowL, b.handL);
        ik->rightArm.SetBones(b.shoulderR, b.elbowR, b.handR);
        // Placed on the Root joint, above the hips, not on the zombie object that holds the agent
        // and the animator.
        b.root->gameObject()->AddComponent<engine::HitReaction>();

        // The Detonator's bomb, strapped to the chest.
        GameObject* bomb = Mesh(w, "Bomb", b.spine3, PrimitiveShape::Cylinder, Vec3(0.0f, -0.05f, 0.18f),
                                Vec3(0.3f, 0.12f, 0.12f), Color(0.55f, 0.1f, 0.08f));
        // The bomb uses the same component as a grenade, but its effect is written in directly
        // from the shared constants instead of coming from an authored record.
        auto* charge = bomb->AddComponent<Character_Controller::ArtilleryProjectile>();
        charge->name = "ZombieBomb";
        charge->artilleryProjectileEffect.projectileEffect = Character_Controller::ProjectileEffectKind::Explosion;
        charge->artilleryProjectileEffect.damage = kZombieBombDamage;
        charge->artilleryProjectileEffect.radius = kZombieBombRadius;
        charge->artilleryProjectileEffect.impactParticle = setup.blast;
        bomb->SetActive(false);

        // The Shooter's gun in the right hand, its flash at the muzzle.
        GameObject* gun = Mesh(w, "Gun", b.handR, PrimitiveShape::Box, Vec3(0.0f, -0.05f, 0.0f), Vec3(0.06f, 0.25f, 0.08f),
                               Color(0.2f, 0.22f, 0.18f));
        // The gun's scale applies here: -0.6 x 0.25 = -0.15 in the hand's units, just past the
        // gun's end at -0.125.
        GameObject* muzzle = Node(w, "Muzzle", &gun->transform(), Vec3(0.0f, -0.6f, 0.0f));
        auto* flash = muzzle->AddComponent<engine::ParticleSystem>();
        flash->playOnAwake = false;
        flash->loop = false;
        flash->duration = 0.2f;
        flash->startLifetime = 0.25f;
        flash->startSpeed = 2.0f;
        flash->startSize = 0.15f;
        flash->startColor = Color(0.5f, 0.9f, 0.2f);
        // With no steady rate and no looping, a play of the flash is one burst of twelve particles
        // at time zero.
        flash->rateOverTime = 0.0f;
        flash->bursts = {{0.0f, 12}};
        gun->SetActive(false);

        GameObject* numbers = Node(w, "DamageNumbers", &z->transform());
        auto* spawner = numbers->AddComponent<engine::DamageNumberSpawner>();
        spawner->color = Color(1.0f, 0.9f, 0.3f);

        // A bare viewpoint with no camera component. It stands 1.7 in front of the zombie at 1.55
        // high, turned 180 degrees to look back at it and tilted 8 degrees down.
        GameObject* camera = Node(w, "Camera", &z->transform(), Vec3(0.0f, 1.55f, 1.7f));
        camera->transform().SetLocalRotation(engine::Euler(8.0f, 180.0f, 0.0f));

        engine::Slider* bar = HealthBar(w, z);

        // Added ahead of Zombie. Its fields keep their defaults, so the pointer is not used
        // further.
        auto* movement = z->AddComponent<Character_Controller::ZombieMovement>();
        (void)movement;
        auto* ability = z->AddComponent<Character_Controller::ZombieAbility>();
        // The ability gets its own copy of the lookup, which may be empty, just as for the blood
        // above.
        ability->findTemplate = setup.findTemplate;
        auto* zombie = z->AddComponent<Character_Controller::Zombie>();
        // These references save the zombie from searching its children by name, and they also
        // reach the bomb, gun and bar while those are inactive.
        zombie->offScreenIndicator.Reset(indicator);
        zombie->bomb.Reset(bomb);
        zombie->gun.Reset(gun);
        zombie->projectile = setup.bile;
        zombie->healthBar.Reset(bar);
        zombie->damageNumber.Reset(spawner);
        // Hides the bar's object but not the canvas above it, so it is the bar's own object that
        // must be activated to show it.
        bar->gameObject()->SetActive(false);
        return z;
    };
}

// Fills the setup with the library's "bile" bullet for the projectile and "FireBurst" for the
// bomb's blast.
engine::Template ZombieTemplate(const TemplateLibrary& library, const std::string& animationDir) {
    ZombieTemplateSetup setup;
    setup.animationDir = animationDir;
    setup.bile = library.Bullet("bile");
    setup.blast = library.Get("FireBurst");
    // One copy of the library on the heap, shared by each copy of the lookup. The lookup is copied
    // into the template and again into every zombie's ability, so holding the library by value
    // would duplicate it each time, and holding a reference could outlive it.
    auto shared = std::make_shared<TemplateLibrary>(library);
    setup.findTemplate = [shared](std::string_view name) { return shared->Get(name); };
    return ZombieTemplate(setup);
}

// Creates the media system if the world has none yet, so this can run early in setup. The
// directory is given without a trailing slash. The result is the loader's own, with details of
// problems left in errors.
bool LoadZombieSounds(World& world, const std::string& assetDir, std::vector<engine::AssetError>& errors) {
    auto& clips = world.GetOrCreateSystem<engine::MediaSystem>().clips();
    return clips.LoadFile(assetDir + "/audio/zombies.json", errors);
}

}  // namespace Quellmarch::Scenes
