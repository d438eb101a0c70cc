/*
 * Keeps this object on what the centre of the screen looks at. Update calls Follow each frame
 * unless isEnable is off or a grenade is in flight; the target then stays where it was last put.
 */
#include "combat/weapons/ProjectileTarget.h"

#include "combat/weapons/Artillery.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace Character_Controller {

namespace {

// Depth-first search that returns the first match; inactive children are skipped with all that
// hangs below them, but the starting object is tested whether active or not.
engine::GameObject* FindMark(engine::GameObject* o) {
    if (o->name() == ProjectileTarget::kMarkName) return o;
    for (engine::Transform* child : o->transform().children()) {
        if (!child->gameObject()->activeInHierarchy()) continue;
        if (engine::GameObject* m = FindMark(child->gameObject())) return m;
    }
    return nullptr;
}

}  // namespace

void ProjectileTarget::Start() {
    artillery_.Reset(world().FindObjectOfType<Artillery>(true));
    mark_.Reset(FindMark(gameObject()));
}

void ProjectileTarget::Update() {
    Artillery* thrower = artillery_.Get();
    if (!isEnable || (thrower && thrower->IsGrenadeInFlight())) return;
    Follow();
}

void ProjectileTarget::Follow() {
    engine::Camera* camera = engine::Camera::Main(world());
    if (!camera) return;
    const engine::Vec2 s(static_cast<float>(camera->pixelWidth() / 2), static_cast<float>(camera->pixelHeight() / 2));
    const engine::Ray ray = camera->ScreenPointToRay(s);
    // Stands when no surface is taken, so the target ends up on the far clip plane.
    const engine::Vec3 far = camera->ScreenToWorldPoint(engine::Vec3(s.x, s.y, camera->farClipPlane));
    engine::Vec3 point = far;
    float best = engine::Distance(transform().position(), far);
    // Only solid surfaces hold the target: pick-ups, lingering areas and bullets are triggers.
    for (const engine::RaycastHit& hit : engine::PhysicsWorld::Of(world()).RaycastAll(
             ray, engine::PhysicsWorld::kInfinity, aimLayerMask, engine::QueryTriggerInteraction::Ignore)) {
        // Keeps the smallest distance seen, so the order in which RaycastAll returns the hits does
        // not matter.
        if (hit.distance < best) {
            point = hit.point;
            best = hit.distance;
        }
    }
    transform().SetPosition(point);
}

}  // namespace Character_Controller
