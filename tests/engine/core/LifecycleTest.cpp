/*
 * Checks the order in which a World calls its components and what lookups, handles and transforms
 * report as objects come and go. Recorder components append their calls to a shared log, which is
 * joined into one line and compared with the expected text. A table covers single actions, while
 * longer tests follow changes made in the middle of an update. Enabling and disabling act at once,
 * whereas Start waits for a Step and destruction for the end of one, so the position of each Step
 * in a script matters.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Recorder.h"
#include "engine/core/World.h"

using engine::GameObject;
using engine::World;
using testing_support::CallLog;
using testing_support::Recorder;
using testing_support::RecorderTemplate;

namespace {

constexpr float kDt = 0.02f;  // one fixed step per frame

// Separates entries by one space, with none in front, so an empty log gives an empty string.
std::string Join(const CallLog& log) {
    std::string s;
    for (const auto& e : log) s += (s.empty() ? "" : " ") + e;
    return s;
}

// Each case drives a world with one scripted action and compares the calls
// the recorders saw.
struct LifecycleCase {
    const char* name;
    // Runs once on a new world and log. A script may push entries of its own, such as "|", to show
    // which calls came before a certain point.
    std::function<void(World&, CallLog&)> script;
    const char* expected;
};

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, MatchesExpectedCalls) {
    const LifecycleCase& c = GetParam();
    CallLog log;  // outlives the world, whose teardown still reports
    World world;
    c.script(world, log);
    // Compared while the world is still alive, so the calls made by its teardown are not part of
    // the expected text.
    EXPECT_EQ(Join(log), c.expected) << c.name;
}

const LifecycleCase kCases[] = {
    {"instantiate active: awake and enable inside instantiate, start next frame",
     [](World& w, CallLog& log) {
         w.Instantiate(RecorderTemplate(&log, "a"), engine::Vec3(0), engine::Identity());
         log.push_back("|");
         w.Step(kDt);
     },
     "a:Awake a:OnEnable | a:Start a:FixedUpdate a:Update a:LateUpdate"},
    {"instantiate inactive: nothing until activated",
     [](World& w, CallLog& log) {
         // The last argument makes the template inactive, so neither Awake nor OnEnable runs until
         // SetActive, and the step in between leaves no trace.
         GameObject* o = w.Instantiate(RecorderTemplate(&log, "a", false), engine::Vec3(0), engine::Identity());
         w.Step(kDt);
         log.push_back("|");
         o->SetActive(true);
         log.push_back("|");
         w.Step(kDt);
     },
     "| a:Awake a:OnEnable | a:Start a:FixedUpdate a:Update a:LateUpdate"},
    {"disable and enable the component",
     [](World& w, CallLog& log) {
         GameObject* o = w.Instantiate(RecorderTemplate(&log, "a"), engine::Vec3(0), engine::Identity());
         auto* r = o->GetComponent<Recorder>();
         // Leaves the update calls out of the log, so that only changes of state remain.
         r->recordUpdates = false;
         w.Step(kDt);
         r->SetEnabled(false);
         r->SetEnabled(false);  // no second call
         w.Step(kDt);
         r->SetEnabled(true);
     },
     "a:Awake a:OnEnable a:Start a:OnDisable a:OnEnable"},
    {"deactivating the parent disables the child's components",
     [](World& w, CallLog& log) {
         GameObject* parent = w.CreateObject("p");
         w.Instantiate(RecorderTemplate(&log, "c"), &parent->transform());
         parent->GetComponentInChildren<Recorder>()->recordUpdates = false;
         // No step is taken in this case, so the calls must come from SetActive itself; Start is
         // missing for the same reason.
         parent->SetActive(false);
         parent->SetActive(true);
     },
     "c:Awake c:OnEnable c:OnDisable c:OnEnable"},
    {"destroy during an update: the frame finishes, then disable and destroy",
     [](World& w, CallLog& log) {
         GameObject* a = w.Instantiate(RecorderTemplate(&log, "a"), engine::Vec3(0), engine::Identity());
         GameObject* b = w.Instantiate(RecorderTemplate(&log, "b"), engine::Vec3(0), engine::Identity());
         engine::Handle<GameObject> hb(b);
         // This runs again in the second step, when b is gone. The handle then gives none, where a
         // captured pointer would dangle.
         a->GetComponent<Recorder>()->onUpdate = [hb](Recorder& self) { self.world().Destroy(hb.Get()); };
         // Drops the Awake and OnEnable calls, so the expected text begins with Start.
         log.clear();
         w.Step(kDt);
         log.push_back("|");
         w.Step(kDt);
     },
     "a:Start b:Start a:FixedUpdate b:FixedUpdate a:Update b:Update a:LateUpdate b:LateUpdate b:OnDisable "
     "b:OnDestroy | a:FixedUpdate a:Update a:LateUpdate"},
    {"destroy after a time counts game time",
     [](World& w, CallLog& log) {
         GameObject* a = w.Instantiate(RecorderTemplate(&log, "a"), engine::Vec3(0), engine::Identity());
         a->GetComponent<Recorder>()->recordUpdates = false;
         w.Destroy(a, 0.05f);
         w.Step(kDt);  // t = 0.02
         w.Step(kDt);  // t = 0.04
         log.push_back("|");
         w.Step(kDt);  // t = 0.06: due
     },
     "a:Awake a:OnEnable a:Start | a:OnDisable a:OnDestroy"},
    {"start waits until fields can be set after creation",
     [](World& w, CallLog& log) {
         engine::GameObject* o = w.CreateObject("spawned");
         auto* r = o->AddComponent<Recorder>();  // awoken at once, before the fields below
         // The log was still unset when Awake and OnEnable ran, so only Start is recorded.
         r->log = &log;
         r->label = "late";
         r->recordUpdates = false;
         w.Step(kDt);
     },
     "late:Start"},
    {"a component added during another's start starts in the same frame",
     [](World& w, CallLog& log) {
         GameObject* a = w.Instantiate(RecorderTemplate(&log, "a"), engine::Vec3(0), engine::Identity());
         auto* r = a->GetComponent<Recorder>();
         r->recordUpdates = false;
         r->onStart = [&log](Recorder& self) {
             // Added while a is being started: its Start must follow in the same step and not wait
             // for the next. As its log is set only afterwards, its Awake and OnEnable do not
             // appear.
             auto* added = self.gameObject()->AddComponent<Recorder>();
             added->log = &log;
             added->label = "b";
             added->recordUpdates = false;
         };
         w.Step(kDt);
     },
     "a:Awake a:OnEnable a:Start b:Start"},
    {"quit: application quit, then disable and destroy",
     [](World& w, CallLog& log) {
         GameObject* a = w.Instantiate(RecorderTemplate(&log, "a"), engine::Vec3(0), engine::Identity());
         a->GetComponent<Recorder>()->recordUpdates = false;
         w.Step(kDt);
         w.Quit();
         w.Step(kDt);
     },
     "a:Awake a:OnEnable a:Start a:OnApplicationQuit a:OnDisable a:OnDestroy"},
    {"destroying the parent hides its children from finds at once and takes them at the end of the frame",
     [](World& w, CallLog& log) {
         GameObject* p = w.CreateObject("p");
         GameObject* c = w.Instantiate(RecorderTemplate(&log, "c"), &p->transform());
         c->GetComponent<Recorder>()->recordUpdates = false;
         w.Step(kDt);
         w.Destroy(p);
         // Logged right after Destroy and before c has had a callback: the lookup already hides
         // it, although OnDisable and OnDestroy come only in the next step.
         log.push_back(!w.Find("c") && c->destroying() ? "c going" : "c visible");
         w.Step(kDt);
         log.push_back(w.liveObjectCount() == 0 ? "none left" : "some left");
     },
     "c:Awake c:OnEnable c:Start c going c:OnDisable c:OnDestroy none left"},
    {"a child moved out of a destroyed parent before the frame ends lives on and can be destroyed later",
     [](World& w, CallLog& log) {
         GameObject* p = w.CreateObject("p");
         GameObject* c = w.Instantiate(RecorderTemplate(&log, "c"), &p->transform());
         c->GetComponent<Recorder>()->recordUpdates = false;
         w.Step(kDt);
         w.Destroy(p);
         // Once out from under p, c no longer counts as being destroyed, although p was marked
         // before it left.
         c->transform().SetParent(nullptr);
         log.push_back(w.Find("c") == c && !c->destroying() ? "c kept" : "c lost");
         w.Step(kDt);
         log.push_back(w.Find("c") == c && c->GetComponent<Recorder>()->isActiveAndEnabled() ? "c alive" : "c gone");
         w.Destroy(c);
         w.Step(kDt);
         log.push_back(w.liveObjectCount() == 0 ? "none left" : "some left");
     },
     "c:Awake c:OnEnable c:Start c kept c alive c:OnDisable c:OnDestroy none left"},
    {"an object that was never active is destroyed without callbacks",
     [](World& w, CallLog& log) {
         GameObject* a = w.Instantiate(RecorderTemplate(&log, "a", false), engine::Vec3(0), engine::Identity());
         // The object never got its Awake, so it gets neither OnDisable nor OnDestroy.
         w.Destroy(a);
         w.Step(kDt);
     },
     ""},
};

INSTANTIATE_TEST_SUITE_P(Table, LifecycleOrder, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LifecycleCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // index is used and not the sentence in name, which the failure
                             // message shows.
                             return "Case" + std::to_string(info.index);
                         });

struct Late : Recorder {};
struct Early : Recorder {
    static constexpr int kExecutionOrder = engine::ExecutionOrder::Input;
};

// Late is added first, so by creation alone it would run first; Early must overtake it through its
// execution order.
TEST(Lifecycle, UpdateOrderFollowsExecutionOrderThenCreation) {
    CallLog log;
    World w;
    GameObject* o = w.CreateObject("o");
    for (auto* r : std::vector<Recorder*>{o->AddComponent<Late>(), o->AddComponent<Early>()}) r->log = &log;
    // Components come back in the order they were added, so the first is Late and the second
    // Early.
    o->GetComponents<Recorder>()[0]->label = "late";
    o->GetComponents<Recorder>()[1]->label = "early";
    // Gets the Start calls out of the way, so the next frame holds updates only.
    w.Step(kDt);
    log.clear();
    w.Step(kDt);
    EXPECT_EQ(Join(log), "early:FixedUpdate late:FixedUpdate early:Update late:Update early:LateUpdate late:LateUpdate");
}

TEST(Lifecycle, ChangesDuringAnUpdateKeepTheOrder) {
    // An update that enables one component ahead of it and one behind it,
    // disables one behind it, destroys one behind it and creates one: those
    // behind run (or not) in this pass, those ahead from the next hook on.
    CallLog log;
    World w;
    std::map<std::string, Recorder*> r;
    // All five have the same execution order, so they update in the order created: w, a, b, c, x.
    for (const char* name : {"w", "a", "b", "c", "x"})
        r[name] = w.Instantiate(RecorderTemplate(&log, name), engine::Vec3(0), engine::Identity())->GetComponent<Recorder>();
    w.Step(kDt);
    // Turns off one component on either side of a, so that a's update has one to enable ahead of
    // it and one behind it.
    r["w"]->SetEnabled(false);
    r["x"]->SetEnabled(false);
    bool once = false;
    r["a"]->onUpdate = [&](Recorder&) {
        // The action must happen only once: a updates again in the next step, when b no longer
        // exists and its pointer in the map is stale.
        if (once) return;
        once = true;
        r["w"]->SetEnabled(true);
        r["x"]->SetEnabled(true);
        r["c"]->SetEnabled(false);
        w.Destroy(r["b"]->gameObject());
        w.Instantiate(RecorderTemplate(&log, "n"), engine::Vec3(0), engine::Identity());
    };
    log.clear();
    w.Step(kDt);
    // w misses Update, because the pass was already beyond its place, and joins at LateUpdate. b
    // still finishes the frame it was destroyed in, while n is awake at once but has to wait for
    // its Start in the next frame.
    EXPECT_EQ(Join(log),
              "a:FixedUpdate b:FixedUpdate c:FixedUpdate "
              "a:Update w:OnEnable x:OnEnable c:OnDisable n:Awake n:OnEnable b:Update x:Update "
              "w:LateUpdate a:LateUpdate b:LateUpdate x:LateUpdate "
              "b:OnDisable b:OnDestroy");
    log.clear();
    w.Step(kDt);
    // w is back in front of a although it was enabled later: the place follows creation, not the
    // time of enabling.
    EXPECT_EQ(Join(log),
              "n:Start w:FixedUpdate a:FixedUpdate x:FixedUpdate n:FixedUpdate "
              "w:Update a:Update x:Update n:Update w:LateUpdate a:LateUpdate x:LateUpdate n:LateUpdate");
    // Disabled and enabled again within one update: it runs in its place once.
    r["a"]->onUpdate = [&](Recorder&) {
        r["x"]->SetEnabled(false);
        r["x"]->SetEnabled(true);
        r["w"]->SetEnabled(false);
        r["w"]->SetEnabled(true);
    };
    log.clear();
    w.Step(kDt);
    // w had already updated when it was switched off and on, and must not run a second time; x,
    // still to come, runs once.
    EXPECT_EQ(Join(log),
              "w:FixedUpdate a:FixedUpdate x:FixedUpdate n:FixedUpdate "
              "w:Update a:Update x:OnDisable x:OnEnable w:OnDisable w:OnEnable x:Update n:Update "
              "w:LateUpdate a:LateUpdate x:LateUpdate n:LateUpdate");
}

// Overrides no hook at all: costs the frame loop nothing after its first pass.
class Quiet final : public engine::Behaviour {
public:
    int starts = 0;

protected:
    void Start() override { starts++; }
};

TEST(Lifecycle, ComponentsWithoutUpdatesAreLeftOutAndOthersStillRun) {
    CallLog log;
    World w;
    GameObject* o = w.CreateObject("o");
    auto* quiet = o->AddComponent<Quiet>();
    w.Instantiate(RecorderTemplate(&log, "r"), engine::Vec3(0), engine::Identity());
    for (int i = 0; i < 3; ++i) w.Step(kDt);
    EXPECT_EQ(quiet->starts, 1);
    // By now three frames have passed in which it had no updates to run. Switching it off and on
    // must not disturb the calls that r gets.
    quiet->SetEnabled(false);
    quiet->SetEnabled(true);
    log.clear();
    w.Step(kDt);
    EXPECT_EQ(Join(log), "r:FixedUpdate r:Update r:LateUpdate");
}

// 0.5 s of game time at 0.02 s per fixed step makes 25. A 0.05 s frame does not divide evenly, so
// the remainder has to carry over from frame to frame.
TEST(Lifecycle, FixedStepsFollowScaledTime) {
    World w;
    GameObject* o = w.CreateObject("o");
    int fixed = 0;
    struct Counter : engine::Behaviour {
        int* n = nullptr;
        void FixedUpdate() override { (*n)++; }
    };
    o->AddComponent<Counter>()->n = &fixed;
    for (int i = 0; i < 10; ++i) w.Step(0.05f);  // 0.5 s of game time
    EXPECT_EQ(fixed, 25);
    w.time.timeScale = 0.0f;
    // With timeScale 0 these ten frames add no fixed step and no game time, but still count as
    // frames and as 0.5 s of unscaled time.
    for (int i = 0; i < 10; ++i) w.Step(0.05f);
    EXPECT_EQ(fixed, 25);
    EXPECT_NEAR(w.time.time, 0.5, 1e-6);
    EXPECT_NEAR(w.time.unscaledTime, 1.0, 1e-6);
    EXPECT_EQ(w.time.frameCount, 20u);
}

TEST(Lifecycle, LookupsFindComponentsByTypeAndInterface) {
    // Unrelated to the component base class, so a lookup by this type has to go by what the object
    // really is.
    struct IDamageableLike {
        virtual ~IDamageableLike() = default;
        virtual int Hp() const = 0;
    };
    struct Target : engine::Behaviour, IDamageableLike {
        int Hp() const override { return 7; }
    };
    World w;
    GameObject* root = w.CreateObject("root");
    GameObject* child = w.CreateObject("child", &root->transform());
    GameObject* hidden = w.CreateObject("hidden", &child->transform());
    child->AddComponent<Target>();
    hidden->AddComponent<Target>();
    // Takes hidden out of the ordinary lookups; those given true as argument still include it.
    hidden->SetActive(false);

    EXPECT_EQ(root->GetComponent<Target>(), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<Target>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Target>(true).size(), 2u);
    ASSERT_NE(root->GetComponentInChildren<IDamageableLike>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<IDamageableLike>()->Hp(), 7);
    // The search begins at the object itself, before its parents, and finds the component although
    // the object is inactive.
    EXPECT_EQ(hidden->GetComponentInParent<Target>(), hidden->GetComponent<Target>());
    EXPECT_EQ(hidden->root(), root);
    EXPECT_EQ(w.FindObjectsOfType<Target>().size(), 1u);
    EXPECT_EQ(w.FindObjectsOfType<Target>(true).size(), 2u);
    EXPECT_EQ(w.Find("root/child"), child);
    EXPECT_EQ(w.Find("hidden"), nullptr);
}

// Derived types must be found under their base, in a fixed order, and the answers must stay right
// when objects, components or whole new types appear or vanish between calls.
TEST(Lifecycle, SceneWideLookupsAnswerInCreationOrderAndForgetTheDestroyed) {
    struct Part : engine::Behaviour {
        int id = 0;
    };
    struct Wheel : Part {};
    struct Door : Part {};
    World w;
    GameObject* car = w.CreateObject("car");
    GameObject* van = w.CreateObject("van");
    auto* d1 = van->AddComponent<Door>();
    auto* w1 = car->AddComponent<Wheel>();
    auto* d2 = car->AddComponent<Door>();
    GameObject* trailer = w.CreateObject("trailer", &van->transform());
    auto* w2 = trailer->AddComponent<Wheel>();
    // A Recorder is no Part, so it must not turn up in the lists below.
    w.CreateObject("empty")->AddComponent<Recorder>();

    // d1 was added first of all, but its object, the van, was created after the car, so both of
    // the car's parts come before it.
    EXPECT_EQ(w.FindObjectsOfType<Part>(), (std::vector<Part*>{w1, d2, d1, w2})) << "objects by creation, then components";
    EXPECT_EQ(w.FindObjectsOfType<Wheel>(), (std::vector<Wheel*>{w1, w2}));
    EXPECT_EQ(w.FindObjectOfType<Door>(), d2);
    EXPECT_EQ(w.FindObjectOfType<engine::Behaviour>(), w1);

    // Destroying the van takes its trailer along, from the call on.
    w.Destroy(van);
    // No step has been taken since Destroy, and the trailer below the van is already left out too.
    EXPECT_EQ(w.FindObjectsOfType<Part>(), (std::vector<Part*>{w1, d2}));
    w.Step(kDt);
    // Destroys just the component; the car and its wheel stay.
    w.Destroy(d2);
    w.Step(kDt);
    EXPECT_EQ(w.FindObjectsOfType<Part>(), (std::vector<Part*>{w1}));
    // A kind seen for the first time after the lookups were cached.
    GameObject* late = w.CreateObject("late");
    auto* d3 = late->AddComponent<Door>();
    struct Boot : Part {};
    auto* b = late->AddComponent<Boot>();
    EXPECT_EQ(w.FindObjectsOfType<Part>(), (std::vector<Part*>{w1, d3, b}));
    late->SetActive(false);
    // late is inactive, so its two parts drop out unless inactive ones are asked for.
    EXPECT_EQ(w.FindObjectsOfType<Part>(), (std::vector<Part*>{w1}));
    EXPECT_EQ(w.FindObjectsOfType<Part>(true), (std::vector<Part*>{w1, d3, b}));
}

TEST(Handles, ReadNoneOnceTheTargetIsDestroyed) {
    World w;
    GameObject* o = w.CreateObject("o");
    auto* r = o->AddComponent<Recorder>();
    engine::Handle<GameObject> ho(o);
    engine::Handle<Recorder> hr(r);
    w.Destroy(o);
    // A handle does not follow destroying(): it still reads the object until the step has removed
    // it.
    EXPECT_TRUE(ho) << "destruction waits for the end of the frame";
    w.Step(kDt);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hr);
    // A new object may take the same slot; the old handle still reads none.
    GameObject* again = w.CreateObject("again");
    EXPECT_FALSE(ho);
    EXPECT_EQ(engine::Handle<GameObject>(again).Get(), again);
}

TEST(Transforms, ChildFollowsParentAndKeepsWorldPlaceWhenReparented) {
    World w;
    GameObject* parent = w.CreateObject("p");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(engine::Euler(0, 90, 0));
    GameObject* child = w.CreateObject("c", &parent->transform());
    // One unit along the parent's own Z. The parent stands at x = 10 and is turned by 90 degrees,
    // so the child ends up at world x = 11.
    child->transform().SetLocalPosition({0, 0, 1});
    engine::Vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 11.0f, 1e-5f);  // +Z turned 90 degrees about Y is +X
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    // The second argument keeps the world position and rotation, so without a parent the child
    // still stands at 11 and still has the 90 degrees.
    child->transform().SetParent(nullptr, true);
    EXPECT_NEAR(child->transform().position().x, 11.0f, 1e-5f);
    EXPECT_NEAR(child->transform().eulerAngles().y, 90.0f, 1e-3f);
}

// Someone who follows movement needs only the top of each moved branch, since everything below
// moves with it. A transform is reported if it is watched or has a watched one below it.
TEST(Transforms, MovedListHandsOutTheTopOfEachMovedSubtreeOnce) {
    World w;
    engine::Transform& root = w.CreateObject("root")->transform();
    engine::Transform& bone = w.CreateObject("bone", &root)->transform();
    engine::Transform& tip = w.CreateObject("tip", &bone)->transform();
    engine::Transform& other = w.CreateObject("other")->transform();
    engine::Transform& gone = w.CreateObject("gone")->transform();
    // Adding a watch queues the transform straight away, so a new watcher gets its first position
    // without any movement.
    for (engine::Transform* t : {&bone, &tip, &other, &gone}) t->AddWatch(1);
    std::vector<engine::Transform*> moved;
    w.TakeMovedTransforms(moved);  // the watches queued them
    ASSERT_EQ(moved.size(), 3u) << "tip is under bone";
    EXPECT_EQ(moved[0], &bone);

    // A tip moved before its ancestors still comes out under them only; the
    // order is that of first change.
    tip.SetLocalPosition({0, 1, 0});
    other.SetLocalPosition({1, 0, 0});
    root.SetLocalPosition({0, 0, 1});
    bone.SetLocalPosition({0, 2, 0});
    gone.SetLocalPosition({2, 0, 0});
    w.Destroy(gone.gameObject());
    w.Step(kDt);
    // The vector still holds three entries from the first call, and two are expected now, so the
    // call replaces its contents.
    w.TakeMovedTransforms(moved);
    // tip moved first but is covered by root, as is bone, and gone was destroyed. other changed
    // before root, so it leads.
    EXPECT_EQ(moved, (std::vector<engine::Transform*>{&other, &root})) << "root is unwatched but above the watched";

    // Once handed out, each can queue again.
    tip.SetLocalPosition({0, 3, 0});
    w.TakeMovedTransforms(moved);
    EXPECT_EQ(moved, (std::vector<engine::Transform*>{&tip}));
    // Taking the list empties the queue, so a second call with no movement in between gives
    // nothing.
    w.TakeMovedTransforms(moved);
    EXPECT_TRUE(moved.empty());
}

}  // namespace
