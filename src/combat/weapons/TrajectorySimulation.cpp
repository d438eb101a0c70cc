/*
 * Steps a flight path forward in short pieces, probing ahead of each with a raycast, and stores
 * the points in samples_. FixedUpdate runs Simulate, which takes the launch velocity and the layer
 * mask from the thrower and its target, then hands Draw the number of samples up to the hit. An
 * arc that meets nothing draws no line, though it still turns the barrel.
 */
#include "combat/weapons/TrajectorySimulation.h"

#include <algorithm>
#include <cmath>

#include "combat/weapons/Artillery.h"
#include "combat/weapons/ProjectileTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/LineRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Character_Controller {

void TrajectorySimulation::Start() {
    artillery_.Reset(GetComponent<Artillery>());
    sightLine_.Reset(GetComponent<engine::LineRenderer>());
}

void TrajectorySimulation::FixedUpdate() {
    Artillery* thrower = artillery_.Get();
    // While a grenade flies the line is emptied, but samples_ and hitCollider_ keep the last
    // simulated arc.
    if (!thrower || thrower->IsGrenadeInFlight()) {
        if (engine::LineRenderer* line = sightLine_.Get()) line->SetPositionCount(0);
        return;
    }
    Simulate();
}

void TrajectorySimulation::Simulate() {
    Artillery* thrower = artillery_.Get();
    engine::LineRenderer* line = sightLine_.Get();
    if (!thrower) return;
    const int count = std::max(1, segmentCount);
    samples_.assign(static_cast<size_t>(count), engine::vec3::zero);
    samples_[0] = transform().position();
    engine::Vec3 v = thrower->GetLaunchVelocity();
    hitCollider_.Reset();
    if (!(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z))) {
        // Out of reach: no arc to show.
        if (line) line->SetPositionCount(0);
        return;
    }
    ProjectileTarget* target = thrower->projectileTarget();
    const uint32_t mask = target ? target->aimLayerMask : engine::Layers::kDefaultRaycast;
    auto& physics = engine::PhysicsWorld::Of(world());
    const engine::Vec3 g = physics.gravity();
    int n = 0;
    for (int i = 0; i + 1 < count; ++i) {
        const float speed = engine::Length(v);
        // The time step shrinks as speed grows, so each piece stays about segmentScale long: speed
        // 15 and scale 0.03 give 0.002 s. Zero speed gives a zero step instead of a division by
        // zero.
        const float s = speed > 0.0f ? segmentScale / speed : 0.0f;
        v = v + g * s;
        const size_t k = static_cast<size_t>(i);
        engine::RaycastHit hit;
        if (physics.Raycast(samples_[k], v, hit, 0.5f, mask, engine::QueryTriggerInteraction::Ignore)) {
            hitCollider_.Reset(hit.collider);
            samples_[k + 1] = samples_[k] + engine::Normalized(v) * hit.distance;
            // Counts samples 0 to i + 1, the hit point included; later entries of samples_ stay at
            // zero.
            n = i + 2;
            break;
        }
        samples_[k + 1] = samples_[k] + v * s;
    }
    Draw(n);
    // The barrel follows the arc's early course, once the arc has one.
    if (count > 5 && (n == 0 || n > 5))
        if (engine::GameObject* b = thrower->barrel.Get()) b->transform().LookAt(samples_[5]);
}

std::vector<int> TrajectorySimulation::DrawnSamples(int n, int quality) {
    const int q = std::max(1, quality);
    const int points = std::max(0, n) / q;
    std::vector<int> drawn;
    for (int c = 0; c < n; c += q) {
        const int index = c / q;
        // The last point steps back to n - 2, just before the hit: n = 45 with quality 20 gives
        // points = 2 and the samples 0 and 43. With n below quality, points is 0 and nothing is
        // drawn.
        if (index == points - 1) {
            drawn.push_back(n - 2);
            break;
        }
        if (index < points) drawn.push_back(c);
    }
    return drawn;
}

void TrajectorySimulation::Draw(int n) {
    engine::LineRenderer* line = sightLine_.Get();
    if (!line) return;
    const std::vector<int> drawn = DrawnSamples(n, quality);
    line->SetPositionCount(static_cast<int>(drawn.size()));
    for (size_t i = 0; i < drawn.size(); ++i)
        if (drawn[i] >= 0 && drawn[i] < static_cast<int>(samples_.size()))
            line->SetPosition(static_cast<int>(i), samples_[static_cast<size_t>(drawn[i])]);
}

}  // namespace Character_Controller
