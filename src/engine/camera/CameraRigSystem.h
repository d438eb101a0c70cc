#pragma once
// Runs the camera rig in the camera phase of the frame (after late updates
// and IK): picks the live follow camera and evaluates it, and keeps the
// camera impulses raised in the world until they have faded.

#include <cstdint>
#include <vector>

#include "engine/camera/ImpulseDefinition.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

class FollowCamera;

class CameraRigSystem final : public System {
public:
    int order() const override { return SystemOrder::kCameraRig; }
    explicit CameraRigSystem(World& world) : world_(world) {}

    void Camera(World& world, float deltaTime) override;
    void BeforeSceneChange(World& world) override;

    // Enabled follow cameras, in the order they were enabled.
    void Register(FollowCamera* camera);
    void Unregister(FollowCamera* camera);
    // Highest priority; among equals the one enabled last.
    FollowCamera* live() const;

    void AddImpulse(const ImpulseDefinition& definition, const Vec3& position, const Vec3& velocity);
    // Sum of the impulses on the listener's channels, at a point, now.
    Vec3 ImpulseAt(const Vec3& position, uint32_t channelMask, bool use2DDistance) const;
    size_t activeImpulseCount() const { return impulses_.size(); }

private:
    struct Impulse {
        ImpulseDefinition definition;
        Vec3 position;
        Vec3 velocity;
        double startTime;
    };

    World& world_;
    std::vector<Handle<FollowCamera>> cameras_;
    std::vector<Impulse> impulses_;
};

}  // namespace engine
