/*
 * Checks how an animator spends the time of each frame. The first test holds it in three ways and
 * expects states, times, events and scripts to stand still while new parameters are stored for
 * later. The other two check exit times: a frame that crosses one is split at the crossing, and
 * the rest of it goes to what follows. All of them step an AnimatorWorld and read back normalized
 * times.
 */
#include "AnimatorFixture.h"

using namespace animtest;

TEST(AnimatorTime, NothingAdvancesAtTimeScaleZeroOrWhileDisabled) {
    enum class Hold { TimeScaleZero, AnimatorDisabled, ObjectInactive };
    for (Hold hold : {Hold::TimeScaleZero, Hold::AnimatorDisabled, Hold::ObjectInactive}) {
        SCOPED_TRACE(testing::Message() << "case " << static_cast<int>(hold));
        AnimatorWorld w;
        w.animator->SetFloat("Speed", 1.0f);
        // Reload runs on layer 1 while Walk runs on layer 0, so the hold is checked on two moving
        // layers at once.
        w.animator->SetTrigger("Reload");
        w.Step(0.1f, 5);
        ASSERT_TRUE(w.Current().IsName("Walk"));
        ASSERT_TRUE(w.Current(1).IsName("Reload"));
        const float walkTime = w.Current().normalizedTime;
        const float reloadTime = w.Current(1).normalizedTime;
        w.recorder->fired.clear();
        const size_t scriptCalls = ScriptJournal().size();

        switch (hold) {
            // Here frames still run but carry no scaled time, while the other two cases stop the
            // animator or its object. All three must look the same from outside.
            case Hold::TimeScaleZero: w.world.time.timeScale = 0.0f; break;
            case Hold::AnimatorDisabled: w.animator->SetEnabled(false); break;
            case Hold::ObjectInactive: w.object->SetActive(false); break;
        }
        // Set during the hold on purpose: the values must be kept, but the trigger may not start a
        // transition until the hold ends.
        w.animator->SetTrigger("Fire");
        w.animator->SetFloat("Speed", 0.5f);
        w.animator->SetInteger("Mode", 4);
        // Thirty frames make 3 s, longer than the whole 2 s reload, so any time leaking through
        // would move it visibly.
        w.Step(0.1f, 30);

        EXPECT_TRUE(w.recorder->fired.empty()) << w.recorder->fired.size() << " events while held";
        EXPECT_EQ(ScriptJournal().size(), scriptCalls) << "no state script runs while held";
        EXPECT_TRUE(w.Current().IsName("Walk"));
        EXPECT_EQ(w.Current().normalizedTime, walkTime);
        EXPECT_EQ(w.Current(1).normalizedTime, reloadTime);
        EXPECT_FALSE(w.animator->IsInTransition(0));
        EXPECT_TRUE(w.animator->GetBool("Fire")) << "the trigger waits";
        EXPECT_EQ(w.animator->GetFloat("Speed"), 0.5f);
        EXPECT_EQ(w.animator->GetInteger("Mode"), 4);

        switch (hold) {
            case Hold::TimeScaleZero: w.world.time.timeScale = 1.0f; break;
            case Hold::AnimatorDisabled: w.animator->SetEnabled(true); break;
            case Hold::ObjectInactive: w.object->SetActive(true); break;
        }
        w.Step(0.1f);
        EXPECT_TRUE(w.Current().IsName("Attack")) << "picks up where it stopped";
        EXPECT_FALSE(w.animator->GetBool("Fire"));
        // One frame of 0.1 s is 0.05 of the 2 s reload. A larger step would mean that the held
        // time was being made up.
        EXPECT_NEAR(w.Current(1).normalizedTime, reloadTime + 0.05f, 1e-5f);
    }
}

TEST(AnimatorTime, ExitTimeCutsTheStepSoTransitionsMatchAtEveryFrameRate) {
    // Attack lasts 1 s, then blends to idle over 0.25 s: 1.2 s after the
    // trigger the blend is 80 % done and idle has played 0.2 s.
    struct Case { float dt; int frames; };
    // Each pair adds up to 1.2 s. With 0.3 s frames the fourth runs from 0.9 to 1.2 and crosses
    // the end after 0.1 s; the other 0.2 s go to the blend, 0.2 / 0.25 = 0.8. Starting the blend
    // only at a frame boundary would give a different figure for each dt.
    for (auto c : {Case{0.3f, 4}, Case{0.1f, 12}, Case{0.04f, 30}, Case{0.6f, 2}}) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt);
        AnimatorWorld w;
        // The limit on one frame's time has to exceed the largest dt of 0.6, or the frames would
        // add up to less than 1.2 s.
        w.world.time.maximumDeltaTime = 1.0f;
        w.animator->SetTrigger("Fire");
        w.Step(c.dt, c.frames);
        ASSERT_TRUE(w.animator->IsInTransition(0));
        EXPECT_TRUE(w.Current().IsName("Attack"));
        EXPECT_NEAR(w.animator->GetTransitionInfo(0).normalizedTime, 0.8f, 1e-4f);
        EXPECT_NEAR(w.animator->GetNextStateInfo(0).normalizedTime, 0.2f, 1e-4f);
        EXPECT_NEAR(w.Current().normalizedTime, 1.2f, 1e-4f) << "the source plays on through the blend";
    }
}

TEST(AnimatorTime, LoopingExitTimeWaitsForTheNextCrossingWhenItsConditionsFail) {
    // Walk leaves for idle at its end only while Aim is set.
    const char* text = R"({
      "parameters": [{"name": "Aim", "type": "bool"}],
      "layers": [{"name": "L", "states": [
          {"name": "Walk", "length": 1, "loop": true}, {"name": "Idle", "length": 1, "loop": true}],
        "transitions": [{"from": "Walk", "to": "Idle", "exitTime": 1,
                         "conditions": [{"parameter": "Aim"}]}]}]})";
    std::string error;
    auto c = engine::AnimatorController::Parse(text, "loop.json", &error);
    ASSERT_TRUE(c) << error;
    AnimatorWorld w(false);
    w.animator->SetController(c);
    w.Step(0.3f, 4);  // crossed 1.0 without Aim
    EXPECT_TRUE(w.Current().IsName("Walk"));
    // Walk stands at 1.2, already past its exit time, yet setting Aim now must not let it leave at
    // once. It has to wait for the next crossing, at 2.0.
    w.animator->SetBool("Aim", true);
    w.Step(0.3f, 2);  // 1.8: no crossing yet
    EXPECT_TRUE(w.Current().IsName("Walk"));
    w.Step(0.3f);  // crosses 2.0 at 0.2 s into the frame
    EXPECT_TRUE(w.Current().IsName("Idle"));
    // The last frame runs from 1.8 to 2.1. It is cut at 2.0 and the remaining 0.1 s is played by
    // Idle, which starts directly because the transition names no blend time.
    EXPECT_NEAR(w.Current().normalizedTime, 0.1f, 1e-4f);
}
