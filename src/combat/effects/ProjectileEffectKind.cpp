#include "combat/effects/ProjectileEffectKind.h"

namespace Character_Controller {

std::string EffectNames::GetEnemyParticleName(ProjectileEffectKind kind) {
    switch (kind) {
        case ProjectileEffectKind::Burn: return "burnEnemyParticle";
        case ProjectileEffectKind::Stune: return "stunEnemyParticle";
        case ProjectileEffectKind::Freeze: return "freezeEnemyParticle";
        case ProjectileEffectKind::BlackHole: return "blackHoleEnemyParticle";
        case ProjectileEffectKind::LockChains: return "lockChainsEnemyParticle";
        case ProjectileEffectKind::Poison: return "poisonEnemyParticle";
        case ProjectileEffectKind::Rave: return "raveEnemyParticle";
        case ProjectileEffectKind::Electric: return "electricEnemyParticle";
        case ProjectileEffectKind::Bleeding: return "bleedingEnemyParticle";
        default: return "";
    }
}

}  // namespace Character_Controller
