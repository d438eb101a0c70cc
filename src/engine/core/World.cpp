/*
 * Runs the game world: it owns objects, systems, delays, routines and scenes, and Step advances
 * them one frame in a fixed order of phases. A component goes from attachment through Awake,
 * OnEnable and Start, and joins the sorted hook lists that drive its updates only when its Start
 * is due. Destruction is mostly requested first and carried out at the end of the frame or at a
 * scene change. Callbacks may add or remove almost anything while a list is being walked, so the
 * code leaves nulls and marks behind, looks entries up again by id or handle, and compacts the
 * lists later.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

namespace engine {

// Lower execution order comes first and ties go to the older component: order -5 runs before 0,
// and of two at 0 the one attached earlier. Both pointers must be non-null.
bool World::OrderLess(const Behaviour* a, const Behaviour* b) {
    if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
    return a->creationSeq_ < b->creationSeq_;
}

// ---------------------------------------------------------------- hook lists

void World::HookList::Insert(Behaviour* c) {
    // Entries carry their own copy of order and sequence, so the list stays searchable where a
    // component has left a null.
    Entry e{c->executionOrder_, c->creationSeq_, c};
    auto at = std::lower_bound(entries.begin(), entries.end(), e, [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    if (at != entries.end() && at->seq == e.seq) {  // its own hole: fill it again
        at->c = c;
        return;
    }
    const size_t index = static_cast<size_t>(at - entries.begin());
    entries.insert(at, e);
    // Inserting at or before the running entry pushes it one place on. With the cursor at 2 and an
    // insert at 1, the running entry moves to 3 and the cursor follows; otherwise it would be
    // called a second time. An insert behind the cursor is still reached in this pass.
    if (cursor != SIZE_MAX && index <= cursor) cursor++;  // ahead of the running entry: next pass
}

// Finds the entry by the order and sequence it was inserted with, so these must not change while
// the component is listed. The entry is emptied in place, which keeps the cursor of a running pass
// valid.
void World::HookList::Remove(Behaviour* c) {
    Entry e{c->executionOrder_, c->creationSeq_, c};
    auto at = std::lower_bound(entries.begin(), entries.end(), e, [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    if (at == entries.end() || at->seq != e.seq) return;
    at->c = nullptr;
    holes = true;
}

void World::HookList::Compact() {
    // A cursor other than SIZE_MAX means RunHook is walking this list, and erasing would shift
    // entries under it. The holes then wait for a later call.
    if (!holes || cursor != SIZE_MAX) return;
    holes = false;
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.c == nullptr; }),
                  entries.end());
}

// Bit h of hookLists_ mirrors membership in list h, which makes joining and leaving harmless to
// repeat. Hooks marked in hooksUnused_ are passed over.
void World::JoinHookLists(Behaviour* c) {
    for (uint8_t h = 0; h < 3; ++h) {
        const uint8_t bit = static_cast<uint8_t>(1u << h);
        if ((c->hooksUnused_ & bit) || (c->hookLists_ & bit)) continue;
        c->hookLists_ |= bit;
        hookLists_[h].Insert(c);
    }
}

void World::LeaveHookLists(Behaviour* c) {
    for (uint8_t h = 0; h < 3; ++h) {
        const uint8_t bit = static_cast<uint8_t>(1u << h);
        if (!(c->hookLists_ & bit)) continue;
        c->hookLists_ &= static_cast<uint8_t>(~bit);
        hookLists_[h].Remove(c);
    }
}

// Walks the list by index and reads its size afresh each time, because a hook may insert entries.
// After the call the component is taken out of this list if the hook turned out to be unused, and
// JoinHookLists then keeps it out while that bit is set.
template <class Call>
void World::RunHook(Hook hook, const char* what, Call&& call) {
    HookList& list = hookLists_[hook];
    const uint8_t bit = static_cast<uint8_t>(1u << hook);
    for (list.cursor = 0; list.cursor < list.entries.size(); ++list.cursor) {
        Behaviour* c = list.entries[list.cursor].c;
        if (!c) continue;
        Guard(what, c, [&] { call(c); });
        // The base version ran: it has nothing to do here, ever.
        if ((c->hooksUnused_ & bit) && (c->hookLists_ & bit)) {
            c->hookLists_ &= static_cast<uint8_t>(~bit);
            list.Remove(c);
        }
    }
    list.cursor = SIZE_MAX;
}

// ---------------------------------------------------------------- lifetime

World::World(uint64_t seed) : self_(std::make_shared<World* const>(this)) {
    Seed(seed);
}

World::~World() {
    // Objects go first, so that their OnDisable and OnDestroy still find the systems and the
    // context in place. Context entries then go in the reverse of contextOrder_. The self
    // reference is dropped last: until then task handles can still lock it, and afterwards they
    // read as not running.
    DestroyAllObjects(/*keepPersistent=*/false);
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    delays_.clear();
    systems_.clear();
    systemIndex_.clear();
    for (auto it = contextOrder_.rbegin(); it != contextOrder_.rend(); ++it) context_.erase(*it);
    self_.reset();
}

void World::Seed(uint64_t seed) {
    // Two separate streams come from one seed, so cosmetic draws never shift the gameplay
    // sequence. The XOR with a nonzero constant gives them different seeds.
    gameplayRandom_.Seed(seed);
    cosmeticRandom_.Seed(seed ^ 0xC0FFEE5EEDull);
}

template <class Fn>
void World::Guard(const char* what, Behaviour* c, Fn&& fn) {
    GuardedCall([&] { return HookContext(c ? c->name() : std::string("?"), what); }, std::forward<Fn>(fn));
}

void World::AddSystem(std::unique_ptr<System> system) {
    int order = system->order();
    // upper_bound places a system after those of equal order, so equals run in the order they were
    // added: adding another 10 to 0, 10, 20 puts it third.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                               [](int o, const std::unique_ptr<System>& s) { return o < s->order(); });
    systems_.insert(at, std::move(system));
}

template <class Fn>
void World::EachSystem(Fn&& fn) {
    // A hook may create a system; it joins from the next phase, and the
    // running phase visits nobody twice.
    std::vector<System*> now;
    now.reserve(systems_.size());
    for (auto& s : systems_) now.push_back(s.get());
    for (System* s : now) fn(*s);
}

// ---------------------------------------------------------------- objects

void World::TakeMovedTransforms(std::vector<Transform*>& out) {
    out.clear();
    // A zombie that walks and swings its limbs queues its root and every
    // bone: only the root is handed out, its subtree covers the bones.
    for (Transform* t : movedTransforms_) {
        if (!t) continue;
        bool covered = false;
        // A set movedSlot_ on any ancestor means that ancestor is queued too. The slots are
        // therefore reset only in a second loop; clearing them here would make the answer depend
        // on the order of the list.
        for (const Transform* p = t->parent(); p && !covered; p = p->parent()) covered = p->movedSlot_ >= 0;
        if (!covered) out.push_back(t);
    }
    for (Transform* t : movedTransforms_)
        if (t) t->movedSlot_ = -1;
    movedTransforms_.clear();
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
    GameObject* o = owned.get();
    // Objects and components draw from the same counter, so sequence numbers are unique across
    // both and grow with creation.
    o->creationSeq_ = nextSeq_++;
    objects_.push_back(std::move(owned));
    if (parent) {
        // The new object keeps its default local values, and so appears at the parent's own place.
        o->transform_.SetParent(parent, false);
    }
    return o;
}

void World::BeginBuild() { buildDepth_++; }

void World::EndBuild() {
    if (buildDepth_ <= 0) return;
    // Builds nest, and only the outermost end wakes components: a template that instantiates
    // another goes through depths 1, 2, 1, 0. Depth is already 0 while the loop below runs, so a
    // component attached by an Awake is woken at once. An Awake that instantiates comes back in
    // here, wakes the rest of the list and clears it, which ends the outer loop.
    if (--buildDepth_ > 0) return;
    // Components in the order they were added; one may add more while awoken.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        Behaviour* c = pendingAwake_[i].Get();
        if (!c || c->awoken_ || c->destroying_) continue;
        // Components on inactive objects are passed over; PropagateActive wakes them when their
        // object becomes active.
        if (c->gameObject_->activeInHierarchy_) Awaken(c);
    }
    pendingAwake_.clear();
}

// The build bracket holds back Awake until the root has its parent and its place, so Awake sees
// both. The parent is set first because position and rotation are world values that get converted
// into its space. An empty template, or one that throws, gives null.
GameObject* World::Instantiate(const Template& tpl, const Vec3& position, const Quat& rotation, Transform* parent) {
    if (!tpl) return nullptr;
    BeginBuild();
    GameObject* root = nullptr;
    GuardedCall("Exception while building a template", [&] { root = tpl(*this); });
    if (root) {
        if (parent) root->transform_.SetParent(parent, false);
        root->transform_.SetPositionAndRotation(position, rotation);
    }
    EndBuild();
    return root;
}

// Unlike the overload with a position, this one leaves the local position, rotation and scale that
// the template gave the root, now read relative to the parent.
GameObject* World::Instantiate(const Template& tpl, Transform* parent) {
    if (!tpl) return nullptr;
    BeginBuild();
    GameObject* root = nullptr;
    GuardedCall("Exception while building a template", [&] { root = tpl(*this); });
    if (root && parent) root->transform_.SetParent(parent, false);
    EndBuild();
    return root;
}

void World::Destroy(GameObject* o, float afterSeconds) {
    if (!o || o->destroying_) return;
    if (afterSeconds > 0.0f) {
        // Timed requests run on game time: 2 seconds asked for at time 10 fall due at 12, and
        // later in real time if the game is slowed. The object is not marked until then, so it can
        // still be destroyed sooner; the handle then comes up empty.
        timedDestroys_.push_back({Handle<GameObject>(o), {}, time.time + afterSeconds});
        return;
    }
    // Only the root is marked: a child moved out before the frame ends is no
    // longer part of it. The subtree is collected when the destruction runs.
    o->destroying_ = true;
    destroyObjects_.push_back(Handle<GameObject>(o));
}

void World::Destroy(Behaviour* c, float afterSeconds) {
    if (!c || c->destroying_) return;
    if (afterSeconds > 0.0f) {
        timedDestroys_.push_back({{}, Handle<Behaviour>(c), time.time + afterSeconds});
        return;
    }
    // The mark keeps a component from being queued twice. It lives on until ProcessDestroyQueue
    // runs.
    c->destroying_ = true;
    destroyComponents_.push_back(Handle<Behaviour>(c));
}

void World::DontDestroyOnLoad(GameObject* o) {
    if (!o) return;
    // The flag goes on the root because DestroyAllObjects looks at roots only; the whole tree
    // above and below the object is kept with it.
    o->root()->persistent_ = true;
}

// A plain name matches an active object at any depth, a leading slash limits it to roots, and a
// longer path must start at a root. "Door" may be a child, "/Door" may not, and "House/Door" needs
// a root named House. If one House lacks an active Door, the search goes on to the next root of
// that name.
GameObject* World::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    bool rooted = path.front() == '/';
    if (rooted) path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& o : objects_) {
        if (!o || o->dead_ || !o->activeInHierarchy_) continue;
        if (slash == std::string_view::npos) {
            if (o->name_ == first && (!rooted || !o->parent()) && !o->destroying()) return o.get();
        } else if (!o->parent() && o->name_ == first && !o->destroying_) {
            Transform* t = o->transform_.Find(path.substr(slash + 1));
            if (t && t->gameObject()->activeInHierarchy_ && !t->gameObject()->destroying()) return t->gameObject();
        }
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o && !o->dead_ && o->activeInHierarchy_ && o->tag_ == tag && !o->destroying()) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o && !o->dead_ && o->activeInHierarchy_ && o->tag_ == tag && !o->destroying()) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o && !o->dead_ && !o->parent()) out.push_back(o.get());
    return out;
}

size_t World::liveObjectCount() const {
    size_t n = 0;
    for (const auto& o : objects_)
        if (o && !o->dead_) n++;
    return n;
}

// ---------------------------------------------------------------- lifecycle

void World::IndexComponent(Behaviour* c) {
    // typeid gives the dynamic type, so a component is filed under its most derived class and not
    // under its bases. Bucket and slot are remembered in the component, which lets it be removed
    // without a search.
    std::type_index type(typeid(*c));
    auto it = typeBucketOf_.find(type);
    if (it == typeBucketOf_.end()) {
        it = typeBucketOf_.emplace(type, static_cast<int32_t>(typeBuckets_.size())).first;
        typeBuckets_.push_back({type, {}});
    }
    std::vector<Behaviour*>& items = typeBuckets_[static_cast<size_t>(it->second)].items;
    c->typeBucket_ = it->second;
    c->typeSlot_ = static_cast<uint32_t>(items.size());
    items.push_back(c);
}

void World::UnindexComponent(Behaviour* c) {
    if (c->typeBucket_ < 0) return;
    std::vector<Behaviour*>& items = typeBuckets_[static_cast<size_t>(c->typeBucket_)].items;
    // The last item fills the gap: taking A from A, B, C leaves C, B with C's slot set to 0. The
    // bucket's order is thus not the creation order. When c is itself the last item, the same
    // steps just drop it.
    Behaviour* last = items.back();
    items[c->typeSlot_] = last;
    last->typeSlot_ = c->typeSlot_;
    items.pop_back();
    c->typeBucket_ = -1;
}

void World::OnComponentAttached(Behaviour* c) {
    c->creationSeq_ = nextSeq_++;
    IndexComponent(c);
    pendingBehaviours_.push_back(c);
    // During a build the object may not have its parent or place yet, so waking is left to
    // EndBuild.
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(Handle<Behaviour>(c));
        return;
    }
    if (c->gameObject_->activeInHierarchy_) Awaken(c);
}

void World::Awaken(Behaviour* c) {
    // Set before the call, so that activation or a nested EndBuild reached from within Awake does
    // not wake the component twice.
    c->awoken_ = true;
    Guard("Awake", c, [&] { c->Awake(); });
    // Everything is checked again because Awake may have disabled or destroyed the component, or
    // switched its object off. Toggling the object inside Awake may also have enabled it already,
    // hence the test of enabledNow_.
    if (c->enabled_ && !c->destroying_ && c->gameObject_->activeInHierarchy_ && !c->enabledNow_) EnableNow(c);
}

// Queues Start once and joins the hook lists only if Start has already run; a new component joins
// in RunPendingStarts, so no update reaches it before its Start. A component enabled again skips
// the queue and joins here.
void World::EnableNow(Behaviour* c) {
    c->enabledNow_ = true;
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        pendingStart_.push_back(Handle<Behaviour>(c));
    }
    if (c->started_) JoinHookLists(c);
    Guard("OnEnable", c, [&] { c->OnEnable(); });
}

void World::DisableNow(Behaviour* c) {
    c->enabledNow_ = false;
    // Leaving comes before the callback, so a component that switches itself off during an update
    // pass is not called again for that hook.
    LeaveHookLists(c);
    Guard("OnDisable", c, [&] { c->OnDisable(); });
}

void World::PropagateActive(GameObject* o, bool parentActive) {
    // An object is active only if it and all its ancestors are: a child with activeSelf_ set under
    // an inactive parent stays inactive, and wakes when the parent does.
    bool now = o->activeSelf_ && parentActive;
    if (now != o->activeInHierarchy_) {
        o->activeInHierarchy_ = now;
        if (now) {
            // Indexed, as the callbacks may add components to this object while the loop runs.
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Behaviour* c = o->components_[i].get();
                if (c->destroying_) continue;
                if (!c->awoken_) {
                    if (buildDepth_ == 0) Awaken(c);
                } else if (c->enabled_ && !c->enabledNow_) {
                    EnableNow(c);
                }
            }
        } else {
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Behaviour* c = o->components_[i].get();
                if (c->enabledNow_) DisableNow(c);
            }
            OnObjectDeactivated(o);
        }
    }
    // Children copied: callbacks may reparent.
    std::vector<Transform*> children = o->transform_.children();
    // Passes on the current flag rather than the local result, since a callback above may have
    // toggled this object in the meantime.
    for (Transform* t : children) PropagateActive(t->gameObject(), o->activeInHierarchy_);
}

void World::OnObjectDeactivated(GameObject* o) {
    for (auto& c : o->components_)
        if (c->ownedTasks_ > 0) KillTasksOf(c.get());
}

// Only marks the tasks. One of the routines may be the caller, and a coroutine frame must not be
// destroyed while it runs; RunRoutines frees the frames later.
void World::KillTasksOf(Behaviour* owner) {
    for (auto& d : delays_)
        if (!d.cancelled && d.owner.Get() == owner) d.cancelled = true;
    for (auto& r : routines_)
        if (!r.finished && r.owner.Get() == owner) r.finished = true;
    owner->ownedTasks_ = 0;
}

void World::FlushPendingBehaviours() {
    if (pendingBehaviours_.empty()) return;
    std::vector<Behaviour*> added;
    added.swap(pendingBehaviours_);
    // Components destroyed before they were merged have left nulls here, which OrderLess could not
    // read.
    added.erase(std::remove_if(added.begin(), added.end(), [](Behaviour* c) { return c == nullptr; }), added.end());
    std::stable_sort(added.begin(), added.end(), OrderLess);
    size_t mid = behaviours_.size();
    behaviours_.insert(behaviours_.end(), added.begin(), added.end());
    // Both parts are sorted by themselves, so the whole is in order unless the first new entry
    // belongs before the last old one. New components of order 0 after old ones of order 0 are
    // simply appended, as their sequence is higher; one of order -10 forces the full sort.
    if (mid > 0 && !added.empty() && OrderLess(behaviours_[mid], behaviours_[mid - 1])) {
        // nulls (destroyed entries) may sit in the sorted part; keep them where they are
        std::vector<Behaviour*> live;
        live.reserve(behaviours_.size());
        for (Behaviour* b : behaviours_)
            if (b) live.push_back(b);
        std::stable_sort(live.begin(), live.end(), OrderLess);
        behaviours_.swap(live);
    }
}

void World::RunPendingStarts() {
    // Index loop: a Start may add components whose Start runs in this pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* c = pendingStart_[i].Get();
        if (!c) continue;
        // Cleared even when Start is skipped, so a component disabled before its Start is queued
        // again by EnableNow the next time it is enabled.
        c->startQueued_ = false;
        if (c->started_ || c->destroying_ || !c->enabledNow_) continue;
        c->started_ = true;
        JoinHookLists(c);
        Guard("Start", c, [&] { c->Start(); });
    }
    pendingStart_.clear();
}

// Lists parents before their children; DestroyObjectNow walks the result backwards to reach
// children first.
void World::CollectSubtree(GameObject* o, std::vector<GameObject*>& out) {
    out.push_back(o);
    for (Transform* t : o->transform_.children()) CollectSubtree(t->gameObject(), out);
}

void World::DestroyComponentNow(Behaviour* c) {
    if (c->enabledNow_) DisableNow(c);
    // A component that never woke gets no OnDestroy. Tasks are killed after the callback, so those
    // it starts there go as well.
    if (c->awoken_) Guard("OnDestroy", c, [&] { c->OnDestroy(); });
    KillTasksOf(c);
    auto it = std::find(behaviours_.begin(), behaviours_.end(), c);
    // Nulled rather than erased, which leaves the other positions as they are until CompactLists
    // runs.
    if (it != behaviours_.end()) *it = nullptr;
    auto pit = std::find(pendingBehaviours_.begin(), pendingBehaviours_.end(), c);
    if (pit != pendingBehaviours_.end()) *pit = nullptr;
    listsDirty_ = true;
    UnindexComponent(c);
    auto& comps = c->gameObject_->components_;
    for (auto cit = comps.begin(); cit != comps.end(); ++cit) {
        if (cit->get() == c) {
            comps.erase(cit);  // deletes c
            break;
        }
    }
}

// Tears down a whole subtree in passes: first every component is disabled, then every one gets
// OnDestroy, and only then is memory released. A callback can therefore still reach the other
// components of the subtree. Freed objects leave null slots in objects_, so loops that run over it
// by index keep their place.
void World::DestroyObjectNow(GameObject* o) {
    if (o->dead_) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(o, subtree);
    for (GameObject* g : subtree) g->destroying_ = true;
    for (GameObject* g : subtree) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Behaviour* c = g->components_[i].get();
            c->destroying_ = true;
            if (c->enabledNow_) DisableNow(c);
        }
    }
    for (GameObject* g : subtree) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Behaviour* c = g->components_[i].get();
            if (c->awoken_) Guard("OnDestroy", c, [&] { c->OnDestroy(); });
            KillTasksOf(c);
        }
    }
    // Takes the root out of its parent's child list and its watches out of the ancestors' counts,
    // so a surviving parent keeps no pointer to a freed transform.
    o->transform_.Detach();
    for (GameObject* g : subtree) g->dead_ = true;
    // One pass over each list, not a search per component: a scene change
    // removes thousands at once. Entries of earlier dead objects are null already.
    for (Behaviour*& b : behaviours_)
        if (b && b->gameObject_->dead_) b = nullptr;
    for (Behaviour*& b : pendingBehaviours_)
        if (b && b->gameObject_->dead_) b = nullptr;
    listsDirty_ = true;
    // Components go first, children before parents, while every object still stands.
    for (GameObject* g : subtree)
        for (const auto& c : g->components_) UnindexComponent(c.get());
    // Reverse order of collection, which puts children ahead of their parents.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) (*it)->components_.clear();
    for (auto& slot : objects_)
        if (slot && slot->dead_) slot.reset();
}

void World::ProcessDestroyQueue() {
    // Destruction callbacks may destroy more; bounded so a cycle cannot hang.
    for (int round = 0; round < 16 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
        std::vector<Handle<Behaviour>> comps;
        // The queue is swapped out, so requests made by callbacks land in the fresh one and are
        // handled in the next round. Whatever is left after 16 rounds stays queued for the next
        // call.
        comps.swap(destroyComponents_);
        for (auto& h : comps)
            if (Behaviour* c = h.Get()) DestroyComponentNow(c);
        std::vector<Handle<GameObject>> objs;
        objs.swap(destroyObjects_);
        for (auto& h : objs)
            if (GameObject* o = h.Get()) DestroyObjectNow(o);
    }
}

void World::CompactLists() {
    // Hook lists keep their own flag and are not covered by listsDirty_, so they are looked at on
    // every call.
    for (HookList& list : hookLists_) list.Compact();
    if (!listsDirty_) return;
    listsDirty_ = false;
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    delays_.erase(std::remove_if(delays_.begin(), delays_.end(), [](const DelayEntry& d) { return d.cancelled; }),
                  delays_.end());
}

void World::DestroyAllObjects(bool keepPersistent) {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (o && !o->dead_ && !o->parent() && !(keepPersistent && o->persistent_)) roots.push_back(o.get());
    for (GameObject* r : roots) {
        Handle<GameObject> h(r);
        if (h) DestroyObjectNow(r);
    }
    // anything created by the destruction callbacks
    for (int round = 0; round < 4; ++round) {
        bool any = false;
        for (size_t i = 0; i < objects_.size(); ++i) {
            GameObject* o = objects_[i].get();
            if (o && !o->dead_ && !o->parent() && !(keepPersistent && o->persistent_)) {
                DestroyObjectNow(o);
                any = true;
            }
        }
        if (!any) break;
    }
    listsDirty_ = true;
    CompactLists();
}

// ---------------------------------------------------------------- frame loop

void World::Step(float realDt) {
    if (hasQuit_) return;
    if (realDt < 0.0f) realDt = 0.0f;
    time.frameCount++;
    time.unscaledDeltaTime = realDt;
    time.unscaledTime += realDt;
    time.realtimeSinceStartup += realDt;
    float scale = time.timeScale < 0.0f ? 0.0f : time.timeScale;
    // A real frame of 0.5 s with the default maximum of 1/3 s and a time scale of 0.5 moves game
    // time by about 0.167 s, while the unscaled clocks advance by the full 0.5.
    float dt = std::min(realDt, time.maximumDeltaTime) * scale;
    time.deltaTime = dt;
    time.time += dt;
    time.timeSinceLevelLoad += dt;
    // Moves a fifth of the way to each new value: from 0.020, a frame of 0.030 gives 0.022. The
    // first frame has nothing to blend with and is taken as it is.
    time.smoothDeltaTime = time.frameCount == 1 ? dt : time.smoothDeltaTime + (dt - time.smoothDeltaTime) * 0.2f;

    // 1. input
    DrainPosted();
    EachSystem([&](System& s) { s.Input(*this); });

    // 2. fixed steps
    FlushPendingBehaviours();
    RunPendingStarts();
    // Game time is saved up and spent in fixed portions, and the rest carries over: with a step of
    // 0.02, a frame of 0.05 pays for two steps and leaves 0.01.
    fixedAccumulator_ += dt;
    int steps = 0;
    // The small tolerance lets a balance that rounding left just short of a step still count as
    // one. The second test turns fixed steps off when the step length is zero or less.
    while (fixedAccumulator_ >= time.fixedDeltaTime - 1e-9 && time.fixedDeltaTime > 0.0f) {
        if (steps == kMaxFixedSteps) {
            fixedAccumulator_ = 0.0;  // the game falls behind real time rather than spiralling
            break;
        }
        fixedAccumulator_ -= time.fixedDeltaTime;
        time.fixedTime += time.fixedDeltaTime;
        time.inFixedTimeStep = true;
        // Code run inside a fixed step reads the fixed length through deltaTime; the frame's own
        // value is put back after each step.
        time.deltaTime = time.fixedDeltaTime;
        FlushPendingBehaviours();
        RunHook(kFixedHook, "FixedUpdate", [](Behaviour* c) { c->FixedUpdate(); });
        EachSystem([&](System& s) { s.FixedStep(*this, time.fixedDeltaTime); });
        time.inFixedTimeStep = false;
        time.deltaTime = dt;
        steps++;
    }

    // 3. starts
    FlushPendingBehaviours();
    // Runs a second time to catch components created during the fixed steps, so that they start
    // before this frame's Update.
    RunPendingStarts();

    // 4. updates
    FlushPendingBehaviours();
    RunHook(kUpdateHook, "Update", [](Behaviour* c) { c->Update(); });

    // 5. scene loading, delays, routines
    AdvanceSceneLoad();
    // Delays and routines come after the scene change, so those whose owners went with the old
    // scene are dropped instead of run.
    RunDelays();
    RunRoutines(false);

    // 6. navigation, animation
    EachSystem([&](System& s) { s.Navigation(*this, dt); });
    EachSystem([&](System& s) { s.Animation(*this, dt); });

    // 7. late updates, IK, camera
    FlushPendingBehaviours();
    RunHook(kLateHook, "LateUpdate", [](Behaviour* c) { c->LateUpdate(); });
    EachSystem([&](System& s) { s.AfterLateUpdate(*this, dt); });
    EachSystem([&](System& s) { s.Camera(*this, dt); });

    // 8. render, end of frame, destruction, quit
    EachSystem([&](System& s) { s.Render(*this); });
    // This pass wakes EndOfFrame waits only; the other kinds are left to the pass after Update.
    RunRoutines(true);
    // Expired timers are turned into ordinary requests just ahead of ProcessDestroyQueue, so their
    // targets go in this same frame.
    if (!timedDestroys_.empty()) {
        std::vector<TimedDestroy> due;
        for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
            if (it->due <= time.time) {
                due.push_back(*it);
                it = timedDestroys_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& d : due) {
            if (GameObject* o = d.object.Get()) Destroy(o);
            if (Behaviour* c = d.component.Get()) Destroy(c);
        }
    }
    ProcessDestroyQueue();
    CompactLists();
    // Comes last, so the frame in which Quit was called is completed first.
    if (quitRequested_ && !hasQuit_) RunQuitSequence();
}

// ---------------------------------------------------------------- scheduling

DelayHandle World::Delay(Behaviour* owner, std::function<void()> action, float seconds) {
    if (!owner || !action) return {};
    uint64_t id = nextTaskId_++;
    delays_.push_back({id, Handle<Behaviour>(owner), time.time + std::max(0.0f, seconds), time.frameCount,
                       std::move(action)});
    owner->ownedTasks_++;
    return DelayHandle(this, id, false);
}

void World::RunDelays() {
    if (delays_.empty()) return;
    // Due ones in order of due time, then of creation; new ones wait a frame.
    std::vector<size_t> due;
    for (size_t i = 0; i < delays_.size(); ++i) {
        const DelayEntry& d = delays_[i];
        if (!d.cancelled && d.frame < time.frameCount && d.due <= time.time) due.push_back(i);
    }
    // With delays due at 5.0 and 4.9 and the clock at 5.02, the one due at 4.9 runs first,
    // whichever was added first.
    std::stable_sort(due.begin(), due.end(), [&](size_t a, size_t b) { return delays_[a].due < delays_[b].due; });
    std::vector<uint64_t> ids;
    for (size_t i : due) ids.push_back(delays_[i].id);
    for (uint64_t id : ids) {
        // Entries may have moved: a callback can add delays.
        auto it = std::find_if(delays_.begin(), delays_.end(), [&](const DelayEntry& d) { return d.id == id; });
        if (it == delays_.end() || it->cancelled) continue;
        Behaviour* owner = it->owner.Get();
        // Marked before the action runs, so its handle already reads as not running inside the
        // action. An entry whose owner is gone or inactive is used up without a call.
        it->cancelled = true;
        listsDirty_ = true;
        if (!owner || owner->destroying_ || !owner->gameObject_->activeInHierarchy_) continue;
        if (owner->ownedTasks_ > 0) owner->ownedTasks_--;
        // Moved out of the entry, because the action may add delays and make the vector reallocate
        // beneath it.
        std::function<void()> fn = std::move(it->action);
        Guard("Delay", owner, fn);
    }
}

// Registers the routine and runs it up to its first wait. When it is refused, the Routine argument
// still owns the coroutine frame and destroys it on return; Release hands that ownership to the
// world's entry.
RoutineHandle World::StartRoutine(Behaviour* owner, Routine routine) {
    if (!owner || !routine) return {};
    if (!owner->gameObject_->activeInHierarchy_ || owner->destroying_) {
        Log::Warning("Routine not started: " + owner->name() + " is inactive");
        return {};
    }
    uint64_t id = AddRoutine(owner, routine.Release(), 0);
    RoutineEntry* e = FindRoutine(id);
    if (e && !ResumeRoutine(*e)) {
        // ended before its first wait
    }
    return RoutineHandle(this, id, true);
}

uint64_t World::AddRoutine(Behaviour* owner, Routine::HandleType h, uint64_t parent) {
    uint64_t id = nextTaskId_++;
    // The awaiters find the world and their own entry through these two fields, so they must be
    // set before the first resume.
    h.promise().world = this;
    h.promise().id = id;
    routines_.push_back({id, Handle<Behaviour>(owner), h, parent});
    owner->ownedTasks_++;
    return id;
}

// The pointer holds only until routines_ grows or shrinks; keep the id and look it up again after
// running any callback.
World::RoutineEntry* World::FindRoutine(uint64_t id) {
    for (auto& r : routines_)
        if (r.id == id) return &r;
    return nullptr;
}

bool World::ResumeRoutine(RoutineEntry& entry) {
    uint64_t id = entry.id;
    Routine::HandleType h = entry.handle;
    // The old wait is cleared before resuming, so whatever the next co_await writes stands alone.
    // Handle and id are copied out first because the entry may move.
    h.promise().wait = WaitState{};
    h.resume();  // may add routines: `entry` may dangle after this
    RoutineEntry* e = FindRoutine(id);
    if (!e) return false;
    if (h.done()) {
        // A routine that threw ends up here too, since its promise handles the exception and lets
        // it reach the final suspend.
        e->finished = true;
        return false;
    }
    return true;
}

bool World::WaitSatisfied(const RoutineEntry& e, bool endOfFramePhase) const {
    // Timed waits need both a later frame and their time: WaitSeconds of 0.5 begun at time 10 in
    // frame 100 is checked from frame 101 on and met once time reaches 10.5. An EndOfFrame wait
    // needs no frame test, because RunRoutines visits a routine once per pass and one renewed
    // there waits for the next.
    const WaitState& w = e.handle.promise().wait;
    switch (w.kind) {
        case WaitKind::None: return !endOfFramePhase;
        case WaitKind::EndOfFrame: return endOfFramePhase;
        case WaitKind::NextFrame: return !endOfFramePhase && time.frameCount > w.frame;
        case WaitKind::Seconds: return !endOfFramePhase && time.frameCount > w.frame && time.time >= w.until;
        case WaitKind::RealSeconds:
            return !endOfFramePhase && time.frameCount > w.frame && time.realtimeSinceStartup >= w.until;
        case WaitKind::Until: {
            if (endOfFramePhase || time.frameCount <= w.frame) return false;
            return !w.condition || w.condition();
        }
        case WaitKind::Child: {
            for (const auto& r : routines_)
                if (r.id == w.child) return r.finished && !endOfFramePhase;
            // A child no longer listed has ended, so the parent may go on.
            return !endOfFramePhase;
        }
    }
    return false;
}

void World::RunRoutines(bool endOfFramePhase) {
    if (routines_.empty()) return;
    std::vector<uint64_t> ids;
    ids.reserve(routines_.size());
    // Visits a snapshot of ids, so routines started during the pass are not resumed a second time
    // in it.
    for (const auto& r : routines_) ids.push_back(r.id);
    for (uint64_t id : ids) {
        RoutineEntry* e = FindRoutine(id);
        if (!e || e->finished) continue;
        Behaviour* owner = e->owner.Get();
        if (!owner || owner->destroying_ || !owner->gameObject_->activeInHierarchy_) {
            e->finished = true;
            continue;
        }
        bool ok = false;
        if (!GuardedCall([&] { return "Exception in a routine's wait condition of " + owner->name(); },
                         [&] { ok = WaitSatisfied(*e, endOfFramePhase); }))
            e->finished = true;
        // A parent stands ahead of the children it started, so when a child ends in this pass its
        // parent has already been checked and wakes in a later frame.
        if (ok) ResumeRoutine(*e);
    }
    // Drop ended routines; an ended child leaves its parent to wake first.
    for (auto it = routines_.begin(); it != routines_.end();) {
        bool waitedOn = false;
        if (it->finished) {
            for (const auto& r : routines_)
                if (!r.finished && r.handle.promise().wait.kind == WaitKind::Child &&
                    r.handle.promise().wait.child == it->id) {
                    waitedOn = true;
                    break;
                }
        }
        if (it->finished && !waitedOn) {
            if (Behaviour* o = it->owner.Get())
                if (o->ownedTasks_ > 0) o->ownedTasks_--;
            // Frames are freed in this loop, after all resumes are over, so none of them can be
            // running.
            it->handle.destroy();
            it = routines_.erase(it);
        } else {
            ++it;
        }
    }
}

void World::StopRoutinesOf(Behaviour* owner) {
    for (auto& r : routines_)
        if (!r.finished && r.owner.Get() == owner) r.finished = true;
}

// Marks the task only; a routine that cancels itself runs on to its next suspension and is dropped
// by RunRoutines. Unknown ids are ignored.
void World::CancelTask(uint64_t id, bool routine) {
    if (routine) {
        if (RoutineEntry* e = FindRoutine(id)) e->finished = true;
        return;
    }
    for (auto& d : delays_)
        if (d.id == id && !d.cancelled) {
            d.cancelled = true;
            if (Behaviour* o = d.owner.Get())
                if (o->ownedTasks_ > 0) o->ownedTasks_--;
            listsDirty_ = true;
        }
}

bool World::IsTaskRunning(uint64_t id, bool routine) const {
    if (routine) {
        for (const auto& r : routines_)
            if (r.id == id) return !r.finished;
        return false;
    }
    for (const auto& d : delays_)
        if (d.id == id) return !d.cancelled;
    return false;
}

void World::Post(std::function<void()> fn) {
    // The lock is what lets other threads hand work to the main thread; the function itself runs
    // later, in DrainPosted.
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(fn));
}

void World::DrainPosted() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        // Taken out under the lock and run without it: a task that calls Post would otherwise lock
        // the same mutex twice. What it posts waits for the next frame.
        batch.swap(posted_);
    }
    for (auto& fn : batch) {
        GuardedCall("Exception in a main-thread task", fn);
    }
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    // Registering an index again replaces its earlier scene.
    scenes_[buildIndex] = SceneEntry{std::move(name), std::move(builder)};
}

bool World::HasScene(int buildIndex) const { return scenes_.count(buildIndex) > 0; }

std::string World::activeSceneName() const {
    auto it = scenes_.find(activeScene_);
    return it == scenes_.end() ? std::string() : it->second.name;
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(int buildIndex) {
    auto load = std::make_shared<SceneLoad>();
    load->buildIndex = buildIndex;
    if (!HasScene(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        // A load that cannot happen is returned as finished, so code that polls isDone does not
        // wait forever.
        load->isDone = true;
        load->progress = 1.0f;
        return load;
    }
    // Three calls of AdvanceSceneLoad count this down to 1, raising progress by 0.3 each up to
    // 0.9, and the fourth activates the scene.
    load->framesLeft = 4;
    sceneLoad_ = load;  // a newer request supersedes an unfinished one
    return load;
}

void World::AdvanceSceneLoad() {
    if (!sceneLoad_) return;
    std::shared_ptr<SceneLoad> load = sceneLoad_;
    if (load->framesLeft > 1) {
        load->framesLeft--;
        load->progress = std::min(0.9f, load->progress + 0.3f);
        return;
    }
    // Cleared before activation, so a load requested while the new scene is being built is kept
    // for the following frames.
    sceneLoad_.reset();
    ActivateScene(load->buildIndex);
    load->progress = 1.0f;
    load->isDone = true;
}

// Changes the scene within the call, whereas LoadSceneAsync leaves it to the frame loop. An
// unregistered index changes nothing and returns false.
bool World::LoadScene(int buildIndex) {
    if (!HasScene(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return false;
    }
    ActivateScene(buildIndex);
    return true;
}

void World::ActivateScene(int buildIndex) {
    EachSystem([&](System& s) { s.BeforeSceneChange(*this); });
    // Whatever waited for destruction goes now, with the rest of the scene.
    ProcessDestroyQueue();
    DestroyAllObjects(/*keepPersistent=*/true);
    activeScene_ = buildIndex;
    time.timeSinceLevelLoad = 0.0;
    // Copied, so a builder that registers its own index again does not replace the function while
    // it is running.
    SceneBuilder builder = scenes_[buildIndex].builder;
    BeginBuild();
    GuardedCall("Exception while building a scene", [&] {
        if (builder) builder(*this);
    });
    EndBuild();
    // Told after EndBuild, when the Awake calls of the build are done but the new components'
    // Start calls are still queued.
    sceneLoadedListeners_(buildIndex);
}

int World::AddSceneLoadedListener(std::function<void(int)> fn) { return sceneLoadedListeners_.Add(std::move(fn)); }

void World::RemoveSceneLoadedListener(int id) { sceneLoadedListeners_.Remove(id); }

// Null when no camera is set, when it is destroyed or disabled, or when the component does not
// implement IViewCamera. Ask again rather than keep the pointer.
IViewCamera* World::mainCamera() const {
    Behaviour* b = mainCamera_.Get();
    if (!b || b->destroying_ || !b->enabledNow_) return nullptr;
    return dynamic_cast<IViewCamera*>(b);
}

void World::SetMainCamera(Behaviour* cameraComponent) { mainCamera_.Reset(cameraComponent); }

// ---------------------------------------------------------------- application

void World::Quit() { quitRequested_ = true; }

void World::RunQuitSequence() {
    // Collected as handles first, because a receiver may destroy others or change objects_ during
    // the calls. Disabled components are told too, as long as they have woken and their object is
    // active.
    std::vector<Handle<Behaviour>> receivers;
    for (auto& o : objects_)
        if (o && !o->dead_ && o->activeInHierarchy_)
            for (auto& c : o->components_)
                if (c->awoken_) receivers.emplace_back(c.get());
    for (auto& h : receivers)
        if (Behaviour* c = h.Get()) Guard("OnApplicationQuit", c, [&] { c->OnApplicationQuit(); });
    ProcessDestroyQueue();
    // Persistent objects go as well. hasQuit_ is set after their callbacks, and from then on Step
    // returns at once.
    DestroyAllObjects(/*keepPersistent=*/false);
    hasQuit_ = true;
}

void World::SetApplicationFocus(bool focused) {
    // Picks receivers as the quit sequence does; a component created by one of these callbacks is
    // not told in this round.
    std::vector<Handle<Behaviour>> receivers;
    for (auto& o : objects_)
        if (o && !o->dead_ && o->activeInHierarchy_)
            for (auto& c : o->components_)
                if (c->awoken_) receivers.emplace_back(c.get());
    for (auto& h : receivers)
        if (Behaviour* c = h.Get()) Guard("OnApplicationFocus", c, [&] { c->OnApplicationFocus(focused); });
}

void World::SetApplicationPause(bool paused) {
    std::vector<Handle<Behaviour>> receivers;
    for (auto& o : objects_)
        if (o && !o->dead_ && o->activeInHierarchy_)
            for (auto& c : o->components_)
                if (c->awoken_) receivers.emplace_back(c.get());
    for (auto& h : receivers)
        if (Behaviour* c = h.Get()) Guard("OnApplicationPause", c, [&] { c->OnApplicationPause(paused); });
}


}  // namespace engine
