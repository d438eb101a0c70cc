#include "combat/weapons/ShootingTarget.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Character_Controller {

void ShootingTarget::Update() {
    // A hit plate tips back about its base until it lies flat.
    if (!isHit || fallen_ >= 90.0f) return;
    const float step = std::min(fallDegreesPerSecond * world().time.deltaTime, 90.0f - fallen_);
    fallen_ += step;
    transform().SetLocalRotation(transform().localRotation() * engine::AngleAxis(-step, engine::vec3::right));
}

}  // namespace Character_Controller
