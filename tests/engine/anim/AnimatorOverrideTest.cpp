/*
 * Swaps the controller of a playing animator and checks what survives. An override of the same
 * base keeps states, times, parameters and layer weights while clip lengths and events change; a
 * controller with other layers starts from its defaults. The last test feeds faulty override text
 * to the parser and checks that the message names the file and the field. The swap test empties
 * the recorder and notes the journal size just before the swap, so that later counts concern only
 * what follows it.
 */
#include "AnimatorFixture.h"

#include "engine/anim/AnimatorOverrideController.h"

using namespace animtest;

namespace {

std::shared_ptr<const engine::AnimatorOverrideController> HeavyOverride() {
    std::string error;
    auto o = engine::AnimatorOverrideController::Load(AssetPath("animation/test_override.json"), &error);
    EXPECT_TRUE(o) << error;
    return o;
}

}  // namespace

TEST(AnimatorOverride, KeepsParametersAndEveryLayersStateAndTime) {
    AnimatorWorld w;
    w.animator->SetTrigger("Fire");
    w.animator->SetTrigger("Reload");
    w.Step(0.1f, 3);  // attack at 0.3, reload at 0.15
    w.animator->SetFloat("Speed", 0.05f);
    w.animator->SetInteger("Mode", 3);
    w.animator->SetBool("Aim", true);
    w.animator->SetLayerWeight(2, 0.25f);
    // Both layers are captured before the swap as the reference. The times are later compared for
    // exact equality, so they must be carried over rather than worked out again from seconds.
    const auto attack = w.Current(0);
    const auto reload = w.Current(1);
    ASSERT_TRUE(attack.IsName("Attack"));
    ASSERT_TRUE(reload.IsName("Reload"));
    EXPECT_FLOAT_EQ(attack.length, 1.0f);
    // The base attack has already played to 0.3 and may have fired events, which must not count
    // towards the checks after the swap.
    w.recorder->fired.clear();
    const size_t scriptCalls = ScriptJournal().size();

    auto heavy = HeavyOverride();
    // Normalized time is what carries over, not seconds: the attack was 0.3 s into a 1 s clip and
    // is now 0.6 s into a 2 s clip, still at 0.3.
    w.animator->SetController(heavy);
    EXPECT_EQ(w.animator->overrideController(), heavy);
    EXPECT_EQ(w.animator->controller(), heavy->baseController());
    EXPECT_TRUE(w.Current(0).IsName("Attack"));
    EXPECT_EQ(w.Current(0).normalizedTime, attack.normalizedTime);
    EXPECT_FLOAT_EQ(w.Current(0).length, 2.0f) << "the heavy clip is longer";
    EXPECT_EQ(w.animator->GetCurrentClipInfo(0).clipName, "Attack_Heavy");
    EXPECT_TRUE(w.Current(1).IsName("Reload"));
    EXPECT_EQ(w.Current(1).normalizedTime, reload.normalizedTime);
    EXPECT_FLOAT_EQ(w.Current(1).length, 3.0f);
    EXPECT_FLOAT_EQ(w.animator->GetFloat("Speed"), 0.05f);
    EXPECT_EQ(w.animator->GetInteger("Mode"), 3);
    EXPECT_TRUE(w.animator->GetBool("Aim"));
    EXPECT_FLOAT_EQ(w.animator->GetLayerWeight(2), 0.25f);
    EXPECT_EQ(ScriptJournal().size(), scriptCalls) << "no state is left or entered";

    // The heavy clip's one event comes at 0.62 of its 2 s: 0.3 + 7 x 0.05.
    w.Step(0.1f, 6);
    // Six frames bring the attack to 0.3 + 6 x 0.05 = 0.60, just short of the event at 0.62. The
    // next frame reaches 0.65 and passes it.
    EXPECT_TRUE(w.recorder->Named("AttackHit").empty());
    w.Step(0.1f);
    auto hits = w.recorder->Named("AttackHit");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0].floatParameter, 40.0f);
    EXPECT_NEAR(w.Current(0).normalizedTime, 0.65f, 1e-5f);
    // Three more seconds cover the 0.7 s left of the attack and the blend to Idle, so a second
    // firing on the way out would show up here.
    w.Step(0.1f, 30);
    EXPECT_EQ(w.recorder->Named("AttackHit").size(), 1u);
    EXPECT_TRUE(w.recorder->Named("AttackStart").empty()) << "the heavy clip has no such event";
    EXPECT_TRUE(w.recorder->Named("AttackEnd").empty());
    EXPECT_TRUE(w.Current(0).IsName("Idle"));

    // Back to the base clips: still the same states and times.
    const auto arms = w.Current(1);
    w.animator->SetController(TestController());
    EXPECT_EQ(w.animator->overrideController(), nullptr);
    EXPECT_EQ(w.Current(1).normalizedTime, arms.normalizedTime);
    EXPECT_EQ(w.animator->GetInteger("Mode"), 3);
}

TEST(AnimatorOverride, AControllerOfAnotherLayoutStartsFromItsDefaults) {
    AnimatorWorld w;
    // Speed exists as a float in both controllers. Setting it to 1.0 and later finding 0.25 shows
    // that the value is not carried over by name when the layers differ.
    w.animator->SetFloat("Speed", 1.0f);
    w.Step(0.1f, 5);
    ASSERT_TRUE(w.Current().IsName("Walk"));
    std::string error;
    auto other = engine::AnimatorController::Parse(
        R"({"parameters": [{"name": "Speed", "type": "float", "default": 0.25}],
            "layers": [{"name": "Only", "states": [{"name": "Rest", "length": 2, "loop": true}]}]})",
        "other.json", &error);
    ASSERT_TRUE(other) << error;
    w.animator->SetController(other);
    EXPECT_EQ(w.animator->layerCount(), 1);
    EXPECT_TRUE(w.Current().IsName("Rest"));
    // No frame runs between the swap and this check, so the new state must stand at exactly zero.
    EXPECT_EQ(w.Current().normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(w.animator->GetFloat("Speed"), 0.25f);
}

TEST(AnimatorOverride, BadOverridesNameFileAndField) {
    struct Case { const char* text; const char* expected; };
    // The last three cases name a base that does load, since their faults lie in the clips and are
    // only reached after it. The indexes in the messages count from 0: in the last case the first
    // entry is valid and the repeat is clips[1].
    for (auto c : {Case{R"({"clips": []})", "heavy.json: controller: missing"},
                   Case{R"({"controller": "nowhere.json", "clips": []})", "heavy.json: controller: the base controller could not be loaded"},
                   Case{R"({"controller": "test_controller.json", "clips": [{"original": "Jump", "length": 1}]})",
                        "heavy.json: clips[0].original: no clip named \"Jump\""},
                   Case{R"({"controller": "test_controller.json", "clips": [{"original": "Attack", "length": 0}]})",
                        "heavy.json: clips[0].length: must be a number above 0"},
                   Case{R"({"controller": "test_controller.json", "clips": [{"original": "Attack", "length": 1},
                                                                       {"original": "Attack", "length": 2}]})",
                        "heavy.json: clips[1].original: \"Attack\" is replaced twice"}}) {
        std::string error;
        // The text has no file of its own: the second argument is the name shown in messages, and
        // the third is the folder in which the base controller is looked up.
        auto o = engine::AnimatorOverrideController::Parse(c.text, "heavy.json", AssetPath("animation"), &error);
        EXPECT_FALSE(o) << c.expected;
        // A substring is enough, so the message may hold more text around the expected part.
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
}
