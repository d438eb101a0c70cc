// Ray casts, sphere casts and overlap tests against the colliders' proxies.

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/PhysicsInternal.h"

namespace engine {

namespace {

// A fraction this much above the best so far still lets an equally near
// collider report, so ties go to the earlier-created one.
constexpr btScalar kTieSlack = 1e-6f;

struct QueryFilter {
    uint32_t mask = Layers::kAll;
    bool triggers = true;
    const Transform* ignore = nullptr;

    bool Accept(const ColliderProxy* p) const {
        if (!p || !p->inWorld) return false;
        if (p->trigger && !triggers) return false;
        if (!((mask >> p->layer()) & 1u)) return false;
        if (ignore && p->collider->transform().IsChildOf(ignore)) return false;
        return true;
    }
};

ColliderProxy* FromBroadphase(const btBroadphaseProxy* bp) {
    if (bp->m_collisionFilterGroup != kGroupProxy) return nullptr;
    return static_cast<ColliderProxy*>(static_cast<const btCollisionObject*>(bp->m_clientObject)->getUserPointer());
}

bool Better(btScalar fraction, uint64_t id, btScalar bestFraction, const ColliderProxy* best) {
    return !best || fraction < bestFraction || (fraction == bestFraction && id < best->id);
}

btScalar Slack(btScalar fraction) { return std::min<btScalar>(1.0f, fraction + fraction * kTieSlack + 1e-7f); }

// Whether a convex proxy's shape holds point (its surface counts as inside).
bool ConvexContains(const ColliderProxy* p, const btVector3& point) {
    const btCollisionShape* s = p->shape.get();
    if (!s || !s->isConvex()) return false;
    return SqrLength(ClosestPointOnConvex(*static_cast<const btConvexShape*>(s), p->object.getWorldTransform(),
                                          ToVec(point)) -
                     ToVec(point)) == 0.0f;
}

struct RayHitRecord {
    ColliderProxy* proxy;
    btScalar fraction;
    btVector3 normal;
    int triangle;
};

struct ClosestRay final : btCollisionWorld::RayResultCallback {
    const QueryFilter& filter;
    btVector3 from;
    ColliderProxy* best = nullptr;
    btScalar bestFraction = 1;
    btVector3 normal{0, 0, 0};
    int triangle = -1;

    ClosestRay(const QueryFilter& f, const btVector3& origin) : filter(f), from(origin) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* bp) const override { return filter.Accept(FromBroadphase(bp)); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        ColliderProxy* p = ProxyOf(r.m_collisionObject);
        if (!p || !Better(r.m_hitFraction, p->id, bestFraction, best)) return m_closestHitFraction;
        // A ray that starts inside a collider does not see it.
        if (r.m_hitFraction <= 0 && ConvexContains(p, from)) return m_closestHitFraction;
        best = p;
        bestFraction = r.m_hitFraction;
        normal = normalInWorld ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        m_collisionObject = r.m_collisionObject;
        m_closestHitFraction = Slack(bestFraction);
        return m_closestHitFraction;
    }
};

struct AllRay final : btCollisionWorld::RayResultCallback {
    const QueryFilter& filter;
    btVector3 from;
    std::vector<RayHitRecord>& hits;

    AllRay(const QueryFilter& f, const btVector3& origin, std::vector<RayHitRecord>& out)
        : filter(f), from(origin), hits(out) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* bp) const override { return filter.Accept(FromBroadphase(bp)); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        ColliderProxy* p = ProxyOf(r.m_collisionObject);
        if (!p) return m_closestHitFraction;
        if (r.m_hitFraction <= 0 && ConvexContains(p, from)) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({p, r.m_hitFraction, n, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1});
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;  // keep looking: every hit counts
    }
};

void FillHit(RaycastHit& hit, ColliderProxy* p, const Vec3& origin, const Vec3& dir, float distance,
             const btVector3& normal, int triangle) {
    hit.collider = p->collider;
    hit.rigidbody = p->body ? p->body->rb : nullptr;
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &p->collider->transform();
    hit.distance = distance;
    hit.point = origin + dir * distance;
    btScalar len = normal.length();
    hit.normal = len > 0 ? ToVec(normal / len) : -dir;
    hit.triangleIndex = triangle;
}

bool TriggersOn(QueryTriggerInteraction q, bool global) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && global);
}

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    const QueryFilter& filter;
    const btCollisionObject* probe;
    std::vector<std::pair<ColliderProxy*, btScalar>>* found;  // proxy, deepest distance
    bool stopAtFirst = false;

    OverlapCollector(const QueryFilter& f, const btCollisionObject* pr, std::vector<std::pair<ColliderProxy*, btScalar>>* out)
        : filter(f), probe(pr), found(out) {}
    bool needsCollision(btBroadphaseProxy* bp) const override {
        if (stopAtFirst && !found->empty()) return false;
        return filter.Accept(FromBroadphase(bp));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        btScalar d = cp.getDistance();
        if (d > 0) return 0;
        const btCollisionObject* other = a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        ColliderProxy* p = ProxyOf(other);
        if (!p) return 0;
        // Bullet reports one object's points together.
        if (!found->empty() && found->back().first == p) {
            found->back().second = std::min(found->back().second, d);
        } else {
            found->emplace_back(p, d);
        }
        return 0;
    }
};

struct TouchTest final : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() <= 0) touching = true;
        return 0;
    }
};

}  // namespace

bool PhysicsWorldImpl::WorldBounds(btVector3& mn, btVector3& mx) const {
    if (proxies.empty()) return false;
    broadphase.getBroadphaseAabb(mn, mx);
    return true;
}

bool PhysicsWorldImpl::Overlaps(btCollisionObject* a, btCollisionObject* b) {
    TouchTest t;
    dynamics.contactPairTest(a, b, t);
    return t.touching;
}

namespace {

// Length of the part of a ray worth testing: up to maxDistance and no
// farther than the colliders reach (a finite length keeps Bullet's fractions
// precise).
bool ClipRay(const PhysicsWorldImpl& impl, const Vec3& o, const Vec3& d, float maxDistance, float grow, float& length) {
    if (!(maxDistance > 0.0f)) return false;
    btVector3 mn, mx;
    if (!impl.WorldBounds(mn, mx)) return false;
    float t0 = 0.0f, t1 = maxDistance;
    for (int i = 0; i < 3; ++i) {
        float lo = mn[i] - grow - 1.0f, hi = mx[i] + grow + 1.0f;
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo || o[i] > hi) return false;
            continue;
        }
        float ta = (lo - o[i]) / d[i], tb = (hi - o[i]) / d[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    length = t1;
    return length > 0.0f && std::isfinite(length);
}

}  // namespace

// ---------------------------------------------------------------- rays

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           QTI triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask, QTI triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QTI triggers) {
    Vec3 dir = Normalized(direction);
    if (SqrLength(dir) == 0.0f) return false;
    impl_->Sync();
    float length;
    if (!ClipRay(*impl_, origin, dir, maxDistance, 0.0f, length)) return false;
    QueryFilter filter{layerMask, TriggersOn(triggers, queriesHitTriggers), nullptr};
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    ClosestRay cb(filter, from);
    impl_->dynamics.rayTest(from, to, cb);
    if (!cb.best) return false;
    FillHit(hit, cb.best, origin, dir, cb.bestFraction * length, cb.normal, cb.triangle);
    return true;
}

int PhysicsWorld::RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance,
                                  uint32_t layerMask, QTI triggers) {
    results.clear();
    Vec3 dir = Normalized(ray.direction);
    if (SqrLength(dir) == 0.0f) return 0;
    impl_->Sync();
    float length;
    if (!ClipRay(*impl_, ray.origin, dir, maxDistance, 0.0f, length)) return 0;
    QueryFilter filter{layerMask, TriggersOn(triggers, queriesHitTriggers), nullptr};
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * length);
    std::vector<RayHitRecord> hits;
    AllRay cb(filter, from, hits);
    impl_->dynamics.rayTest(from, to, cb);
    std::sort(hits.begin(), hits.end(), [](const RayHitRecord& a, const RayHitRecord& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.proxy->id < b.proxy->id;
    });
    for (size_t i = 0; i < hits.size(); ++i) {
        const RayHitRecord& h = hits[i];
        // A mesh reports each triangle; its nearest stands for it.
        if (h.proxy->isTriangleMesh()) {
            bool seen = false;
            for (size_t k = 0; k < i && !seen; ++k) seen = hits[k].proxy == h.proxy;
            if (seen) continue;
        }
        RaycastHit out;
        FillHit(out, h.proxy, ray.origin, dir, h.fraction * length, h.normal, h.triangle);
        results.push_back(out);
    }
    return static_cast<int>(results.size());
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, QTI triggers) {
    std::vector<RaycastHit> out;
    RaycastNonAlloc(ray, out, maxDistance, layerMask, triggers);
    return out;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, QTI triggers) {
    return RaycastAll(Ray(origin, direction), maxDistance, layerMask, triggers);
}

// ---------------------------------------------------------------- sphere casts

namespace {

struct ClosestSweep final : btCollisionWorld::ConvexResultCallback {
    const QueryFilter& filter;
    PhysicsWorldImpl& impl;
    btCollisionObject* start;  // the sphere at its starting point
    ColliderProxy* best = nullptr;
    btScalar bestFraction = 1;
    btVector3 normal{0, 0, 0}, point{0, 0, 0};
    int triangle = -1;
    std::vector<std::pair<ColliderProxy*, bool>> meshStartsInside;

    ClosestSweep(const QueryFilter& f, PhysicsWorldImpl& i, btCollisionObject* s) : filter(f), impl(i), start(s) {}
    bool needsCollision(btBroadphaseProxy* bp) const override { return filter.Accept(FromBroadphase(bp)); }
    bool MeshOverlapsStart(ColliderProxy* p) {
        for (auto& e : meshStartsInside)
            if (e.first == p) return e.second;
        bool inside = impl.Overlaps(start, &p->object);
        meshStartsInside.emplace_back(p, inside);
        return inside;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        ColliderProxy* p = ProxyOf(r.m_hitCollisionObject);
        if (!p || !Better(r.m_hitFraction, p->id, bestFraction, best)) return m_closestHitFraction;
        // Colliders the sphere overlaps where it starts are left out: a convex
        // one reports only that first contact, at fraction 0.
        if (p->isTriangleMesh() ? MeshOverlapsStart(p) : r.m_hitFraction <= 0) return m_closestHitFraction;
        best = p;
        bestFraction = r.m_hitFraction;
        normal = normalInWorld ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        point = r.m_hitPointLocal;
        triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        m_closestHitFraction = Slack(bestFraction);
        return m_closestHitFraction;
    }
};

}  // namespace

bool PhysicsWorld::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                              QTI triggers, const GameObject* ignore) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers, ignore);
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                              float maxDistance, uint32_t layerMask, QTI triggers, const GameObject* ignore) {
    if (!(radius >= 0.0f)) return false;
    Vec3 dir = Normalized(direction);
    if (SqrLength(dir) == 0.0f) return false;
    impl_->Sync();
    float length;
    if (!ClipRay(*impl_, origin, dir, maxDistance, radius, length)) return false;
    QueryFilter filter{layerMask, TriggersOn(triggers, queriesHitTriggers), ignore ? &ignore->transform() : nullptr};
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject start;
    start.setCollisionShape(&sphere);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    start.setWorldTransform(from);
    ClosestSweep cb(filter, *impl_, &start);
    impl_->dynamics.convexSweepTest(&sphere, from, to, cb);
    if (!cb.best) return false;
    FillHit(hit, cb.best, origin, dir, cb.bestFraction * length, cb.normal, cb.triangle);
    hit.point = ToVec(cb.point);
    return true;
}

// ---------------------------------------------------------------- overlaps

namespace {

// Runs a contact test of shape at pose; returns (proxy, distance from the
// shape's core to the collider) ordered by distance, then creation.
void Overlap(PhysicsWorldImpl& impl, btConvexShape& shape, const btTransform& pose, float radius,
             const QueryFilter& filter, bool stopAtFirst, std::vector<Collider*>& results) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    std::vector<std::pair<ColliderProxy*, btScalar>> found;
    OverlapCollector cb(filter, &probe, &found);
    cb.stopAtFirst = stopAtFirst;
    impl.dynamics.contactTest(&probe, cb);
    // The same collider may come back in two runs when Bullet splits it.
    for (auto& f : found) f.second = std::max<btScalar>(0, radius + f.second);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second < b.second : a.first->id < b.first->id;
    });
    for (size_t i = 0; i < found.size(); ++i) {
        bool seen = false;
        for (size_t k = 0; k < i && !seen; ++k) seen = found[k].first == found[i].first;
        if (!seen) results.push_back(found[i].first->collider);
    }
}

}  // namespace

int PhysicsWorld::OverlapSphereNonAlloc(const Vec3& center, float radius, std::vector<Collider*>& results,
                                        uint32_t layerMask, QTI triggers) {
    results.clear();
    if (!(radius >= 0.0f)) return 0;
    impl_->Sync();
    if (impl_->proxies.empty()) return 0;
    QueryFilter filter{layerMask, TriggersOn(triggers, queriesHitTriggers), nullptr};
    btSphereShape sphere(radius);
    Overlap(*impl_, sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), radius, filter, false, results);
    return static_cast<int>(results.size());
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                                   QTI triggers) {
    std::vector<Collider*> out;
    OverlapSphereNonAlloc(center, radius, out, layerMask, triggers);
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius,
                                                    uint32_t layerMask, QTI triggers) {
    std::vector<Collider*> out;
    if (!(radius >= 0.0f)) return out;
    impl_->Sync();
    if (impl_->proxies.empty()) return out;
    QueryFilter filter{layerMask, TriggersOn(triggers, queriesHitTriggers), nullptr};
    Vec3 axis = point1 - point0;
    float length = Length(axis);
    if (length < 1e-6f) {
        btSphereShape sphere(radius);
        Overlap(*impl_, sphere, btTransform(btQuaternion::getIdentity(), ToBt(point0)), radius, filter, false, out);
        return out;
    }
    btCapsuleShape capsule(radius, length);
    Quat turn = FromToRotation(vec3::up, axis / length);
    Overlap(*impl_, capsule, MakeTransform((point0 + point1) * 0.5f, turn), radius, filter, false, out);
    return out;
}

bool PhysicsWorld::CheckSphere(const Vec3& center, float radius, uint32_t layerMask, QTI triggers) {
    if (!(radius >= 0.0f)) return false;
    impl_->Sync();
    if (impl_->proxies.empty()) return false;
    QueryFilter filter{layerMask, TriggersOn(triggers, queriesHitTriggers), nullptr};
    btSphereShape sphere(radius);
    std::vector<Collider*> out;
    Overlap(*impl_, sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), radius, filter, true, out);
    return !out.empty();
}

}  // namespace engine
