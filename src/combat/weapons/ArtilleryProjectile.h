#pragma once
// The grenade: flies under physics pointing along its flight and explodes on
// its first collision: impact effect, damage and status effect in a sphere,
// and a lingering area for the kinds that leave one.

#include <cstdint>
#include <memory>
#include <string>

#include "combat/effects/ArtilleryProjectileEffect.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace Quellmarch {
struct EquipmentScriptable;
struct GrenadeDate;
}  // namespace Quellmarch

namespace Character_Controller {

class Artillery;

class ArtilleryProjectile final : public engine::Behaviour {
public:
    std::string name;   // the grenade kind, as its definition names it
    int32_t count = 0;  // on the template: grenades left in the day
    ArtilleryProjectileEffect artilleryProjectileEffect;
    engine::Handle<engine::Rigidbody> rigid;
    // Builds the flying copy (body, collider, look); the thrower hands it this record.
    engine::Template launchTemplate;
    // The definitions the explosion reads; none: the progress holder's.
    std::shared_ptr<const Quellmarch::EquipmentScriptable> equipment;

    bool exploded() const { return exploded_; }
    const Quellmarch::GrenadeDate* grenadeData() const { return grenadeData_; }
    Artillery* artillery() const { return artillery_.Get(); }
    void Explode();

    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Handle<Artillery> artillery_;
    engine::Quat initialRotation_ = engine::Identity();
    engine::Handle<engine::GameObject> flightParticle_;
    const Quellmarch::GrenadeDate* grenadeData_ = nullptr;  // lives as long as equipment
    std::shared_ptr<const Quellmarch::EquipmentScriptable> equipmentHeld_;
    bool exploded_ = false;
};

}  // namespace Character_Controller
