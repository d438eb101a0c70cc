/*
 * Moves an upright capsule by collide-and-slide against the physics world's colliders. Move first
 * frees the capsule from overlaps with Mover::Recover, then sweeps it up, sideways and down with
 * Mover::Sweep, and tries again without the step offset if stepping ended on bad footing. Sweep
 * and Recover walk the broadphase with SweepWalk and RecoverWalk, which share one MoverFilter and
 * test one collider at a time. Sweeps use a capsule widened by the skin while recovery uses the
 * real one, so a gap remains after a blocked move. The grounded state stored by one Move decides
 * whether the next may climb a step.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveTests.h"

namespace engine {

namespace {

// Compared with lengths, squared lengths and dot products alike, so its reach depends on the use:
// as a squared length in ClosestPoints it means a segment of 0.001 or shorter.
constexpr float kTiny = 1e-6f;
constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;

// What the capsule may bump into: solid colliders whose layer collides with
// its own, outside its own object tree.
struct MoverFilter {
    // Borrowed for the length of one Move, as is own; the walks in turn hold references to this
    // filter.
    PhysicsWorldImpl& impl;
    const Transform* own;
    int layer;

    // layer indexes the table directly, so it must be a valid layer number.
    uint32_t mask() const { return impl.collidesWith[static_cast<size_t>(layer)]; }
    // On the broadphase entry alone: a solid proxy on a layer that collides.
    bool Admits(const btBroadphaseProxy* bp) const {
        // The entry kind is tested first because the user pointer may be read as a ColliderProxy
        // only for proxy entries.
        return IsProxyEntry(bp) && !IsTriggerEntry(bp) &&
               (impl.collidesWith[static_cast<size_t>(layer)] & LayerBitsOf(bp)) != 0;
    }
    // Repeats the trigger and layer tests on the proxy after the cheap entry test, and leaves the
    // ancestry test for last. The controller is a registered collider itself, so without that last
    // test it would block its own sweeps.
    ColliderProxy* Admitted(const btBroadphaseProxy* bp) const {
        if (!Admits(bp)) return nullptr;
        auto* p = static_cast<ColliderProxy*>(static_cast<const btCollisionObject*>(bp->m_clientObject)->getUserPointer());
        if (!p || !p->inWorld || p->trigger) return nullptr;
        if (!impl.LayersCollide(layer, p->layer())) return nullptr;
        return p->collider->transform().IsChildOf(own) ? nullptr : p;
    }
};

// The other fields mean something only when hit is true; distance is a length, not a fraction of
// the motion.
struct SweepHit {
    bool hit = false;
    float distance = 0.0f;  // along the motion
    Vec3 normal{0.0f};
    Vec3 point{0.0f};
};

// Closest points of segments p0-p1 and q0-q1.
void ClosestPoints(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1, btVector3& onP,
                   btVector3& onQ) {
    // Finds s on the first segment as if the second were an endless line, derives t from it, and
    // when t leaves 0 to 1 clamps it and solves s again. For (0,0,0)-(0,2,0) and (1,3,0)-(1,5,0),
    // t comes out as -1.5, is set to 0, and s becomes 1, giving (0,2,0) and (1,3,0).
    const btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const btScalar a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
    btScalar s = 0, t = 0;
    // Spheres arrive here as segments of no length; these branches keep the divisions by a and e
    // away from zero.
    if (a <= kTiny && e <= kTiny) {
        s = t = 0;
    } else if (a <= kTiny) {
        t = std::clamp<btScalar>(f / e, 0, 1);
    } else {
        const btScalar c = d1.dot(r);
        if (e <= kTiny) {
            s = std::clamp<btScalar>(-c / a, 0, 1);
        } else {
            const btScalar b = d1.dot(d2), denom = a * e - b * b;
            // Parallel segments have a denominator near zero and no single answer, so s starts at
            // 0 and the clamping of t below corrects it.
            s = denom > kTiny ? std::clamp<btScalar>((b * f - c * e) / denom, 0, 1) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp<btScalar>(-c / a, 0, 1);
            } else if (t > 1) {
                t = 1;
                s = std::clamp<btScalar>((b - c) / a, 0, 1);
            }
        }
    }
    onP = p0 + d1 * s;
    onQ = q0 + d2 * t;
}

// A capsule or sphere collider as a segment and a radius, in world space.
bool CoreOf(const ColliderProxy* p, btVector3& q0, btVector3& q1, btScalar& radius) {
    // Returns false for other shapes and leaves the outputs unset, so callers must then go through
    // Bullet. A sphere yields q0 equal to q1.
    const btTransform& pose = p->object.getWorldTransform();
    if (p->prim == ColliderProxy::Prim::Sphere) {
        q0 = q1 = pose.getOrigin();
    } else if (p->prim == ColliderProxy::Prim::Capsule) {
        q0 = pose * prim::AxisVector(p->axis, -p->halfHeight);
        q1 = pose * prim::AxisVector(p->axis, p->halfHeight);
    } else {
        return false;
    }
    radius = p->radius;
    return true;
}

// Keeps the nearest hit on one object. The found flag lets the first hit in even at fraction 1,
// which the comparison alone would refuse.
struct SingleSweep final : btCollisionWorld::ConvexResultCallback {
    btVector3 normal{0, 0, 0}, point{0, 0, 0};
    bool found = false;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        if (found && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        found = true;
        m_closestHitFraction = r.m_hitFraction;
        normal = normalInWorld ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        point = r.m_hitPointLocal;
        return m_closestHitFraction;
    }
};

// Starting at 0 means only penetrating contacts are recorded, and push stays zero when there are
// none.
struct DeepestContact final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    btScalar deepest = 0;
    btVector3 push{0, 0, 0};
    explicit DeepestContact(const btCollisionObject* p) : probe(p) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Penetration is negative: after -0.02, a contact at -0.05 replaces it and one at 0.01 is
        // ignored.
        btScalar d = cp.getDistance();
        if (d >= deepest) return 0;
        deepest = d;
        // The normal points from the second object toward the first.
        push = a->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        return 0;
    }
};

// The upright capsule swept along a motion against each collider the
// broadphase finds: capsules and spheres exactly, other shapes through
// Bullet's convex cast one object at a time.
struct SweepWalk final : btBroadphaseRayCallback {
    const MoverFilter& filter;
    btCapsuleShape& shape;
    // dir must have unit length, because t, best and length are all distances along it.
    btVector3 from, dir;
    btScalar half, radius, length;
    btScalar best;
    btVector3 normal{0, 0, 0}, point{0, 0, 0};
    bool found = false;

    SweepWalk(const MoverFilter& f, btCapsuleShape& s, const btVector3& o, const btVector3& d, btScalar h, btScalar r,
              btScalar len)
        : filter(f), shape(s), from(o), dir(d), half(h), radius(r), length(len), best(len) {
        // Bullet's tree walk reads these fields for its box test; a zero component gets a huge
        // inverse instead of a division by zero.
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1.0f / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
        m_lambda_max = len;
    }

    // Each candidate hit passes through here. The swept capsule is wider than the real one and may
    // already touch the floor at distance 0; the direction test lets it walk along that floor or
    // leave it.
    void Offer(btScalar t, const btVector3& n, const btVector3& at) {
        // Only what stands against the motion stops it.
        if (n.dot(dir) >= -kTiny) return;
        if (found && t >= best) return;
        found = true;
        best = t;
        normal = n;
        point = at;
    }

    // Distance of the moving core at t from the collider's core, with the
    // direction from the collider toward the mover.
    btScalar Gap(const btVector3& q0, const btVector3& q1, btScalar t, btVector3& n, btVector3& onQ) const {
        const btVector3 c = from + dir * t, up(0, half, 0);
        btVector3 onP;
        ClosestPoints(c - up, c + up, q0, q1, onP, onQ);
        n = onP - onQ;
        const btScalar d = n.length();
        // When the cores meet there is no separating direction, so the reverse of the motion is
        // used, which Offer will accept.
        n = d > kTiny ? n / d : -dir;
        return d;
    }

    void TestCore(const btVector3& q0, const btVector3& q1, btScalar r2) {
        // Two rounded shapes touch when their cores are this far apart: a mover of 0.58 and a
        // collider of 0.3 touch at 0.88.
        const btScalar reach = radius + r2;
        btVector3 n, onQ;
        btScalar gap = Gap(q0, q1, 0, n, onQ) - reach;
        if (gap <= 0) {  // touching where it starts: stops only what moves into it
            Offer(0, n, onQ + n * r2);
            return;
        }
        const btVector3 axis = q1 - q0;
        const btScalar axisLen = axis.length();
        // Spheres take this branch too, through their zero axis length. A mover with half 0.5
        // against an axis of length 1 becomes a ray against a capsule with half 1.
        if (axisLen <= kTiny || std::fabs(axis.y()) >= axisLen * (1 - 1e-6f)) {
            // Upright against upright: the ray against one capsule of both
            // lengths and both radii, solved exactly.
            const btVector3 mid = (q0 + q1) * 0.5f;
            btScalar t;
            btVector3 hn;
            if (!prim::RayCapsule(from - mid, dir, 1, half + axisLen * 0.5f, reach, found ? best : length, t, hn)) return;
            // Called for onQ alone, which the contact point needs; the normal offered is the one
            // from RayCapsule.
            Gap(q0, q1, t, n, onQ);
            Offer(t, hn, onQ + hn * r2);
            return;
        }
        // A leaning capsule: advance by the gap, which the motion cannot close faster.
        btScalar t = 0;
        // Each step is no longer than the free space left, so t does not pass the contact, even if
        // the 64 steps run out first.
        for (int i = 0; i < 64 && gap > 1e-5f; ++i) {
            t += gap;
            if (t > (found ? best : length)) return;
            gap = Gap(q0, q1, t, n, onQ) - reach;
        }
        Offer(t, n, onQ + n * r2);
    }

    bool process(const btBroadphaseProxy* bp) override {
        ColliderProxy* p = filter.Admitted(bp);
        if (!p) return true;
        btVector3 q0, q1;
        btScalar r2;
        if (CoreOf(p, q0, q1, r2)) {
            TestCore(q0, q1, r2);
            return true;
        }
        // The cast ends at the best hit so far, so its fraction is of reachT and not of length:
        // with best at 0.4, a fraction of 0.5 means 0.2.
        const btScalar reachT = found ? best : length;
        btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), from + dir * reachT);
        SingleSweep cb;
        btCollisionWorld::objectQuerySingle(&shape, a, b, &p->object, p->object.getCollisionShape(),
                                            p->object.getWorldTransform(), cb, 0);
        if (!cb.found) return true;
        btScalar nl = cb.normal.length();
        Offer(cb.m_closestHitFraction * reachT, nl > 0 ? cb.normal / nl : -dir, cb.point);
        return true;
    }
};

// What the real capsule sinks into, deepest first.
struct RecoverWalk final : btBroadphaseAabbCallback {
    const MoverFilter& filter;
    btCollisionObject& probe;
    btVector3 centre;
    btScalar half, radius;
    // Depths are negative, so the smallest value is the deepest overlap; 0 means nothing to push
    // out of.
    btScalar deepest = 0;
    btVector3 push{0, 0, 0};

    RecoverWalk(const MoverFilter& f, btCollisionObject& p, const btVector3& c, btScalar h, btScalar r)
        : filter(f), probe(p), centre(c), half(h), radius(r) {}

    bool process(const btBroadphaseProxy* bp) override {
        ColliderProxy* p = filter.Admitted(bp);
        if (!p) return true;
        btVector3 q0, q1;
        btScalar r2;
        if (CoreOf(p, q0, q1, r2)) {
            const btVector3 up(0, half, 0);
            btVector3 onP, onQ;
            ClosestPoints(centre - up, centre + up, q0, q1, onP, onQ);
            btVector3 n = onP - onQ;
            const btScalar d = n.length();
            const btScalar depth = d - (radius + r2);
            // Radii 0.5 and 0.3 with cores 0.7 apart give a depth of -0.1. Coincident cores offer
            // no direction to push in and are passed over.
            if (depth < deepest && d > kTiny) {
                deepest = depth;
                push = n / d;
            }
            return true;
        }
        DeepestContact cb(&probe);
        filter.impl.dynamics.contactPairTest(&probe, &p->object, cb);
        if (cb.deepest < deepest) {
            deepest = cb.deepest;
            push = cb.push;
        }
        return true;
    }
};

class Mover {
public:
    Mover(PhysicsWorldImpl& impl, const MoverFilter& filter, float radius, float half, float skin)
        : impl_(impl), filter_(filter), radius_(radius), half_(half), skin_(skin), swept_(radius + skin, 2.0f * half),
          real_(radius, 2.0f * half) {}

    SweepHit Sweep(const Vec3& from, const Vec3& motion) {
        SweepHit out;
        float len = Length(motion);
        if (len <= kTiny) return out;
        Vec3 dir = motion / len;
        SweepWalk walk(filter_, swept_, ToBt(from), ToBt(dir), half_, radius_ + skin_, len);
        const btScalar r = radius_ + skin_;
        // Half size of the swept capsule's box, so the walk also visits colliders beside the
        // centre line.
        const btVector3 extent(r, half_ + r, r);
        impl_.RayTest(ToBt(from), ToBt(from + motion), walk, -extent, extent, filter_.mask());
        if (!walk.found) return out;
        out.hit = true;
        out.distance = walk.best;
        out.normal = ToVec(walk.normal);
        out.point = ToVec(walk.point);
        return out;
    }

    // Pushes the real capsule out of anything it sinks into.
    void Recover(Vec3& pos) {
        // Each round corrects only the deepest overlap, and that push may cause another, so the
        // search is repeated from the new position.
        for (int i = 0; i < kRecoverIterations; ++i) {
            btCollisionObject probe;
            probe.setCollisionShape(&real_);
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
            RecoverWalk walk(filter_, probe, ToBt(pos), half_, radius_);
            const btVector3 extent(radius_, half_ + radius_, radius_);
            impl_.AabbTest(ToBt(pos) - extent, ToBt(pos) + extent, walk, filter_.mask());
            if (walk.deepest >= -1e-4f) return;
            btScalar len = walk.push.length();
            if (len <= 0) return;
            // The extra 1e-4 ends the overlap with a little room: a depth of -0.05 moves the
            // capsule by 0.0501.
            pos += ToVec(walk.push / len) * (-walk.deepest + 1e-4f);
        }
    }

private:
    PhysicsWorldImpl& impl_;
    const MoverFilter& filter_;
    float radius_, half_, skin_;
    btCapsuleShape swept_;
    btCapsuleShape real_;
};

}  // namespace

// The value is stored as given; WorldCapsule takes care of its sign and of heights below the
// diameter.
void CharacterController::SetHeight(float height) {
    if (height == height_) return;
    height_ = height;
    ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CharacterController::WorldCapsule(Vec3& centre, float& radius, float& halfSegment) const {
    const Transform& t = transform();
    Vec3 s = glm::abs(t.lossyScale());
    centre = t.TransformPoint(center());
    // The lower bound keeps the radius positive even at zero scale, which ClosestPointImpl relies
    // on when it divides.
    radius = std::max(std::fabs(radius_) * std::max(s.x, s.z), 1e-4f);
    // A height below the diameter is raised to it: radius 0.5 with height 0.6 gives h 1 and a half
    // segment of 0, a sphere.
    float h = std::max(std::fabs(height_) * s.y, 2.0f * radius);
    halfSegment = h * 0.5f - radius;
}

Vec3 CharacterController::ClosestPointImpl(const Vec3& position) const {
    Vec3 c;
    float r, half;
    WorldCapsule(c, r, half);
    // The nearest point of the vertical core; the result is then taken from there toward position,
    // at most r away.
    Vec3 q(c.x, std::clamp(position.y, c.y - half, c.y + half), c.z);
    Vec3 d = position - q;
    float len = Length(d);
    if (len <= r) return position;
    return q + d * (r / len);
}

CollisionFlags CharacterController::Move(const Vec3& motion) {
    // Both early returns leave velocity, flags and grounded state as the last completed move set
    // them.
    if (!isActiveAndEnabled()) return CollisionFlags::None;
    if (!Finite(motion)) {
        RefuseNonFinite(*this, "a move");
        return CollisionFlags::None;
    }
    PhysicsWorld& physics = PhysicsWorld::Of(world());
    PhysicsWorldImpl& impl = *physics.impl_;
    impl.Sync();

    Vec3 start;
    float r, half;
    WorldCapsule(start, r, half);
    float skin = std::max(skinWidth, 0.001f);
    float step = std::max(stepOffset, 0.0f);
    // Normals are compared by their y: a limit of 45 degrees accepts ground with y of about 0.707
    // or more.
    float walkableCos = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * kDeg2Rad);
    MoverFilter filter{impl, &transform(), gameObject()->layer()};
    Mover mover(impl, filter, r, half, skin);

    Vec3 pos = start;
    mover.Recover(pos);
    // Taken after recovery and shared by both attempts, so step heights are measured from the same
    // level.
    float foot = pos.y - half - r;  // bottom of the capsule before the move
    Vec3 horizontal(motion.x, 0.0f, motion.z);
    float rise = std::max(motion.y, 0.0f);
    float fall = std::max(-motion.y, 0.0f);
    bool sideways = SqrLength(horizontal) > kTiny * kTiny;
    CollisionFlags flags = CollisionFlags::None;

    // Works on the caller's position and flags and returns false when the step has to be undone.
    // isGrounded_ still holds the previous move's result here, so both attempts see the same
    // value.
    auto attempt = [&](bool useStep, Vec3& p, CollisionFlags& f) -> bool {
        // 1. up: the rising part of the motion, plus the step offset when
        // walking on the ground
        float stepUp = useStep && sideways && motion.y <= 0.0f && isGrounded_ ? step : 0.0f;
        float up = rise + stepUp;
        if (up > 0.0f) {
            SweepHit h = mover.Sweep(p, Vec3(0.0f, up, 0.0f));
            float moved = h.hit ? h.distance : up;
            // A ceiling met only by the step lift is not reported.
            if (h.hit && rise > 0.0f) f = f | CollisionFlags::Above;
            p.y += moved;
            // Keeps the height really climbed, so the way down matches: a step of 0.3 blocked
            // after 0.1 leaves 0.1.
            stepUp = std::clamp(moved - rise, 0.0f, stepUp);
        }
        // 2. sideways, sliding along what is in the way
        Vec3 remaining = horizontal;
        for (int i = 0; i < kSlideIterations && SqrLength(remaining) > kTiny * kTiny; ++i) {
            SweepHit h = mover.Sweep(p, remaining);
            if (!h.hit) {
                p += remaining;
                break;
            }
            float len = Length(remaining);
            Vec3 dir = remaining / len;
            p += dir * h.distance;
            // Ground low enough to step on is slid over; anything else is a wall.
            bool ground = h.normal.y >= walkableCos && h.point.y - foot <= step + 1e-4f;
            Vec3 n = h.normal;
            if (ground) {
                f = f | CollisionFlags::Below;
            } else {
                f = f | CollisionFlags::Sides;
                // Flattening the normal keeps the slide level, so a slope that is too steep cannot
                // be climbed by pushing against it.
                n = Normalized(Vec3(n.x, 0.0f, n.z));
                if (SqrLength(n) == 0.0f) break;
            }
            Vec3 rest = dir * (len - h.distance);
            // Removes the part heading into the surface: a rest of (1,0,0) on ground with normal
            // (-0.6,0.8,0) becomes (0.64,0.48,0), uphill.
            rest -= n * Dot(rest, n);
            if (Dot(rest, horizontal) <= 0.0f) break;  // into a corner
            remaining = rest;
        }
        // 3. down: back over the step, plus the falling part of the motion;
        // a little further to learn whether ground is just below
        float down = stepUp + fall;
        bool probe = motion.y <= 0.0f;
        // The extra reach only detects ground. With down 0.02 and reach 0.1, ground at 0.05 sets
        // Below, yet the capsule sinks just 0.02.
        float reach = down + (probe ? std::max(skin, 0.01f) : 0.0f);
        bool steepLanding = false;
        if (reach > 0.0f) {
            SweepHit h = mover.Sweep(p, Vec3(0.0f, -reach, 0.0f));
            if (!h.hit) {
                p.y -= down;
            } else {
                float moved = std::min(h.distance, down);
                p.y -= moved;
                if (h.normal.y > 1e-3f) f = f | CollisionFlags::Below;
                // Landing on an edge above the step offset is no footing either.
                bool tooHigh = stepUp > 0.0f && h.point.y - foot > step + 1e-4f;
                if (h.normal.y < walkableCos || tooHigh) {
                    steepLanding = true;
                    // Too steep to stand on: slide down it with what is left.
                    Vec3 slide = Vec3(0.0f, -(down - moved), 0.0f);
                    // With 0.2 of fall left and normal (0.8,0.6,0), the slide is (0.096,-0.128,0).
                    slide -= h.normal * Dot(slide, h.normal);
                    if (SqrLength(slide) > kTiny * kTiny) {
                        SweepHit s = mover.Sweep(p, slide);
                        float sl = Length(slide);
                        p += slide / sl * (s.hit ? s.distance : sl);
                    }
                }
            }
        }
        // A step up that lands on a steep slope above where it began is undone.
        return !(stepUp > 0.0f && steepLanding && p.y > pos.y + 1e-4f);
    };

    Vec3 end = pos;
    // The second attempt starts from the recovered position with cleared flags; without a step it
    // cannot fail, so its result is not read.
    if (!attempt(true, end, flags)) {
        end = pos;
        flags = CollisionFlags::None;
        attempt(false, end, flags);
    }

    Transform& t = transform();
    // Measured from before recovery, so the push out of overlaps counts in both position and
    // velocity. A difference is applied because the capsule centre may be offset from the object's
    // position.
    Vec3 delta = end - start;
    t.SetPosition(t.position() + delta);
    float dt = world().time.deltaTime;
    velocity_ = dt > 0.0f ? delta / dt : Vec3(0.0f);
    isGrounded_ = Any(flags & CollisionFlags::Below);
    flags_ = flags;
    return flags;
}

}  // namespace engine
