#pragma once
// A pick-up lying in the level: ammunition for one firearm slot or healing.
// It acts when the player's collider enters its trigger.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace Character_Controller {

enum class ItemEffect : int32_t { PrimaryAmmo = 0, SecondaryAmmo = 1, Heal = 2, Speed = 3 };

class PickedItems final : public engine::Behaviour {
public:
    ItemEffect itemsEffect = ItemEffect::PrimaryAmmo;
    float effectValue = 0.0f;  // whole magazines of reserve, or health points
    bool destroyOnPick = true;
    engine::Template pickedEffect;

    // Taken already (a pick-up that goes when taken gives once, however many
    // triggers fire before it is gone).
    bool taken() const { return taken_; }

    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool taken_ = false;
};

}  // namespace Character_Controller
