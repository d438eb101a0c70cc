// Ray casts, sphere casts and overlap tests against the colliders' proxies.
//
// We walk Bullet's broadphase ourselves and test boxes, spheres and capsules
// exactly (PrimitiveTests); meshes and hulls go through Bullet's own
// narrowphase for one object at a time.

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "PhysicsInternal.h"
#include "engine/physics/PrimitiveTests.h"

namespace engine {

namespace {

// A hit this much farther than the best so far is still tested, so that an
// equally near collider can win the tie by creation.
constexpr btScalar kTieSlack = 1e-5f;

// Decides what a query may see, in two stages: Admits reads the broadphase entry alone, Accept
// looks at the proxy behind it. The walks keep a reference to the filter, so it must outlive them.
struct QueryFilter {
    uint32_t mask = Layers::kAll;
    bool triggers = true;
    const Transform* ignore = nullptr;

    // On the broadphase entry alone: kind, layer and trigger flag.
    bool Admits(const btBroadphaseProxy* bp) const {
        // Triggers are refused only when the triggers flag is off; the mask must share at least
        // one bit with the entry's layer.
        return IsProxyEntry(bp) && (LayerBitsOf(bp) & mask) != 0 && (triggers || !IsTriggerEntry(bp));
    }
    bool Accept(const ColliderProxy* p) const {
        // A proxy that is not in the world is refused even if its broadphase entry was found.
        if (!p || !p->inWorld) return false;
        if (ignore && p->go->transform().IsChildOf(ignore)) return false;
        return true;
    }
};

// The proxy of a broadphase entry the filter admits, or null.
ColliderProxy* Admitted(const QueryFilter& filter, const btBroadphaseProxy* bp) {
    // Admits has to pass before the casts below, because only a proxy entry's user pointer may be
    // read as a ColliderProxy.
    if (!filter.Admits(bp)) return nullptr;
    ColliderProxy* p =
        static_cast<ColliderProxy*>(static_cast<const btCollisionObject*>(bp->m_clientObject)->getUserPointer());
    return filter.Accept(p) ? p : nullptr;
}

// Makes the result independent of the order in which the broadphase visits colliders: at equal
// distance the lower id, the earlier collider, wins. With hits at 2.0 from ids 7 and 3, id 3 is
// kept whichever comes first.
bool Better(btScalar t, const ColliderProxy* p, btScalar bestT, const ColliderProxy* best) {
    return !best || t < bestT || (t == bestT && p->id < best->id);
}

// Collide overrules the world's setting, UseGlobal follows it, and any other value leaves triggers
// out.
bool TriggersOn(QueryTriggerInteraction q, bool global) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && global);
}

// Sets up the ray fields a broadphase walk reads.
void AimRay(btBroadphaseRayCallback& cb, const btVector3& d, btScalar length) {
    // d must have unit length so that length and m_lambda_max are distances. A zero component gets
    // a huge inverse in place of a division by zero, and the signs tell Bullet which side of a box
    // the ray enters first.
    for (int i = 0; i < 3; ++i) {
        cb.m_rayDirectionInverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1.0f / d[i];
        cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0 ? 1u : 0u;
    }
    cb.m_lambda_max = length;
}

// ---- one collider at a time through Bullet ----

struct SingleRay final : btCollisionWorld::RayResultCallback {
    // Collects the nearest hit on a single object, which may report many triangles. The fraction
    // returned to Bullet becomes the limit for what it still tests.
    btVector3 normal{0, 0, 0};
    int triangle = -1;
    // Makes Bullet drop triangles seen from behind, which gives mesh colliders their one-sided
    // faces.
    SingleRay() { m_flags = btTriangleRaycastCallback::kF_FilterBackfaces; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // The object pointer is null until something was hit, so a first hit at fraction 1 is
        // still taken.
        if (r.m_hitFraction >= m_closestHitFraction && m_collisionObject) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        // Bullet may give the normal in the object's space; a direction needs only the rotation,
        // not the position.
        normal = normalInWorld ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Shapes without triangles carry no shape info and report -1.
        triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return m_closestHitFraction;
    }
};

// The sweep counterpart of SingleRay. Bullet's convex callback base has no object pointer to test,
// so found marks the first hit instead.
struct SingleSweep final : btCollisionWorld::ConvexResultCallback {
    btVector3 normal{0, 0, 0}, point{0, 0, 0};
    int triangle = -1;
    bool found = false;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        if (found && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        found = true;
        m_closestHitFraction = r.m_hitFraction;
        normal = normalInWorld ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        point = r.m_hitPointLocal;
        triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return m_closestHitFraction;
    }
};

// Starting at infinity tells no contact at all apart from a contact at exactly 0, which callers
// count as touching.
struct DeepestContact final : btCollisionWorld::ContactResultCallback {
    btScalar deepest = std::numeric_limits<btScalar>::infinity();
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        deepest = std::min(deepest, cp.getDistance());
        return 0;
    }
};

// Whether a convex proxy's shape holds point (its surface counts as inside).
bool ConvexContains(const ColliderProxy* p, const btVector3& point) {
    const btCollisionShape* s = p->shape.get();
    // A triangle mesh has no inside, so it never contains a point.
    if (!s || !s->isConvex()) return false;
    Vec3 q = ToVec(point);
    // The closest point of a convex shape to a point inside it is that point itself, so
    // containment shows as a difference of exactly zero.
    return SqrLength(ClosestPointOnConvex(*static_cast<const btConvexShape*>(s), p->object.getWorldTransform(), q) - q) ==
           0.0f;
}

// ---- rays ----

bool TestRay(ColliderProxy* p, const btVector3& o, const btVector3& d, btScalar maxT, btScalar& t, btVector3& n,
             int& triangle) {
    // Gives the hit distance t along unit vector d, a world-space normal, and a triangle index or
    // -1. On false, t and n must not be used.
    const btTransform& pose = p->object.getWorldTransform();
    const btMatrix3x3& basis = pose.getBasis();
    triangle = -1;
    switch (p->prim) {
        case ColliderProxy::Prim::Box: {
            btVector3 nl;
            // The ray is taken into the box's space; a vector times the basis applies the inverse
            // rotation. The pose only turns and moves, so t is the same in both spaces and only
            // the normal has to be turned back.
            if (!prim::RayBox(pose.invXform(o), d * basis, p->half, maxT, t, nl)) return false;
            n = basis * nl;
            return true;
        }
        case ColliderProxy::Prim::Sphere:
            // A sphere looks the same from every side, so shifting the origin is enough and the
            // normal is already in world space.
            return prim::RaySphere(o - pose.getOrigin(), d, p->radius, maxT, t, n);
        case ColliderProxy::Prim::Capsule: {
            btVector3 nl;
            if (!prim::RayCapsule(pose.invXform(o), d * basis, p->axis, p->halfHeight, p->radius, maxT, t, nl))
                return false;
            n = basis * nl;
            return true;
        }
        case ColliderProxy::Prim::Other: {
            // The segment ends at maxT, so the fraction Bullet returns is turned back into a
            // distance with maxT and not with the full ray length.
            btTransform from(btQuaternion::getIdentity(), o), to(btQuaternion::getIdentity(), o + d * maxT);
            SingleRay cb;
            btCollisionWorld::rayTestSingle(from, to, &p->object, p->object.getCollisionShape(), pose, cb);
            if (!cb.hasHit()) return false;
            // A hit at fraction 0 on a triangle mesh stays, because ConvexContains is false for
            // meshes.
            if (cb.m_closestHitFraction <= 0 && ConvexContains(p, o)) return false;  // starts inside
            t = cb.m_closestHitFraction * maxT;
            n = cb.normal;
            triangle = cb.triangle;
            return true;
        }
    }
    return false;
}

struct RayWalk final : btBroadphaseRayCallback {
    // Visits each entry the broadphase offers along the ray and either keeps the closest hit or,
    // when all is set, gathers them all.
    const QueryFilter& filter;
    btVector3 o, d;
    btScalar length;
    std::vector<QueryRayHit>* all = nullptr;  // every hit, or only the closest
    ColliderProxy* best = nullptr;
    // Has no meaning until best is set, which is why Better looks at best first.
    btScalar bestT = 0;
    btVector3 bestNormal{0, 0, 0};
    int bestTriangle = -1;

    RayWalk(const QueryFilter& f, const btVector3& origin, const btVector3& dir, btScalar len)
        : filter(f), o(origin), d(dir), length(len) {
        AimRay(*this, d, length);
    }
    bool process(const btBroadphaseProxy* bp) override {
        ColliderProxy* p = Admitted(filter, bp);
        if (!p) return true;
        // Once a hit is known, farther colliders are cut off just beyond it. A best of 10 gives a
        // limit of about 10.0001, enough to let an equal hit through rounding; Better then
        // decides. Gathering all hits needs the full length each time.
        btScalar maxT = all || !best ? length : std::min(length, bestT * (1 + kTieSlack) + 1e-6f);
        btScalar t;
        btVector3 n;
        int triangle;
        if (!TestRay(p, o, d, maxT, t, n, triangle)) return true;
        if (all) {
            // Stored in visiting order; RaycastNonAlloc sorts them afterwards.
            all->push_back({p, t, n, triangle});
        } else if (Better(t, p, bestT, best)) {
            best = p;
            bestT = t;
            bestNormal = n;
            bestTriangle = triangle;
        }
        return true;
    }
};

void FillHit(RaycastHit& hit, ColliderProxy* p, const Vec3& origin, const Vec3& dir, float distance,
             const btVector3& normal, int triangle) {
    hit.collider = p->collider;
    hit.rigidbody = p->body ? p->body->rb : nullptr;
    // A collider on a body reports the body's transform, which may belong to a parent object;
    // without a body it is the collider's own.
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &p->go->transform();
    hit.distance = distance;
    hit.point = origin + dir * distance;
    btScalar len = normal.length();
    // Callers always get a usable direction: a zero normal is replaced by one facing back along
    // the ray.
    hit.normal = len > 0 ? ToVec(normal / len) : -dir;
    hit.triangleIndex = triangle;
}

// Length of the part of a ray worth testing: up to maxDistance and no
// farther than the colliders reach.
bool ClipRay(const PhysicsWorldImpl& impl, const Vec3& o, const Vec3& d, float maxDistance, float grow, float& length) {
    // Written as a negation so that NaN is refused together with zero and negative distances.
    if (!(maxDistance > 0.0f)) return false;
    btVector3 mn, mx;
    // With no colliders in the query trees there is nothing to hit and no box to clip against.
    if (!impl.WorldBounds(mn, mx)) return false;
    float t0 = 0.0f, t1 = maxDistance;
    for (int i = 0; i < 3; ++i) {
        // The box is widened by the cast's radius plus one unit, so a hit on its very edge is not
        // clipped away.
        float lo = mn[i] - grow - 1.0f, hi = mx[i] + grow + 1.0f;
        // A ray that runs parallel to this pair of sides never crosses them: it either starts
        // between them or misses altogether.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo || o[i] > hi) return false;
            continue;
        }
        // Enters and leaves the box along one axis. From x = -10 with direction +1 and colliders
        // from 0 to 5, the widened sides at -1 and 6 give 9 and 16, so the ray is cut to at most
        // 16.
        float ta = (lo - o[i]) / d[i], tb = (hi - o[i]) / d[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    // Only the far end is shortened; the ray still starts at its origin, and t0 serves just to
    // detect a miss. This also turns an infinite maxDistance into a finite length that Bullet can
    // work with.
    length = t1;
    return length > 0.0f && std::isfinite(length);
}

// ---- sphere casts ----

struct SweepWalk final : btBroadphaseRayCallback {
    // The sphere cast's counterpart of RayWalk; it keeps only the closest hit, with the touching
    // point as well.
    const QueryFilter& filter;
    PhysicsWorldImpl& impl;
    btVector3 o, d;
    btScalar r, length;
    ColliderProxy* best = nullptr;
    btScalar bestT = 0;
    btVector3 bestNormal{0, 0, 0}, bestPoint{0, 0, 0};
    int bestTriangle = -1;
    // Declared before start, which points to it, so it is destroyed after it. One sphere serves
    // the whole walk because the origin and radius do not change.
    std::unique_ptr<btSphereShape> sphere;  // for Bullet's narrowphase, made when needed
    std::unique_ptr<btCollisionObject> start;

    SweepWalk(const QueryFilter& f, PhysicsWorldImpl& i, const btVector3& origin, const btVector3& dir, btScalar radius,
              btScalar len)
        : filter(f), impl(i), o(origin), d(dir), r(radius), length(len) {
        AimRay(*this, d, length);
    }

    // Moving a sphere against a shape equals moving its centre against the shape grown by r, so t
    // is the distance travelled by the centre. Triangle meshes are checked for an overlap at the
    // start before they are swept; other shapes sent to Bullet are settled by the fraction
    // afterwards.
    bool Test(ColliderProxy* p, btScalar maxT, btScalar& t, btVector3& n, btVector3& point, int& triangle) {
        const btTransform& pose = p->object.getWorldTransform();
        const btMatrix3x3& basis = pose.getBasis();
        triangle = -1;
        switch (p->prim) {
            case ColliderProxy::Prim::Box: {
                btVector3 nl, pl;
                // The box has its own test because a box grown by a sphere has rounded edges and
                // corners and is no longer a box.
                if (!prim::SweepSphereBox(pose.invXform(o), d * basis, r, p->half, maxT, t, nl, pl)) return false;
                n = basis * nl;
                point = pose * pl;
                return true;
            }
            case ColliderProxy::Prim::Sphere:
                // A collider of radius 0.5 and a cast of 0.25 become a ray against radius 0.75;
                // the touching point then lies 0.5 from the collider's centre.
                if (!prim::RaySphere(o - pose.getOrigin(), d, p->radius + r, maxT, t, n)) return false;
                point = pose.getOrigin() + n * p->radius;
                return true;
            case ColliderProxy::Prim::Capsule: {
                btVector3 lo = pose.invXform(o), ld = d * basis, nl;
                if (!prim::RayCapsule(lo, ld, p->axis, p->halfHeight, p->radius + r, maxT, t, nl)) return false;
                n = basis * nl;
                // The centre at contact, moved back by r against the normal, is the point on the
                // capsule's surface; it is then taken to world space.
                point = pose * (lo + ld * t - nl * r);
                return true;
            }
            case ColliderProxy::Prim::Other: {
                if (!sphere) {
                    // SphereCast accepts a radius of 0, so Bullet is given a tiny sphere instead
                    // of one with no size.
                    sphere = std::make_unique<btSphereShape>(std::max<btScalar>(r, 1e-4f));
                    start = std::make_unique<btCollisionObject>();
                    start->setCollisionShape(sphere.get());
                    start->setWorldTransform(btTransform(btQuaternion::getIdentity(), o));
                }
                // What the sphere overlaps where it starts is left out.
                if (p->isTriangleMesh() && impl.Overlaps(start.get(), &p->object)) return false;
                btTransform from(btQuaternion::getIdentity(), o), to(btQuaternion::getIdentity(), o + d * maxT);
                SingleSweep cb;
                btCollisionWorld::objectQuerySingle(sphere.get(), from, to, &p->object, p->object.getCollisionShape(),
                                                    pose, cb, 0);
                // A convex shape it starts in reports only a contact at 0.
                if (!cb.found || cb.m_closestHitFraction <= 0) return false;
                // The sweep ran only as far as maxT, so the fraction is scaled by it.
                t = cb.m_closestHitFraction * maxT;
                n = cb.normal;
                point = cb.point;
                triangle = cb.triangle;
                return true;
            }
        }
        return false;
    }

    bool process(const btBroadphaseProxy* bp) override {
        ColliderProxy* p = Admitted(filter, bp);
        if (!p) return true;
        // The same slack as for rays, so ties between equally near colliders are again settled by
        // id.
        btScalar maxT = !best ? length : std::min(length, bestT * (1 + kTieSlack) + 1e-6f);
        btScalar t;
        btVector3 n, point;
        int triangle;
        if (!Test(p, maxT, t, n, point, triangle)) return true;
        if (Better(t, p, bestT, best)) {
            best = p;
            bestT = t;
            bestNormal = n;
            bestPoint = point;
            bestTriangle = triangle;
        }
        return true;
    }
};

// ---- overlaps ----

// A sphere or a capsule (segment a-b) of radius r.
struct Probe {
    // For a sphere a and b must be the same point, since the bounds and the Bullet shape are built
    // from both.
    btVector3 a, b;
    btScalar r;
    bool capsule;
};

// Gathers the colliders a probe touches. The distances are measured from the probe's core, so they
// can rank colliders which all overlap the probe.
struct OverlapWalk final : btBroadphaseAabbCallback {
    const QueryFilter& filter;
    PhysicsWorldImpl& impl;
    Probe probe;
    bool stopAtFirst = false;
    // Belongs to the caller and must be empty at the start, because stopAtFirst takes any content
    // as a hit.
    std::vector<std::pair<ColliderProxy*, btScalar>>& found;  // proxy, distance from the probe's core
    std::unique_ptr<btConvexShape> shape;                     // for Bullet's narrowphase, made when needed
    std::unique_ptr<btCollisionObject> object;

    OverlapWalk(const QueryFilter& f, PhysicsWorldImpl& i, const Probe& pr, std::vector<std::pair<ColliderProxy*, btScalar>>& out)
        : filter(f), impl(i), probe(pr), found(out) {}

    // Distance from the probe's core (point or segment) to the collider, when
    // within the probe's radius.
    bool Test(ColliderProxy* p, btScalar& distance) {
        const btTransform& pose = p->object.getWorldTransform();
        btScalar r2 = probe.r * probe.r;
        switch (p->prim) {
            case ColliderProxy::Prim::Sphere: {
                btVector3 c = pose.getOrigin();
                btVector3 q = probe.capsule ? prim::ClosestOnSegment(c, probe.a, probe.b) : probe.a;
                // The core can lie inside the collider, which counts as 0. A sphere of radius 1
                // whose centre is 3 away has distance 2 and is found by a probe of radius 2.5.
                distance = std::max<btScalar>(0, (c - q).length() - p->radius);
                return distance <= probe.r;
            }
            case ColliderProxy::Prim::Capsule: {
                btVector3 s0 = pose * prim::AxisVector(p->axis, -p->halfHeight);
                btVector3 s1 = pose * prim::AxisVector(p->axis, p->halfHeight);
                // Both branches give a squared distance between cores, so one square root below
                // serves either.
                btScalar d2 = probe.capsule ? prim::SegmentSegmentDistance2(probe.a, probe.b, s0, s1)
                                            : (probe.a - prim::ClosestOnSegment(probe.a, s0, s1)).length2();
                distance = std::max<btScalar>(0, std::sqrt(d2) - p->radius);
                return distance <= probe.r;
            }
            case ColliderProxy::Prim::Box:
                // A sphere probe is tested in the box's own space, where a centre inside the box
                // gives 0; misses are sorted out before the square root. A capsule probe goes on
                // to Bullet.
                if (!probe.capsule) {
                    btVector3 local = pose.invXform(probe.a);
                    btScalar d2 = (local - prim::ClosestOnBox(local, p->half)).length2();
                    if (d2 > r2) return false;
                    distance = std::sqrt(d2);
                    return true;
                }
                [[fallthrough]];
            case ColliderProxy::Prim::Other: {
                // Built at the first collider that needs it and reused for the rest of the walk,
                // as the probe stays where it is.
                if (!object) {
                    btVector3 axis = probe.b - probe.a;
                    btScalar len = axis.length();
                    btTransform pose0 = btTransform::getIdentity();
                    pose0.setOrigin((probe.a + probe.b) * 0.5f);
                    if (probe.capsule && len > 0) {
                        shape = std::make_unique<btCapsuleShape>(probe.r, len);
                        // Bullet's capsule stands along y, so it is turned from up to the probe's
                        // axis; len is the distance between cap centres, as its constructor
                        // expects.
                        Quat turn = FromToRotation(vec3::up, ToVec(axis / len));
                        pose0.setRotation(ToBt(turn));
                    } else {
                        shape = std::make_unique<btSphereShape>(probe.r);
                    }
                    object = std::make_unique<btCollisionObject>();
                    object->setCollisionShape(shape.get());
                    object->setWorldTransform(pose0);
                }
                DeepestContact cb;
                impl.dynamics.contactPairTest(object.get(), &p->object, cb);
                // Infinity, the value when no contact was reported, also fails this test.
                if (!(cb.deepest <= 0)) return false;
                // Bullet measures from the probe's surface, the result from its core: radius 0.5
                // and a contact at -0.2 give 0.3, and anything deeper than the radius gives 0.
                distance = std::max<btScalar>(0, probe.r + cb.deepest);
                return true;
            }
        }
        return false;
    }

    bool process(const btBroadphaseProxy* bp) override {
        // The broadphase walk itself goes on, but after the first find the remaining entries are
        // skipped without a test.
        if (stopAtFirst && !found.empty()) return true;
        ColliderProxy* p = Admitted(filter, bp);
        if (!p) return true;
        btScalar distance;
        if (Test(p, distance)) found.emplace_back(p, distance);
        return true;
    }
};

// Appends to results without clearing them, so the caller must pass an empty list if it wants only
// this query's finds.
void Overlap(PhysicsWorldImpl& impl, const Probe& probe, const QueryFilter& filter, bool stopAtFirst,
             std::vector<Collider*>& results) {
    // The scratch list belongs to the world and keeps its memory between queries, so two overlap
    // queries on one world must not run at the same time.
    std::vector<std::pair<ColliderProxy*, btScalar>>& found = impl.overlapScratch;
    found.clear();
    OverlapWalk walk(filter, impl, probe, found);
    walk.stopAtFirst = stopAtFirst;
    btVector3 grow(probe.r, probe.r, probe.r);
    // The box around both core points, widened by the radius, holds the entire probe.
    btVector3 mn = probe.a, mx = probe.a;
    mn.setMin(probe.b);
    mx.setMax(probe.b);
    impl.AabbTest(mn - grow, mx + grow, walk, filter.mask);
    // Nearest first, and the earlier created collider on ties, so the order does not depend on how
    // the broadphase is laid out.
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
        return x.second != y.second ? x.second < y.second : x.first->id < y.first->id;
    });
    for (const auto& f : found) results.push_back(f.first->collider);
}

// Bullet may also report contacts for shapes that are merely close, with a positive distance;
// those do not count as touching.
struct TouchTest final : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() <= 0) touching = true;
        return 0;
    }
};

}  // namespace

// Joins the boxes of the query trees in use, and returns false with the outputs untouched if all
// are empty.
bool PhysicsWorldImpl::WorldBounds(btVector3& mn, btVector3& mx) const {
    bool any = false;
    // Visits each set bit from the lowest up, as bits - 1 clears the last one: for binary 0101 it
    // takes tree 0, then tree 2.
    for (uint32_t bits = queryLayers; bits; bits &= bits - 1) {
        const btDbvtBroadphase& tree = *queryTrees[static_cast<size_t>(std::countr_zero(bits))];
        // Bullet reports a box at the world origin for an empty tree, which would stretch the
        // bounds to a place without colliders.
        if (tree.m_sets[0].empty() && tree.m_sets[1].empty()) continue;
        btVector3 qmn, qmx;
        tree.getBroadphaseAabb(qmn, qmx);
        if (!any) {
            mn = qmn;
            mx = qmx;
            any = true;
        } else {
            mn.setMin(qmn);
            mx.setMax(qmx);
        }
    }
    return any;
}

// Touching counts as overlapping in the Bullet path below. Either object may lack a proxy, and
// then the box shortcut does not apply.
bool PhysicsWorldImpl::Overlaps(btCollisionObject* a, btCollisionObject* b) {
    // Two boxes (a dead body's trigger on the street's blocks) exactly.
    const ColliderProxy* pa = ProxyOf(a);
    const ColliderProxy* pb = ProxyOf(b);
    if (pa && pb && pa->prim == ColliderProxy::Prim::Box && pb->prim == ColliderProxy::Prim::Box) {
        const btTransform& ta = a->getWorldTransform();
        const btTransform& tb = b->getWorldTransform();
        // The second box's rotation and centre are expressed in the first one's space, where the
        // first box is aligned with the axes.
        const btMatrix3x3 r = ta.getBasis().transposeTimes(tb.getBasis());
        const btVector3 t = (tb.getOrigin() - ta.getOrigin()) * ta.getBasis();
        return prim::BoxesOverlap(pa->half, pb->half, r, t);
    }
    TouchTest t;
    dynamics.contactPairTest(a, b, t);
    return t.touching;
}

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
    // The direction may have any length, since distances are measured along its unit vector; a
    // zero direction hits nothing.
    Vec3 dir = Normalized(direction);
    if (SqrLength(dir) == 0.0f) return false;
    // Has to run before ClipRay, which reads the bounds of the query trees, and before the walk
    // itself.
    impl_->Sync();
    float length;
    if (!ClipRay(*impl_, origin, dir, maxDistance, 0.0f, length)) return false;
    QueryFilter filter{layerMask, TriggersOn(triggers, queriesHitTriggers), nullptr};
    btVector3 from = ToBt(origin), d = ToBt(dir);
    RayWalk walk(filter, from, d, length);
    impl_->RayTest(from, from + d * length, walk, btVector3(0, 0, 0), btVector3(0, 0, 0), filter.mask);
    // On a miss hit keeps whatever the caller had in it.
    if (!walk.best) return false;
    FillHit(hit, walk.best, origin, dir, walk.bestT, walk.bestNormal, walk.bestTriangle);
    return true;
}

int PhysicsWorld::RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance,
                                  uint32_t layerMask, QTI triggers) {
    // Cleared before any early return, so a refused ray leaves an empty list and not the hits of
    // an earlier call.
    results.clear();
    Vec3 dir = Normalized(ray.direction);
    if (SqrLength(dir) == 0.0f) return 0;
    impl_->Sync();
    float length;
    if (!ClipRay(*impl_, ray.origin, dir, maxDistance, 0.0f, length)) return 0;
    QueryFilter filter{layerMask, TriggersOn(triggers, queriesHitTriggers), nullptr};
    btVector3 from = ToBt(ray.origin), d = ToBt(dir);
    // Shared by the world's ray queries to save allocations, so its content is valid only until
    // the next such query.
    std::vector<QueryRayHit>& hits = impl_->rayScratch;
    hits.clear();
    RayWalk walk(filter, from, d, length);
    walk.all = &hits;
    impl_->RayTest(from, from + d * length, walk, btVector3(0, 0, 0), btVector3(0, 0, 0), filter.mask);
    std::sort(hits.begin(), hits.end(), [](const QueryRayHit& a, const QueryRayHit& b) {
        return a.t != b.t ? a.t < b.t : a.proxy->id < b.proxy->id;
    });
    // TestRay gives one hit per call, so a mesh the ray crosses several times is listed with its
    // nearest face only.
    for (const QueryRayHit& h : hits) {
        RaycastHit out;
        FillHit(out, h.proxy, ray.origin, dir, h.t, h.normal, h.triangle);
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

bool PhysicsWorld::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                              QTI triggers, const GameObject* ignore) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers, ignore);
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                              float maxDistance, uint32_t layerMask, QTI triggers, const GameObject* ignore) {
    // Refuses negative and NaN radii; 0 is allowed.
    if (!(radius >= 0.0f)) return false;
    Vec3 dir = Normalized(direction);
    if (SqrLength(dir) == 0.0f) return false;
    impl_->Sync();
    float length;
    if (!ClipRay(*impl_, origin, dir, maxDistance, radius, length)) return false;
    QueryFilter filter{layerMask, TriggersOn(triggers, queriesHitTriggers), ignore ? &ignore->transform() : nullptr};
    btVector3 from = ToBt(origin), d = ToBt(dir);
    SweepWalk walk(filter, *impl_, from, d, radius, length);
    // Colliders off the centre line but within the radius have to be visited too, so the walk uses
    // a box of the sphere's size instead of a bare line.
    btVector3 grow(radius, radius, radius);
    impl_->RayTest(from, from + d * length, walk, -grow, grow, filter.mask);
    if (!walk.best) return false;
    FillHit(hit, walk.best, origin, dir, walk.bestT, walk.bestNormal, walk.bestTriangle);
    // FillHit put the sphere's centre at contact here; this replaces it with the touching point,
    // while distance stays the centre's travel. A 0.5 sphere cast straight at a wall 3 away gives
    // distance 2.5 and a point at 3.
    hit.point = ToVec(walk.bestPoint);
    return true;
}

// ---------------------------------------------------------------- overlaps

int PhysicsWorld::OverlapSphereNonAlloc(const Vec3& center, float radius, std::vector<Collider*>& results,
                                        uint32_t layerMask, QTI triggers) {
    results.clear();
    if (!(radius >= 0.0f)) return 0;
    impl_->Sync();
    QueryFilter filter{layerMask, TriggersOn(triggers, queriesHitTriggers), nullptr};
    Overlap(*impl_, Probe{ToBt(center), ToBt(center), radius, false}, filter, false, results);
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
    QueryFilter filter{layerMask, TriggersOn(triggers, queriesHitTriggers), nullptr};
    // Ends closer than about 1e-6 are treated as one point, and the query becomes a sphere, so no
    // axis has to be derived from a near-zero length.
    bool capsule = SqrLength(point1 - point0) > 1e-12f;
    Overlap(*impl_, Probe{ToBt(point0), ToBt(capsule ? point1 : point0), radius, capsule}, filter, false, out);
    return out;
}

bool PhysicsWorld::CheckSphere(const Vec3& center, float radius, uint32_t layerMask, QTI triggers) {
    if (!(radius >= 0.0f)) return false;
    impl_->Sync();
    QueryFilter filter{layerMask, TriggersOn(triggers, queriesHitTriggers), nullptr};
    std::vector<Collider*> out;
    // Stops testing after the first find, since only whether something is there matters; out then
    // holds at most one collider.
    Overlap(*impl_, Probe{ToBt(center), ToBt(center), radius, false}, filter, true, out);
    return !out.empty();
}

}  // namespace engine
