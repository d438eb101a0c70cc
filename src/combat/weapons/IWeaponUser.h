#pragma once
// What the firearms, the thrower and the pick-ups need of the player
// character. The character implements it; tests use a small stand-in.

#include "engine/core/Math.h"

class IHighlightable;

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace Character_Controller {

class PickedItems;

class IWeaponUser {
public:
    virtual ~IWeaponUser() = default;

    // The target under the crosshair, or none; firearms fire only while there is one.
    virtual IHighlightable* HighlightedTarget() const = 0;
    // Moves the highlight (and the fire request that follows it).
    virtual void SetHighlightedTarget(IHighlightable* target) = 0;
    // The aim marker that the aim solver points the firearm at.
    virtual engine::GameObject* AimTarget() const = 0;
    // The camera the crosshair is read through.
    virtual engine::Camera* AimCamera() const = 0;
    virtual bool IsAiming() const = 0;
    virtual bool IsReloading() const = 0;
    virtual bool IsSwitchingWeapon() const = 0;
    virtual void UpdateAmmoDisplay() = 0;
    virtual void RequestReload() = 0;
    // Healing or ammunition from a pick-up.
    virtual void ApplyPickedItem(const PickedItems& item) = 0;
    // The grenade held in hand (its glow takes the grenade's colour), or none.
    virtual engine::GameObject* GrenadeInHand() const = 0;
};

}  // namespace Character_Controller
