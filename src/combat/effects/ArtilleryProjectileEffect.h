#pragma once
// The effect record a grenade carries and hands to everything it reaches; the
// knife's bleeding, the blasts of barrels and tanks and the Detonator's bomb
// use the same record. A zombie keeps its own copy (the copy constructor) as
// a running status effect.

#include <cstdint>

#include "combat/effects/ProjectileEffectKind.h"
#include "engine/core/Color.h"
#include "engine/core/World.h"

namespace engine {
class GameObject;
}

namespace Character_Controller {

struct ArtilleryProjectileEffect {
    // An authored effectDurationTimeSpent of this value: not started yet.
    static constexpr float kNotStarted = -100.0f;

    float radius = 0.0f;
    int32_t damage = 0;
    bool isShareable = false;
    float shareRadius = 0.0f;
    float effectDuration = 0.0f;
    float delayFromTakeSameEffect = 0.0f;
    ProjectileEffectKind projectileEffect = ProjectileEffectKind::Damage;
    engine::Template muzzleParticle;
    engine::Template projectileParticle;
    engine::Template impactParticle;
    engine::Color grenadeColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Template effectAreaParticle;
    engine::Template effectEnemyParticle;
    float effectDurationTimeSpent = 0.0f;

    ArtilleryProjectileEffect() = default;
    // The knife's bleeding: a status effect without blast or templates.
    ArtilleryProjectileEffect(int32_t damage, float duration, engine::Template enemyParticle,
                              ProjectileEffectKind kind);
    // A zombie's own copy of a running effect: the numbers, the kind and the
    // particle it wears; the time left starts at the duration when the source
    // has not started.
    static ArtilleryProjectileEffect CopyOf(const ArtilleryProjectileEffect& source);

    // Damages and affects everything in radius around centre (none: nothing).
    void ApplyInArea(engine::GameObject* centre, int32_t damage, float radius) const;
    // The same with the record's own damage and radius.
    void ApplyInArea(engine::GameObject* centre) const { ApplyInArea(centre, damage, radius); }
};

}  // namespace Character_Controller
