/*
 * Loads the zombie kinds, the champion and the projectiles from the asset folder and keeps only
 * those that pass every check. Load reads each file, hands it to the matching Validate and stores
 * it if neither step added an error. The ids are file names without their extension, held in
 * vectors that run parallel to the definitions, and the Find methods search them. All faults
 * gather in errors_, so one load reports everything wrong across the folder instead of stopping at
 * the first bad file.
 */
#include "combat/definitions/CharacterLibrary.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/AssetReader.h"

namespace Character_Controller {

namespace {

// Range checks need this beside them: every ordered comparison with NaN is false, so a NaN damage
// would slip past a plain "below 0" test.
bool Finite(float f) { return std::isfinite(f); }

// Far above anything authored, low enough that the day scaling of health,
// damage and rewards stays well inside 32 bits.
constexpr int32_t kMaxReward = 100000;
constexpr int32_t kMaxDay = 10000;
constexpr float kMaxHealth = 1.0e6f;
constexpr float kMaxDamage = 1.0e5f;
constexpr float kMaxAbilityRange = 100.0f;
// One hour, the ceiling for both the ability's cooldown and its period.
constexpr float kMaxSeconds = 3600.0f;
// Applied to the absolute value, since this field may be negative. The message in Validate spells
// the number out, so change both together.
constexpr float kMaxAbilityValue = 1.0e5f;

// A double holds every int32_t and float exactly, so one function serves both. The limit itself
// passes: 100000 coins are fine, 100001 are not. NaN is not reported here, as the finite checks
// already do that.
void CheckAtMost(double value, double max, const std::string& file, const char* field,
                 std::vector<engine::AssetError>& errors) {
    if (value > max) errors.push_back({file, field, "is above " + std::to_string(static_cast<int64_t>(max))});
}

// An empty list passes; callers that need an entry check that themselves. A blank second entry in
// skins is reported as "skins[1]".
void CheckNames(const std::vector<std::string>& list, const std::string& file, const char* field,
                std::vector<engine::AssetError>& errors) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].empty()) errors.push_back({file, std::string(field) + "[" + std::to_string(i) + "]", "is empty"});
}

void CheckEffect(const std::string& name, bool optional, const std::string& file, const char* field,
                 const TemplateCatalog& catalog, std::vector<engine::AssetError>& errors) {
    // Optional only excuses a blank name. A name that is filled in must be in the catalog either
    // way, so a typing error in an optional field still shows up.
    if (name.empty()) {
        if (!optional) errors.push_back({file, field, "names no template"});
        return;
    }
    if (!catalog.HasEffect(name)) errors.push_back({file, field, "names the unknown effect template " + name});
}

// Kinds whose ability plays its sounds through the common ability use.
bool UsesAbilitySounds(SpecialistKind k) {
    // A kind not listed here falls to the default and may come without sounds, so a new kind that
    // uses the common ability must be added.
    switch (k) {
        case SpecialistKind::Heal:
        case SpecialistKind::Shield:
        case SpecialistKind::Buff:
        case SpecialistKind::Rebuff:
        case SpecialistKind::PoisonResistant:
        case SpecialistKind::FireResistant:
        case SpecialistKind::Bamboozle:
        case SpecialistKind::RebuffCounter:
        case SpecialistKind::Robber:
        case SpecialistKind::Faker: return true;
        default: return false;
    }
}

// Kinds a Faker can disguise, which then wear a fake skin.
bool CanBeDisguised(SpecialistKind k) {
    return k != SpecialistKind::None && k != SpecialistKind::Runner && k != SpecialistKind::Detonator;
}

}  // namespace

// Collects every fault it can find instead of returning at the first; only an unknown kind cuts it
// short.
void CharacterLibrary::Validate(const ZombieScriptable& z, const std::string& file, const TemplateCatalog& catalog,
                                const MaterialPalette& palette, std::vector<engine::AssetError>& errors) {
    // The number comes from a file and may match no enumerator. It is checked first because the
    // later rules depend on it: CanBeDisguised would answer yes for -1 and ask for fake skins.
    const auto kind = static_cast<int32_t>(z.specialist);
    if (kind < 0 || kind >= kSpecialistKindCount) {
        errors.push_back({file, "specialist", "is " + std::to_string(kind) + ", not a kind from 0 to 14"});
        return;
    }
    if (z.name.empty()) errors.push_back({file, "name", "is empty"});
    if (z.description.empty()) errors.push_back({file, "description", "is empty"});
    if (z.visibleInLevel < 1) errors.push_back({file, "visibleInLevel", "must be a day from 1"});
    if (z.givenCoins < 0) errors.push_back({file, "givenCoins", "is negative"});
    if (z.givenXP < 0) errors.push_back({file, "givenXP", "is negative"});
    if (z.skins.empty()) errors.push_back({file, "skins", "needs at least one skin"});
    CheckNames(z.skins, file, "skins", errors);
    // An empty colour list is fine, but each name given must be in the palette, because Load looks
    // the same names up again.
    for (size_t i = 0; i < z.skinColorNames.size(); ++i)
        if (!palette.Find(z.skinColorNames[i]))
            errors.push_back(
                {file, "skinColors[" + std::to_string(i) + "]", "names no material: \"" + z.skinColorNames[i] + "\""});
    CheckNames(z.fakeSkins, file, "fakeSkins", errors);
    // This includes the Faker kind itself; None, Runner and Detonator may leave the list empty.
    if (CanBeDisguised(z.specialist) && z.fakeSkins.empty())
        errors.push_back({file, "fakeSkins", "needs at least one skin: a Faker can disguise this kind"});
    if (!Finite(z.health) || z.health <= 0.0f) errors.push_back({file, "health", "must be above 0"});
    // Zero is allowed here, unlike health: a kind may do no damage.
    if (!Finite(z.damage) || z.damage < 0.0f) errors.push_back({file, "damage", "is negative"});
    // Movement levels: walk 1 to sprint 4.
    if (!Finite(z.minSpeed) || z.minSpeed < 1.0f || z.minSpeed > 4.0f)
        errors.push_back({file, "minSpeed", "must be a movement level from 1 to 4"});
    if (!Finite(z.maxSpeed) || z.maxSpeed < 1.0f || z.maxSpeed > 4.0f)
        errors.push_back({file, "maxSpeed", "must be a movement level from 1 to 4"});
    // Both may be in range and still clash, as with a minimum of 3 and a maximum of 2.
    if (z.minSpeed > z.maxSpeed) errors.push_back({file, "maxSpeed", "is below minSpeed"});
    if (!Finite(z.abilityRange) || z.abilityRange < 0.0f) errors.push_back({file, "abilityRange", "is negative"});
    if (!Finite(z.abilityCooldown) || z.abilityCooldown < 0.0f)
        errors.push_back({file, "abilityCooldown", "is negative"});
    if (!Finite(z.abilityPeriod) || z.abilityPeriod < 0.0f) errors.push_back({file, "abilityPeriod", "is negative"});
    if (!Finite(z.abilityValue) || std::fabs(z.abilityValue) > kMaxAbilityValue)
        errors.push_back({file, "abilityValue", "must be a number from -100000 to 100000"});
    // The outline colour is written in channels of 0 to 255.
    const std::pair<const char*, float> outline[] = {
        {"outlineColor.r", z.outlineColor.r}, {"outlineColor.g", z.outlineColor.g},
        {"outlineColor.b", z.outlineColor.b}, {"outlineColor.a", z.outlineColor.a}};
    // Both ends pass, so 0 and 255 are valid; NaN and infinity are not.
    for (const auto& [field, v] : outline)
        if (!Finite(v) || v < 0.0f || v > 255.0f) errors.push_back({file, field, "must be a colour channel from 0 to 255"});
    // Upper limits come apart from the lower ones above. A finite number can break only one side,
    // but an infinite health is reported by both.
    CheckAtMost(z.visibleInLevel, kMaxDay, file, "visibleInLevel", errors);
    CheckAtMost(z.givenCoins, kMaxReward, file, "givenCoins", errors);
    CheckAtMost(z.givenXP, kMaxReward, file, "givenXP", errors);
    CheckAtMost(z.health, kMaxHealth, file, "health", errors);
    CheckAtMost(z.damage, kMaxDamage, file, "damage", errors);
    CheckAtMost(z.abilityRange, kMaxAbilityRange, file, "abilityRange", errors);
    CheckAtMost(z.abilityCooldown, kMaxSeconds, file, "abilityCooldown", errors);
    CheckAtMost(z.abilityPeriod, kMaxSeconds, file, "abilityPeriod", errors);
    if (UsesAbilitySounds(z.specialist) && z.abilitySounds.empty())
        errors.push_back({file, "abilitySounds", "needs at least one sound for this kind's ability"});
    // Kinds without an effect or impact leave these blank.
    CheckEffect(z.abilityEffect, true, file, "abilityEffect", catalog, errors);
    CheckEffect(z.abilityImpact, true, file, "abilityImpact", catalog, errors);
    CheckNames(z.hitSounds, file, "hitSounds", errors);
    CheckNames(z.deathSounds, file, "deathSounds", errors);
    CheckNames(z.abilitySounds, file, "abilitySounds", errors);
    CheckNames(z.onFireSounds, file, "onFireSounds", errors);
    CheckNames(z.eatingSounds, file, "eatingSounds", errors);
}

// Only the name and skin must be filled in. Attachment lists may be empty, but may not hold blank
// entries.
void CharacterLibrary::Validate(const ChampionScriptable& c, const std::string& file, std::vector<engine::AssetError>& errors) {
    if (c.name.empty()) errors.push_back({file, "name", "is empty"});
    if (c.skin.empty()) errors.push_back({file, "skin", "is empty"});
    CheckNames(c.hipsAttachments, file, "hipsAttachments", errors);
    CheckNames(c.backAttachments, file, "backAttachments", errors);
    CheckNames(c.rightShoulderAttachments, file, "rightShoulderAttachments", errors);
    CheckNames(c.leftShoulderAttachments, file, "leftShoulderAttachments", errors);
    CheckNames(c.headAttachments, file, "headAttachments", errors);
}

void CharacterLibrary::Validate(const ProjectileScriptable& p, const std::string& file, const TemplateCatalog& catalog,
                                std::vector<engine::AssetError>& errors) {
    // The impact effect is required, while a projectile may go without a muzzle effect.
    CheckEffect(p.impactParticle, false, file, "impactParticle", catalog, errors);
    CheckEffect(p.muzzleParticle, true, file, "muzzleParticle", catalog, errors);
    if (p.projectileObject.empty())
        errors.push_back({file, "projectileObject", "names no template"});
    else if (!catalog.HasProjectile(p.projectileObject))
        errors.push_back({file, "projectileObject", "names the unknown projectile template " + p.projectileObject});
    if (!Finite(p.colliderRadius) || p.colliderRadius <= 0.0f)
        errors.push_back({file, "colliderRadius", "must be above 0"});
    if (!Finite(p.collideOffset) || p.collideOffset < 0.0f) errors.push_back({file, "collideOffset", "is negative"});
    // The label string is a temporary that lives until the call ends, so its c_str() stays valid
    // throughout. A blank entry is an error here; an empty list is not.
    for (size_t i = 0; i < p.surfaceImpacts.size(); ++i)
        CheckEffect(p.surfaceImpacts[i], false, file, ("surfaceImpacts[" + std::to_string(i) + "]").c_str(), catalog,
                    errors);
}

bool CharacterLibrary::Load(const std::filesystem::path& assetDir, const TemplateCatalog& catalog,
                            const MaterialPalette& palette) {
    // Starting from nothing lets Load be called again without mixing in old entries. It also ends
    // the life of every pointer the Find methods returned earlier.
    zombies_.clear();
    zombieIds_.clear();
    projectiles_.clear();
    projectileIds_.clear();
    champion_ = {};
    errors_.clear();

    for (const auto& file : engine::ListAssetFiles(assetDir / "zombies", errors_)) {
        ZombieScriptable z;
        // Taken before reading, so that errors added by the read count against this file as well
        // as those from Validate.
        const size_t before = errors_.size();
        if (!engine::ReadAsset(file, z, errors_, {"name", "skins", "specialist", "visibleInLevel"})) continue;
        Validate(z, file.string(), catalog, palette, errors_);
        // The list is shared by all files, so only its growth tells about this one: 2 errors
        // before and 3 after means the file is left out.
        if (errors_.size() != before) continue;
        // Resolved only after validation, when each name is known to be in the palette. Entry i
        // here belongs to name i.
        z.skinColors.clear();
        for (const auto& name : z.skinColorNames) z.skinColors.push_back(palette.Find(name));
        // Both vectors grow together, past the last continue, so index i means the same kind in
        // each. A file walker.json gets the id "walker".
        zombies_.push_back(std::move(z));
        zombieIds_.push_back(file.stem().string());
    }
    // Also added when the folder is missing or every file in it was refused.
    if (zombies_.empty()) errors_.push_back({(assetDir / "zombies").string(), "", "holds no usable zombie kind"});

    const auto championFile = assetDir / "champion.json";
    ChampionScriptable c;
    const size_t before = errors_.size();
    if (engine::ReadAsset(championFile, c, errors_, {"name", "skin"})) {
        Validate(c, championFile.string(), errors_);
        // A champion with any fault is dropped whole, leaving the default one set at the top.
        if (errors_.size() == before) champion_ = std::move(c);
    }

    for (const auto& file : engine::ListAssetFiles(assetDir / "projectiles", errors_)) {
        ProjectileScriptable p;
        const size_t start = errors_.size();
        if (!engine::ReadAsset(file, p, errors_, {"impactParticle", "projectileObject"})) continue;
        Validate(p, file.string(), catalog, errors_);
        if (errors_.size() != start) continue;
        // Same pairing as for the zombies: definition and id are added together or not at all.
        projectiles_.push_back(std::move(p));
        projectileIds_.push_back(file.stem().string());
    }
    // False means that something was wrong, not that nothing was loaded: the entries that passed
    // remain available.
    return errors_.empty();
}

// Returns a pointer into the library's own vector, valid until the next Load, or null for an
// unknown id. The match is exact, including case.
const ZombieScriptable* CharacterLibrary::FindZombie(std::string_view id) const {
    for (size_t i = 0; i < zombieIds_.size(); ++i)
        if (zombieIds_[i] == id) return &zombies_[i];
    return nullptr;
}

// Works as FindZombie does, with the same limit on how long the pointer lasts.
const ProjectileScriptable* CharacterLibrary::FindProjectile(std::string_view id) const {
    for (size_t i = 0; i < projectileIds_.size(); ++i)
        if (projectileIds_[i] == id) return &projectiles_[i];
    return nullptr;
}

}  // namespace Character_Controller
