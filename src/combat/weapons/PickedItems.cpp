/*
 * Gives the pick-up's benefit to the character whose collider enters it, shows an effect there and
 * then removes the pick-up if destroyOnPick is set.
 */
#include "combat/weapons/PickedItems.h"

#include "combat/weapons/IWeaponUser.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace Character_Controller {

void PickedItems::OnTriggerEnter(engine::Collider& other) {
    // Zombies and everything else pass through; only the player's colliders take it.
    auto* user = other.gameObject()->GetComponentInParent<IWeaponUser>();
    // With destroyOnPick off, taken_ does not block, so each new entry gives again.
    if (!user || (taken_ && destroyOnPick)) return;
    taken_ = true;
    user->ApplyPickedItem(*this);
    if (pickedEffect) {
        // IWeaponUser has no transform, hence the cross-cast; a user that is no Behaviour leaves
        // the effect on the collider's object.
        auto* character = dynamic_cast<engine::Behaviour*>(user);
        engine::Transform& holder = character ? character->transform() : other.gameObject()->transform();
        engine::GameObject* effect = world().Instantiate(pickedEffect, &holder);
        if (effect) world().Destroy(effect, 1.0f);
    }
    if (destroyOnPick) world().Destroy(gameObject());
}

}  // namespace Character_Controller
