#include "level/ArrowIndicator.h"

#include <cmath>

#include "data/GameUtils.h"
#include "engine/core/GameObject.h"

namespace Quellmarch {

void ArrowIndicator::SetTarget(const engine::Vec3& position) {
    GameUtils::SetLocalPositionX(gameObject(), 0.0f);
    target = position;
    hasTarget_ = true;
    gameObject()->SetActive(true);
}

void ArrowIndicator::ClearTarget() {
    GameUtils::SetLocalPositionX(gameObject(), 0.0f);
    target = engine::Vec3(0.0f);
    hasTarget_ = false;
    gameObject()->SetActive(false);
}

void ArrowIndicator::Update() {
    if (!hasTarget_) return;
    const engine::Vec3 from = transform().position();
    const float dx = target.x - from.x, dz = target.z - from.z;
    if (dx * dx + dz * dz < 1e-10f) return;  // straight above or below: no heading
    float heading = std::atan2(dx, dz) * engine::kRad2Deg;
    if (heading < 0.0f) heading += 360.0f;
    GameUtils::SetRotationY(gameObject(), heading);
    // The arrow's model leans into the turn: its roll follows its local yaw.
    GameUtils::SetLocalRotationZ(gameObject(), transform().localEulerAngles().y);
}

}  // namespace Quellmarch
