#pragma once
// The kinds of effect a grenade, a blast, the knife or a zombie's bomb carry,
// and the names of the particle objects a zombie wears for each.

#include <cstdint>
#include <string>

namespace Character_Controller {

enum class ProjectileEffectKind : int32_t {
    Damage = 0,
    Explosion = 1,
    Burn = 2,
    Stune = 3,
    Freeze = 4,
    BlackHole = 5,
    LockChains = 6,
    Poison = 7,
    Rave = 8,
    Electric = 9,
    Bleeding = 10,
};

class EffectNames {
public:
    // "" for the kinds that leave no particle on a zombie.
    static std::string GetEnemyParticleName(ProjectileEffectKind kind);
};

}  // namespace Character_Controller
