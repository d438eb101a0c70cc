#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

constexpr float kTiny = 1e-6f;
constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;

// What the capsule may bump into: solid colliders whose layer collides with
// its own, outside its own object tree.
struct MoverFilter {
    PhysicsWorldImpl& impl;
    const Transform* own;
    int layer;

    bool Accept(const ColliderProxy* p) const {
        if (!p || !p->inWorld || p->trigger) return false;
        if (!impl.LayersCollide(layer, p->layer())) return false;
        return !p->collider->transform().IsChildOf(own);
    }
};

ColliderProxy* FromBroadphase(const btBroadphaseProxy* bp) {
    if (bp->m_collisionFilterGroup != kGroupProxy) return nullptr;
    return static_cast<ColliderProxy*>(static_cast<const btCollisionObject*>(bp->m_clientObject)->getUserPointer());
}

struct SweepHit {
    bool hit = false;
    float distance = 0.0f;  // along the motion
    Vec3 normal{0.0f};
    Vec3 point{0.0f};
};

struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    const MoverFilter& filter;
    btVector3 dir;
    btScalar best = 1;
    btVector3 normal{0, 0, 0}, point{0, 0, 0};
    bool found = false;

    SweepCallback(const MoverFilter& f, const btVector3& d) : filter(f), dir(d) {}
    bool needsCollision(btBroadphaseProxy* bp) const override { return filter.Accept(FromBroadphase(bp)); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Only what stands against the motion stops it.
        if (n.dot(dir) >= -kTiny) return m_closestHitFraction;
        if (found && r.m_hitFraction >= best) return m_closestHitFraction;
        found = true;
        best = r.m_hitFraction;
        normal = n;
        point = r.m_hitPointLocal;
        m_closestHitFraction = best;
        return best;
    }
};

struct RecoverCallback final : btCollisionWorld::ContactResultCallback {
    const MoverFilter& filter;
    const btCollisionObject* probe;
    btScalar deepest = 0;
    btVector3 push{0, 0, 0};

    RecoverCallback(const MoverFilter& f, const btCollisionObject* p) : filter(f), probe(p) {}
    bool needsCollision(btBroadphaseProxy* bp) const override { return filter.Accept(FromBroadphase(bp)); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        btScalar d = cp.getDistance();
        if (d >= deepest) return 0;
        deepest = d;
        // The normal points from the second object toward the first.
        push = a->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        return 0;
    }
};

class Mover {
public:
    Mover(PhysicsWorldImpl& impl, const MoverFilter& filter, float radius, float half, float skin)
        : impl_(impl), filter_(filter), swept_(radius + skin, 2.0f * half), real_(radius, 2.0f * half) {}

    SweepHit Sweep(const Vec3& from, const Vec3& motion) {
        SweepHit out;
        float len = Length(motion);
        if (len <= kTiny) return out;
        Vec3 dir = motion / len;
        btTransform a(btQuaternion::getIdentity(), ToBt(from));
        btTransform b(btQuaternion::getIdentity(), ToBt(from + motion));
        SweepCallback cb(filter_, ToBt(dir));
        impl_.dynamics.convexSweepTest(&swept_, a, b, cb);
        if (!cb.found) return out;
        out.hit = true;
        out.distance = cb.best * len;
        btScalar nl = cb.normal.length();
        out.normal = nl > 0 ? ToVec(cb.normal / nl) : -dir;
        out.point = ToVec(cb.point);
        return out;
    }

    // Pushes the real capsule out of anything it sinks into.
    void Recover(Vec3& pos) {
        for (int i = 0; i < kRecoverIterations; ++i) {
            btCollisionObject probe;
            probe.setCollisionShape(&real_);
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
            RecoverCallback cb(filter_, &probe);
            impl_.dynamics.contactTest(&probe, cb);
            if (cb.deepest >= -1e-4f) return;
            btScalar len = cb.push.length();
            if (len <= 0) return;
            pos += ToVec(cb.push / len) * (-cb.deepest + 1e-4f);
        }
    }

private:
    PhysicsWorldImpl& impl_;
    const MoverFilter& filter_;
    btCapsuleShape swept_;
    btCapsuleShape real_;
};

}  // namespace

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
    radius = std::max(std::fabs(radius_) * std::max(s.x, s.z), 1e-4f);
    float h = std::max(std::fabs(height_) * s.y, 2.0f * radius);
    halfSegment = h * 0.5f - radius;
}

Vec3 CharacterController::ClosestPointImpl(const Vec3& position) const {
    Vec3 c;
    float r, half;
    WorldCapsule(c, r, half);
    Vec3 q(c.x, std::clamp(position.y, c.y - half, c.y + half), c.z);
    Vec3 d = position - q;
    float len = Length(d);
    if (len <= r) return position;
    return q + d * (r / len);
}

CollisionFlags CharacterController::Move(const Vec3& motion) {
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
    float walkableCos = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * kDeg2Rad);
    MoverFilter filter{impl, &transform(), gameObject()->layer()};
    Mover mover(impl, filter, r, half, skin);

    Vec3 pos = start;
    mover.Recover(pos);
    float foot = pos.y - half - r;  // bottom of the capsule before the move
    Vec3 horizontal(motion.x, 0.0f, motion.z);
    float rise = std::max(motion.y, 0.0f);
    float fall = std::max(-motion.y, 0.0f);
    bool sideways = SqrLength(horizontal) > kTiny * kTiny;
    CollisionFlags flags = CollisionFlags::None;

    auto attempt = [&](bool useStep, Vec3& p, CollisionFlags& f) -> bool {
        // 1. up: the rising part of the motion, plus the step offset when
        // walking on the ground
        float stepUp = useStep && sideways && motion.y <= 0.0f && isGrounded_ ? step : 0.0f;
        float up = rise + stepUp;
        if (up > 0.0f) {
            SweepHit h = mover.Sweep(p, Vec3(0.0f, up, 0.0f));
            float moved = h.hit ? h.distance : up;
            if (h.hit && rise > 0.0f) f = f | CollisionFlags::Above;
            p.y += moved;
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
                n = Normalized(Vec3(n.x, 0.0f, n.z));
                if (SqrLength(n) == 0.0f) break;
            }
            Vec3 rest = dir * (len - h.distance);
            rest -= n * Dot(rest, n);
            if (Dot(rest, horizontal) <= 0.0f) break;  // into a corner
            remaining = rest;
        }
        // 3. down: back over the step, plus the falling part of the motion;
        // a little further to learn whether ground is just below
        float down = stepUp + fall;
        bool probe = motion.y <= 0.0f;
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
    if (!attempt(true, end, flags)) {
        end = pos;
        flags = CollisionFlags::None;
        attempt(false, end, flags);
    }

    Transform& t = transform();
    Vec3 delta = end - start;
    t.SetPosition(t.position() + delta);
    float dt = world().time.deltaTime;
    velocity_ = dt > 0.0f ? delta / dt : Vec3(0.0f);
    isGrounded_ = Any(flags & CollisionFlags::Below);
    flags_ = flags;
    return flags;
}

}  // namespace engine
