#pragma once
// The world: every scene object, the frame loop, time, scheduling, scenes,
// random streams and the engine modules (physics, navigation, animation,
// canvas, ...) that plug in as systems.
//
// One World::Step(realDt) is one frame, in this order:
//   1. input: main-thread queue (results of background work), systems' Input
//   2. fixed steps: pending Starts; then for each fixedDeltaTime of
//      accumulated scaled time (at most kMaxFixedSteps a frame): FixedUpdate
//      of every started component, then systems' FixedStep (the physics step
//      and its trigger and collision callbacks)
//   3. Start of components not yet started (also those added during a Start)
//   4. Update, by execution order then creation order
//   5. scene-load progress; due delays, then routines waiting on time, the
//      next frame, a condition or a finished child
//   6. systems' Navigation, then systems' Animation
//   7. LateUpdate; systems' AfterLateUpdate (IK), then systems' Camera
//   8. systems' Render; routines waiting for the end of the frame; timed
//      destructions that are due; deferred destruction; the quit sequence
//      when one was requested.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/core/Time.h"
#include "engine/core/ViewCamera.h"

namespace engine {

class World;

// Where each engine module runs within a phase, lowest first, whichever
// component woke its system first: key and touch state before the canvas reads
// pointers, the camera rig before the media that follow the camera.
namespace SystemOrder {
constexpr int kInputState = 100;  // keys, axes, pointer deltas of this frame
constexpr int kCanvasInput = 200; // touches and canvas pointer events
constexpr int kPhysics = 300;
constexpr int kNavigation = 400;
constexpr int kAnimation = 500;
constexpr int kIK = 600;
constexpr int kCameraRig = 700;
constexpr int kMedia = 800;       // sounds, particles and sky, after the camera moved
constexpr int kDefault = 1000;    // game-side modules and per-world state
}  // namespace SystemOrder

// An engine module driven by the frame loop. Hooks run by order() within
// their phase; equal orders keep registration order.
class System {
public:
    virtual ~System() = default;
    virtual int order() const { return SystemOrder::kDefault; }
    virtual void Input(World&) {}
    virtual void FixedStep(World&, float fixedDeltaTime) {}
    virtual void Navigation(World&, float deltaTime) {}
    virtual void Animation(World&, float deltaTime) {}
    virtual void AfterLateUpdate(World&, float deltaTime) {}
    virtual void Camera(World&, float deltaTime) {}
    virtual void Render(World&) {}
    // Before a scene change destroys the scene's objects.
    virtual void BeforeSceneChange(World&) {}
};

// Builds a fresh object tree; Instantiate places it.
using Template = std::function<GameObject*(World&)>;
using SceneBuilder = std::function<void(World&)>;

struct SceneLoad {
    int buildIndex = -1;
    float progress = 0.0f;  // 0 to 1
    bool isDone = false;
    int framesLeft = 0;
};

class World {
public:
    static constexpr int kMaxFixedSteps = 8;

    explicit World(uint64_t seed = 0);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A weak reference that reads as none once this world is gone (handles
    // and services that may outlive it keep this, never the World*).
    std::weak_ptr<World* const> ref() const { return self_; }

    // ---- Objects ----
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& tpl, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    GameObject* Instantiate(const Template& tpl, Transform* parent = nullptr);
    // Awake of components created between Begin and End waits until End, so a
    // builder can set authored fields first. Nests.
    void BeginBuild();
    void EndBuild();

    void Destroy(GameObject* object, float afterSeconds = 0.0f);
    void Destroy(Behaviour* component, float afterSeconds = 0.0f);
    void DontDestroyOnLoad(GameObject* object);

    // Active objects only; a path "a/b/c" walks from a root.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    std::vector<GameObject*> RootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Scene-wide typed lookups, through an index of live components by type:
    // the cost follows the components that match, not the scene's size.
    // Answers come in object creation order, then component order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* best = nullptr;
        const Behaviour* bestC = nullptr;
        VisitTypeBuckets<T>([&](const std::vector<Behaviour*>& items) {
            for (Behaviour* c : items) {
                if (!Findable(c, includeInactive) || (bestC && !FoundBefore(c, bestC))) continue;
                if (T* t = dynamic_cast<T*>(c)) {
                    best = t;
                    bestC = c;
                }
            }
        });
        return best;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<std::pair<const Behaviour*, T*>> found;
        VisitTypeBuckets<T>([&](const std::vector<Behaviour*>& items) {
            for (Behaviour* c : items)
                if (Findable(c, includeInactive))
                    if (T* t = dynamic_cast<T*>(c)) found.emplace_back(c, t);
        });
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return FoundBefore(a.first, b.first); });
        std::vector<T*> out;
        out.reserve(found.size());
        for (const auto& f : found) out.push_back(f.second);
        return out;
    }

    // ---- Frame loop ----
    void Step(float realDeltaTime);
    Time time;
    QualitySettings quality;
    Screen screen;
    Handheld handheld;
    Random& gameplayRandom() { return gameplayRandom_; }
    Random& cosmeticRandom() { return cosmeticRandom_; }
    void Seed(uint64_t seed);

    // ---- Scheduling ----
    DelayHandle Delay(Behaviour* owner, std::function<void()> action, float seconds);
    RoutineHandle StartRoutine(Behaviour* owner, Routine routine);
    void StopRoutinesOf(Behaviour* owner);
    void CancelTask(uint64_t id, bool routine);
    bool IsTaskRunning(uint64_t id, bool routine) const;
    // Thread-safe: runs fn on the main thread at the start of the next frame.
    void Post(std::function<void()> fn);

    // ---- Scenes ----
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    bool HasScene(int buildIndex) const;
    // Replace-all load spread over a few frames; the returned record tells
    // progress and completion.
    std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
    // Replace-all load now (start-up, tools, tests).
    bool LoadScene(int buildIndex);
    int activeSceneIndex() const { return activeScene_; }
    std::string activeSceneName() const;
    int AddSceneLoadedListener(std::function<void(int buildIndex)> fn);
    void RemoveSceneLoadedListener(int id);

    // ---- Application ----
    void Quit();  // the quit sequence runs at the end of this frame
    bool quitRequested() const { return quitRequested_; }
    bool hasQuit() const { return hasQuit_; }
    void SetApplicationFocus(bool focused);
    void SetApplicationPause(bool paused);

    // ---- Systems ----
    template <class T>
    T* GetSystem() const {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    T& GetOrCreateSystem() {
        if (T* s = GetSystem<T>()) return *s;
        auto owned = std::make_unique<T>(*this);
        T* s = owned.get();
        systemIndex_[std::type_index(typeid(T))] = s;
        AddSystem(std::move(owned));
        return *s;
    }
    const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }

    // The camera that draws the scene: the one last made main, while it lives.
    IViewCamera* mainCamera() const;
    void SetMainCamera(Behaviour* cameraComponent);

    // Per-world slots keyed by type, for single-instance holders.
    Handle<Behaviour>& InstanceSlot(std::type_index type) { return instanceSlots_[type]; }

    // Watched transforms changed since the last call (see Transform::AddWatch),
    // each once, in the order they first changed, leaving out those below
    // another one handed out (its subtree holds them); out is replaced.
    void TakeMovedTransforms(std::vector<Transform*>& out);

    // Per-world state that is not a system (settings, registries, caches,
    // shake values, ...): one of each type, made on first use, from
    // T(World&) when it has that constructor, else T(). Dropped with the
    // world, after its objects and systems, newest first.
    template <class T>
    T& Context() {
        auto it = context_.find(std::type_index(typeid(T)));
        if (it != context_.end()) return *static_cast<T*>(it->second.get());
        std::unique_ptr<T> owned;
        if constexpr (std::is_constructible_v<T, World&>)
            owned = std::make_unique<T>(*this);
        else
            owned = std::make_unique<T>();
        T* t = owned.get();
        context_.emplace(std::type_index(typeid(T)), ContextEntry(owned.release(), [](void* p) { delete static_cast<T*>(p); }));
        contextOrder_.push_back(std::type_index(typeid(T)));
        return *t;
    }
    template <class T>
    T* FindContext() const {
        auto it = context_.find(std::type_index(typeid(T)));
        return it == context_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // The layer names of this world.
    Layers& layers() { return layers_; }
    const Layers& layers() const { return layers_; }

    // Transform change stamps of this world (physics resyncs when they move).
    uint64_t NextTransformStamp() { return ++transformStamp_; }
    uint64_t latestTransformStamp() const { return transformStamp_; }

    // Counts for tests and benchmarks.
    size_t liveObjectCount() const;
    size_t pendingRoutineCount() const { return routines_.size(); }

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    friend struct WaitSeconds;
    friend struct WaitSecondsRealtime;
    friend struct NextFrame;
    friend struct EndOfFrame;
    friend struct WaitUntil;
    friend struct Routine::ChildAwaiter;

    struct DelayEntry {
        uint64_t id;
        Handle<Behaviour> owner;
        double due;
        uint64_t frame;
        std::function<void()> action;
        bool cancelled = false;
    };
    struct RoutineEntry {
        uint64_t id;
        Handle<Behaviour> owner;
        Routine::HandleType handle;
        uint64_t parent = 0;
        bool finished = false;
    };
    struct TimedDestroy {
        Handle<GameObject> object;
        Handle<Behaviour> component;
        double due;
    };

    void AddSystem(std::unique_ptr<System> system);
    template <class Fn>
    void EachSystem(Fn&& fn);

    // lifecycle plumbing
    void OnComponentAttached(Behaviour* c);
    void Awaken(Behaviour* c);
    void EnableNow(Behaviour* c);
    void DisableNow(Behaviour* c);
    void PropagateActive(GameObject* o, bool parentActive);
    void OnObjectDeactivated(GameObject* o);
    void FlushPendingBehaviours();
    void RunPendingStarts();
    void KillTasksOf(Behaviour* owner);
    void ProcessDestroyQueue();
    void DestroyObjectNow(GameObject* o);
    void DestroyComponentNow(Behaviour* c);
    void CollectSubtree(GameObject* o, std::vector<GameObject*>& out);
    void CompactLists();
    void RunQuitSequence();
    void DestroyAllObjects(bool keepPersistent);

    // scheduling plumbing
    uint64_t AddRoutine(Behaviour* owner, Routine::HandleType h, uint64_t parent);
    bool ResumeRoutine(RoutineEntry& e);  // false when it has ended
    bool WaitSatisfied(const RoutineEntry& e, bool endOfFramePhase) const;
    void RunDelays();
    void RunRoutines(bool endOfFramePhase);
    void DrainPosted();
    void AdvanceSceneLoad();
    void ActivateScene(int buildIndex);
    RoutineEntry* FindRoutine(uint64_t id);

    static bool OrderLess(const Behaviour* a, const Behaviour* b);

    // The enabled, started components of one hook, by execution order then
    // creation order. Removal leaves a hole (compacted at the end of the
    // frame), so a list can change while it is being run: an entry added
    // ahead of the one running waits for the next pass, one added behind it
    // runs in this one.
    struct HookList {
        struct Entry {
            int order;
            uint64_t seq;
            Behaviour* c;  // null once removed
        };
        std::vector<Entry> entries;
        size_t cursor = SIZE_MAX;  // the entry running now, while the list runs
        bool holes = false;
        void Insert(Behaviour* c);
        void Remove(Behaviour* c);
        void Compact();
    };
    enum Hook : uint8_t { kFixedHook = 0, kUpdateHook = 1, kLateHook = 2 };

    // Live components by their most derived type; per looked-up type, which
    // of those types are one (found out once per pair, from a member).
    struct TypeBucket {
        std::type_index type;
        std::vector<Behaviour*> items;
    };
    void IndexComponent(Behaviour* c);
    void UnindexComponent(Behaviour* c);
    static bool Findable(const Behaviour* c, bool includeInactive) {
        const GameObject* o = c->gameObject_;
        return !c->destroying_ && !o->dead_ && (includeInactive || o->activeInHierarchy_) && !o->destroying();
    }
    static bool FoundBefore(const Behaviour* a, const Behaviour* b) {
        const uint64_t oa = a->gameObject_->creationSeq_, ob = b->gameObject_->creationSeq_;
        return oa != ob ? oa < ob : a->creationSeq_ < b->creationSeq_;
    }
    template <class T, class Fn>
    void VisitTypeBuckets(Fn&& fn) const {
        std::vector<int8_t>& matches = typeMatches_[std::type_index(typeid(T))];
        matches.resize(typeBuckets_.size(), -1);  // -1: not known yet
        for (size_t i = 0; i < typeBuckets_.size(); ++i) {
            const TypeBucket& b = typeBuckets_[i];
            if (b.items.empty()) continue;
            if (matches[i] < 0) matches[i] = dynamic_cast<T*>(b.items.front()) ? 1 : 0;
            if (matches[i]) fn(b.items);
        }
    }
    void JoinHookLists(Behaviour* c);
    void LeaveHookLists(Behaviour* c);
    template <class Call>
    void RunHook(Hook hook, const char* what, Call&& call);
    template <class Fn>
    void Guard(const char* what, Behaviour* c, Fn&& fn);

    std::shared_ptr<World* const> self_;
    // Before objects_: dying transforms clear their slots in it.
    std::vector<Transform*> movedTransforms_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;  // sorted by (execution order, creation)
    HookList hookLists_[3];
    std::vector<TypeBucket> typeBuckets_;
    std::map<std::type_index, int32_t> typeBucketOf_;
    mutable std::map<std::type_index, std::vector<int8_t>> typeMatches_;
    std::vector<Behaviour*> pendingBehaviours_;
    std::vector<Handle<Behaviour>> pendingAwake_;
    std::vector<Handle<Behaviour>> pendingStart_;
    std::vector<Handle<GameObject>> destroyObjects_;
    std::vector<Handle<Behaviour>> destroyComponents_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<DelayEntry> delays_;
    std::vector<RoutineEntry> routines_;
    std::vector<std::function<void()>> posted_;
    mutable std::mutex postedMutex_;
    uint64_t nextSeq_ = 1;
    uint64_t nextTaskId_ = 1;
    int buildDepth_ = 0;
    bool listsDirty_ = false;
    bool quitRequested_ = false;
    bool hasQuit_ = false;
    double fixedAccumulator_ = 0.0;

    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::map<int, SceneEntry> scenes_;
    int activeScene_ = -1;
    std::shared_ptr<SceneLoad> sceneLoad_;
    ListenerList<int> sceneLoadedListeners_{"Exception in a scene-loaded listener"};

    std::vector<std::unique_ptr<System>> systems_;
    std::map<std::type_index, System*> systemIndex_;
    std::map<std::type_index, Handle<Behaviour>> instanceSlots_;
    using ContextEntry = std::unique_ptr<void, void (*)(void*)>;
    std::map<std::type_index, ContextEntry> context_;
    std::vector<std::type_index> contextOrder_;
    Layers layers_;
    uint64_t transformStamp_ = 1;

    Handle<Behaviour> mainCamera_;
    Random gameplayRandom_;
    Random cosmeticRandom_;
};

}  // namespace engine
