/*
 * Keeps an object's local position, rotation and scale and works out world values by walking up
 * its parents. Setters for world values convert into the parent's space and store the local
 * result. A change of place draws a fresh stamp through Touch; position and rotation cache their
 * world result against the newest stamp between the transform and its root, so moving a parent
 * outdates its descendants without visiting them. Watched transforms also enter the world's moved
 * list, which World::TakeMovedTransforms empties.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Transform::Touch() {
    stamp_ = owner_->world().NextTransformStamp();
    if (watchBelow_ > 0) QueueWatched();
}

void Transform::QueueWatched() {
    // movedSlot_ is both the index in the moved list and the mark of being queued, so several
    // moves before the list is taken leave one entry.
    if (watchBelow_ <= 0 || movedSlot_ >= 0) return;
    std::vector<Transform*>& moved = owner_->world().movedTransforms_;
    movedSlot_ = static_cast<int32_t>(moved.size());
    moved.push_back(this);
}

void Transform::AddWatch(int delta) {
    watchSelf_ += delta;
    // The count is carried up to the root, so Touch on an ancestor knows without a search whether
    // anything below it is watched.
    for (Transform* t = this; t; t = t->parent_) t->watchBelow_ += delta;
    if (delta > 0) QueueWatched();
}

Transform::~Transform() {
    // The slot is nulled rather than erased, because the other queued transforms remember their
    // own indexes in the list.
    if (movedSlot_ >= 0) owner_->world().movedTransforms_[static_cast<size_t>(movedSlot_)] = nullptr;
}

uint64_t Transform::hierarchyChangeStamp() const {
    uint64_t s = stamp_;
    for (const Transform* p = parent_; p; p = p->parent_) s = std::max(s, p->stamp_);
    return s;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Takes the first child that bears each name and does not go back to try a namesake when the rest
// of the path fails. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->owner_->name() == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // The index counts places after this one is taken out. With three siblings, index 3 is clamped
    // to 2, the last place, which SetAsLastSibling relies on.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

void Transform::Detach() {
    if (!parent_) return;
    // The whole subtree's watches leave the ancestors' counts; this needs parent_, so it comes
    // before the link is cut.
    if (watchBelow_ != 0)
        for (Transform* t = parent_; t; t = t->parent_) t->watchBelow_ -= watchBelow_;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // Read before the link changes, since world values depend on the old chain of parents.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    Detach();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    if (watchBelow_ != 0)
        for (Transform* t = parent_; t; t = t->parent_) t->watchBelow_ += watchBelow_;
    if (worldPositionStays) {
        SetPositionAndRotation(wp, wr);
        Vec3 ps = parent ? parent->lossyScale() : vec3::one;
        // Dividing by the new parent's scale keeps the world size: world scale 2 under a parent of
        // scale 4 becomes local 0.5. A zero parent scale cannot be divided out, so the world value
        // is stored as it is. The Touch below stamps this direct write.
        localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    Touch();
    owner_->OnParentChanged();
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = Normalize(q);
    Touch();
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    Touch();
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    // With an own stamp of 7 and a parent's of 12 the cache is kept under 12; when the parent
    // moves and takes 13, the comparison fails and the position is worked out again.
    const uint64_t stamp = hierarchyChangeStamp();
    if (stamp != worldPositionStamp_) {
        worldPosition_ = parent_->TransformPoint(localPosition_);
        worldPositionStamp_ = stamp;
    }
    return worldPosition_;
}

void Transform::SetPosition(const Vec3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

Quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    const uint64_t stamp = hierarchyChangeStamp();
    if (stamp != worldRotationStamp_) {
        worldRotation_ = Normalize(parent_->rotation() * localRotation_);
        worldRotationStamp_ = stamp;
    }
    return worldRotation_;
}

void Transform::SetRotation(const Quat& q) {
    localRotation_ = parent_ ? Normalize(Inverse(parent_->rotation()) * q) : Normalize(q);
    Touch();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
    return s;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    Vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint from the root downwards: offset, then rotation, then scale. An axis with
// zero scale has no inverse and gives 0.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 l = Inverse(localRotation_) * (p - localPosition_);
    return Vec3(localScale_.x != 0 ? l.x / localScale_.x : 0.0f, localScale_.y != 0 ? l.y / localScale_.y : 0.0f,
                localScale_.z != 0 ? l.z / localScale_.z : 0.0f);
}

Vec3 Transform::TransformVector(const Vec3& local) const {
    Vec3 v = localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformVector(v) : v;
}

Mat4 Transform::localToWorldMatrix() const {
    Mat4 m = TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * m : m;
}

void Transform::Translate(const Vec3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    Quat r = Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * rotation());
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat r = AngleAxis(degrees, axis);
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    SetRotation(LookRotation(target - position(), worldUp, rotation()));
}

}  // namespace engine
