#pragma once
// The base of every component.
//
// Lifecycle, in the order the frame loop calls it (see World.h):
//   Awake       once, inside instantiate / scene load / AddComponent, when the
//               object is active in the hierarchy; else at its first activation
//   OnEnable    each time it becomes active and enabled (right after Awake too)
//   Start       once, before its first FixedUpdate or Update, never in the
//               same call as Awake, so a spawner can set fields first
//   FixedUpdate each fixed step, before the physics step
//   Update      each frame, by execution order then creation order
//   LateUpdate  each frame after animation, before IK and the camera rig
// Only components that override FixedUpdate, Update or LateUpdate are
// visited in that hook's phase (the base versions mark a component as not
// needing it, so an override has no cause to call them).
//   OnDisable   each time it stops being active and enabled (and on destroy)
//   OnDestroy   once, at the end of the frame of Destroy, if it was awoken
//   OnApplicationPause / OnApplicationFocus / OnApplicationQuit as the
//               platform reports them, to components of active objects.
// Physics calls OnTrigger* and OnCollisionEnter once per fixed step, after
// the physics step.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

// Update order groups: input record writers, then movement, character,
// weapons, then the rest.
namespace ExecutionOrder {
inline constexpr int Input = -400;
inline constexpr int Movement = -300;
inline constexpr int Character = -200;
inline constexpr int Weapons = -100;
inline constexpr int Default = 0;
}  // namespace ExecutionOrder

class Behaviour : public Object {
public:
    ~Behaviour() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, awoken and on an object active in the hierarchy.
    bool isActiveAndEnabled() const { return enabledNow_; }
    bool started() const { return started_; }
    bool destroying() const { return destroying_; }
    int executionOrder() const { return executionOrder_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Runs action after the given seconds of game time, unless this component
    // is destroyed or its object deactivated first.
    DelayHandle Delay(std::function<void()> action, float seconds);
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    // Messages from physics; public so the physics module can deliver them.
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}

protected:
    Behaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { hooksUnused_ |= 1u; }
    virtual void Update() { hooksUnused_ |= 2u; }
    virtual void LateUpdate() { hooksUnused_ |= 4u; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

private:
    friend class World;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    uint64_t creationSeq_ = 0;
    int executionOrder_ = ExecutionOrder::Default;
    int ownedTasks_ = 0;  // routines and delays owned, so deactivation can skip the search
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledNow_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    uint8_t hooksUnused_ = 0;  // per hook (fixed, frame, late): found not overridden
    uint8_t hookLists_ = 0;    // per hook: in that hook's list now
    int32_t typeBucket_ = -1;  // the world's per-type index: its type's bucket
    uint32_t typeSlot_ = 0;    // and its place there
};

}  // namespace engine
