/*
 * Reads six weapon asset files, checks them against the equipment, the template catalogue and the
 * character library, and serves the accepted records by name. Load handles one file after another:
 * ReadFile fills a local wrapper, a Checker adds what it finds wrong to errors_, and the records
 * move into the library when their file added no error. A bad file therefore leaves its own lists
 * empty without stopping the others, and one run gathers the errors of all six. The Find methods
 * and ReferencedTemplates read the stored lists, so they have nothing to give before Load.
 */
#include "combat/weapons/ArmoryLibrary.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/AssetReader.h"
#include "combat/weapons/CombatLayers.h"
#include "data/EquipmentScriptable.h"
#include "engine/core/Layers.h"

namespace Character_Controller {

namespace {

// The wrappers from here to ExplosivesFile each mirror the top level of one JSON file; their keys
// are the same words Load passes to ReadFile as required.
struct FirearmsFile {
    std::vector<FirearmHandling> firearms;
    template <class V>
    void Reflect(V& v) {
        v("firearms", firearms);
    }
};
struct GrenadesFile {
    std::vector<GrenadeTemplateAsset> grenades;
    std::vector<EffectAreaAsset> areas;
    template <class V>
    void Reflect(V& v) {
        v("grenades", grenades);
        v("areas", areas);
    }
};
struct MeleeFile {
    std::vector<MeleeHandling> melee;
    template <class V>
    void Reflect(V& v) {
        v("melee", melee);
    }
};
struct ImpactsFile {
    std::vector<SurfaceImpactAsset> impacts;
    template <class V>
    void Reflect(V& v) {
        v("impacts", impacts);
    }
};
struct PickupsFile {
    std::vector<PickupAsset> pickups;
    template <class V>
    void Reflect(V& v) {
        v("pickups", pickups);
    }
};
struct ExplosivesFile {
    std::vector<BarrelAsset> barrels;
    std::vector<GasTankAsset> gasTanks;
    template <class V>
    void Reflect(V& v) {
        v("barrels", barrels);
        v("gasTanks", gasTanks);
    }
};

// Builds the path of an entry for error messages, counting from zero: list firearms, index 2 and
// field fireRate give firearms[2].fireRate, and without a field the result is firearms[2].
std::string At(const char* list, size_t i, const char* field = nullptr) {
    std::string s = std::string(list) + "[" + std::to_string(i) + "]";
    if (field) s += std::string(".") + field;
    return s;
}

// Collects the errors of one file's checks.
struct Checker {
    std::string file;
    // Refers to the library's own list, so a failure is recorded there at once and Load can tell
    // from its size whether a file passed.
    std::vector<engine::AssetError>& errors;

    void Fail(const std::string& field, const std::string& message) { errors.push_back({file, field, message}); }
    void AtLeast(float value, float min, const std::string& field) {
        // The finite test is needed because a NaN compares false with everything and would get
        // past value < min; infinity is refused as well.
        if (!std::isfinite(value) || value < min) Fail(field, "must be at least " + Num(min));
    }
    // Like AtLeast, but the limit itself fails: with a min of 0, a value of 0 is reported.
    void Above(float value, float min, const std::string& field) {
        if (!std::isfinite(value) || value <= min) Fail(field, "must be above " + Num(min));
    }
    // An empty name means no effect, which is accepted unless the caller passes optional as false;
    // a name that is given has to be in the catalogue either way.
    void Effect(const std::string& name, const std::string& field, const TemplateCatalog& catalog, bool optional = true) {
        if (name.empty()) {
            if (!optional) Fail(field, "names no template");
            return;
        }
        if (!catalog.HasEffect(name)) Fail(field, "names the unknown effect template " + name);
    }
    // Props have no optional form here, so an empty name fails.
    void Prop(const std::string& name, const std::string& field, const TemplateCatalog& catalog) {
        if (name.empty()) {
            Fail(field, "names no template");
            return;
        }
        if (!catalog.HasProp(name)) Fail(field, "names the unknown prop template " + name);
    }
    // An empty name is reported as empty and never as a repeat. With the names a, b, a the entry
    // at index 2 fails, and the one at index 0 does not.
    void Unique(const std::vector<std::string>& names, const char* list) {
        std::set<std::string> seen;
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i].empty())
                Fail(At(list, i, "name"), "is empty");
            else if (!seen.insert(names[i]).second)
                Fail(At(list, i, "name"), "repeats " + names[i]);
        }
    }
    // std::to_string writes six decimals, so 0.05 arrives as 0.050000 and leaves as 0.05, while 0
    // arrives as 0.000000, is cut to its zero and point, and then loses the point.
    static std::string Num(float f) {
        std::string s = std::to_string(f);
        // The point stops the search, so zeros before it survive: 10.000000 ends as 10 and not as
        // 1.
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
};

// Copies the names in file order, so an index into the result is also the index of the entry in
// its list.
template <class T>
std::vector<std::string> Names(const std::vector<T>& list) {
    std::vector<std::string> out;
    for (const T& t : list) out.push_back(t.name);
    return out;
}

// Returns a pointer into the list itself, which stays valid only while that list is neither
// changed nor destroyed; a missing name gives null.
template <class T>
const T* FindByName(const std::vector<T>& list, std::string_view name) {
    for (const T& t : list)
        if (t.name == name) return &t;
    return nullptr;
}

// Compares file and equipment in both directions. If the equipment has A and B and the file has A
// and C, the first loop fails C at index 1 and the second reports that B has no entry. Repeats are
// left to Unique.
template <class Defs>
void CheckCovers(Checker& c, const Defs& definitions, const std::vector<std::string>& names, const char* list,
                 const char* what) {
    for (size_t i = 0; i < names.size(); ++i)
        if (std::none_of(definitions.begin(), definitions.end(), [&](const auto& d) { return d.name() == names[i]; }))
            c.Fail(At(list, i, "name"), "names no " + std::string(what) + " of the equipment: " + names[i]);
    for (const auto& d : definitions)
        if (std::find(names.begin(), names.end(), d.name()) == names.end())
            c.Fail(list, "has no entry for the " + std::string(what) + " " + d.name());
}

// Checks the record that grenades and blasts share. Pass the areas of the same file when the
// record may leave one behind, or null when it may not; field is the path put in front of each
// error.
void CheckEffectRecord(Checker& c, const EffectRecordAsset& e, const std::string& field, const TemplateCatalog& catalog,
                       const std::vector<EffectAreaAsset>* areas) {
    if (!ArmoryLibrary::ParseEffectKind(e.projectileEffect))
        c.Fail(field + ".projectileEffect", "is not an effect kind: " + e.projectileEffect);
    c.AtLeast(e.radius, 0.0f, field + ".radius");
    if (e.damage < 0) c.Fail(field + ".damage", "is negative");
    c.AtLeast(e.shareRadius, 0.0f, field + ".shareRadius");
    c.AtLeast(e.effectDuration, 0.0f, field + ".effectDuration");
    c.AtLeast(e.delayFromTakeSameEffect, 0.0f, field + ".delayFromTakeSameEffect");
    c.Effect(e.muzzleParticle, field + ".muzzleParticle", catalog);
    c.Effect(e.projectileParticle, field + ".projectileParticle", catalog);
    c.Effect(e.impactParticle, field + ".impactParticle", catalog);
    c.Effect(e.effectEnemyParticle, field + ".effectEnemyParticle", catalog);
    if (!e.effectAreaParticle.empty()) {
        if (!areas)
            c.Fail(field + ".effectAreaParticle", "leaves no lingering area here");
        else if (!FindByName(*areas, e.effectAreaParticle))
            c.Fail(field + ".effectAreaParticle", "names no area of grenades.json: " + e.effectAreaParticle);
    }
}

void CheckBlast(Checker& c, const BlastAsset& a, const std::string& field, const TemplateCatalog& catalog) {
    c.AtLeast(a.radius, 0.0f, field + ".radius");
    c.AtLeast(a.effectDurationInSec, 0.0f, field + ".effectDurationInSec");
    c.AtLeast(a.effectDamageInSec, 0.0f, field + ".effectDamageInSec");
    // Passes null for the areas, so the effect record of a barrel or gas tank may not name one.
    CheckEffectRecord(c, a.effect, field + ".effect", catalog, nullptr);
}

// Hands over to engine::ReadAsset; when the result is false, Load skips the checks of that file
// and leaves its lists empty.
template <class File>
bool ReadFile(const std::filesystem::path& path, File& out, std::vector<engine::AssetError>& errors,
              std::initializer_list<std::string_view> required) {
    return engine::ReadAsset(path, out, errors, required);
}

}  // namespace

// Turns an authored name into the enum by exact comparison, so case matters and Stune has to be
// spelled as it stands here. An empty result means an unknown name, which CheckEffectRecord
// reports; a new kind needs a row in this table before a file can use it.
std::optional<ProjectileEffectKind> ArmoryLibrary::ParseEffectKind(std::string_view name) {
    static constexpr std::pair<std::string_view, ProjectileEffectKind> kKinds[] = {
        {"Damage", ProjectileEffectKind::Damage},       {"Explosion", ProjectileEffectKind::Explosion},
        {"Burn", ProjectileEffectKind::Burn},           {"Stune", ProjectileEffectKind::Stune},
        {"Freeze", ProjectileEffectKind::Freeze},       {"BlackHole", ProjectileEffectKind::BlackHole},
        {"LockChains", ProjectileEffectKind::LockChains}, {"Poison", ProjectileEffectKind::Poison},
        {"Rave", ProjectileEffectKind::Rave},           {"Electric", ProjectileEffectKind::Electric},
        {"Bleeding", ProjectileEffectKind::Bleeding}};
    for (const auto& [n, k] : kKinds)
        if (n == name) return k;
    return std::nullopt;
}

// The message in Load's pick-up check lists the same four names, so a new one has to be added
// there too.
std::optional<ItemEffect> ArmoryLibrary::ParseItemEffect(std::string_view name) {
    if (name == "PrimaryAmmo") return ItemEffect::PrimaryAmmo;
    if (name == "SecondaryAmmo") return ItemEffect::SecondaryAmmo;
    if (name == "Heal") return ItemEffect::Heal;
    if (name == "Speed") return ItemEffect::Speed;
    return std::nullopt;
}

// Starts from an empty library, so neither records nor errors of an earlier call remain, and
// pointers from the Find methods must be fetched again. Returns true when no file added an error;
// after false, the lists of files that passed are still filled.
bool ArmoryLibrary::Load(const std::filesystem::path& assetDir, const Quellmarch::EquipmentScriptable& equipment,
                         const TemplateCatalog& catalog, const CharacterLibrary& characters) {
    *this = ArmoryLibrary();
    engine::Layers layers;  // the impacts name their surfaces by the fight's layers
    CombatLayers::Define(layers);
    const std::filesystem::path dir = assetDir / "weapons";

    // Impacts first: the bullet looks' surface impacts must be among them.
    {
        ImpactsFile f;
        const auto path = dir / "impacts.json";
        if (ReadFile(path, f, errors_, {"impacts"})) {
            // errors_ may already hold what earlier files added, so the count is noted here and
            // compared at the end: with 3 errors before and 3 after, this file passed.
            const size_t before = errors_.size();
            Checker c{path.string(), errors_};
            c.Unique(Names(f.impacts), "impacts");
            for (size_t i = 0; i < f.impacts.size(); ++i) {
                const SurfaceImpactAsset& s = f.impacts[i];
                c.Effect(s.name, At("impacts", i, "name"), catalog, false);
                c.AtLeast(s.destroyAfter, 0.0f, At("impacts", i, "destroyAfter"));
                if (s.surfaceLayers.empty()) c.Fail(At("impacts", i, "surfaceLayers"), "needs at least one layer");
                // A negative layer number counts as an unknown name, reported with its place, as
                // in impacts[0].surfaceLayers[1].
                for (size_t k = 0; k < s.surfaceLayers.size(); ++k)
                    if (layers.NameToLayer(s.surfaceLayers[k]) < 0)
                        c.Fail(At("impacts", i, "surfaceLayers") + "[" + std::to_string(k) + "]",
                               "names no layer: " + s.surfaceLayers[k]);
                if (s.impactSound.empty()) c.Fail(At("impacts", i, "impactSound"), "needs at least one sound");
                for (size_t k = 0; k < s.impactSound.size(); ++k)
                    if (s.impactSound[k].empty())
                        c.Fail(At("impacts", i, "impactSound") + "[" + std::to_string(k) + "]", "is empty");
            }
            // Each surface impact that a bullet look names needs an entry in this file, and a
            // missing one holds back the whole list.
            const auto& ids = characters.projectiles();
            for (size_t p = 0; p < ids.size(); ++p)
                for (size_t k = 0; k < ids[p].surfaceImpacts.size(); ++k)
                    if (!FindByName(f.impacts, ids[p].surfaceImpacts[k]))
                        c.Fail("impacts", "has no entry for the surface impact " + ids[p].surfaceImpacts[k] +
                                              " that a bullet look names");
            // The list is moved out of f, so checks that read f have to come before this step.
            if (errors_.size() == before) impacts_ = std::move(f.impacts);
        }
    }
    {
        FirearmsFile f;
        const auto path = dir / "firearms.json";
        if (ReadFile(path, f, errors_, {"firearms"})) {
            const size_t before = errors_.size();
            Checker c{path.string(), errors_};
            c.Unique(Names(f.firearms), "firearms");
            CheckCovers(c, equipment.weapons, Names(f.firearms), "firearms", "firearm");
            for (size_t i = 0; i < f.firearms.size(); ++i) {
                const FirearmHandling& w = f.firearms[i];
                if (w.family != "rifle" && w.family != "pistol" && w.family != "shotgun")
                    c.Fail(At("firearms", i, "family"), "must be rifle, pistol or shotgun, not " + w.family);
                // The projectile is looked up in the character library and not in the template
                // catalogue, so characters has to be filled before this call.
                if (!characters.FindProjectile(w.projectile))
                    c.Fail(At("firearms", i, "projectile"), "names no bullet look of assets/projectiles: " + w.projectile);
                c.Above(w.fireRate, 0.0f, At("firearms", i, "fireRate"));
                c.AtLeast(w.fireAccuracy, 0.0f, At("firearms", i, "fireAccuracy"));
                if (w.shotgunSpreadBullets < 1) c.Fail(At("firearms", i, "shotgunSpreadBullets"), "must be at least 1");
                c.AtLeast(w.shotgunSpreadAngle, 0.0f, At("firearms", i, "shotgunSpreadAngle"));
                c.Above(w.fireSpeed, 0.0f, At("firearms", i, "fireSpeed"));
                c.AtLeast(w.hitForce, 0.0f, At("firearms", i, "hitForce"));
                c.AtLeast(w.minimumAimTargetDistance, 0.0f, At("firearms", i, "minimumAimTargetDistance"));
                if (w.fireDamage < 0) c.Fail(At("firearms", i, "fireDamage"), "is negative");
                if (w.magazineSize < 1) c.Fail(At("firearms", i, "magazineSize"), "must be at least 1");
                if (w.totalProjectile < 0) c.Fail(At("firearms", i, "totalProjectile"), "is negative");
            }
            if (errors_.size() == before) firearms_ = std::move(f.firearms);
        }
    }
    {
        GrenadesFile f;
        const auto path = dir / "grenades.json";
        if (ReadFile(path, f, errors_, {"grenades", "areas"})) {
            const size_t before = errors_.size();
            Checker c{path.string(), errors_};
            c.Unique(Names(f.grenades), "grenades");
            c.Unique(Names(f.areas), "areas");
            CheckCovers(c, equipment.grenades, Names(f.grenades), "grenades", "grenade");
            for (size_t i = 0; i < f.areas.size(); ++i) {
                const EffectAreaAsset& a = f.areas[i];
                c.Above(a.triggerRadius, 0.0f, At("areas", i, "triggerRadius"));
                c.Effect(a.look, At("areas", i, "look"), catalog);
                c.Effect(a.endEffect, At("areas", i, "endEffect"), catalog);
                if (a.gravityWell) c.Above(a.pulseInterval, 0.0f, At("areas", i, "pulseInterval"));
            }
            for (size_t i = 0; i < f.grenades.size(); ++i) {
                const GrenadeTemplateAsset& g = f.grenades[i];
                if (g.count < 0) c.Fail(At("grenades", i, "count"), "is negative");
                // Uses the areas just read, since areas_ is still empty at this point.
                CheckEffectRecord(c, g.effect, At("grenades", i, "effect"), catalog, &f.areas);
                // Without a definition the grenade explodes with these values.
                c.Above(g.effect.radius, 0.0f, At("grenades", i, "effect.radius"));
            }
            // Both lists are kept or neither, so a stored grenade never names an area that is
            // missing from areas_.
            if (errors_.size() == before) {
                grenades_ = std::move(f.grenades);
                areas_ = std::move(f.areas);
            }
        }
    }
    {
        MeleeFile f;
        const auto path = dir / "melee.json";
        if (ReadFile(path, f, errors_, {"melee"})) {
            const size_t before = errors_.size();
            Checker c{path.string(), errors_};
            c.Unique(Names(f.melee), "melee");
            CheckCovers(c, equipment.meleeWeapons, Names(f.melee), "melee", "melee weapon");
            for (size_t i = 0; i < f.melee.size(); ++i) {
                const MeleeHandling& m = f.melee[i];
                c.AtLeast(m.damage, 0.0f, At("melee", i, "damage"));
                c.Above(m.range, 0.0f, At("melee", i, "range"));
                c.AtLeast(m.bleedingDuration, 0.0f, At("melee", i, "bleedingDuration"));
                c.Effect(m.impact, At("melee", i, "impact"), catalog);
                c.Effect(m.bleedingImpact, At("melee", i, "bleedingImpact"), catalog);
            }
            if (errors_.size() == before) melee_ = std::move(f.melee);
        }
    }
    {
        PickupsFile f;
        const auto path = dir / "pickups.json";
        if (ReadFile(path, f, errors_, {"pickups"})) {
            const size_t before = errors_.size();
            Checker c{path.string(), errors_};
            c.Unique(Names(f.pickups), "pickups");
            for (size_t i = 0; i < f.pickups.size(); ++i) {
                const PickupAsset& p = f.pickups[i];
                if (!catalog.HasPickup(p.name))
                    c.Fail(At("pickups", i, "name"), "is not a pick-up of templates.json: " + p.name);
                // The parsed value is dropped and the record keeps the text, so code that needs
                // the enum has to parse it again.
                if (!ParseItemEffect(p.itemsEffect))
                    c.Fail(At("pickups", i, "itemsEffect"), "must be PrimaryAmmo, SecondaryAmmo, Heal or Speed");
                c.AtLeast(p.effectValue, 0.0f, At("pickups", i, "effectValue"));
                c.Effect(p.pickedEffect, At("pickups", i, "pickedEffect"), catalog);
            }
            // Completes the two-way match: a pick-up of the catalogue without an entry fails, even
            // when the entries that exist pass.
            for (const std::string& name : catalog.pickups)
                if (!FindByName(f.pickups, name)) c.Fail("pickups", "has no entry for the pick-up " + name);
            if (errors_.size() == before) pickups_ = std::move(f.pickups);
        }
    }
    {
        ExplosivesFile f;
        const auto path = dir / "explosives.json";
        if (ReadFile(path, f, errors_, {"barrels", "gasTanks"})) {
            const size_t before = errors_.size();
            Checker c{path.string(), errors_};
            // Barrels and tanks are tested for repeats as one list, and the index in the error
            // counts through both: with 2 barrels, the first tank has index 2.
            std::vector<std::string> all = Names(f.barrels);
            for (const auto& t : f.gasTanks) all.push_back(t.name);
            c.Unique(all, "barrels and gasTanks");
            for (size_t i = 0; i < f.barrels.size(); ++i) {
                const BarrelAsset& b = f.barrels[i];
                if (!catalog.HasEnvironment(b.name))
                    c.Fail(At("barrels", i, "name"), "is not a placed object of templates.json: " + b.name);
                c.AtLeast(b.minTime, 0.0f, At("barrels", i, "minTime"));
                // The negated form makes a NaN maxTime fail too, which a plain maxTime < minTime
                // would let through; equal times pass.
                if (!(b.maxTime >= b.minTime)) c.Fail(At("barrels", i, "maxTime"), "is below minTime");
                c.AtLeast(b.explosionRadius, 0.0f, At("barrels", i, "explosionRadius"));
                c.AtLeast(b.explosionForce, 0.0f, At("barrels", i, "explosionForce"));
                // The explosion is required, so false is passed for optional.
                c.Effect(b.explosionPrefab, At("barrels", i, "explosionPrefab"), catalog, false);
                c.Prop(b.destroyedBarrelPrefab, At("barrels", i, "destroyedBarrelPrefab"), catalog);
                CheckBlast(c, b.area, At("barrels", i, "area"), catalog);
            }
            for (size_t i = 0; i < f.gasTanks.size(); ++i) {
                const GasTankAsset& t = f.gasTanks[i];
                if (!catalog.HasEnvironment(t.name))
                    c.Fail(At("gasTanks", i, "name"), "is not a placed object of templates.json: " + t.name);
                c.AtLeast(t.explosionTimer, 0.0f, At("gasTanks", i, "explosionTimer"));
                c.AtLeast(t.maxRotationSpeed, 0.0f, At("gasTanks", i, "maxRotationSpeed"));
                c.AtLeast(t.moveSpeed, 0.0f, At("gasTanks", i, "moveSpeed"));
                c.AtLeast(t.explosionRadius, 0.0f, At("gasTanks", i, "explosionRadius"));
                c.AtLeast(t.explosionForce, 0.0f, At("gasTanks", i, "explosionForce"));
                c.Effect(t.explosionPrefab, At("gasTanks", i, "explosionPrefab"), catalog, false);
                c.Prop(t.destroyedGasTankPrefab, At("gasTanks", i, "destroyedGasTankPrefab"), catalog);
                CheckBlast(c, t.area, At("gasTanks", i, "area"), catalog);
            }
            // A placed object may be covered by either list. The error goes under barrels in both
            // cases, as the name alone does not tell which list should have it.
            for (const std::string& name : catalog.environments)
                if (!FindByName(f.barrels, name) && !FindByName(f.gasTanks, name))
                    c.Fail("barrels", "has no entry for the placed object " + name);
            if (errors_.size() == before) {
                barrels_ = std::move(f.barrels);
                gasTanks_ = std::move(f.gasTanks);
            }
        }
    }
    // Speaks for all six files, since errors_ was emptied at the start and no check removes an
    // entry.
    return errors_.empty();
}

// These lookups return null for an unknown name, and for each name of a list that failed its
// checks. The pointers lead into this library, so another Load or its destruction ends their use.
const FirearmHandling* ArmoryLibrary::FindFirearm(std::string_view n) const { return FindByName(firearms_, n); }
const GrenadeTemplateAsset* ArmoryLibrary::FindGrenade(std::string_view n) const { return FindByName(grenades_, n); }
const EffectAreaAsset* ArmoryLibrary::FindArea(std::string_view n) const { return FindByName(areas_, n); }
const MeleeHandling* ArmoryLibrary::FindMelee(std::string_view n) const { return FindByName(melee_, n); }
const SurfaceImpactAsset* ArmoryLibrary::FindImpact(std::string_view n) const { return FindByName(impacts_, n); }
const PickupAsset* ArmoryLibrary::FindPickup(std::string_view n) const { return FindByName(pickups_, n); }
const BarrelAsset* ArmoryLibrary::FindBarrel(std::string_view n) const { return FindByName(barrels_, n); }
const GasTankAsset* ArmoryLibrary::FindGasTank(std::string_view n) const { return FindByName(gasTanks_, n); }

// Collects the template names of the stored records once each, in the order they are first met.
// Firearms add nothing, as their projectile is a bullet look and not a template. Files that failed
// contribute no names, so the list is complete only after Load returned true.
std::vector<std::string> ArmoryLibrary::ReferencedTemplates() const {
    std::vector<std::string> out;
    auto add = [&](const std::string& n) {
        if (!n.empty() && std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    };
    auto addRecord = [&](const EffectRecordAsset& e) {
        add(e.muzzleParticle);
        add(e.projectileParticle);
        add(e.impactParticle);
        add(e.effectAreaParticle);
        add(e.effectEnemyParticle);
    };
    for (const auto& s : impacts_) add(s.name);
    for (const auto& g : grenades_) addRecord(g.effect);
    for (const auto& a : areas_) {
        // The area's own name is listed as a template too, next to its look and end effect.
        add(a.name);
        add(a.look);
        add(a.endEffect);
    }
    for (const auto& m : melee_) {
        add(m.impact);
        add(m.bleedingImpact);
    }
    for (const auto& p : pickups_) {
        add(p.name);
        add(p.pickedEffect);
    }
    for (const auto& b : barrels_) {
        add(b.name);
        add(b.explosionPrefab);
        add(b.destroyedBarrelPrefab);
        // In a stored blast effectAreaParticle is empty, so this adds at most the record's four
        // other names.
        addRecord(b.area.effect);
    }
    for (const auto& t : gasTanks_) {
        add(t.name);
        add(t.explosionPrefab);
        add(t.destroyedGasTankPrefab);
        addRecord(t.area.effect);
    }
    return out;
}

}  // namespace Character_Controller
