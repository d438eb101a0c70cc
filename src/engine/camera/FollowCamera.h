#pragma once
// A virtual camera of the rig: follows a target with third-person framing,
// adds hand-held noise and the impulses its CameraImpulseListener hears, and,
// while it is the live one (highest priority, then the one enabled last),
// drives its output camera (the world's main camera unless set).
//
// Evaluated by the CameraRigSystem in the camera phase of the frame, after
// late updates and IK, so it frames the pose that will be drawn. Its own
// transform gets the framed pose without noise or impulse; the output camera
// gets the final one.

#include <cstdint>
#include <functional>

#include "engine/camera/CameraNoise.h"
#include "engine/camera/ThirdPersonFraming.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;

class FollowCamera final : public Behaviour {
public:
    int priority = 10;
    ThirdPersonFraming framing;
    CameraNoise noise;
    uint64_t noiseSeed = 0;  // 0: drawn from the world's cosmetic stream when created
    // How far back from the hand point the camera may sit: given the hand
    // point, the unit direction towards the framed camera, that distance and
    // the camera radius, returns the free distance. Unset: nothing blocks.
    std::function<float(const Vec3& from, const Vec3& direction, float distance, float radius)> obstruction;

    Transform* follow() const;
    void SetFollow(Transform* target);  // none: the camera holds its pose
    Camera* outputCamera() const;       // the set one, else the world's main camera
    void SetOutputCamera(Camera* camera);
    bool isLive() const;
    static FollowCamera* Live(World& world);

    const CameraPose& rawPose() const { return raw_; }
    const CameraPose& finalPose() const { return final_; }
    // The next evaluation jumps to the framed pose instead of damping to it.
    void ResetDamping() { hasPrevious_ = false; }

    // One step of the rig; the CameraRigSystem calls it for the live camera.
    void Evaluate(float deltaTime);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    CameraPose FramedPose(float deltaTime);

    Handle<GameObject> follow_;
    Handle<Camera> output_;
    CameraPose raw_;
    CameraPose final_;
    CameraPose lastWrittenOwn_;
    bool wroteOwn_ = false;
    bool hasPrevious_ = false;
    Vec3 previousPosition_{0.0f};
};

}  // namespace engine
