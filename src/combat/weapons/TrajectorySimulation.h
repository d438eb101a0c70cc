#pragma once
// The flight-path preview: each physics step it simulates the grenade's arc
// from the thrower at the launch velocity until the arc meets something,
// draws every quality-th sample as a line and points the barrel along it.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class LineRenderer;
}  // namespace engine

namespace Character_Controller {

class Artillery;

class TrajectorySimulation final : public engine::Behaviour {
public:
    int32_t segmentCount = 5000;
    float segmentScale = 0.03f;
    int32_t quality = 20;  // taken as 1 when below

    engine::LineRenderer* sightLine() const { return sightLine_.Get(); }
    engine::Collider* hitCollider() const { return hitCollider_.Get(); }
    // The samples of the last simulated arc.
    const std::vector<engine::Vec3>& samples() const { return samples_; }
    // One simulation and drawing, as each physics step runs it.
    void Simulate();
    // Which samples of an arc of n samples (the hit point last) become the
    // line's points: every quality-th, the last point taking the final
    // sample before the hit.
    static std::vector<int> DrawnSamples(int n, int quality);

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void Draw(int n);

    engine::Handle<engine::LineRenderer> sightLine_;
    engine::Handle<Artillery> artillery_;
    engine::Handle<engine::Collider> hitCollider_;
    std::vector<engine::Vec3> samples_;
};

}  // namespace Character_Controller
