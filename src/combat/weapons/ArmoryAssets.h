/*
 * Plain records that carry weapon, grenade, impact, pick-up and explosive settings from JSON into
 * the program. Each record has a Reflect template that hands a visitor the key and the field
 * itself, so the visitor can work without knowing the record's layout, and a nested record is
 * handed over whole. Nothing is checked here: ArmoryLibrary::Load does that after reading a file
 * and then keeps or drops its records. Records refer to templates and to one another by name, so a
 * changed name must be changed wherever it is used.
 */
#pragma once
// The authored handling of the player's equipment and of the level's
// explosives, as a designer tunes it (assets/weapons/*.json). Templates are
// named by their ids, an empty name meaning none; kinds and layers by name.

#include <cstdint>
#include <string>
#include <vector>

#include "combat/definitions/ColorRGBA.h"
#include "engine/core/Math.h"

namespace Character_Controller {

// Holds a vector in a form a visitor can reach by the keys x, y and z; ToVec3 turns it into the
// engine's type.
struct Vec3Asset {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    engine::Vec3 ToVec3() const { return {x, y, z}; }
    template <class V>
    void Reflect(V& v) {
        v("x", x);
        v("y", y);
        v("z", z);
    }
};

// One firearm's handling; damage and ammunition come from its definition's
// upgrade tracks, the values here stand in when no definition matches.
struct FirearmHandling {
    // Has to equal the name of a firearm in the equipment, and may occur once in the file.
    std::string name;
    std::string family = "rifle";  // rifle, pistol or shotgun: which clips it plays
    // Names a bullet look that the CharacterLibrary knows, not an effect template.
    std::string projectile = "bullet";
    // Must be above zero, as must fireSpeed; the other float settings of this record may be zero.
    float fireRate = 0.12f;
    float fireAccuracy = 0.8f;
    bool autoFire = true;
    // At least 1 for rifles and pistols too, since the check does not look at the family.
    int32_t shotgunSpreadBullets = 8;
    float shotgunSpreadAngle = 45.0f;
    float fireSpeed = 5000.0f;
    float hitForce = 1.8f;
    float minimumAimTargetDistance = 1.5f;
    Vec3Asset weaponShootBouncing{0.0f, 0.0f, -0.05f};
    Vec3Asset weaponShootRecoil{5.0f, 0.0f, 0.0f};
    int32_t fireDamage = 10;
    int32_t magazineSize = 30;
    // May be zero, while magazineSize must be at least 1.
    int32_t totalProjectile = 90;
    bool infinityProjectile = false;
    bool autoRelead = true;

    template <class V>
    void Reflect(V& v) {
        // The quoted key is what the asset has to spell, so the two change together; a field
        // without a line here is never handed to the visitor.
        v("name", name);
        v("family", family);
        v("projectile", projectile);
        v("fireRate", fireRate);
        v("fireAccuracy", fireAccuracy);
        v("autoFire", autoFire);
        v("shotgunSpreadBullets", shotgunSpreadBullets);
        v("shotgunSpreadAngle", shotgunSpreadAngle);
        v("fireSpeed", fireSpeed);
        v("hitForce", hitForce);
        v("minimumAimTargetDistance", minimumAimTargetDistance);
        v("weaponShootBouncing", weaponShootBouncing);
        v("weaponShootRecoil", weaponShootRecoil);
        v("fireDamage", fireDamage);
        v("magazineSize", magazineSize);
        v("totalProjectile", totalProjectile);
        v("infinityProjectile", infinityProjectile);
        v("autoRelead", autoRelead);
    }
};

// An effect record as authored; the kind by its name ("Burn", "Freeze", ...).
struct EffectRecordAsset {
    // Zero passes for a blast's record, but a grenade's record needs a radius above zero.
    float radius = 0.0f;
    int32_t damage = 0;
    bool isShareable = false;
    float shareRadius = 0.0f;
    float effectDuration = 0.0f;
    float delayFromTakeSameEffect = 0.0f;
    // Matched exactly, capitals included, against the names in ArmoryLibrary::ParseEffectKind.
    std::string projectileEffect = "Damage";
    std::string muzzleParticle;
    std::string projectileParticle;
    std::string impactParticle;
    ColorRGBA grenadeColor{0.0f, 0.0f, 0.0f, 0.0f};
    // Unlike the other particle names here, this one names an EffectAreaAsset of the grenades
    // file, so a record inside a BlastAsset has to leave it empty.
    std::string effectAreaParticle;
    std::string effectEnemyParticle;
    float effectDurationTimeSpent = -100.0f;

    template <class V>
    void Reflect(V& v) {
        v("radius", radius);
        v("damage", damage);
        v("isShareable", isShareable);
        v("shareRadius", shareRadius);
        v("effectDuration", effectDuration);
        v("delayFromTakeSameEffect", delayFromTakeSameEffect);
        v("projectileEffect", projectileEffect);
        v("muzzleParticle", muzzleParticle);
        v("projectileParticle", projectileParticle);
        v("impactParticle", impactParticle);
        v("grenadeColor", grenadeColor);
        v("effectAreaParticle", effectAreaParticle);
        v("effectEnemyParticle", effectEnemyParticle);
        v("effectDurationTimeSpent", effectDurationTimeSpent);
    }
};

// A grenade kind: its template's record and count.
struct GrenadeTemplateAsset {
    std::string name;
    int32_t count = 1;
    EffectRecordAsset effect;

    template <class V>
    void Reflect(V& v) {
        v("name", name);
        v("count", count);
        v("effect", effect);
    }
};

// The lingering areas grenades leave: a trigger of some size, and for the
// black hole the well's pull.
struct EffectAreaAsset {
    // This is the name a grenade's effectAreaParticle refers to.
    std::string name;
    float triggerRadius = 3.0f;
    std::string look;  // an effect template shown while the area lasts
    bool gravityWell = false;
    float gravityPull = 200.0f;
    // Must be above zero when gravityWell is set; otherwise its value is not checked.
    float pulseInterval = 1.0f;
    std::string endEffect;

    template <class V>
    void Reflect(V& v) {
        v("name", name);
        v("triggerRadius", triggerRadius);
        v("look", look);
        v("gravityWell", gravityWell);
        v("gravityPull", gravityPull);
        v("pulseInterval", pulseInterval);
        v("endEffect", endEffect);
    }
};

struct MeleeHandling {
    std::string name;
    float damage = 10.0f;
    // Must be above zero, while damage and bleedingDuration may be zero.
    float range = 1.2f;
    std::string impact;
    std::string bleedingImpact;
    float bleedingDuration = 0.0f;

    template <class V>
    void Reflect(V& v) {
        v("name", name);
        v("damage", damage);
        v("range", range);
        v("impact", impact);
        v("bleedingImpact", bleedingImpact);
        v("bleedingDuration", bleedingDuration);
    }
};

struct SurfaceImpactAsset {
    std::string name;  // the impact template
    float destroyAfter = 5.0f;
    // Needs at least one entry, each a name that the fight's layers know.
    std::vector<std::string> surfaceLayers;
    std::vector<std::string> impactSound;
    ColorRGBA color{1.0f, 1.0f, 1.0f, 1.0f};

    template <class V>
    void Reflect(V& v) {
        v("name", name);
        v("destroyAfter", destroyAfter);
        v("surfaceLayers", surfaceLayers);
        v("impactSound", impactSound);
        v("color", color);
    }
};

struct PickupAsset {
    // The pick-ups here and those of the template catalogue must match both ways, so adding one
    // means adding the other.
    std::string name;
    std::string itemsEffect = "PrimaryAmmo";  // PrimaryAmmo, SecondaryAmmo, Heal or Speed
    float effectValue = 0.0f;
    bool destroyOnPick = true;
    std::string pickedEffect;
    ColorRGBA color{1.0f, 1.0f, 1.0f, 1.0f};

    template <class V>
    void Reflect(V& v) {
        v("name", name);
        v("itemsEffect", itemsEffect);
        v("effectValue", effectValue);
        v("destroyOnPick", destroyOnPick);
        v("pickedEffect", pickedEffect);
        v("color", color);
    }
};

// The part that BarrelAsset and GasTankAsset have in common, checked for both by CheckBlast.
struct BlastAsset {
    float radius = 1.0f;
    float effectDurationInSec = 0.0f;
    float effectDamageInSec = 0.0f;
    bool effectDecreaseByRadius = true;
    EffectRecordAsset effect;

    template <class V>
    void Reflect(V& v) {
        v("radius", radius);
        v("effectDurationInSec", effectDurationInSec);
        v("effectDamageInSec", effectDamageInSec);
        v("effectDecreaseByRadius", effectDecreaseByRadius);
        v("effect", effect);
    }
};

struct BarrelAsset {
    std::string name;
    // The lower end of a range: maxTime may equal it but not lie below it.
    float minTime = 0.05f;
    float maxTime = 0.25f;
    float explosionRadius = 12.5f;
    float explosionForce = 4000.0f;
    std::string explosionPrefab;
    // Has to name a prop template, while explosionPrefab has to name an effect template; neither
    // may be empty.
    std::string destroyedBarrelPrefab;
    BlastAsset area;

    template <class V>
    void Reflect(V& v) {
        v("name", name);
        v("minTime", minTime);
        v("maxTime", maxTime);
        v("explosionRadius", explosionRadius);
        v("explosionForce", explosionForce);
        v("explosionPrefab", explosionPrefab);
        v("destroyedBarrelPrefab", destroyedBarrelPrefab);
        v("area", area);
    }
};

struct GasTankAsset {
    // Shares one set of names with the barrels, so a tank and a barrel cannot have the same name.
    std::string name;
    float explosionTimer = 2.0f;
    float rotationSpeed = 1.0f;
    float maxRotationSpeed = 10.0f;
    float moveSpeed = 10.0f;
    float audioPitchIncrease = 0.5f;
    float explosionRadius = 12.5f;
    float explosionForce = 4000.0f;
    std::string explosionPrefab;
    std::string destroyedGasTankPrefab;
    std::string flameSound;
    std::string impactSound;
    BlastAsset area;

    template <class V>
    void Reflect(V& v) {
        v("name", name);
        v("explosionTimer", explosionTimer);
        v("rotationSpeed", rotationSpeed);
        v("maxRotationSpeed", maxRotationSpeed);
        v("moveSpeed", moveSpeed);
        v("audioPitchIncrease", audioPitchIncrease);
        v("explosionRadius", explosionRadius);
        v("explosionForce", explosionForce);
        v("explosionPrefab", explosionPrefab);
        v("destroyedGasTankPrefab", destroyedGasTankPrefab);
        v("flameSound", flameSound);
        v("impactSound", impactSound);
        v("area", area);
    }
};

}  // namespace Character_Controller
