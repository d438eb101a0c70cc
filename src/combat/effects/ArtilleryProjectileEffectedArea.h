#pragma once
// The lingering area a grenade leaves: while a zombie stays inside its
// trigger, the zombie's effect is renewed every physics step.

#include "combat/effects/ArtilleryProjectileEffect.h"
#include "engine/core/Behaviour.h"

namespace Character_Controller {

class ArtilleryProjectileEffectedArea final : public engine::Behaviour {
public:
    // The area's own copy of the grenade's record: the grenade is gone.
    ArtilleryProjectileEffect projectileEffect;

    void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace Character_Controller
