#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "PhysicsInternal.h"
#include "engine/core/MainThread.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Creation order; queries break distance ties with it. It is handed out
// before the collider knows its world and only the order within one world
// matters, so one counter serves every world of the process.
uint64_t g_nextColliderId = 1;

uint64_t NextColliderId() {
    AssertMainThread("Collider creation");
    return g_nextColliderId++;
}
}  // namespace

Collider::Collider(Kind kind) : kind_(kind), creationId_(NextColliderId()) {}

Collider::~Collider() {
    if (proxy_) proxy_->impl->Unregister(this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (kind_ == Kind::Character || trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
    if (center == center_) return;
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (proxy_) proxy_->impl->ColliderChanged(this);
}

void Collider::OnEnable() { PhysicsWorld::Of(world()).impl_->Register(this); }

void Collider::OnDisable() {
    if (proxy_) proxy_->impl->Unregister(this);
}

void Collider::OnDestroy() {
    if (proxy_) proxy_->impl->Unregister(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (proxy_) return proxy_->body ? proxy_->body->rb : nullptr;
    for (GameObject* g = gameObject(); g; g = g->parent())
        for (const auto& comp : g->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Vec3 Collider::ClosestPoint(const Vec3& position) const { return ClosestPointImpl(position); }

}  // namespace engine
