#include "combat/effects/RotateMe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/media/Renderer.h"

namespace Character_Controller {

void RotateMe::Start() {
    std::vector<engine::Renderer*> renderers = GetComponentsInChildren<engine::Renderer>();
    // Nothing drawn has no middle: spin in place rather than around NaN.
    if (renderers.empty()) {
        center_to_ratate = transform().position();
        return;
    }
    engine::Vec3 sum{0.0f};
    for (engine::Renderer* r : renderers) sum += r->bounds().center;
    center_to_ratate = sum / static_cast<float>(renderers.size());
}

void RotateMe::Update() {
    const float dt = world().time.deltaTime;
    transform().RotateAround(center_to_ratate, engine::vec3::up, kUpDegreesPerSecond * dt);
    transform().RotateAround(center_to_ratate, engine::vec3::forward, kForwardDegreesPerSecond * dt);
}

}  // namespace Character_Controller
