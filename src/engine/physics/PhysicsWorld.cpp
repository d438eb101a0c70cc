/*
 * Keeps a Bullet dynamics world in step with the scene. A fixed step syncs changed transforms in,
 * applies drag, advances Bullet once, writes the simulated poses back, syncs again and then
 * delivers trigger and collision events. A placed collider has an entry in the query tree of its
 * layer; only solid colliders without a body also enter the dynamics world themselves, while a
 * body's solid colliders take part as children of its compound shape. Collider changes are queued
 * as dirty and settled in Sync, shapes before poses and poses before body rebuilds, so one rebuild
 * covers many changes. Touching pairs are kept sorted by collider id from step to step, and
 * comparing the old list with the new one tells enter, stay and exit apart.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "PhysicsInternal.h"

namespace engine {

namespace {

// Contacts closer than this begin a collision; an existing one lasts while
// Bullet keeps any point for the pair.
constexpr float kTouchDistance = 1e-3f;
// Attached colliders that moved less than this relative to their body keep
// the compound as it is.
constexpr float kLocalPoseTolerance = 1e-4f;

bool SamePose(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > kLocalPoseTolerance * kLocalPoseTolerance) return false;
    btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::fabs(std::fabs(qa.dot(qb)) - 1.0f) < kLocalPoseTolerance;
}

template <class Fn>
void Guarded(Behaviour* c, const char* what, Fn&& fn) {
    // The context goes in as a callable, so building it is left to GuardedCall instead of being
    // done for each hook.
    GuardedCall([&] { return HookContext(c->name(), what); }, std::forward<Fn>(fn));
}

// Calls fn on every enabled component of the collider's object and, when the
// collider's body sits on another object, of that object too.
template <class Fn>
void SendToCollider(Collider* c, const char* what, Fn&& fn) {
    // The second slot stays null when the body sits on the collider's own object, so no component
    // hears the same event twice.
    GameObject* objects[2] = {c->gameObject(), nullptr};
    if (Rigidbody* rb = c->attachedRigidbody())
        if (rb->gameObject() != objects[0]) objects[1] = rb->gameObject();
    for (GameObject* g : objects) {
        if (!g) continue;
        // A hook may add, destroy or disable components of this same object. The loop therefore
        // walks a snapshot of handles, and each one is resolved and checked for being enabled just
        // before its call.
        std::vector<Handle<Behaviour>> receivers;
        receivers.reserve(g->components().size());
        for (const auto& comp : g->components()) receivers.emplace_back(comp.get());
        for (auto& h : receivers) {
            Behaviour* b = h.Get();
            if (b && b->isActiveAndEnabled()) Guarded(b, what, [&] { fn(*b); });
        }
    }
}

// By the time events are built the solver has already changed the velocities, so a body answers
// with the one saved before the step. A collider with neither body nor character counts as
// standing still.
Vec3 SideVelocity(const ColliderProxy* p) {
    if (p->body) return p->body->preStepVelocity;
    if (p->isCharacter()) return static_cast<const CharacterController*>(p->collider)->velocity();
    return Vec3(0.0f);
}

}  // namespace

// ---------------------------------------------------------------- filters

bool FilteringDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    // Bullet asks this again for pairs already in its cache, so a change to the layer table or to
    // a body's kinematic state takes effect on pairs that were formed earlier. The base test also
    // drops pairs in which both sides sleep.
    return btCollisionDispatcher::needsCollision(a, b) && impl_->PairAllowed(a, b);
}

// Once this callback is set, Bullet asks it in place of its own group and mask test, so the groups
// given when objects are added do not decide which pairs form.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return impl->PairAllowed(static_cast<const btCollisionObject*>(a->m_clientObject),
                             static_cast<const btCollisionObject*>(b->m_clientObject));
}

// Goes through the set bits of a and tests the table row of each against b. With a = 5 (layers 0
// and 2) it reads rows 0 and 2; an empty mask on either side gives false.
bool PhysicsWorldImpl::LayerBitsCollide(uint32_t a, uint32_t b) const {
    for (int l = 0; a != 0; ++l, a >>= 1)
        if ((a & 1u) && (collidesWith[static_cast<size_t>(l)] & b)) return true;
    return false;
}

// The one rule behind both the broadphase filter and the dispatcher. Two bodies are compared by
// the layers of their solid colliders, a body and a static collider by the collider's single
// layer; two static colliders never pair.
bool PhysicsWorldImpl::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    ColliderProxy* pa = ProxyOf(a);
    ColliderProxy* pb = ProxyOf(b);
    BodyState* ba = BodyOf(a);
    BodyState* bb = BodyOf(b);
    // Triggers and colliders that move with a body never collide as proxies.
    auto solidStatic = [](const ColliderProxy* p) { return p->inWorld && !p->trigger && !p->body; };
    if (pa && !solidStatic(pa)) return false;
    if (pb && !solidStatic(pb)) return false;
    // A body without solid colliders carries only its placeholder sphere, which must not touch
    // anything.
    if (ba && (!ba->inWorld || ba->solid.empty())) return false;
    if (bb && (!bb->inWorld || bb->solid.empty())) return false;
    if (ba && bb) {
        if (ba == bb || (ba->kinematic && bb->kinematic)) return false;
        return LayerBitsCollide(ba->SolidLayers(), bb->SolidLayers());
    }
    BodyState* body = ba ? ba : bb;
    ColliderProxy* proxy = pa ? pa : pb;
    // A kinematic body against a static collider is refused like two kinematic bodies above:
    // neither side can be pushed.
    if (!body || !proxy || body->kinematic) return false;
    return LayerBitsCollide(body->SolidLayers(), 1u << proxy->layer());
}

// ---------------------------------------------------------------- impl

PhysicsWorldImpl::PhysicsWorldImpl(PhysicsWorld& o)
    : owner(o),
      dispatcher(&config, this),
      dynamics(&dispatcher, &broadphase, &solver, &config) {
    // Each layer starts out colliding with all layers, itself included; IgnoreLayerCollision
    // clears bits from here.
    collidesWith.fill(0xFFFFFFFFu);
    pairFilter.impl = this;
    dynamics.getPairCache()->setOverlapFilterCallback(&pairFilter);
    dynamics.setGravity(ToBt(gravity));
    // Static scenery does not move by itself; we refresh moved AABBs.
    dynamics.setForceUpdateAllAabbs(false);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // The components may outlive this object, so their back pointers are cleared and the watch
    // count that each registration added to a transform is given back.
    for (auto& b : bodies) {
        if (b->inWorld) dynamics.removeRigidBody(b->body.get());
        b->inWorld = false;
        if (b->rb) {
            b->rb->state_ = nullptr;
            b->rb->transform().AddWatch(-1);
        }
    }
    for (auto& p : proxies) {
        RemoveProxy(p.get());
        if (p->collider) {
            p->collider->proxy_ = nullptr;
            p->collider->transform().AddWatch(-1);
        }
    }
    // Only transforms that still have followers are here, and those live.
    for (auto& [t, on] : followers) t->SetWatchLink(nullptr);
}

void PhysicsWorldImpl::ObjectPose(const Transform& t, Vec3& pos, Quat& rot) const {
    pos = t.position();
    rot = t.rotation();
}

// Holds position and rotation only. Scale is part of the built shape, which is why SyncMovedProxy
// rebuilds the shape when the scale changes.
btTransform PhysicsWorldImpl::ProxyPose(const ColliderProxy* p) const {
    const Transform& t = p->collider->transform();
    // A centred collider sits at its transform's cached world position.
    const Vec3 local = p->collider->center();
    const Vec3 centre = local == Vec3(0.0f) ? t.position() : t.TransformPoint(local);
    // A character's shape stays upright whatever the rotation of its transform.
    if (p->isCharacter()) return MakeTransform(centre, Identity());
    return MakeTransform(centre, t.rotation());
}

// The flag keeps a proxy in the list at most once, and Unregister reads it to know whether a
// pointer has to be taken out again.
void PhysicsWorldImpl::QueueDirty(ColliderProxy* p) {
    if (p->queuedDirty) return;
    p->queuedDirty = true;
    dirtyProxies.push_back(p);
}

void PhysicsWorldImpl::QueueDirty(BodyState* b) {
    // Set even when the body is already queued: RebuildBody clears dirty but leaves the queue
    // entry, so a body rebuilt directly can become dirty again before Sync reaches it. Sync skips
    // entries that are no longer dirty.
    b->dirty = true;
    if (b->queuedDirty) return;
    b->queuedDirty = true;
    dirtyBodies.push_back(b);
}

void RefuseNonFinite(const Behaviour& who, const char* what) {
    Log::Error(std::string("Physics: ") + who.name() + ": ignored " + what + " that is not a finite number");
}

// Does nothing for a proxy that is already placed or has no shape. p->body must be settled before
// the call, because it decides whether the collider enters the dynamics world or only a query
// tree.
void PhysicsWorldImpl::InsertProxy(ColliderProxy* p) {
    if (p->inWorld || !p->shape) return;
    // A transform that is not a number would corrupt the broadphase: the
    // collider waits out of the world until its transform is sound again.
    btTransform pose = ProxyPose(p);
    if (!Finite(pose)) {
        RefuseNonFinite(*p->collider, "a collider position");
        return;
    }
    p->object.setCollisionShape(p->shape.get());
    // The proxy's object is static even when the collider rides on a body; the simulated part is
    // the body's compound, and this object only serves queries and trigger tests.
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (p->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    p->object.setCollisionFlags(flags);
    p->object.setWorldTransform(pose);
    // Counts each placement. DeliverEvents compares the counts to reuse an overlap result while
    // neither collider has been placed anew.
    ++p->placed;
    p->inWorld = true;  // first: the broadphase pairs it while adding
    p->layerBits = 1u << p->layer();
    const int group = kGroupProxy | (p->trigger ? kGroupTrigger : 0);
    p->inDynamics = !p->trigger && !p->body;
    if (p->inDynamics) {
        dynamics.addCollisionObject(&p->object, group, static_cast<int>(p->layerBits));
        // Static proxies sleep so Bullet skips their AABBs; we refresh moved ones.
        p->object.forceActivationState(ISLAND_SLEEPING);
    }
    PlaceQueryEntry(p);
}

// The wake-up has to come before the removal from the dynamics world, since removal destroys the
// contact manifolds that tell which bodies rest on this collider. Without it a sleeping body would
// stay hanging where its support was.
void PhysicsWorldImpl::RemoveProxy(ColliderProxy* p) {
    if (!p->inWorld) return;
    RemoveQueryEntry(p);
    if (p->inDynamics) {
        WakeTouching(&p->object);
        dynamics.removeCollisionObject(&p->object);
    }
    p->inWorld = false;
    p->inDynamics = false;
}

// A layer's tree is made the first time a collider needs it, and its bit in queryLayers records
// that it exists.
btDbvtBroadphase& PhysicsWorldImpl::QueryTree(int layer) {
    auto& tree = queryTrees[static_cast<size_t>(layer)];
    if (!tree) {
        tree = std::make_unique<btDbvtBroadphase>(&noPairs);
        tree->m_deferedcollide = true;  // never asked for pairs: none are looked for
        queryLayers |= 1u << layer;
    }
    return *tree;
}

// Serves both a first placement and a layer change. A collider going from layer 0 to layer 8 gets
// layerBits 256, loses its entry in tree 0 and receives a new one in tree 8. The masks are
// refreshed before the early return, so they are right even when the entry can stay.
void PhysicsWorldImpl::PlaceQueryEntry(ColliderProxy* p) {
    const int layer = p->layer();
    p->layerBits = 1u << layer;
    const int group = kGroupProxy | (p->trigger ? kGroupTrigger : 0);
    if (p->inDynamics)
        if (btBroadphaseProxy* bp = p->object.getBroadphaseHandle()) bp->m_collisionFilterMask = static_cast<int>(p->layerBits);
    if (p->queryEntry && p->queryLayer == layer) return;
    RemoveQueryEntry(p);
    btVector3 mn, mx;
    QueryAabb(p, mn, mx);
    p->queryEntry = QueryTree(layer).createProxy(mn, mx, p->shape->getShapeType(), &p->object, group,
                                                 static_cast<int>(p->layerBits), &dispatcher);
    p->queryLayer = layer;
    // Outside the dynamics world the object's own entry is the query one.
    if (!p->inDynamics) p->object.setBroadphaseHandle(p->queryEntry);
}

void PhysicsWorldImpl::RemoveQueryEntry(ColliderProxy* p) {
    if (!p->queryEntry) return;
    // The tree is found by the layer remembered at insertion, not the object's current one, which
    // may have changed since.
    queryTrees[static_cast<size_t>(p->queryLayer)]->destroyProxy(p->queryEntry, &dispatcher);
    // The handle is cleared only if it is the query entry. A collider in the dynamics world keeps
    // its other handle there, which removeCollisionObject still needs.
    if (p->object.getBroadphaseHandle() == p->queryEntry) p->object.setBroadphaseHandle(nullptr);
    p->queryEntry = nullptr;
    p->queryLayer = -1;
}

// Reads the pose and shape stored in the collision object, so both must be set before the call.
void PhysicsWorldImpl::QueryAabb(const ColliderProxy* p, btVector3& mn, btVector3& mx) const {
    p->object.getCollisionShape()->getAabb(p->object.getWorldTransform(), mn, mx);
    // The same slack the dynamics world gives its entries.
    btVector3 slack(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    mn -= slack;
    mx += slack;
}

void PhysicsWorldImpl::UpdateProxyPose(ColliderProxy* p) { UpdateProxyPose(p, ProxyPose(p)); }

// Touches a tree only when the new bounds leave the stored ones. Bounds from the first insertion
// have no spare room, so the first shift re-enters the tree; after that the collider can travel up
// to kMovingRoom along an axis before it must do so again.
void PhysicsWorldImpl::UpdateProxyPose(ColliderProxy* p, const btTransform& pose) {
    if (!p->inWorld) {
        // The given pose is not used on this path; InsertProxy works out the pose itself and
        // checks it for finite numbers.
        InsertProxy(p);  // back from a transform that was not a number
        return;
    }
    // Taking the collider out clears inWorld, so the next update goes through the insertion above
    // and brings it back once its pose is finite.
    if (!Finite(pose)) {
        RemoveProxy(p);
        RefuseNonFinite(*p->collider, "a collider position");
        return;
    }
    p->object.setWorldTransform(pose);
    ++p->placed;
    btVector3 mn, mx;
    QueryAabb(p, mn, mx);
    // A collider that moves gets roomy bounds in its trees, so one that walks
    // or swings re-enters a tree every few frames, not every frame. Queries
    // and the step's contacts test shapes exactly, so the room changes no
    // answer; the dynamics world leaves these sleeping proxies' bounds to us.
    const btVector3 room(kMovingRoom, kMovingRoom, kMovingRoom);
    auto inside = [&](const btBroadphaseProxy* bp) {
        const btVector3& lo = bp->m_aabbMin;
        const btVector3& hi = bp->m_aabbMax;
        return lo.x() <= mn.x() && lo.y() <= mn.y() && lo.z() <= mn.z() && mx.x() <= hi.x() && mx.y() <= hi.y() &&
               mx.z() <= hi.z();
    };
    if (p->inDynamics)
        if (btBroadphaseProxy* bp = p->object.getBroadphaseHandle(); bp && !inside(bp))
            broadphase.setAabb(bp, mn - room, mx + room, &dispatcher);
    // A placed proxy always has a query entry, because InsertProxy sets inWorld and creates the
    // entry together; no null check is needed.
    if (!inside(p->queryEntry))
        queryTrees[static_cast<size_t>(p->queryLayer)]->setAabb(p->queryEntry, mn - room, mx + room, &dispatcher);
}

// Looks through the manifolds of the whole world, so the cost grows with the total number of
// contacts and not with those of o. Manifolds exist only while an object is in the dynamics world,
// hence callers run this before removing it.
void PhysicsWorldImpl::WakeTouching(const btCollisionObject* o) {
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* other = nullptr;
        if (m->getBody0() == o) other = m->getBody1();
        else if (m->getBody1() == o) other = m->getBody0();
        if (other)
            if (btRigidBody* rb = const_cast<btRigidBody*>(btRigidBody::upcast(other))) rb->activate(true);
    }
}

// Walks from the collider's own object up through its parents, so the nearest body wins. A body
// counts only while it is registered and not being destroyed; skip leaves out one that is on its
// way out.
BodyState* PhysicsWorldImpl::FindBodyFor(Collider* c, const BodyState* skip) const {
    for (GameObject* g = c->gameObject(); g; g = g->parent()) {
        for (const auto& comp : g->components()) {
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                if (rb->state_ && rb->state_ != skip && !rb->destroying()) return rb->state_;
        }
    }
    return nullptr;
}

void PhysicsWorldImpl::Attach(ColliderProxy* p, BodyState* b) {
    p->body = b;
    // The list stays sorted by collider id, so the order of the compound's children does not
    // depend on the order in which colliders were attached. A proxy must not already be in the
    // list of a body when it arrives here.
    auto it = std::lower_bound(b->attached.begin(), b->attached.end(), p,
                               [](const ColliderProxy* x, const ColliderProxy* y) { return x->id < y->id; });
    b->attached.insert(it, p);
    if (p->isTriangleMesh() && !p->hull) BuildShape(p);  // builds the hull too
    // Leave the static pairs behind.
    RemoveProxy(p);
    InsertProxy(p);
    QueueDirty(b);
}

void PhysicsWorldImpl::Detach(ColliderProxy* p) {
    BodyState* b = p->body;
    if (!b) return;
    b->attached.erase(std::remove(b->attached.begin(), b->attached.end(), p), b->attached.end());
    p->body = nullptr;
    // The compound still has this collider as a child until the rebuild, so the old body has to be
    // queued although the collider has already left its list.
    QueueDirty(b);
    RemoveProxy(p);
    InsertProxy(p);
}

// The transform carries a direct pointer to its entry, which spares a map lookup on each visit.
// The entries live on the heap, so the pointer stays good when the map grows.
Followers& PhysicsWorldImpl::FollowersOf(Transform& t) {
    if (auto* on = static_cast<Followers*>(t.watchLink())) return *on;
    auto& slot = followers[&t];
    slot = std::make_unique<Followers>();
    t.SetWatchLink(slot.get());
    return *slot;
}

void PhysicsWorldImpl::DropFollowersIfNone(Transform& t) {
    auto* on = static_cast<Followers*>(t.watchLink());
    if (!on || !on->proxies.empty() || !on->bodies.empty()) return;
    // The link goes first, since erasing the entry frees what it points at.
    t.SetWatchLink(nullptr);
    followers.erase(&t);
}

// Forgets the pairs without sending an exit event; if the colliders touch again, that counts as a
// new enter. remove_if keeps the remaining order, which the merge and the binary search in
// DeliverEvents depend on.
void PhysicsWorldImpl::ErasePairsOf(uint64_t id) {
    auto has = [id](const PhysicsPair& q) { return q.a == id || q.b == id; };
    triggerPairs.erase(std::remove_if(triggerPairs.begin(), triggerPairs.end(), has), triggerPairs.end());
    contactPairs.erase(std::remove_if(contactPairs.begin(), contactPairs.end(), has), contactPairs.end());
}

void PhysicsWorldImpl::Register(Collider* c) {
    if (c->proxy_) return;
    auto owned = std::make_unique<ColliderProxy>();
    ColliderProxy* p = owned.get();
    p->collider = c;
    p->go = c->gameObject();
    p->impl = this;
    p->id = c->creationId();
    // The slot is shared: scan[i] describes the transform of proxies[i], so the two arrays must
    // grow, shrink and swap together.
    p->index = proxies.size();
    p->object.setUserPointer(p);
    p->object.setUserIndex(kTagProxy);
    c->proxy_ = p;
    proxies.push_back(std::move(owned));
    Transform& t = c->transform();
    // Records the stamp of the present pose, so Sync does not take a collider that was just placed
    // for one that moved.
    scan.push_back({&t, HierarchyStamp(&t)});
    t.AddWatch(1);
    FollowersOf(t).proxies.push_back(p);
    p->syncedParent = t.parent();
    // The body is already set while the shape is built, as it is in Attach, and then cleared again
    // so that Attach does the linking, insertion and queueing itself.
    p->body = FindBodyFor(c, nullptr);
    BuildShape(p);
    if (BodyState* b = p->body) {
        p->body = nullptr;
        Attach(p, b);
    } else {
        InsertProxy(p);
    }
}

void PhysicsWorldImpl::Unregister(Collider* c) {
    ColliderProxy* p = c->proxy_;
    if (!p) return;
    ErasePairsOf(p->id);
    RemoveProxy(p);
    if (BodyState* b = p->body) {
        // Rebuild now: the compound points at this proxy's shape.
        b->attached.erase(std::remove(b->attached.begin(), b->attached.end(), p), b->attached.end());
        p->body = nullptr;
        RebuildBody(b);
    }
    // The queue holds bare pointers, so the proxy has to leave it before it is freed at the end of
    // this method.
    if (p->queuedDirty) dirtyProxies.erase(std::remove(dirtyProxies.begin(), dirtyProxies.end(), p), dirtyProxies.end());
    c->proxy_ = nullptr;
    c->transform().AddWatch(-1);
    {
        std::vector<ColliderProxy*>& on = FollowersOf(c->transform()).proxies;
        on.erase(std::remove(on.begin(), on.end(), p), on.end());
        DropFollowersIfNone(c->transform());
    }
    // Fills the gap with the last element instead of shifting the arrays. With five proxies and
    // index 1 leaving, entry 4 moves to slot 1, its index becomes 1 and scan[4] is copied to
    // scan[1].
    size_t i = p->index;
    std::unique_ptr<ColliderProxy> gone = std::move(proxies[i]);
    if (i + 1 != proxies.size()) {
        proxies[i] = std::move(proxies.back());
        proxies[i]->index = i;
        scan[i] = scan.back();
    }
    proxies.pop_back();
    scan.pop_back();
}

// Only marks the collider, so several changes before the next Sync cost a single shape build.
void PhysicsWorldImpl::ColliderChanged(Collider* c) {
    ColliderProxy* p = c->proxy_;
    if (!p) return;
    p->shapeDirty = true;
    QueueDirty(p);
}

void PhysicsWorldImpl::RegisterBody(Rigidbody* rb) {
    if (rb->state_) return;
    auto owned = std::make_unique<BodyState>();
    BodyState* b = owned.get();
    b->rb = rb;
    b->impl = this;
    b->index = bodies.size();
    // Bullet needs a shape from the start; this small sphere stands in whenever the body has no
    // solid collider.
    b->placeholder = std::make_unique<btSphereShape>(0.05f);
    btRigidBody::btRigidBodyConstructionInfo info(rb->mass_, nullptr, b->placeholder.get(), btVector3(0, 0, 0));
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(b);
    b->body->setUserIndex(kTagBody);
    // Has to precede the loop below, since FindBodyFor sees only bodies whose state_ is set.
    rb->state_ = b;
    bodies.push_back(std::move(owned));
    rb->transform().AddWatch(1);
    FollowersOf(rb->transform()).bodies.push_back(b);
    for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>(false)) {
        ColliderProxy* p = c->proxy_;
        if (!p || p->body == b) continue;
        // A collider that has another registered body nearer to it stays there: with bodies on
        // both a parent and its child, the child's colliders keep the child's body.
        if (FindBodyFor(c, nullptr) != b) continue;
        Detach(p);
        Attach(p, b);
    }
    // Attaching has queued the body as well, but this rebuild clears its dirty flag, so the queued
    // entry does no second build.
    RebuildBody(b);
}

void PhysicsWorldImpl::UnregisterBody(Rigidbody* rb) {
    BodyState* b = rb->state_;
    if (!b) return;
    if (b->inWorld && !b->kinematic) {
        // Saves the simulated velocity in the component. RebuildBody starts from these values if
        // the body is registered again, so the motion carries on.
        rb->velocity_ = ToVec(b->body->getLinearVelocity());
        rb->angularVelocity_ = ToVec(b->body->getAngularVelocity());
    }
    RemoveBodyFromWorld(b);
    rb->state_ = nullptr;
    rb->transform().AddWatch(-1);
    {
        std::vector<BodyState*>& on = FollowersOf(rb->transform()).bodies;
        on.erase(std::remove(on.begin(), on.end(), b), on.end());
        DropFollowersIfNone(rb->transform());
    }
    std::vector<ColliderProxy*> attached;
    attached.swap(b->attached);
    b->solid.clear();
    for (ColliderProxy* p : attached) {
        p->body = nullptr;
        // Each freed collider goes to the next body up the hierarchy if there is one; otherwise it
        // is inserted anew and, unless it is a trigger, becomes static scenery.
        if (BodyState* other = FindBodyFor(p->collider, b)) {
            Attach(p, other);
        } else {
            RemoveProxy(p);
            InsertProxy(p);
        }
    }
    if (b->queuedDirty) dirtyBodies.erase(std::remove(dirtyBodies.begin(), dirtyBodies.end(), b), dirtyBodies.end());
    // The last body takes over the freed slot and has its index corrected, as in Unregister.
    size_t i = b->index;
    std::unique_ptr<BodyState> gone = std::move(bodies[i]);
    if (i + 1 != bodies.size()) {
        bodies[i] = std::move(bodies.back());
        bodies[i]->index = i;
    }
    bodies.pop_back();
}

// Rebuilds at once instead of queueing, so new settings are in force when the call returns.
void PhysicsWorldImpl::BodyChanged(Rigidbody* rb) {
    if (BodyState* b = rb->state_) RebuildBody(b);
}

void PhysicsWorldImpl::RemoveBodyFromWorld(BodyState* b) {
    if (!b->inWorld) return;
    WakeTouching(b->body.get());
    dynamics.removeRigidBody(b->body.get());
    b->inWorld = false;
}

// Takes the body out, derives compound, centre of mass, inertia, flags and pose from the current
// components, and adds it again so that Bullet pairs it with its new shape. Velocity comes from
// Bullet if the body was being simulated, otherwise from the component.
void PhysicsWorldImpl::RebuildBody(BodyState* b) {
    b->dirty = false;
    Rigidbody* rb = b->rb;
    btRigidBody* body = b->body.get();
    btVector3 lin = ToBt(rb->velocity_), ang = ToBt(rb->angularVelocity_);
    if (b->inWorld) {
        lin = body->getLinearVelocity();
        ang = body->getAngularVelocity();
    }
    RemoveBodyFromWorld(b);

    // A collider's position in this list is also its child index in the compound. ResolveSide and
    // MoveKinematicChild rely on that, so nothing may be left out between here and the
    // addChildShape loop.
    b->solid.clear();
    for (ColliderProxy* p : b->attached)
        if (!p->trigger && p->inWorld && p->dynamicShape()) b->solid.push_back(p);

    Vec3 pos;
    Quat rot;
    ObjectPose(rb->transform(), pos, rot);
    btTransform objectPose = MakeTransform(pos, rot);
    btTransform toObject = objectPose.inverse();
    // The centre of mass is the average of the child origins weighted by the volume of their
    // bounding boxes. Volumes 1 at x = 0 and 2 at x = 3 give (0 + 6) / 3 = 2.
    btVector3 comSum(0, 0, 0);
    btScalar weight = 0;
    for (ColliderProxy* p : b->solid) {
        p->bodyLocal = toObject * ProxyPose(p);
        btVector3 mn, mx;
        p->dynamicShape()->getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 e = mx - mn;
        // Each side counts as at least 1e-3, so a flat shape still has some volume and the total
        // weight is above zero as soon as there is one solid collider.
        btScalar volume = std::max<btScalar>(e.x(), 1e-3f) * std::max<btScalar>(e.y(), 1e-3f) *
                          std::max<btScalar>(e.z(), 1e-3f);
        comSum += p->bodyLocal.getOrigin() * volume;
        weight += volume;
    }
    btVector3 com = weight > 0 ? comSum / weight : btVector3(0, 0, 0);
    b->com = ToVec(com);

    // The compound builds its own tree over the children only when there are more than eight.
    b->compound = std::make_unique<btCompoundShape>(b->solid.size() > 8, static_cast<int>(b->solid.size()));
    for (ColliderProxy* p : b->solid) {
        btTransform child = p->bodyLocal;
        // Bullet takes the origin of a body's shape as its centre of mass, so the children shift
        // the other way: with the centre at x = 2, children at 0 and 3 end up at -2 and 1.
        child.setOrigin(child.getOrigin() - com);
        b->compound->addChildShape(child, p->dynamicShape());
    }
    btCollisionShape* shape = b->solid.empty() ? static_cast<btCollisionShape*>(b->placeholder.get())
                                               : static_cast<btCollisionShape*>(b->compound.get());

    bool kinematic = rb->isKinematic_;
    b->kinematic = kinematic;
    btScalar mass = rb->mass_;
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (b->solid.empty()) {
            // From 2/5 * m * r * r with r = 0.5, which is 0.1 * m: a mass of 10 gives 1 on each
            // axis.
            btScalar i = 0.1f * mass;  // a solid ball of radius 0.5
            inertia.setValue(i, i, i);
        } else if (b->solid.size() == 1 && SamePose(btTransform(b->solid[0]->bodyLocal.getRotation()),
                                                     btTransform::getIdentity())) {
            // The compound estimates inertia from its bounding box, so a lone child uses its own
            // formula, which for a sphere is exact. This holds only if the child is not rotated
            // against the body, because Bullet takes the inertia as three values along the body's
            // axes.
            b->solid[0]->dynamicShape()->calculateLocalInertia(mass, inertia);
        } else {
            b->compound->calculateLocalInertia(mass, inertia);
        }
    }
    body->setCollisionShape(shape);
    // Zero mass makes Bullet mark the body static, so the flags are worked out after this call and
    // that mark is removed.
    body->setMassProps(kinematic ? 0 : mass, inertia);
    int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b->solid.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body->setCollisionFlags(flags);
    int bodyFlags = body->getFlags();
    // With the flag set, Bullet leaves the body's gravity alone both when the body is added and
    // when the world's gravity changes.
    if (rb->useGravity_ && !kinematic) bodyFlags &= ~BT_DISABLE_WORLD_GRAVITY;
    else bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
    body->setFlags(bodyFlags);
    // Bullet's own damping is off because Step applies the drag itself.
    body->setDamping(0, 0);
    body->setSleepingThresholds(0.8f, 1.0f);

    // The body's transform is that of its centre of mass, not of the object. An unrotated object
    // at x = 10 with com at x = 2 puts the body at 12; Step subtracts the same offset on the way
    // back.
    btTransform centre = objectPose * btTransform(btQuaternion::getIdentity(), com);
    body->setCenterOfMassTransform(centre);
    body->updateInertiaTensor();

    if (!kinematic && !b->solid.empty()) {
        btVector3 mn, mx;
        b->compound->getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 half = (mx - mn) * 0.5f;
        // Continuous collision sets in once a step's motion exceeds the smallest half extent.
        // Bounds of 2 by 0.4 by 1 give a threshold of 0.2 and a swept sphere of radius 0.18. The
        // zero in the other branch turns it off.
        btScalar smallest = std::min(half.x(), std::min(half.y(), half.z()));
        body->setCcdMotionThreshold(smallest);
        body->setCcdSweptSphereRadius(smallest * 0.9f);
    } else {
        body->setCcdMotionThreshold(0);
        body->setCcdSweptSphereRadius(0);
    }

    b->inWorld = true;  // first: the broadphase pairs it while adding
    dynamics.addRigidBody(body, kGroupBody, btBroadphaseProxy::AllFilter);
    // Comes after addRigidBody, which may set the gravity itself.
    body->setGravity(rb->useGravity_ && !kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    if (kinematic) {
        body->forceActivationState(DISABLE_DEACTIVATION);
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0);
        body->setLinearVelocity(lin);
        body->setAngularVelocity(ang);
    }
    body->clearForces();
    // Marks the present pose as taken in, so the next SyncMovedBody does not teleport the body to
    // where it already is.
    b->syncedStamp = rb->transform().hierarchyChangeStamp();
}

// Moves a body to its object's pose without a rebuild; a dynamic one keeps its velocity and is
// woken. If the pose is not finite, the body stays where it was.
void PhysicsWorldImpl::TeleportBody(BodyState* b) {
    if (!b->inWorld) return;
    Vec3 pos;
    Quat rot;
    ObjectPose(b->rb->transform(), pos, rot);
    btTransform centre = MakeTransform(pos, rot) * btTransform(btQuaternion::getIdentity(), ToBt(b->com));
    if (!Finite(centre)) {
        RefuseNonFinite(*b->rb, "a body position");
        return;
    }
    btRigidBody* body = b->body.get();
    if (b->kinematic) {
        // Bullet takes the kinematic velocity from the last pose to this one.
        body->setWorldTransform(centre);
    } else {
        body->setCenterOfMassTransform(centre);
        body->activate(true);
    }
    // Its broadphase bounds follow once the sync is done, with any limbs
    // that moved against it.
    QueueBounds(b);
}

// However many limbs of a body move, it enters the list once; Sync resets the flag when it works
// through the list.
void PhysicsWorldImpl::QueueBounds(BodyState* b) {
    if (b->boundsQueued) return;
    b->boundsQueued = true;
    movedBodies.push_back(b);
}

// ---------------------------------------------------------------- sync

void PhysicsWorldImpl::SyncMovedBody(BodyState* b) {
    // An equal stamp means the pose is already known here, for instance because Step wrote it.
    uint64_t stamp = HierarchyStamp(&b->rb->transform());
    if (stamp == b->syncedStamp) return;
    b->syncedStamp = stamp;
    TeleportBody(b);
}

void PhysicsWorldImpl::SyncMovedProxy(ColliderProxy* p) {
    // Stands before the stamp test so that an unchanged stamp cannot skip the layer check.
    if (p->inWorld && p->queryLayer != p->layer()) PlaceQueryEntry(p);
    ScanEntry& entry = scan[p->index];
    uint64_t stamp = HierarchyStamp(entry.transform);
    if (stamp == entry.stamp) return;
    entry.stamp = stamp;
    const Transform& t = *entry.transform;
    if (t.parent() != p->syncedParent) {
        p->syncedParent = t.parent();
        BodyState* now = FindBodyFor(p->collider, nullptr);
        // A new parent under the same body needs no new attachment; only the pose can differ, and
        // that is handled further down.
        if (now != p->body) {
            Detach(p);
            if (now) Attach(p, now);
        }
    }
    // Leaves early afterwards: InsertProxy has already used the new pose, and the queued rebuild
    // works out bodyLocal again.
    if (AbsScale(t) != p->builtScale) {
        RemoveProxy(p);
        BuildShape(p);
        InsertProxy(p);
        if (p->body) QueueDirty(p->body);
        return;
    }
    const btTransform pose = ProxyPose(p);
    UpdateProxyPose(p, pose);
    // Asks whether the collider moved against its body or merely along with it. A body that is
    // already dirty is left out, since its rebuild measures all its children anyway.
    if (p->body && !p->trigger && !p->body->dirty) {
        BodyState* b = p->body;
        const Transform& object = b->rb->transform();
        // The inverse is kept together with the stamp it was made from, so many limbs of one body
        // share a single inversion.
        if (const uint64_t stamp = HierarchyStamp(&object); stamp != b->inverseStamp) {
            Vec3 pos;
            Quat rot;
            ObjectPose(object, pos, rot);
            b->inverseObjectPose = MakeTransform(pos, rot).inverse();
            b->inverseStamp = stamp;
        }
        // Body at x = 10 and collider at 13 give a local 3. If both move by 5, local is still 3
        // and nothing needs to be done; if only the collider moves, the child must be moved or the
        // body rebuilt.
        const btTransform local = b->inverseObjectPose * pose;
        if (!SamePose(local, p->bodyLocal) && !MoveKinematicChild(p, local)) QueueDirty(p->body);
    }
}

// A kinematic body has no use for mass or inertia, so a limb can move within the existing compound
// around the old centre. A dynamic body would need both worked out again; false tells the caller
// to queue a full rebuild.
bool PhysicsWorldImpl::MoveKinematicChild(ColliderProxy* p, const btTransform& local) {
    BodyState* b = p->body;
    if (!b->inWorld || !b->kinematic || !b->compound) return false;
    auto it = std::find(b->solid.begin(), b->solid.end(), p);
    if (it == b->solid.end()) return false;
    const int child = static_cast<int>(it - b->solid.begin());
    if (child >= b->compound->getNumChildShapes()) return false;
    btTransform placed = local;
    placed.setOrigin(placed.getOrigin() - ToBt(b->com));
    // The compound's bounds and the body's broadphase entry are refreshed
    // once per body when the sync is done, not once per moved limb.
    b->compound->updateChildTransform(child, placed, false);
    p->bodyLocal = local;
    b->childrenMoved = true;
    QueueBounds(b);
    return true;
}

// Returns at once when nothing has moved and nothing is queued, which keeps the second call in
// each step cheap.
void PhysicsWorldImpl::Sync() {
    owner.world().TakeMovedTransforms(moved);
    if (moved.empty() && dirtyProxies.empty() && dirtyBodies.empty()) return;

    // Shape changes first, so poses below use the new shapes.
    while (!dirtyProxies.empty()) {
        // The list is swapped out before it is worked through, so a proxy queued during the pass
        // lands in a fresh list and gets the next round of the loop.
        std::vector<ColliderProxy*> work;
        work.swap(dirtyProxies);
        for (ColliderProxy* p : work) {
            p->queuedDirty = false;
            if (!p->shapeDirty) continue;
            p->shapeDirty = false;
            bool wasTrigger = p->trigger;
            RemoveProxy(p);
            BuildShape(p);
            InsertProxy(p);
            if (p->body) QueueDirty(p->body);
            // The old pairs belong to the other kind of collider, so they are dropped without an
            // exit event.
            if (wasTrigger != p->trigger) ErasePairsOf(p->id);
        }
    }

    // Only what moved: each moved transform's watched subtree, bodies first
    // (a body's colliders compare their poses with it).
    watched.clear();
    // Subtrees without watched transforms are not entered. A transform may be reached twice if
    // both it and a parent are listed; the stamp tests make the second visit do nothing.
    for (Transform* root : moved) {
        walk.clear();
        walk.push_back(root);
        while (!walk.empty()) {
            Transform* t = walk.back();
            walk.pop_back();
            for (Transform* c : t->children())
                if (c->watchedBelow() > 0) walk.push_back(c);
            if (t->watchCount() > 0) watched.push_back(t);
        }
    }
    for (Transform* t : watched)
        if (auto* on = static_cast<Followers*>(t->watchLink()))
            for (BodyState* b : on->bodies) SyncMovedBody(b);
    for (Transform* t : watched)
        if (auto* on = static_cast<Followers*>(t->watchLink()))
            for (ColliderProxy* p : on->proxies) SyncMovedProxy(p);
    for (BodyState* b : movedBodies) {
        const bool children = b->childrenMoved;
        b->childrenMoved = false;
        b->boundsQueued = false;
        if (!b->inWorld) continue;
        if (children && b->compound) b->compound->recalculateLocalAabb();
        // Only the step's pair search reads a body's broadphase bounds, and
        // the step refreshes those of active bodies (kinematic ones always
        // are, a moved dynamic one was just woken) before it looks.
        if (!b->body->isActive()) dynamics.updateSingleAabb(b->body.get());
    }
    movedBodies.clear();

    // Rebuilds come last, when shapes, poses and attachments are settled, so a body with many
    // changed colliders is built once.
    while (!dirtyBodies.empty()) {
        std::vector<BodyState*> work;
        work.swap(dirtyBodies);
        for (BodyState* b : work) {
            b->queuedDirty = false;
            if (b->dirty) RebuildBody(b);
        }
    }
    // Cleared only after the rebuilds, because a compound holds bare pointers to the shapes of its
    // children until it is replaced.
    retiredShapes.clear();
}

// ---------------------------------------------------------------- step

void PhysicsWorldImpl::Step(float dt) {
    Sync();
    // Remembers who was awake before the step, so a body that falls asleep during it still has its
    // final pose written back.
    std::vector<char> wasActive(bodies.size(), 0);
    for (size_t i = 0; i < bodies.size(); ++i) {
        BodyState* b = bodies[i].get();
        if (!b->inWorld) continue;
        btRigidBody* body = b->body.get();
        if (!b->kinematic && body->isActive()) {
            // Dividing instead of subtracting keeps the factor between 0 and 1 for any drag that
            // is not negative, so drag can never reverse the motion. Drag 2 at a step of 0.02
            // gives 1 / 1.04, and a speed of 10 drops to about 9.62.
            btScalar linear = 1.0f / (1.0f + b->rb->drag_ * dt);
            btScalar angular = 1.0f / (1.0f + b->rb->angularDrag_ * dt);
            body->setLinearVelocity(body->getLinearVelocity() * linear);
            body->setAngularVelocity(body->getAngularVelocity() * angular);
        }
        // Taken after drag and before the solver; the relative velocity of a collision is computed
        // from it.
        b->preStepVelocity = ToVec(body->getLinearVelocity());
        wasActive[i] = body->isActive() ? 1 : 0;
    }
    // With zero as the maximum number of substeps, Bullet advances by exactly dt in one go and
    // does not divide or save up time.
    dynamics.stepSimulation(dt, 0, dt);
    for (size_t i = 0; i < bodies.size(); ++i) {
        BodyState* b = bodies[i].get();
        if (b->inWorld && !b->kinematic && (wasActive[i] || b->body->isActive())) {
            btTransform centre = b->body->getWorldTransform();
            // Takes the centre of mass offset out again: a centre at x = 12 with com at 2 puts the
            // object at 10.
            btTransform pose = centre * btTransform(btQuaternion::getIdentity(), ToBt(-b->com));
            Transform& t = b->rb->transform();
            t.SetPositionAndRotation(ToVec(pose.getOrigin()), Normalize(ToQuat(pose.getRotation())));
            // Without the new stamp the next Sync would see this write as a move by the user and
            // teleport the body, which wakes it each time, so it could never go to sleep.
            b->syncedStamp = t.hierarchyChangeStamp();
            for (ColliderProxy* p : b->attached) {
                UpdateProxyPose(p);
                MarkSynced(p);
            }
        }
    }
    // Nested bodies and anything else the write-back moved.
    Sync();
    DeliverEvents();
}

namespace {

// One record for each contact point, always stored with the lower id as a. The proxy pointers are
// used only while events are gathered, before hooks can remove colliders.
struct ContactRecord {
    uint64_t a, b;  // a < b
    ColliderProxy* pa;
    ColliderProxy* pb;
    btVector3 point;
    btVector3 normalOnA;  // pointing toward a
    float distance;
};

// Colliders are held by handle because hooks of earlier events may destroy them. The two Collision
// values are filled only for CollisionEnter, one as seen from each side.
struct PhysicsEvent {
    enum Type { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter } type;
    Handle<Collider> a, b;
    Collision forA, forB;
};

ColliderProxy* ResolveSide(const btCollisionObject* o, int index) {
    if (ColliderProxy* p = ProxyOf(o)) return p->inWorld ? p : nullptr;
    if (BodyState* b = BodyOf(o)) {
        if (b->solid.empty()) return nullptr;
        // For a compound the contact's index is the child index, which is also the place in solid.
        // Any index outside that range falls back to the first solid collider.
        if (index >= 0 && static_cast<size_t>(index) < b->solid.size()) return b->solid[static_cast<size_t>(index)];
        return b->solid[0];
    }
    return nullptr;
}

// Describes the contact as self sees it. If the other collider belongs to a body, the transform
// and object reported are the body's, not the collider's.
Collision MakeCollision(ColliderProxy* self, ColliderProxy* other, const std::vector<ContactRecord>& points,
                        bool selfIsA) {
    Collision c;
    c.collider = other->collider;
    c.rigidbody = other->body ? other->body->rb : nullptr;
    c.transform = c.rigidbody ? &c.rigidbody->transform() : &other->collider->transform();
    c.gameObject = c.transform->gameObject();
    // Other minus self: falling at -5 onto a static floor gives 0 - (-5) = +5, pointing up.
    c.relativeVelocity = SideVelocity(other) - SideVelocity(self);
    for (const ContactRecord& r : points) {
        ContactPoint cp;
        cp.point = ToVec(r.point);
        // The stored normal points toward a, so it is turned round for b; each side thus gets a
        // normal pointing toward itself.
        cp.normal = ToVec(selfIsA ? r.normalOnA : -r.normalOnA);
        cp.separation = r.distance;
        cp.thisCollider = self->collider;
        cp.otherCollider = other->collider;
        c.contacts.push_back(cp);
    }
    return c;
}

}  // namespace

// Gathers all events first and calls hooks only at the end, because a hook may add or remove the
// very colliders, bodies and manifolds being walked here.
void PhysicsWorldImpl::DeliverEvents() {
    std::vector<PhysicsEvent> events;

    // ---- triggers ----
    struct Candidates final : btBroadphaseAabbCallback {
        std::vector<ColliderProxy*> found;
        bool process(const btBroadphaseProxy* bp) override {
            if (IsProxyEntry(bp))
                found.push_back(ProxyOf(static_cast<const btCollisionObject*>(bp->m_clientObject)));
            return true;
        }
    } candidates;
    std::vector<PhysicsPair> now;
    for (auto& owned : proxies) {
        ColliderProxy* p = owned.get();
        if (!p->trigger || !p->inWorld) continue;
        btVector3 mn, mx;
        p->object.getCollisionShape()->getAabb(p->object.getWorldTransform(), mn, mx);
        candidates.found.clear();
        AabbTest(mn, mx, candidates, collidesWith[static_cast<size_t>(p->layer())]);
        for (ColliderProxy* q : candidates.found) {
            if (!q || q == p || !q->inWorld) continue;
            // Two triggers find each other, so only the side with the lower id keeps the pair: for
            // ids 3 and 7 it is kept while looking from 3 and skipped from 7.
            if (q->trigger && q->id < p->id) continue;  // found from q's side
            if (p->body && p->body == q->body) continue;
            if (!LayersCollide(p->layer(), q->layer())) continue;
            // The exact overlap test runs only if one of the two was placed since the last test;
            // otherwise the earlier answer is reused, whether it was yes or no. The search needs
            // triggerTests sorted, which is done after the loop.
            PhysicsWorldImpl::TriggerTest test{p->id, q->id, p->placed, q->placed, false};
            auto last = std::lower_bound(triggerTests.begin(), triggerTests.end(), test);
            if (last != triggerTests.end() && last->a == test.a && last->b == test.b && last->placedA == test.placedA &&
                last->placedB == test.placedB)
                test.touching = last->touching;
            else
                test.touching = Overlaps(&p->object, &q->object);
            triggerTestsNext.push_back(test);
            if (!test.touching) continue;
            PhysicsPair pair;
            bool pFirst = p->id < q->id;
            pair.a = pFirst ? p->id : q->id;
            pair.b = pFirst ? q->id : p->id;
            pair.ca = Handle<Collider>(pFirst ? p->collider : q->collider);
            pair.cb = Handle<Collider>(pFirst ? q->collider : p->collider);
            now.push_back(pair);
        }
    }
    std::sort(triggerTestsNext.begin(), triggerTestsNext.end());
    triggerTests.swap(triggerTestsNext);
    triggerTestsNext.clear();
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end(), [](const PhysicsPair& x, const PhysicsPair& y) { return x.SameAs(y); }),
              now.end());
    {
        // Walks both sorted lists side by side. Old pairs (1,2), (1,5) against new pairs (1,5),
        // (2,3) give an exit for (1,2), a stay for (1,5) and an enter for (2,3).
        size_t i = 0, j = 0;
        while (i < triggerPairs.size() || j < now.size()) {
            PhysicsEvent e;
            if (j == now.size() || (i < triggerPairs.size() && triggerPairs[i] < now[j])) {
                e.type = PhysicsEvent::TriggerExit;
                e.a = triggerPairs[i].ca;
                e.b = triggerPairs[i].cb;
                ++i;
            } else if (i == triggerPairs.size() || now[j] < triggerPairs[i]) {
                e.type = PhysicsEvent::TriggerEnter;
                e.a = now[j].ca;
                e.b = now[j].cb;
                ++j;
            } else {
                e.type = PhysicsEvent::TriggerStay;
                e.a = now[j].ca;
                e.b = now[j].cb;
                ++i;
                ++j;
            }
            events.push_back(std::move(e));
        }
        triggerPairs.swap(now);
    }

    // ---- collisions ----
    std::vector<ContactRecord> records;
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int n = m->getNumContacts();
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            ColliderProxy* c0 = ResolveSide(m->getBody0(), pt.m_index0);
            ColliderProxy* c1 = ResolveSide(m->getBody1(), pt.m_index1);
            // Skips contacts whose side has no usable collider, such as a body without solid ones.
            if (!c0 || !c1 || c0 == c1) continue;
            ContactRecord r;
            bool zeroFirst = c0->id < c1->id;
            r.a = zeroFirst ? c0->id : c1->id;
            r.b = zeroFirst ? c1->id : c0->id;
            r.pa = zeroFirst ? c0 : c1;
            r.pb = zeroFirst ? c1 : c0;
            r.point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
            // Bullet's normal points from body 1 toward body 0.
            r.normalOnA = zeroFirst ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
            r.distance = pt.getDistance();
            records.push_back(r);
        }
    }
    // Brings the points of one pair together, even when they come from several manifolds, and
    // keeps their order within the pair. It also means touching is filled in ascending order, as
    // next step's binary search requires.
    std::stable_sort(records.begin(), records.end(), [](const ContactRecord& x, const ContactRecord& y) {
        return x.a != y.a ? x.a < y.a : x.b < y.b;
    });
    std::vector<PhysicsPair> touching;
    for (size_t i = 0; i < records.size();) {
        size_t j = i;
        float closest = records[i].distance;
        while (j < records.size() && records[j].a == records[i].a && records[j].b == records[i].b) {
            closest = std::min(closest, records[j].distance);
            ++j;
        }
        PhysicsPair pair;
        pair.a = records[i].a;
        pair.b = records[i].b;
        bool before = std::binary_search(contactPairs.begin(), contactPairs.end(), pair);
        // A new pair at a distance of 0.005 does not count yet; at 0.0008 it begins. If it then
        // opens to 0.005 again it lasts, because it is already in contactPairs, and no second
        // enter is sent.
        if (before || closest <= kTouchDistance) {
            pair.ca = Handle<Collider>(records[i].pa->collider);
            pair.cb = Handle<Collider>(records[i].pb->collider);
            touching.push_back(pair);
            if (!before) {
                // Once the pair begins, all its points are passed on, including those farther
                // apart than the touch distance.
                std::vector<ContactRecord> points(records.begin() + static_cast<std::ptrdiff_t>(i),
                                                  records.begin() + static_cast<std::ptrdiff_t>(j));
                PhysicsEvent e;
                e.type = PhysicsEvent::CollisionEnter;
                e.a = pair.ca;
                e.b = pair.cb;
                e.forA = MakeCollision(records[i].pa, records[i].pb, points, true);
                e.forB = MakeCollision(records[i].pb, records[i].pa, points, false);
                events.push_back(std::move(e));
            }
        }
        i = j;
    }
    contactPairs.swap(touching);

    // ---- delivery ----
    for (PhysicsEvent& e : events) {
        // Resolved separately for each event: if an earlier hook destroyed either collider, the
        // event is dropped for both sides.
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        if (!a || !b) continue;
        switch (e.type) {
            case PhysicsEvent::TriggerEnter:
                SendToCollider(a, "OnTriggerEnter", [&](Behaviour& c) { c.OnTriggerEnter(*b); });
                SendToCollider(b, "OnTriggerEnter", [&](Behaviour& c) { c.OnTriggerEnter(*a); });
                break;
            case PhysicsEvent::TriggerStay:
                SendToCollider(a, "OnTriggerStay", [&](Behaviour& c) { c.OnTriggerStay(*b); });
                SendToCollider(b, "OnTriggerStay", [&](Behaviour& c) { c.OnTriggerStay(*a); });
                break;
            case PhysicsEvent::TriggerExit:
                SendToCollider(a, "OnTriggerExit", [&](Behaviour& c) { c.OnTriggerExit(*b); });
                SendToCollider(b, "OnTriggerExit", [&](Behaviour& c) { c.OnTriggerExit(*a); });
                break;
            case PhysicsEvent::CollisionEnter:
                SendToCollider(a, "OnCollisionEnter", [&](Behaviour& c) { c.OnCollisionEnter(e.forA); });
                SendToCollider(b, "OnCollisionEnter", [&](Behaviour& c) { c.OnCollisionEnter(e.forB); });
                break;
        }
    }
}

// ---------------------------------------------------------------- PhysicsWorld

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<PhysicsWorldImpl>(*this)) {}

// Defined here, where PhysicsWorldImpl is a complete type, as unique_ptr needs that to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(World& world) { return world.GetOrCreateSystem<PhysicsWorld>(); }

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(const Vec3& g) {
    impl_->gravity = g;
    impl_->dynamics.setGravity(ToBt(g));
    // Bullet skips sleeping bodies; they would wake with the old gravity.
    for (auto& b : impl_->bodies)
        if (b->inWorld && !b->kinematic && b->rb->useGravity_) b->body->setGravity(ToBt(g));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) {
        Log::Error("Physics: IgnoreLayerCollision got layer " + std::to_string(a) + " and " + std::to_string(b) +
                   "; layers are 0 to 31");
        return;
    }
    auto& m = impl_->collidesWith;
    // Both rows change so that the table stays symmetric and testing one row is enough. Ignoring
    // layers 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
    if (ignore) {
        m[static_cast<size_t>(a)] &= ~(1u << b);
        m[static_cast<size_t>(b)] &= ~(1u << a);
    } else {
        m[static_cast<size_t>(a)] |= 1u << b;
        m[static_cast<size_t>(b)] |= 1u << a;
    }
}

bool PhysicsWorld::IgnoreLayerCollision(std::string_view a, std::string_view b, bool ignore) {
    int la = world_.layers().NameToLayer(a);
    int lb = world_.layers().NameToLayer(b);
    if (la < 0 || lb < 0) {
        // If both names are unknown, only the first is reported, and the table stays as it was.
        Log::Error("Physics: IgnoreLayerCollision: no layer named \"" + std::string(la < 0 ? a : b) + "\"");
        return false;
    }
    IgnoreLayerCollision(la, lb, ignore);
    return true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // A layer out of range counts as not ignored here, whereas GetLayerCollisionMask answers 0 for
    // it, meaning it collides with nothing.
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
    return !impl_->LayersCollide(a, b);
}

uint32_t PhysicsWorld::GetLayerCollisionMask(int layer) const {
    if (layer < 0 || layer >= Layers::kCount) return 0;
    return impl_->collidesWith[static_cast<size_t>(layer)];
}

// Brings moved transforms and changed colliders into the physics world between steps, without
// simulating or sending events.
void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

size_t PhysicsWorld::colliderCount() const { return impl_->proxies.size(); }
size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }

void PhysicsWorld::FixedStep(World&, float fixedDeltaTime) { impl_->Step(fixedDeltaTime); }

}  // namespace engine
