/*
 * Builds effect records in two ways: from a few values for a plain status effect, or as a copy
 * that can run down on its own.
 */
#include "combat/effects/ArtilleryProjectileEffect.h"

#include <utility>

namespace Character_Controller {

// Fields not set here keep their defaults, so radius is 0 and the effect is not shareable.
ArtilleryProjectileEffect::ArtilleryProjectileEffect(int32_t damageValue, float duration,
                                                     engine::Template enemyParticle, ProjectileEffectKind kind)
    : damage(damageValue),
      effectDuration(duration),
      projectileEffect(kind),
      effectEnemyParticle(std::move(enemyParticle)) {}

ArtilleryProjectileEffect ArtilleryProjectileEffect::CopyOf(const ArtilleryProjectileEffect& source) {
    // Starting from a default record leaves the muzzle, projectile, impact and area templates and
    // the grenade colour unset in the copy.
    ArtilleryProjectileEffect copy;
    copy.radius = source.radius;
    copy.damage = source.damage;
    copy.isShareable = source.isShareable;
    copy.shareRadius = source.shareRadius;
    copy.effectDuration = source.effectDuration;
    copy.delayFromTakeSameEffect = source.delayFromTakeSameEffect;
    copy.projectileEffect = source.projectileEffect;
    copy.effectEnemyParticle = source.effectEnemyParticle;
    // With a duration of 5, a source at -100 starts the copy at 5, while one at 2 passes on 2.
    copy.effectDurationTimeSpent = source.effectDurationTimeSpent == kNotStarted ? source.effectDuration
                                                                                  : source.effectDurationTimeSpent;
    return copy;
}

// ApplyInArea lives with the blasts (ApplyInArea.cpp).

}  // namespace Character_Controller
