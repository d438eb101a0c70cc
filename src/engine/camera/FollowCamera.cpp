/*
 * Computes a framed pose from the target, damps it and pulls it in front of obstructions, then
 * layers noise and impulses on top as a separate final pose. Enabling registers the camera with
 * the rig, which calls Evaluate while it is live. The raw pose, the previous damped position and
 * the last written transform carry over between evaluations, so that the added shake does not feed
 * back into the framing.
 */
#include "engine/camera/FollowCamera.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraImpulseListener.h"
#include "engine/camera/CameraRigSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Share of a lag closed in dt when 99% closes in `time` seconds.
float DampFactor(float time, float dt) {
    // Checked before dt, so an axis without damping follows at once even in a step of zero length.
    if (time <= 0.0f) return 1.0f;
    if (dt <= 0.0f) return 0.0f;
    // 4.6051702 is ln 100. With time 0.5, a step of 0.5 closes 0.99 of the lag; two steps of 0.25
    // close 0.9 each and leave 0.1 × 0.1 = 0.01, so the result does not depend on the frame rate.
    return 1.0f - std::exp(-4.6051702f * dt / time);
}

}  // namespace

Transform* FollowCamera::follow() const {
    GameObject* o = follow_.Get();
    return o ? &o->transform() : nullptr;
}

void FollowCamera::SetFollow(Transform* target) {
    GameObject* o = target ? target->gameObject() : nullptr;
    // A new target is framed at once instead of being glided to from the old one; setting the same
    // target again keeps the damping.
    if (follow_.Get() != o) hasPrevious_ = false;
    follow_.Reset(o);
}

Camera* FollowCamera::outputCamera() const {
    if (Camera* c = output_.Get()) return c;
    return dynamic_cast<Camera*>(world().mainCamera());
}

void FollowCamera::SetOutputCamera(Camera* camera) { output_.Reset(camera); }

bool FollowCamera::isLive() const {
    CameraRigSystem* rig = world().GetSystem<CameraRigSystem>();
    return rig && rig->live() == this;
}

FollowCamera* FollowCamera::Live(World& world) {
    CameraRigSystem* rig = world.GetSystem<CameraRigSystem>();
    return rig ? rig->live() : nullptr;
}

void FollowCamera::Awake() {
    if (noiseSeed != 0) {
        Random r(noiseSeed);
        noise.Seed(r);
    } else {
        noise.Seed(world().cosmeticRandom());
    }
    world().GetOrCreateSystem<CameraRigSystem>();
}

void FollowCamera::OnEnable() { world().GetOrCreateSystem<CameraRigSystem>().Register(this); }

void FollowCamera::OnDisable() {
    // Does not create the rig, as there is nothing to unregister from without one.
    if (CameraRigSystem* rig = world().GetSystem<CameraRigSystem>()) rig->Unregister(this);
    hasPrevious_ = false;
}

CameraPose FollowCamera::FramedPose(float dt) {
    Transform* target = follow();
    if (!target) {
        // Holding still: our own transform, unless what sits there is only
        // what we wrote last time.
        CameraPose own{transform().position(), transform().rotation()};
        // When the output camera shares this object, the transform holds the pose with noise and
        // impulses. Taking that as the base would add them again at each step and make the camera
        // drift, so raw_ is used unless something else has moved the object.
        bool ours = wroteOwn_ && own.position == lastWrittenOwn_.position && own.rotation == lastWrittenOwn_.rotation;
        hasPrevious_ = false;
        return ours ? raw_ : own;
    }
    Vec3 p = target->position();
    Quat r = target->rotation();
    CameraPose pose = framing.Pose(p, r);

    if (hasPrevious_ && framing.damping != vec3::zero) {
        // The lag is split along the target's heading, so the x, y and z damping times apply to
        // its sideways, vertical and forward axes however it is turned.
        Quat heading = HeadingOf(r);
        Vec3 lag = Inverse(heading) * (pose.position - previousPosition_);
        lag.x *= DampFactor(framing.damping.x, dt);
        lag.y *= DampFactor(framing.damping.y, dt);
        lag.z *= DampFactor(framing.damping.z, dt);
        pose.position = previousPosition_ + heading * lag;
    }
    // Stored before the obstruction test, so a camera pulled in by a wall returns to its damped
    // path as soon as the way is free.
    previousPosition_ = pose.position;
    hasPrevious_ = true;

    if (obstruction) {
        Vec3 hand = framing.HandPoint(p, r);
        Vec3 back = pose.position - hand;
        float distance = Length(back);
        // Guards the division when the camera sits on the hand point.
        if (distance > kEpsilon) {
            Vec3 dir = back / distance;
            float free = obstruction(hand, dir, distance, framing.cameraRadius);
            // A result that is not finite, or not shorter than the distance, leaves the pose
            // alone; a negative one puts the camera at the hand point. With distance 4 and free
            // 2.5 it moves to 2.5 from the hand.
            if (std::isfinite(free) && free < distance) pose.position = hand + dir * std::max(0.0f, free);
        }
    }
    return pose;
}

void FollowCamera::Evaluate(float dt) {
    noise.Advance(dt);
    raw_ = FramedPose(dt);

    // The noise offset is in camera space, so it is rotated into the world before it is added.
    final_.position = raw_.position + raw_.rotation * noise.PositionOffset();
    final_.rotation = Normalize(raw_.rotation * noise.RotationOffset());
    // Impulses are heard at the raw position, so noise does not alter their falloff.
    if (auto* listener = GetComponent<CameraImpulseListener>(); listener && listener->isActiveAndEnabled())
        final_.position += listener->Displacement(raw_.position);

    transform().SetPositionAndRotation(raw_.position, raw_.rotation);
    Camera* out = outputCamera();
    // On a shared object the final pose replaces the raw one just written; otherwise this object
    // keeps the raw pose.
    if (out && out->gameObject() == gameObject()) {
        transform().SetPositionAndRotation(final_.position, final_.rotation);
    } else if (out) {
        out->transform().SetPositionAndRotation(final_.position, final_.rotation);
    }
    // Read back after all writes, so the exact comparison in FramedPose sees the values the
    // transform itself reports.
    lastWrittenOwn_ = {transform().position(), transform().rotation()};
    wroteOwn_ = true;
}

}  // namespace engine
