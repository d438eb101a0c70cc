#include "combat/effects/CameraController.h"

#include <cmath>

#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/InputState.h"

void CameraController::LateUpdate() {
    engine::Transform* target = engine::TransformOf(Target);
    if (!target) return;
    // fmod keeps the dividend's sign: -10 stays -10.
    yaw = std::fmod(yaw + engine::InputState::Get(world()).GetAxis("Mouse X"), 360.0f);
    const engine::Quat r = engine::AngleAxis(yaw, engine::vec3::up);
    const engine::Vec3 d = r * engine::vec3::back;
    const engine::Vec3 o = target->position() + engine::Vec3(0.0f, Height, 0.0f);

    engine::RaycastHit hit;
    const bool blocked = engine::PhysicsWorld::Of(world()).SphereCast(o, kProbeRadius, d, hit, MaxDistance,
                                                                      engine::Layers::kDefaultRaycast);
    transform().SetPosition(blocked ? hit.point - d * kProbeRadius : o + d * MaxDistance);
    transform().SetRotation(r);
}
