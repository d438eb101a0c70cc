/*
 * Holds the enabled follow cameras and the running impulses of a world. Once per camera phase it
 * drops expired impulses and then evaluates the live camera, which may read the remaining ones
 * back through its listener.
 */
#include "engine/camera/CameraRigSystem.h"

#include <algorithm>

#include "engine/camera/FollowCamera.h"

namespace engine {

void CameraRigSystem::Register(FollowCamera* camera) {
    // Removing it first prevents duplicates and moves a camera registered again to the end, where
    // it wins ties.
    Unregister(camera);
    cameras_.emplace_back(camera);
}

void CameraRigSystem::Unregister(FollowCamera* camera) {
    // Also sweeps out handles whose camera no longer exists.
    cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(),
                                  [&](const Handle<FollowCamera>& h) { return !h || h.Get() == camera; }),
                   cameras_.end());
}

FollowCamera* CameraRigSystem::live() const {
    FollowCamera* best = nullptr;
    for (const auto& h : cameras_) {
        FollowCamera* c = h.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // The >= lets a later camera replace an equal one: with priorities 10, 10, 5 the second is
        // chosen.
        if (!best || c->priority >= best->priority) best = c;
    }
    return best;
}

void CameraRigSystem::Camera(World& world, float deltaTime) {
    double now = world.time.time;
    impulses_.erase(std::remove_if(impulses_.begin(), impulses_.end(),
                                   [&](const Impulse& i) { return now - i.startTime > i.definition.Duration(); }),
                    impulses_.end());
    // Cameras that are not live are not evaluated, so their noise clock and damping state stand
    // still meanwhile.
    if (FollowCamera* c = live()) c->Evaluate(deltaTime);
}

void CameraRigSystem::BeforeSceneChange(World&) { impulses_.clear(); }

void CameraRigSystem::AddImpulse(const ImpulseDefinition& definition, const Vec3& position, const Vec3& velocity) {
    // Such an impulse could not move anything, so it is not stored.
    if (definition.Duration() <= 0.0f || velocity == vec3::zero) return;
    // The definition is stored by value, so later edits to the source leave a running impulse
    // unchanged.
    impulses_.push_back({definition, position, velocity, world_.time.time});
}

Vec3 CameraRigSystem::ImpulseAt(const Vec3& position, uint32_t channelMask, bool use2DDistance) const {
    Vec3 sum(0.0f);
    double now = world_.time.time;
    for (const Impulse& i : impulses_) {
        if ((i.definition.channel & channelMask) == 0) continue;
        Vec3 d = position - i.position;
        // With a listener 3 across and 4 above, the distance is 3 instead of 5.
        if (use2DDistance) d.y = 0.0f;
        float falloff = i.definition.DistanceFactor(Length(d));
        if (falloff == 0.0f) continue;
        float t = static_cast<float>(now - i.startTime);
        sum += i.velocity * (i.definition.Signal(t) * falloff);
    }
    return sum;
}

}  // namespace engine
