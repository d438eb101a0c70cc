/*
 * Turns the authored content into builders that make fresh game objects on demand. The library's
 * constructor does the work once: effects, impacts, flying parts and wrecks go in first, then the
 * areas, pick-ups, barrels and tanks that look them up by name, and last the bullets and grenades,
 * which have maps of their own. Names are resolved while a template is being made and the results
 * are captured in its lambda, so a name has to be registered before whatever refers to it. A name
 * that nothing serves gives an empty template, not an error.
 */
#include "scenes/TemplateLibrary.h"

#include <algorithm>

#include "combat/effects/ArtilleryProjectileEffectedArea.h"
#include "combat/effects/BlackHoleGravity.h"
#include "combat/effects/ExplosionAffectedArea.h"
#include "combat/effects/SurfaceImpact.h"
#include "combat/weapons/ArtilleryProjectile.h"
#include "combat/weapons/CombatLayers.h"
#include "combat/weapons/ExplosiveBarrelScript.h"
#include "combat/weapons/GasTankScript.h"
#include "combat/weapons/PickedItems.h"
#include "combat/weapons/ProjectileScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Light.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Outline.h"
#include "level/LevelContent.h"
#include "scenes/ZombieEffectTemplates.h"

namespace Quellmarch::Scenes {

namespace {

// The fight's layers are fixed indices: names resolve without a world.
int FightLayer(std::string_view name) {
    // A throwaway table is filled on each call, so a builder can resolve layer names without
    // touching the world's own table. Callers test for a negative result, which means the name is
    // no layer, before they shift by it.
    engine::Layers layers;
    Character_Controller::CombatLayers::Define(layers);
    return layers.NameToLayer(name);
}

using Character_Controller::ArmoryLibrary;
using engine::Color;
using engine::GameObject;
using engine::Vec3;
using engine::World;
namespace Layer = Character_Controller::CombatLayers;

constexpr float kSoundLength = 0.6f;  // seconds; the output maps the ids to its files

// The material is made once per template and shared by every object built from it, so recolouring
// it at run time would recolour all those copies.
engine::MaterialRef Mat(const std::string& name, Color c) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->SetColor(c);
    return m;
}

// Position and scale are local to the parent; with a null parent the object is a root and they are
// world values.
GameObject* Mesh(World& w, const char* name, engine::PrimitiveShape shape, const engine::MaterialRef& m,
                 GameObject* parent, const Vec3& localPosition, const Vec3& scale) {
    GameObject* o = w.CreateObject(name, parent ? &parent->transform() : nullptr);
    o->transform().SetLocalPosition(localPosition);
    o->transform().SetLocalScale(scale);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->shape = shape;
    r->SetSharedMaterial(m);
    return o;
}

// What an effect looks like, from the words in its name.
struct EffectLook {
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float size = 0.3f;
    float speed = 2.0f;
    // Read only when loop is false; a looping effect emits at a steady rate instead.
    int burst = 12;
    bool loop = false;
    float lifetime = 0.6f;
};

// True when at least one word occurs anywhere in the name. The match is case-sensitive and ignores
// word boundaries, so "Spark" is also found in "Sparks".
bool Has(std::string_view name, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return name.find(w) != name.npos; });
}

// Colour comes from the first row that matches, so the order of the rows decides names with
// several words: "Blood_Explosion" is orange because "Explosion" is tested before "Blood".
// "Sparks" must likewise stay above "Spark", or electric sparks would turn yellow. The blocks
// after the colours are independent and may each change the shape of the effect, with later ones
// overriding earlier ones.
EffectLook LookOf(std::string_view name) {
    EffectLook l;
    if (Has(name, {"Fire", "Burn", "Flames", "Explosion"})) l.color = Color(1.0f, 0.45f, 0.08f, 1.0f);
    else if (Has(name, {"Freeze", "Frost", "Quench"})) l.color = Color(0.55f, 0.88f, 1.0f, 1.0f);
    else if (Has(name, {"Poison", "Toxic", "Bile", "Antidote"})) l.color = Color(0.4f, 0.95f, 0.25f, 1.0f);
    else if (Has(name, {"Electric", "Sparks", "Shock", "Stun"})) l.color = Color(0.7f, 0.75f, 1.0f, 1.0f);
    else if (Has(name, {"BlackHole", "Vortex"})) l.color = Color(0.5f, 0.12f, 0.85f, 1.0f);
    else if (Has(name, {"Blood", "Bleeding", "Flesh", "Knife"})) l.color = Color(0.6f, 0.03f, 0.03f, 1.0f);
    else if (Has(name, {"Heal", "Cleanse"})) l.color = Color(0.35f, 1.0f, 0.5f, 1.0f);
    else if (Has(name, {"Muzzle", "Flash", "Spark"})) l.color = Color(1.0f, 0.9f, 0.5f, 1.0f);
    else if (Has(name, {"Smoke"})) l.color = Color(0.45f, 0.45f, 0.45f, 0.8f);
    if (Has(name, {"Explosion", "Burst"})) {
        l.size = 1.2f;
        l.speed = 6.0f;
        l.burst = 40;
        l.lifetime = 0.9f;
    }
    // Lasting effects loop. For "Explosion_Cloud" the size 1.2 and speed 6 from the block above
    // stay, the lifetime goes from 0.9 to 1.0, and the burst of 40 is no longer used.
    if (Has(name, {"Lingering", "Cloud", "OnEnemy", "Aura"})) {
        l.loop = true;
        l.lifetime = 1.0f;
    }
    // Comes last so that a flash stays small and brief whatever matched before. Speed is left
    // alone: "Explosion_Flash" ends with size 0.25, lifetime 0.08 and 4 particles, but still flies
    // at 6.
    if (Has(name, {"Muzzle", "Flash"})) {
        l.size = 0.25f;
        l.lifetime = 0.08f;
        l.burst = 4;
    }
    return l;
}

// Builds either a steady emitter or a single puff. A looping look emits 15 particles a second,
// which with a lifetime of 1 second keeps about 15 alive, and it runs until something else removes
// it. A one-shot look emits its whole burst at time zero.
GameObject* Effect(World& w, const std::string& name, const EffectLook& l) {
    GameObject* o = w.CreateObject(name);
    auto* p = o->AddComponent<engine::ParticleSystem>();
    p->loop = l.loop;
    p->duration = l.loop ? 1.0f : 0.1f;
    p->startColor = l.color;
    p->startSize = l.size;
    p->startSpeed = l.speed;
    p->startLifetime = l.lifetime;
    p->shape = engine::ParticleShape::Sphere;
    p->shapeRadius = 0.2f;
    if (l.loop) {
        p->rateOverTime = 15.0f;
    } else {
        p->rateOverTime = 0.0f;
        p->bursts = {{0.0f, l.burst}};
        // One-shot effects remove their own object when they finish, so whoever spawns one need
        // not keep track of it. Code that needs the object for longer has to change this, as
        // ImpactTemplate does.
        p->stopAction = engine::ParticleSystemStopAction::Destroy;
    }
    return o;
}

// The look is worked out once here, not on each spawn; the lambda holds copies of the name and the
// look.
engine::Template EffectTemplate(const std::string& name) {
    const EffectLook look = LookOf(name);
    return [name, look](World& w) { return Effect(w, name, look); };
}

// Starts from the look its name suggests, then replaces colour, size and burst; speed, lifetime
// and looping still follow the name. The asset is captured by value, so the builder does not
// depend on the caller's reference.
engine::Template ImpactTemplate(const Character_Controller::SurfaceImpactAsset& s) {
    return [s](World& w) {
        EffectLook look = LookOf(s.name);
        look.color = s.color;
        look.size = 0.12f;
        look.burst = 10;
        GameObject* o = Effect(w, s.name, look);
        // Undoes the self-destruction set by Effect. The object also carries the audio source and
        // the SurfaceImpact, which would otherwise vanish with the short burst; the authored
        // destroyAfter is handed to SurfaceImpact below.
        o->GetComponent<engine::ParticleSystem>()->stopAction = engine::ParticleSystemStopAction::None;
        o->AddComponent<engine::AudioSource>()->playOnStart = false;
        auto* impact = o->AddComponent<Character_Controller::SurfaceImpact>();
        impact->destroyAfter = s.destroyAfter;
        for (const std::string& layer : s.surfaceLayers)
            if (int l = FightLayer(layer); l >= 0) impact->surfaceLayer |= 1u << l;
        for (const std::string& id : s.impactSound) impact->impactSound.push_back(engine::MakeAudioClip(id, kSoundLength));
        return o;
    };
}

// The visible flying part of a bullet: a glowing bead and the trail it draws.
engine::Template FlyingPartTemplate(const std::string& name) {
    // Names containing "Bile" get a larger green bead, all others a small yellow one. The choice
    // is fixed when the template is made.
    const bool bile = Has(name, {"Bile"});
    auto bead = Mat(name, bile ? Color(0.45f, 0.8f, 0.2f, 1.0f) : Color(1.0f, 0.85f, 0.45f, 1.0f));
    return [name, bile, bead](World& w) {
        GameObject* o = Mesh(w, name.c_str(), engine::PrimitiveShape::Sphere, bead, nullptr, Vec3(0.0f),
                             Vec3(bile ? 0.25f : 0.06f));
        // Its own glow comes first; the trail after it is left to fade where the bullet stops.
        auto* glow = o->AddComponent<engine::ParticleSystem>();
        // At 40 particles a second living 0.05 seconds, about two are alive at once, which reads
        // as a steady glow. The trail below keeps about 18 alive (120 times 0.15).
        glow->startColor = bead->color();
        glow->startSize = bile ? 0.3f : 0.08f;
        glow->startSpeed = 0.0f;
        glow->startLifetime = 0.05f;
        glow->rateOverTime = 40.0f;
        glow->shape = engine::ParticleShape::Point;
        GameObject* trail = w.CreateObject("Trail", &o->transform());
        auto* p = trail->AddComponent<engine::ParticleSystem>();
        p->startColor = bead->color();
        p->startSize = bile ? 0.15f : 0.04f;
        p->startSpeed = 0.0f;
        p->startLifetime = 0.15f;
        p->rateOverTime = 120.0f;
        p->shape = engine::ParticleShape::Point;
        return o;
    };
}

engine::Template PickupTemplate(const Character_Controller::PickupAsset& a, engine::Template picked) {
    auto look = Mat(a.name, a.color);
    // The effect's text is parsed once, when the template is made. Text that does not parse falls
    // back to Speed, so a misspelt effect still gives a working pick-up.
    const auto effect = ArmoryLibrary::ParseItemEffect(a.itemsEffect).value_or(Character_Controller::ItemEffect::Speed);
    return [a, look, picked, effect](World& w) {
        GameObject* o = w.CreateObject(a.name);
        o->SetLayer(Layer::Pickup);
        Mesh(w, "Model", engine::PrimitiveShape::Box, look, o, Vec3(0.0f, 0.25f, 0.0f), Vec3(0.4f, 0.3f, 0.3f));
        auto* trigger = o->AddComponent<engine::SphereCollider>();
        // A trigger does not block movement. With radius 0.7 around a centre 0.4 up, it spans
        // heights from -0.3 to 1.1, well beyond the model.
        trigger->SetIsTrigger(true);
        trigger->SetRadius(0.7f);
        trigger->SetCenter(Vec3(0.0f, 0.4f, 0.0f));
        auto* item = o->AddComponent<Character_Controller::PickedItems>();
        item->itemsEffect = effect;
        item->effectValue = a.effectValue;
        item->destroyOnPick = a.destroyOnPick;
        item->pickedEffect = picked;
        return o;
    };
}

// The blast of a barrel or tank on its object.
void AddBlast(GameObject* o, const Character_Controller::BlastAsset& blast,
              const Character_Controller::ArtilleryProjectileEffect& record) {
    // The record arrives with its templates already resolved and is copied into the area, so each
    // barrel or tank has its own.
    auto* area = o->AddComponent<Character_Controller::ExplosionAffectedArea>();
    area->radius = blast.radius;
    area->effectDurationInSec = blast.effectDurationInSec;
    area->effectDamageInSec = blast.effectDamageInSec;
    area->effectDecreaseByRadius = blast.effectDecreaseByRadius;
    area->artilleryProjectileEffect = record;
}

// The common body of barrels and gas tanks; callers add the blast and the script. The origin is at
// the middle of the cylinder, so its bottom lies half the height below.
GameObject* Explosive(World& w, const std::string& name, const char* tag, const engine::MaterialRef& paint,
                      float radius, float height, float mass) {
    GameObject* o = w.CreateObject(name);
    o->SetTag(tag);
    o->SetLayer(Layer::Prop);
    // The height is halved and the radius doubled to suit a cylinder mesh two units high and one
    // wide, so that it matches the capsule below. A barrel of radius 0.35 and height 1.0 gets the
    // scale (0.7, 0.5, 0.7).
    Mesh(w, "Model", engine::PrimitiveShape::Cylinder, paint, o, Vec3(0.0f), Vec3(radius * 2.0f, height / 2.0f, radius * 2.0f));
    auto* shape = o->AddComponent<engine::CapsuleCollider>();
    shape->SetRadius(radius);
    shape->SetHeight(height);
    o->AddComponent<engine::Rigidbody>()->SetMass(mass);
    // The outline is added switched off, ready for other code to enable.
    o->AddComponent<engine::Outline>()->SetEnabled(false);
    return o;
}

engine::Template WreckTemplate(const std::string& name) {
    auto charred = Mat(name, Color(0.12f, 0.1f, 0.09f, 1.0f));
    const bool tank = Has(name, {"Tank"});
    return [name, charred, tank](World& w) {
        GameObject* o = w.CreateObject(name);
        o->SetLayer(Layer::Obstacle);
        Mesh(w, "Model", engine::PrimitiveShape::Cylinder, charred, o, Vec3(0.0f, -0.3f, 0.0f),
             tank ? Vec3(0.5f, 0.15f, 0.5f) : Vec3(0.7f, 0.15f, 0.7f));
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize(tank ? Vec3(0.5f, 0.3f, 0.5f) : Vec3(0.7f, 0.3f, 0.7f));
        box->SetCenter(Vec3(0.0f, -0.3f, 0.0f));
        return o;
    };
}

}  // namespace

// A name added twice keeps the later builder. Templates that already fetched the earlier one with
// Get go on using it, since they hold a copy.
void TemplateLibrary::Add(std::string name, engine::Template build) { builders_[std::move(name)] = std::move(build); }

engine::Template TemplateLibrary::Get(std::string_view name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? engine::Template() : it->second;
}

// Names come out in sorted order, as the map keeps them. Bullets and grenades are not among them.
std::vector<std::string> TemplateLibrary::Names() const {
    std::vector<std::string> out;
    for (const auto& [n, b] : builders_) out.push_back(n);
    return out;
}

engine::Template TemplateLibrary::Bullet(std::string_view id) const {
    auto it = bullets_.find(id);
    return it == bullets_.end() ? engine::Template() : it->second;
}

engine::Template TemplateLibrary::GrenadeLaunch(std::string_view name) const {
    auto it = grenades_.find(name);
    return it == grenades_.end() ? engine::Template() : it->second;
}

// Reads builders_ through Get, so templates not yet registered come out empty; the constructor
// calls this only after effects, impacts, flying parts, wrecks, areas and pick-ups are in. An
// effect kind that does not parse becomes Damage.
Character_Controller::ArtilleryProjectileEffect TemplateLibrary::Resolve(
    const Character_Controller::EffectRecordAsset& a) const {
    Character_Controller::ArtilleryProjectileEffect e;
    e.radius = a.radius;
    e.damage = a.damage;
    e.isShareable = a.isShareable;
    e.shareRadius = a.shareRadius;
    e.effectDuration = a.effectDuration;
    e.delayFromTakeSameEffect = a.delayFromTakeSameEffect;
    e.projectileEffect =
        ArmoryLibrary::ParseEffectKind(a.projectileEffect).value_or(Character_Controller::ProjectileEffectKind::Damage);
    e.muzzleParticle = Get(a.muzzleParticle);
    e.projectileParticle = Get(a.projectileParticle);
    e.impactParticle = Get(a.impactParticle);
    e.grenadeColor = a.grenadeColor;
    e.effectAreaParticle = Get(a.effectAreaParticle);
    e.effectEnemyParticle = Get(a.effectEnemyParticle);
    e.effectDurationTimeSpent = a.effectDurationTimeSpent;
    return e;
}

// The pointer is dereferenced at once, so it must not be null. The body reads content_, because
// the parameter has been moved from.
TemplateLibrary::TemplateLibrary(std::shared_ptr<const LevelContent> content) : content_(std::move(content)) {
    const LevelContent& c = *content_;
    const ArmoryLibrary& armory = c.armory;

    // Effects first: everything else refers to them.
    // What zombies wear under an effect has a look of its own; the rest by name.
    for (const std::string& name : c.catalog.effects) {
        // An empty result means the name has no special look, and the look is then guessed from
        // the words in the name.
        engine::Template worn = ZombieEffectTemplate(name);
        Add(name, worn ? std::move(worn) : EffectTemplate(name));
    }
    for (const auto& s : armory.impacts()) Add(s.name, ImpactTemplate(s));
    for (const std::string& name : c.catalog.projectiles) Add(name, FlyingPartTemplate(name));
    for (const std::string& name : c.catalog.props) Add(name, WreckTemplate(name));

    // Both templates are looked up here and captured with a copy of the asset. An area that names
    // another area finds it only if that one came earlier in the list.
    for (const auto& a : armory.areas()) {
        engine::Template look = Get(a.look);
        engine::Template end = Get(a.endEffect);
        Add(a.name, [a, look, end](World& w) {
            GameObject* o = w.CreateObject(a.name);
            o->SetLayer(Layer::EffectedArea);
            auto* trigger = o->AddComponent<engine::SphereCollider>();
            trigger->SetIsTrigger(true);
            trigger->SetRadius(a.triggerRadius);
            // A gravity well and an ordinary effect area are alternatives: an area gets one of the
            // two components. Only the well takes the end effect.
            if (a.gravityWell) {
                auto* well = o->AddComponent<Character_Controller::BlackHoleGravity>();
                well->gravityPull = a.gravityPull;
                well->pulseInterval = a.pulseInterval;
                well->endEffect = end;
            } else {
                o->AddComponent<Character_Controller::ArtilleryProjectileEffectedArea>();
            }
            // The look is parented to the area, so it moves with it and is destroyed with it. The
            // test skips an area whose look was not found.
            if (look) w.Instantiate(look, &o->transform());
            return o;
        });
    }

    for (const auto& p : armory.pickups()) Add(p.name, PickupTemplate(p, Get(p.pickedEffect)));

    for (const auto& b : armory.barrels()) {
        auto paint = Mat(b.name, Color(0.75f, 0.12f, 0.08f, 1.0f));
        const engine::Template blast = Get(b.explosionPrefab);
        const engine::Template wreck = Get(b.destroyedBarrelPrefab);
        // Resolved once per kind of barrel; AddBlast copies it into each barrel built.
        const auto record = Resolve(b.area.effect);
        Add(b.name, [b, paint, blast, wreck, record](World& w) {
            GameObject* o = Explosive(w, b.name, ExplosiveBarrelScript::kTag, paint, 0.35f, 1.0f, 30.0f);
            AddBlast(o, b.area, record);
            auto* barrel = o->AddComponent<ExplosiveBarrelScript>();
            barrel->explosionPrefab = blast;
            barrel->destroyedBarrelPrefab = wreck;
            barrel->minTime = b.minTime;
            barrel->maxTime = b.maxTime;
            barrel->explosionRadius = b.explosionRadius;
            barrel->explosionForce = b.explosionForce;
            return o;
        });
    }
    for (const auto& t : armory.gasTanks()) {
        auto paint = Mat(t.name, Color(0.2f, 0.45f, 0.75f, 1.0f));
        const engine::Template blast = Get(t.explosionPrefab);
        const engine::Template wreck = Get(t.destroyedGasTankPrefab);
        const auto record = Resolve(t.area.effect);
        Add(t.name, [t, paint, blast, wreck, record](World& w) {
            GameObject* o = Explosive(w, t.name, GasTankScript::kTag, paint, 0.2f, 1.2f, 12.0f);
            o->GetComponent<engine::Rigidbody>()->SetDrag(0.5f);
            AddBlast(o, t.area, record);
            GameObject* lightObject = w.CreateObject("Light", &o->transform());
            auto* light = lightObject->AddComponent<engine::Light>();
            light->color = Color(1.0f, 0.6f, 0.2f, 1.0f);
            light->range = 6.0f;
            // Makes a jet at the lower end of the tank: -0.6 is half the 1.2 height given to
            // Explosive. It is turned a quarter turn about X to point along the tank's axis, and
            // stays silent until something plays it, since playOnAwake is off.
            auto particles = [&](const char* name, Color color, float size) {
                GameObject* p = w.CreateObject(name, &o->transform());
                p->transform().SetLocalPosition(Vec3(0.0f, -0.6f, 0.0f));
                p->transform().SetLocalRotation(engine::Euler(90.0f, 0.0f, 0.0f));
                auto* s = p->AddComponent<engine::ParticleSystem>();
                s->playOnAwake = false;
                s->startColor = color;
                s->startSize = size;
                s->startSpeed = 3.0f;
                s->startLifetime = 0.4f;
                s->rateOverTime = 60.0f;
                s->shapeAngle = 10.0f;
                return s;
            };
            auto* flame = particles("Flame", Color(1.0f, 0.55f, 0.1f, 1.0f), 0.25f);
            auto* smoke = particles("Smoke", Color(0.4f, 0.4f, 0.4f, 0.7f), 0.5f);
            // Called twice, so the tank carries two audio sources on one object. A lookup by type
            // could not tell them apart, which is why the returned pointers are handed to the
            // script. An empty id leaves the source without a clip.
            auto sound = [&](const std::string& id, bool loop) {
                auto* s = o->AddComponent<engine::AudioSource>();
                s->playOnStart = false;
                s->loop = loop;
                s->SetSpatialBlend(1.0f);
                if (!id.empty()) s->clip = engine::MakeAudioClip(id, kSoundLength);
                return s;
            };
            auto* hiss = sound(t.flameSound, true);
            auto* clank = sound(t.impactSound, false);
            auto* tank = o->AddComponent<GasTankScript>();
            tank->explosionPrefab = blast;
            tank->destroyedGasTankPrefab = wreck;
            tank->explosionTimer = t.explosionTimer;
            tank->rotationSpeed = t.rotationSpeed;
            tank->maxRotationSpeed = t.maxRotationSpeed;
            tank->moveSpeed = t.moveSpeed;
            tank->audioPitchIncrease = t.audioPitchIncrease;
            tank->explosionRadius = t.explosionRadius;
            tank->explosionForce = t.explosionForce;
            // These references point at components made in this same call, so each tank drives its
            // own light, particles and sounds.
            tank->lightObject.Reset(light);
            tank->flameParticles.Reset(flame);
            tank->smokeParticles.Reset(smoke);
            tank->flameSound.Reset(hiss);
            tank->impactSound.Reset(clank);
            return o;
        });
    }

    // Bullets by look: a trigger sphere on a gravity-free body.
    for (size_t i = 0; i < c.characters.projectiles().size(); ++i) {
        const auto& p = c.characters.projectiles()[i];
        // One look per id, shared by all bullets built from it; a change made through one bullet
        // would show in the others.
        auto look = std::make_shared<Character_Controller::ProjectileLook>();
        look->impactParticle = Get(p.impactParticle);
        look->projectileObject = Get(p.projectileObject);
        look->muzzleParticle = Get(p.muzzleParticle);
        look->colliderRadius = p.colliderRadius;
        look->collideOffset = p.collideOffset;
        for (const std::string& name : p.surfaceImpacts) {
            Character_Controller::SurfaceImpactRef ref;
            ref.impact = Get(name);
            // Collects the impact's layers as bits: layers 8 and 10 would add 256 + 1024 = 1280.
            // An unknown layer adds nothing, and an unknown impact is still pushed, with an empty
            // template, so the list keeps its authored order.
            if (const auto* s = armory.FindImpact(name))
                for (const std::string& layer : s->surfaceLayers)
                    if (int l = FightLayer(layer); l >= 0) ref.surfaceLayer |= 1u << l;
            look->surfaceImpacts.push_back(std::move(ref));
        }
        const std::string id = c.characters.projectileIds()[i];
        // Stored apart from builders_, so Has, Get and Names do not see bullets; Bullet finds them
        // by id.
        bullets_[id] = [look, id](World& w) {
            GameObject* o = w.CreateObject("Bullet");
            o->SetLayer(Layer::Projectile);
            auto* sphere = o->AddComponent<engine::SphereCollider>();
            sphere->SetIsTrigger(true);
            sphere->SetRadius(look->colliderRadius);
            auto* body = o->AddComponent<engine::Rigidbody>();
            body->SetMass(1.0f);
            body->SetUseGravity(false);
            o->AddComponent<Character_Controller::ProjectileScript>()->projectileScriptable = look;
            return o;
        };
    }

    for (const auto& g : armory.grenades()) {
        auto paint = Mat(g.name, g.effect.grenadeColor);
        // Also outside builders_, reached through GrenadeLaunch. The builder captures only paint
        // and name, so the copy it makes carries no effect record yet.
        grenades_[g.name] = [paint, name = g.name](World& w) {
            GameObject* o = w.CreateObject(name);
            o->SetLayer(Layer::Grenade);
            Mesh(w, "Model", engine::PrimitiveShape::Sphere, paint, o, Vec3(0.0f), Vec3(0.22f));
            // Radius 0.11 is half the model's 0.22 scale, so the collider fits a sphere mesh one
            // unit wide; change both together.
            o->AddComponent<engine::SphereCollider>()->SetRadius(0.11f);
            auto* body = o->AddComponent<engine::Rigidbody>();
            body->SetMass(0.4f);
            auto* grenade = o->AddComponent<Character_Controller::ArtilleryProjectile>();
            grenade->rigid.Reset(body);
            return o;
        };
    }
}

}  // namespace Quellmarch::Scenes
