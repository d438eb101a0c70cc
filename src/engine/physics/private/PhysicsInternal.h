#pragma once
// Bullet-side state of the physics module. Private to src/engine/physics.
//
// Every enabled collider has its own Bullet collision object (a proxy) at its
// world pose: queries, triggers and the character controller see proxies
// only. Proxies that the simulation may pair with bodies (solid, without a
// body of their own) also live in the dynamics world's broadphase, which
// Bullet's pair search walks and our queries never do. For queries every
// proxy has an entry in the tree of its layer (one tree per layer in use), so
// a query for a few layers walks only their trees: the attack-reach check for
// the player's layer never meets the crowd's limbs, nor the city's boxes.
// A Rigidbody is a btRigidBody whose compound shape holds its solid
// colliders' shapes; it takes part in the simulation only, invisible to
// queries, and after each step its colliders' proxies are moved to match.
// Proxies of colliders without a body collide with bodies as static (or, on
// a moving object, as moved-static) scenery.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 ToVec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform MakeTransform(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }
inline bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// Poses are built from normalised rotations, whose matrices are finite
// exactly when the rotations are: the entries are checked as they stand.
inline bool Finite(const btTransform& t) {
    const btVector3& o = t.getOrigin();
    const btMatrix3x3& m = t.getBasis();
    return std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) && std::isfinite(m[0].x()) &&
           std::isfinite(m[0].y()) && std::isfinite(m[0].z()) && std::isfinite(m[1].x()) && std::isfinite(m[1].y()) &&
           std::isfinite(m[1].z()) && std::isfinite(m[2].x()) && std::isfinite(m[2].y()) && std::isfinite(m[2].z());
}
// Logs that something not a finite number was refused, naming the component.
void RefuseNonFinite(const Behaviour& who, const char* what);

// btCollisionObject user index: what the user pointer points at.
inline constexpr int kTagProxy = 1;
inline constexpr int kTagBody = 2;
// Broadphase filter groups, so query callbacks skip bodies cheaply. A
// proxy's broadphase entry also carries its trigger flag in the group and its
// layer bit in the mask (our pair filter reads neither), so a query walking
// the tree rejects colliders on other layers without opening them.
inline constexpr int kGroupProxy = 1 << 6;
inline constexpr int kGroupBody = 1 << 7;
inline constexpr int kGroupTrigger = 1 << 8;
// Room round a moving collider's bounds in its query tree, in metres.
inline constexpr btScalar kMovingRoom = 0.3f;
inline bool IsProxyEntry(const btBroadphaseProxy* bp) { return (bp->m_collisionFilterGroup & kGroupProxy) != 0; }
inline uint32_t LayerBitsOf(const btBroadphaseProxy* bp) { return static_cast<uint32_t>(bp->m_collisionFilterMask); }
inline bool IsTriggerEntry(const btBroadphaseProxy* bp) { return (bp->m_collisionFilterGroup & kGroupTrigger) != 0; }

struct BodyState;
struct PhysicsWorldImpl;
struct ColliderProxy;

// What follows one transform: its colliders and bodies, by creation.
struct Followers {
    std::vector<ColliderProxy*> proxies;
    std::vector<BodyState*> bodies;
};

struct ColliderProxy {
    // Shapes the queries test exactly themselves; the rest go through Bullet.
    enum class Prim : uint8_t { Box, Sphere, Capsule, Other };

    Collider* collider = nullptr;
    GameObject* go = nullptr;  // the collider's object, for its layer
    PhysicsWorldImpl* impl = nullptr;
    uint64_t id = 0;
    size_t index = 0;  // in PhysicsWorldImpl::proxies
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;  // exact; null for an empty mesh
    std::unique_ptr<btCollisionShape> hull;   // a triangle mesh's stand-in on a body
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    BodyState* body = nullptr;
    btTransform bodyLocal = btTransform::getIdentity();  // pose in its body object's frame
    Vec3 builtScale{1.0f};
    Transform* syncedParent = nullptr;
    btBroadphaseProxy* queryEntry = nullptr;  // in the tree of queryLayer, while in the world
    uint64_t placed = 0;  // bumped whenever its pose or shape changes
    int queryLayer = -1;
    bool trigger = false;  // as last built
    bool inWorld = false;
    bool inDynamics = false;  // which broadphase holds it (see above)
    bool shapeDirty = false;
    bool queuedDirty = false;
    Prim prim = Prim::Other;
    btVector3 half{0, 0, 0};  // box half extents
    btScalar radius = 0;      // sphere and capsule
    btScalar halfHeight = 0;  // capsule: half the distance between its cap centres
    int axis = 1;             // capsule
    uint32_t layerBits = 0;   // as last put on the broadphase entry

    int layer() const { return go->layer(); }
    bool isCharacter() const { return collider->kind() == Collider::Kind::Character; }
    bool isTriangleMesh() const { return shape && shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE; }
    btCollisionShape* dynamicShape() const { return hull ? hull.get() : shape.get(); }
    // Still seen by queries and pairs: registered with a shape in the world.
    bool live() const { return inWorld; }
};

struct BodyState {
    Rigidbody* rb = nullptr;
    PhysicsWorldImpl* impl = nullptr;
    size_t index = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;
    std::vector<ColliderProxy*> attached;  // by creation
    std::vector<ColliderProxy*> solid;     // compound children, in order
    Vec3 com{0.0f};                        // centre of mass in the object's unscaled frame
    uint64_t syncedStamp = 0;
    bool kinematic = false;  // as built
    bool inWorld = false;
    bool dirty = false;
    bool queuedDirty = false;
    bool childrenMoved = false;  // compound children placed, its bounds not yet refreshed
    bool boundsQueued = false;   // in movedBodies
    // The inverse of its object's world pose, as of that object's hierarchy
    // stamp: each limb that moves against the body reads it.
    btTransform inverseObjectPose = btTransform::getIdentity();
    uint64_t inverseStamp = UINT64_MAX;
    Vec3 preStepVelocity{0.0f};

    bool dynamic() const { return inWorld && !kinematic; }
    uint32_t SolidLayers() const {
        uint32_t bits = 0;
        for (const ColliderProxy* p : solid) bits |= 1u << p->layer();
        return bits;
    }
};

// One collider a ray met, while a query collects them.
struct QueryRayHit {
    ColliderProxy* proxy;
    btScalar t;
    btVector3 normal;
    int triangle;
};

// A pair of colliders that touched after the last step, smaller id first.
struct PhysicsPair {
    uint64_t a = 0, b = 0;
    Handle<Collider> ca, cb;
    bool operator<(const PhysicsPair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool SameAs(const PhysicsPair& o) const { return a == o.a && b == o.b; }
};

// Filters pairs by our rules each step, not only when the broadphase finds them.
class FilteringDispatcher final : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* config, PhysicsWorldImpl* impl)
        : btCollisionDispatcher(config), impl_(impl) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

private:
    PhysicsWorldImpl* impl_;
};

struct PairFilter final : btOverlapFilterCallback {
    PhysicsWorldImpl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// The newest change stamp on the way from t to its root (inlined: the scan
// for moved colliders runs over every collider).
inline uint64_t HierarchyStamp(const Transform* t) {
    uint64_t s = t->changeStamp();
    for (const Transform* q = t->parent(); q; q = q->parent()) s = s > q->changeStamp() ? s : q->changeStamp();
    return s;
}

// What the scan for moved colliders reads, packed apart from the proxies.
struct ScanEntry {
    const Transform* transform;
    uint64_t stamp;  // hierarchy stamp its proxy was last placed at
};

inline ColliderProxy* ProxyOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kTagProxy ? static_cast<ColliderProxy*>(o->getUserPointer()) : nullptr;
}
inline BodyState* BodyOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kTagBody ? static_cast<BodyState*>(o->getUserPointer()) : nullptr;
}

struct PhysicsWorldImpl {
    explicit PhysicsWorldImpl(PhysicsWorld& owner);
    ~PhysicsWorldImpl();

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config;
    FilteringDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics;
    btNullPairCache noPairs;
    // Query trees by layer, made on first use; queryLayers has a bit for each.
    std::array<std::unique_ptr<btDbvtBroadphase>, 32> queryTrees;
    uint32_t queryLayers = 0;
    PairFilter pairFilter;
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    std::array<uint32_t, 32> collidesWith{};  // per layer: mask of layers it collides with

    std::vector<std::unique_ptr<ColliderProxy>> proxies;
    std::vector<ScanEntry> scan;  // parallel to proxies
    std::vector<std::unique_ptr<BodyState>> bodies;
    std::vector<ColliderProxy*> dirtyProxies;
    // Proxies and bodies by the transform they follow; each such transform
    // points at its entry (Transform::watchLink), so a moved one needs no lookup.
    std::unordered_map<Transform*, std::unique_ptr<Followers>> followers;
    Followers& FollowersOf(Transform& t);
    void DropFollowersIfNone(Transform& t);
    std::vector<Transform*> moved;  // reused by Sync
    std::vector<Transform*> walk;   // reused by Sync
    std::vector<Transform*> watched;  // reused by Sync: what the moved subtrees hold
    std::vector<BodyState*> dirtyBodies;
    // Bodies moved (or whose limbs moved) this sync: their broadphase bounds
    // are refreshed once, at its end.
    std::vector<BodyState*> movedBodies;
    void QueueBounds(BodyState* b);
    // Shapes replaced while a body's compound may still point at them; freed
    // once dirty bodies are rebuilt.
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;

    // Reused by queries, so they allocate nothing once warm.
    std::vector<std::pair<ColliderProxy*, btScalar>> overlapScratch;
    std::vector<QueryRayHit> rayScratch;

    std::vector<PhysicsPair> triggerPairs;  // overlapping after the last step
    // Last step's trigger tests by (trigger id, other id): a pair neither of
    // whose colliders moved or changed shape since keeps its answer (a dead
    // body's trigger on the street is tested once, not every step).
    struct TriggerTest {
        uint64_t a, b, placedA, placedB;
        bool touching;
        bool operator<(const TriggerTest& o) const { return a != o.a ? a < o.a : b < o.b; }
    };
    std::vector<TriggerTest> triggerTests, triggerTestsNext;
    std::vector<PhysicsPair> contactPairs;  // touching after the last step

    // ---- registration (PhysicsWorld.cpp) ----
    void Register(Collider* c);
    void Unregister(Collider* c);
    void ColliderChanged(Collider* c);
    void RegisterBody(Rigidbody* rb);
    void UnregisterBody(Rigidbody* rb);
    void BodyChanged(Rigidbody* rb);

    // ---- sync and step (PhysicsWorld.cpp) ----
    void Sync();
    void SyncMovedProxy(ColliderProxy* p);
    void SyncMovedBody(BodyState* b);
    // A collider on a kinematic body moved against it: its compound child
    // follows in place (no mass to redistribute), no rebuild.
    bool MoveKinematicChild(ColliderProxy* p, const btTransform& local);
    void Step(float dt);
    void DeliverEvents();

    // ---- helpers ----
    bool LayersCollide(int a, int b) const { return (collidesWith[static_cast<size_t>(a)] >> b) & 1u; }
    bool LayerBitsCollide(uint32_t a, uint32_t b) const;
    bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    BodyState* FindBodyFor(Collider* c, const BodyState* skip) const;
    void Attach(ColliderProxy* p, BodyState* b);
    void Detach(ColliderProxy* p);
    void MarkSynced(ColliderProxy* p) { scan[p->index].stamp = HierarchyStamp(scan[p->index].transform); }
    void QueueDirty(ColliderProxy* p);
    void QueueDirty(BodyState* b);
    void InsertProxy(ColliderProxy* p);
    void RemoveProxy(ColliderProxy* p);
    void UpdateProxyPose(ColliderProxy* p);
    void UpdateProxyPose(ColliderProxy* p, const btTransform& pose);
    void RebuildBody(BodyState* b);
    void RemoveBodyFromWorld(BodyState* b);
    void TeleportBody(BodyState* b);
    void WakeTouching(const btCollisionObject* o);
    void ObjectPose(const Transform& t, Vec3& pos, Quat& rot) const;
    btTransform ProxyPose(const ColliderProxy* p) const;
    void ErasePairsOf(uint64_t id);

    // ---- shapes (PhysicsShapes.cpp) ----
    void BuildShape(ColliderProxy* p);
    static Vec3 AbsScale(const Transform& t);

    // The query trees of the layers in layers, for queries.
    void RayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& cb,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0),
                 uint32_t layers = Layers::kAll) {
        for (uint32_t bits = layers & queryLayers; bits; bits &= bits - 1)
            queryTrees[static_cast<size_t>(std::countr_zero(bits))]->rayTest(from, to, cb, aabbMin, aabbMax);
    }
    void AabbTest(const btVector3& mn, const btVector3& mx, btBroadphaseAabbCallback& cb,
                  uint32_t layers = Layers::kAll) {
        for (uint32_t bits = layers & queryLayers; bits; bits &= bits - 1)
            queryTrees[static_cast<size_t>(std::countr_zero(bits))]->aabbTest(mn, mx, cb);
    }
    btDbvtBroadphase& QueryTree(int layer);
    // The proxy's query entry, in the tree of its object's layer now.
    void PlaceQueryEntry(ColliderProxy* p);
    void RemoveQueryEntry(ColliderProxy* p);
    void QueryAabb(const ColliderProxy* p, btVector3& mn, btVector3& mx) const;

    // ---- queries (PhysicsQueries.cpp) ----
    bool WorldBounds(btVector3& mn, btVector3& mx) const;
    // Overlap of two collision objects (touching counts).
    bool Overlaps(btCollisionObject* a, btCollisionObject* b);
};

// The closest point of a convex Bullet shape at pose to position (position
// itself when inside).
Vec3 ClosestPointOnConvex(const btConvexShape& shape, const btTransform& pose, const Vec3& position);
Vec3 ClosestPointOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c);

}  // namespace engine
