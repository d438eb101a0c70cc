/*
 * Checks when animation events fire, how often, in what order and for whom. The tests step an
 * AnimatorWorld by fixed amounts while the fixture's recorder gathers the fired events, and
 * compare the result with frames or counts worked out beforehand. Step sizes run from a small part
 * of a clip to more than a whole loop, because a step has to fire everything it passes over and
 * not just what it lands on. The later tests remove receivers, or swap the controller or scene
 * from within an event.
 */
#include <cmath>

#include "AnimatorFixture.h"

using namespace animtest;
using engine::AnimationEventArgument;

namespace {

// Gives the number of the step, counted from 1, that first reaches the given time. With steps of
// 0.1, an event at 0.25 s is passed during the third: 2.5 rounds up to 3.
int FrameOf(double seconds, float dt) { return static_cast<int>(std::ceil(seconds / dt)); }

}  // namespace

TEST(AnimatorEvents, TriggerDrivenStateFiresEachEventOnceInOrderAtTheRightFrame) {
    struct Case { float dt; float attackSpeed; };
    for (auto c : {Case{0.1f, 1.0f}, Case{1.0f / 30.0f, 1.0f}, Case{0.07f, 1.0f}, Case{0.3f, 1.0f},
                   Case{1.0f / 3.0f, 1.0f}, Case{0.1f, 2.0f}, Case{0.3f, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << ", attack speed " << c.attackSpeed);
        AnimatorWorld w;
        w.animator->SetFloat("AttackSpeed", c.attackSpeed);
        // A few idle frames come first and their events are thrown away, so the frame count is not
        // 0 when the trigger is set and must be taken relative to before.
        w.Step(c.dt, 3);
        w.recorder->fired.clear();
        const uint64_t before = w.frame();

        w.animator->SetTrigger("Fire");
        w.Step(c.dt);
        EXPECT_TRUE(w.Current().IsName("Attack"));
        EXPECT_FALSE(w.animator->GetBool("Fire")) << "the transition consumes its trigger";
        // Three seconds more covers the slowest case: at speed 0.5 the attack takes 2 s, which
        // leaves time to return to idle.
        w.Step(c.dt, static_cast<int>(std::ceil(3.0 / c.dt)));

        std::vector<Fired> attack;
        // Idle fires events of its own in these frames, so the attack's are picked out by the
        // start of their name.
        for (const auto& f : w.recorder->fired)
            if (f.name.rfind("Attack", 0) == 0) attack.push_back(f);
        ASSERT_EQ(attack.size(), 3u) << "each event once, however large the steps";
        const double seconds = 1.0 / c.attackSpeed;
        EXPECT_EQ(attack[0].name, "AttackStart");
        EXPECT_EQ(attack[0].argument, AnimationEventArgument::None);
        // The entering frame already counts towards the attack, so it is step 1. At speed 0.5 the
        // attack takes 2 s, so the hit at 0.55 comes at 1.1 s, and with steps of 0.3 that is step
        // 4.
        EXPECT_EQ(attack[0].frame - before, static_cast<uint64_t>(FrameOf(0.25 * seconds, c.dt)));
        EXPECT_EQ(attack[1].name, "AttackHit");
        EXPECT_EQ(attack[1].argument, AnimationEventArgument::Float);
        EXPECT_FLOAT_EQ(attack[1].floatParameter, 12.5f);
        EXPECT_EQ(attack[1].frame - before, static_cast<uint64_t>(FrameOf(0.55 * seconds, c.dt)));
        EXPECT_EQ(attack[2].name, "AttackEnd");
        EXPECT_EQ(attack[2].argument, AnimationEventArgument::String);
        EXPECT_EQ(attack[2].stringParameter, "recover");
        EXPECT_EQ(attack[2].frame - before, static_cast<uint64_t>(FrameOf(0.85 * seconds, c.dt)));
        for (const auto& f : attack) {
            EXPECT_EQ(f.state, "Attack");
            EXPECT_EQ(f.layer, 0);
        }
        EXPECT_TRUE(w.Current().IsName("Idle")) << "back to idle after its exit time";
    }
}

TEST(AnimatorEvents, LoopingStateFiresItsEventsEachLoop) {
    // Walk loops over 1 s with footsteps at 0.25 and 0.75; the legs' step
    // loops over 0.2 s with its event 0.05 s in, so large steps cross loops.
    struct Case { float dt; int frames; };
    // Step times frames is 3 s in each case, so the same counts hold for all of them.
    for (auto c : {Case{0.1f, 30}, Case{1.0f / 30.0f, 90}, Case{0.3f, 10}, Case{0.5f, 6}, Case{1.5f, 2}}) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt);
        AnimatorWorld w;
        // The cap on a frame's time must stay above the longest step, 1.5 s, or that step would be
        // cut short and the loops would not add up.
        w.world.time.maximumDeltaTime = 2.0f;
        w.animator->SetFloat("Speed", 1.0f);
        w.Step(c.dt, c.frames);

        auto footsteps = w.recorder->Named("Footstep");
        ASSERT_EQ(footsteps.size(), 6u);
        // The parameter tells the two footsteps apart, so strict alternation proves they stay in
        // order even when one step passes several.
        for (size_t i = 0; i < footsteps.size(); ++i)
            EXPECT_EQ(footsteps[i].intParameter, static_cast<int>(i % 2)) << "footstep " << i;
        // 3 s over a 0.2 s loop makes 15 loops with one event each.
        EXPECT_EQ(w.recorder->Named("Step").size(), 15u);
        // Normalized time is not wrapped at the end of a loop: its whole part counts the loops
        // done.
        EXPECT_NEAR(w.Current().normalizedTime, 3.0f, 1e-4f) << "three loops of walking";
        EXPECT_NEAR(w.Current(3).normalizedTime, 15.0f, 1e-3f);
    }
}

TEST(AnimatorEvents, TransitionFiresBothStatesEventsCurrentFirst) {
    AnimatorWorld w;
    w.animator->SetFloat("Speed", 1.0f);
    w.Step(0.1f, 4);  // walking, 0.4 s into the walk
    ASSERT_TRUE(w.Current().IsName("Walk"));
    ASSERT_FALSE(w.animator->IsInTransition(0));
    w.recorder->fired.clear();

    w.animator->SetFloat("Speed", 0.0f);
    w.Step(0.1f);  // frame 5: the half-second blend to idle starts
    EXPECT_TRUE(w.animator->IsInTransition(0));
    EXPECT_TRUE(w.animator->GetNextStateInfo(0).IsName("Idle"));
    // The frame that starts the blend also advances it: 0.1 of 0.5 s is 0.2.
    EXPECT_NEAR(w.animator->GetTransitionInfo(0).normalizedTime, 0.2f, 1e-4f);
    // Idle began in frame 5 and gained 0.1 s there, so it reaches 0.4 in frame 8, the same frame
    // in which the walk reaches 0.8. Both events fall in one frame, which is what puts their order
    // to the test.
    w.Step(0.1f, 3);  // frame 8: walk crosses 0.75, idle crosses 0.35
    ASSERT_EQ(w.recorder->fired.size(), 2u);
    EXPECT_EQ(w.recorder->fired[0].name, "Footstep");
    EXPECT_EQ(w.recorder->fired[0].state, "Walk");
    EXPECT_EQ(w.recorder->fired[1].name, "Breathe");
    EXPECT_EQ(w.recorder->fired[1].state, "Idle");
    EXPECT_EQ(w.recorder->fired[0].frame, 8u);
    EXPECT_EQ(w.recorder->fired[1].frame, 8u);

    w.Step(0.1f);  // frame 9 ends the blend
    EXPECT_FALSE(w.animator->IsInTransition(0));
    EXPECT_TRUE(w.Current().IsName("Idle"));
    // These frames take the time to 1.4 s since the walk began. Had it gone on playing, it would
    // have passed its next footstep at 1.25.
    w.Step(0.1f, 5);
    EXPECT_EQ(w.recorder->Named("Footstep").size(), 1u) << "the walk fires nothing once it has blended out";
}

TEST(AnimatorEvents, ReceiversOfDestroyedComponentsAreNeverCalledAndMissingOnesAreLoggedOnce) {
    LogCapture log;
    AnimatorWorld w;
    w.Step(0.1f, 4);  // idle crosses 0.35
    ASSERT_EQ(w.recorder->Named("Breathe").size(), 1u);
    EXPECT_EQ(log.Count("has no receiver"), 0);

    int calls = 0;
    auto* other = w.object->AddComponent<EventRecorder>();
    // The callback is tied to the component given as its owner, and must stop being called once
    // that component is destroyed.
    w.animator->AddEventReceiver(other, "Breathe", [&](const engine::AnimationEvent&) { calls++; });
    w.world.Destroy(w.recorder);
    w.world.Destroy(other);
    // Idle goes from 0.4 to 0.5 here and passes no event, so it does not matter that the
    // components last until the frame ends.
    w.Step(0.1f);  // both go at the end of this frame
    w.Step(0.1f, 25);  // two more loops of idle
    EXPECT_EQ(calls, 0);
    // Idle passes the event twice without a receiver, at 1.35 and 2.35, but the line is logged
    // once.
    EXPECT_EQ(log.Count("Animation event \"Breathe\" of clip \"Idle\" on \"Hero\" has no receiver"), 1)
        << log.lines.size() << " lines";

    // Another animator reports for itself.
    auto* second = w.world.CreateObject("Second")->AddComponent<engine::Animator>();
    second->SetController(TestController());
    // The new animator starts its own idle and misses the event more than once; it too must log a
    // single line, and add none for the first.
    w.Step(0.1f, 25);
    EXPECT_EQ(log.Count("Animation event \"Breathe\" of clip \"Idle\" on \"Second\" has no receiver"), 1);
    EXPECT_EQ(log.Count("on \"Hero\" has no receiver"), 1);
}

TEST(AnimatorEvents, ReceiverMaySwitchControllersAndDestroyTheObjectMidAdvance) {
    AnimatorWorld w;
    std::string error;
    auto heavy = engine::AnimatorOverrideController::Load(AssetPath("animation/test_override.json"), &error);
    ASSERT_TRUE(heavy) << error;
    auto* owner = w.recorder;
    bool switched = false;
    // The controller is replaced while the animator is still sending the events of its old clip,
    // so the advance must not go on using the old one. The lambda refers to locals of the test,
    // which outlive the steps below.
    w.animator->AddEventReceiver(owner, "AttackStart", [&](const engine::AnimationEvent& e) {
        e.animator->SetController(heavy);  // the weapon exchange installs the new weapon's clips
        switched = true;
    });
    w.animator->SetTrigger("Fire");
    w.Step(0.3f, 2);
    ASSERT_TRUE(switched);
    // The override swaps the clip under the state: the animator stays in Attack and does not start
    // again from the default state.
    EXPECT_EQ(w.animator->GetCurrentClipInfo(0).clipName, "Attack_Heavy");
    EXPECT_TRUE(w.Current().IsName("Attack"));

    w.animator->AddEventReceiver(owner, "AttackHit", [&](const engine::AnimationEvent&) {
        w.world.LoadScene(0);  // destroys the animator in the middle of its advance
    });
    // The scene must be registered before the steps below, as the receiver loads it by number. It
    // creates nothing, so a live count of 0 means that the old objects are gone.
    w.world.RegisterScene(0, "empty", [](engine::World&) {});
    w.Step(0.3f, 10);
    EXPECT_EQ(w.world.liveObjectCount(), 0u) << "the scene change took the animator's object";
    // Stepping on after the scene change would show up an animator that is still being advanced.
    // The object pointers in w are dead by now, so the test goes through the world alone.
    w.Step(0.3f, 3);
}

TEST(AnimatorEvents, EventsAtTheEdgesOfAClipFireOncePerPass) {
    // A one-shot clip with events at 0 and 1 leaves at its end; a looping
    // one repeats them: 0 at every start, 1 at every end.
    const char* text = R"({
      "parameters": [{"name": "Go", "type": "trigger"}],
      "layers": [{"name": "L", "states": [
          {"name": "Once", "length": 0.5, "events": [{"time": 0, "function": "Step", "int": 0},
                                                    {"time": 1, "function": "Step", "int": 1}]},
          {"name": "Loop", "length": 0.4, "loop": true,
           "events": [{"time": 0, "function": "Footstep", "int": 0}, {"time": 1, "function": "Footstep", "int": 1}]}],
        "transitions": [{"from": "Once", "to": "Loop", "exitTime": 1}]}]})";
    // The largest step covers all of Once in one frame, and then more than a whole loop of Loop in
    // the next.
    for (float dt : {0.1f, 0.03f, 0.5f}) {
        SCOPED_TRACE(testing::Message() << "dt " << dt);
        std::string error;
        auto c = engine::AnimatorController::Parse(text, "edges.json", &error);
        ASSERT_TRUE(c) << error;
        AnimatorWorld w;
        w.world.time.maximumDeltaTime = 1.0f;
        w.animator->SetController(c);
        // Rounding matters, as 0.1f is slightly above 0.1 and cutting off 1.5 / dt would give 14
        // frames and not 15. The three sizes give 15, 50 and 3 frames, 1.5 s each.
        w.Step(dt, static_cast<int>(std::lround(1.5 / dt)));  // 0.5 s once, then 2.5 loops
        auto once = w.recorder->Named("Step");
        ASSERT_EQ(once.size(), 2u);
        EXPECT_EQ(once[0].intParameter, 0);
        EXPECT_EQ(once[1].intParameter, 1);
        auto loop = w.recorder->Named("Footstep");
        std::vector<int> args;
        for (const auto& f : loop) args.push_back(f.intParameter);
        // After Once, 1 s is left for a 0.4 s loop. Where one pass ends and the next begins, the
        // closing event 1 comes before the opening 0, and the half loop at the end adds a start
        // without an end.
        EXPECT_EQ(args, (std::vector<int>{0, 1, 0, 1, 0})) << "starts at 0, 1 and 2; ends at 1 and 2";
    }
}
