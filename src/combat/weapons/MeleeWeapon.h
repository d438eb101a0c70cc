#pragma once
// The player's knife (or machete, axe): what a strike deals when no
// definition matches, the effects it leaves, and the bleeding record handed
// to each zombie struck.

#include <cstdint>
#include <string>

#include "combat/effects/ArtilleryProjectileEffect.h"
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace Character_Controller {

class MeleeWeapon final : public engine::Behaviour {
public:
    std::string name;
    float damage = 10.0f;
    float range = 1.2f;
    engine::Template impact;
    engine::Template bleedingImpact;
    int32_t bleedingDamage = 0;  // set from the definition's bleeding track before each strike
    float bleedingDuration = 0.0f;

    // A fresh bleeding record: bleedingDamage per tick for bleedingDuration seconds.
    ArtilleryProjectileEffect CreateBleedingEffect() const;
};

}  // namespace Character_Controller
