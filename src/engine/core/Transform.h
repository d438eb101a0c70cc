#pragma once
// Position, rotation and scale of a scene object relative to its parent, and
// the object's place among its siblings.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;  // true for itself too
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Local values.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p);
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q);
    Vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(Euler(e)); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s);

    // World values.
    Vec3 position() const;
    void SetPosition(const Vec3& p);
    Quat rotation() const;
    void SetRotation(const Quat& q);
    Vec3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(const Vec3& e) { SetRotation(Euler(e)); }
    Vec3 lossyScale() const;
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return Forward(rotation()); }
    Vec3 right() const { return Right(rotation()); }
    Vec3 up() const { return Up(rotation()); }
    void SetForward(const Vec3& f) { SetRotation(LookRotation(f, vec3::up, rotation())); }

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return Inverse(rotation()) * world; }
    Vec3 TransformVector(const Vec3& local) const;
    Mat4 localToWorldMatrix() const;

    void Translate(const Vec3& delta, Space space = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& target, const Vec3& worldUp = vec3::up);

    // Change stamps: every change takes a new number from its world's
    // counter (World::latestTransformStamp), so a module can tell what moved
    // since it last looked.
    uint64_t changeStamp() const { return stamp_; }
    uint64_t hierarchyChangeStamp() const;  // the newest stamp on the way to the root

    // Watches: a module that mirrors transforms (the physics) watches the
    // ones it holds; a change to a watched transform or to any of its
    // ancestors queues that transform once in its world's moved list
    // (World::TakeMovedTransforms), so the module visits what moved only.
    // Counted: each AddWatch(+1) needs its AddWatch(-1).
    void AddWatch(int delta);
    int watchCount() const { return watchSelf_; }
    // Watched transforms at or below this one.
    int watchedBelow() const { return watchBelow_; }
    // Queues this transform in the moved list though nothing moved (its
    // object's layer changed, say); only when it or a descendant is watched.
    void QueueWatched();
    // The watching module's own record for this transform (the physics keeps
    // the colliders and bodies that follow it there), so a moved transform
    // leads straight to what mirrors it. Null unless the module set one.
    void* watchLink() const { return watchLink_; }
    void SetWatchLink(void* link) { watchLink_ = link; }

    ~Transform();

private:
    friend class GameObject;
    friend class World;
    void Touch();
    void Detach();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    uint64_t stamp_ = 0;
    int watchSelf_ = 0;
    int watchBelow_ = 0;
    int32_t movedSlot_ = -1;  // in the world's moved list, or -1
    void* watchLink_ = nullptr;
    // World position and rotation as last worked out, good while the
    // hierarchy stamp is the one they were worked out at.
    mutable uint64_t worldPositionStamp_ = UINT64_MAX;
    mutable uint64_t worldRotationStamp_ = UINT64_MAX;
    mutable Vec3 worldPosition_{0.0f};
    mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
