#pragma once
// The grenade thrower on the player: computes the launch velocity that
// carries a grenade onto the aim target, launches one grenade at a time, and
// switches the aim marker and the flight-path preview on and off.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {
class GameObject;
}

namespace Character_Controller {

class ArtilleryProjectile;
class IWeaponUser;
class ProjectileTarget;
class TrajectorySimulation;

class Artillery final : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> TargetObjectTF;  // carries the ProjectileTarget
    engine::Handle<engine::GameObject> barrel;          // launch point, turned towards the target
    float LaunchAngle = 45.0f;                          // elevation, degrees
    // The armed kind: its template object under the player (inactive),
    // whose record each launched copy takes; set by the character.
    engine::Handle<ArtilleryProjectile> artilleryProjectile;

    // Throws a copy of artilleryProjectile. False (nothing thrown, nothing
    // spent) while a grenade flies or when the target cannot be reached.
    bool Launch();
    bool IsGrenadeInFlight() const;
    // The velocity that lands a grenade on the target at LaunchAngle above
    // the ground; also turns the barrel towards it. Not finite when the
    // target is out of reach at that angle.
    engine::Vec3 GetLaunchVelocity();
    void SetAiming(bool on);
    // The local height of the target's mark; 0 without target or mark.
    float GetMarkHeight() const;

    ProjectileTarget* projectileTarget() const { return projectileTarget_.Get(); }
    TrajectorySimulation* trajectory() const { return trajectory_.Get(); }
    engine::GameObject* launchedGrenade() const { return launchedGrenade_.Get(); }
    void SetCharacter(IWeaponUser* user);
    IWeaponUser* character() const { return character_.Get(); }
    // The glow colour of the grenade in hand follows the armed grenade.
    void RefreshGrenadeInHand();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Handle<ProjectileTarget> projectileTarget_;
    engine::Handle<TrajectorySimulation> trajectory_;
    engine::Handle<IWeaponUser> character_;
    engine::Handle<engine::GameObject> launchedGrenade_;
};

}  // namespace Character_Controller
