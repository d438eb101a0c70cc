/*
 * Exercises the animator from the text of a controller file to the running state machine. The
 * controller tests build JSON with Layer, or write it to disk, and check what Parse, Load and the
 * cache hand back, including the message on failure. The query, parameter and play tests drive an
 * AnimatorWorld: they set parameters or call Play, advance with Step and then read the state,
 * since a trigger or a jump takes hold in the step and not in the call. Changes of speed, by
 * contrast, show in the length and root motion queries at once.
 */
#include "AnimatorFixture.h"
#include "engine/anim/AnimatorControllerCache.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace animtest;

namespace {

// A valid one-layer controller with one piece replaced.
std::string Layer(const std::string& states, const std::string& transitions = "[]",
                  const std::string& parameters = R"([{"name": "Go", "type": "trigger"}, {"name": "On", "type": "bool"}])") {
    // The pieces are pasted in as raw JSON with no escaping, so an argument must be a complete
    // array. No default state is written.
    return R"({"parameters": )" + parameters + R"(, "layers": [{"name": "L", "states": )" + states +
           R"(, "transitions": )" + transitions + "}]}";
}

// The usual states for cases whose fault lies in the parameters or transitions, so that the states
// themselves give no error.
const std::string kTwoStates = R"([{"name": "A", "length": 1}, {"name": "B", "length": 1}])";

}  // namespace

TEST(AnimatorController, BadJsonGivesAnErrorNamingFileAndField) {
    // The expected text is the start of the message: file name, path to the field with its
    // indexes, then the reason. Where a case stops early, the rest of the message is left free to
    // change.
    struct Case { std::string text; std::string expected; };
    const std::vector<Case> cases = {
        {"{", "bad.json: not valid JSON (parse error at line 1, column 2"},
        {"[]", "bad.json: must be an object"},
        {R"({"parameters": []})", "bad.json: layers: missing"},
        {R"({"layers": []})", "bad.json: layers: must hold at least one layer"},
        {Layer(kTwoStates, "[]", R"([{"name": "X", "type": "double"}])"), "bad.json: parameters[0].type: must be"},
        {Layer(kTwoStates, "[]", R"([{"name": "X", "type": "float", "default": "fast"}])"),
         "bad.json: parameters[0].default: must be a number"},
        {Layer(kTwoStates, "[]", R"([{"name": "X", "type": "int"}, {"name": "X", "type": "bool"}])"),
         "bad.json: parameters[1].name: \"X\" is listed twice"},
        {Layer(R"([{"name": "A"}])"), "bad.json: layers[0].states[0].length: missing"},
        {Layer(R"([{"name": "A", "length": -1}])"), "bad.json: layers[0].states[0].length: must be a number above 0"},
        {Layer(R"([{"name": "A", "lenght": 1, "length": 1}])"), "bad.json: layers[0].states[0].lenght: unknown member"},
        {Layer(R"([{"name": "A", "length": 1, "events": [{"time": 1.5, "function": "F"}]}])"),
         "bad.json: layers[0].states[0].events[0].time: must be between 0 and 1"},
        {Layer(R"([{"name": "A", "length": 1, "events": [{"time": 0.5, "function": "F", "int": 1, "string": "s"}]}])"),
         "bad.json: layers[0].states[0].events[0]: an event takes at most one"},
        {Layer(R"([{"name": "A", "length": 1, "events": [{"time": 0.5}]}])"),
         "bad.json: layers[0].states[0].events[0].function: missing"},
        {Layer(R"([{"name": "A", "length": 1, "speedParameter": "On"}])"),
         "bad.json: layers[0].states[0].speedParameter: \"On\" is not a float parameter"},
        {Layer(R"([{"name": "A", "length": 1}, {"name": "A", "length": 2}])"),
         "bad.json: layers[0].states[1].name: \"A\" is listed twice"},
        {Layer(R"([{"name": "A", "length": 1}, {"name": "B", "clip": "A", "length": 2}])"),
         "bad.json: layers[0].states[1].length: clip \"A\" is described by an earlier state"},
        {Layer(kTwoStates, R"([{"from": "A", "to": "C", "conditions": [{"parameter": "Go"}]}])"),
         "bad.json: layers[0].transitions[0].to: no state named \"C\""},
        {Layer(kTwoStates, R"([{"from": "A", "to": "B", "conditions": [{"parameter": "Gone"}]}])"),
         "bad.json: layers[0].transitions[0].conditions[0].parameter: no parameter named \"Gone\""},
        {Layer(kTwoStates, R"([{"from": "A", "to": "B", "conditions": [{"parameter": "On", "mode": "greater", "threshold": 1}]}])"),
         "bad.json: layers[0].transitions[0].conditions[0].mode: \"greater\" does not apply"},
        {Layer(kTwoStates, R"([{"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "ifNot"}]}])"),
         "bad.json: layers[0].transitions[0].conditions[0].mode: a trigger can only be tested with \"if\""},
        {Layer(kTwoStates, R"([{"from": "*", "to": "B"}])"),
         "bad.json: layers[0].transitions[0]: a transition needs conditions or an exit time"},
        {Layer(kTwoStates, R"([{"from": "A", "to": "B", "exitTime": 1, "duration": -0.5}])"),
         "bad.json: layers[0].transitions[0].duration: must not be below 0"},
        {R"({"layers": [{"name": "L", "defaultState": "Z", "states": [{"name": "A", "length": 1}]}]})",
         "bad.json: layers[0].defaultState: no state named \"Z\""},
    };
    // The cases are looped with their index in the messages, so one wrong message does not hide
    // those after it.
    for (size_t i = 0; i < cases.size(); ++i) {
        std::string error;
        auto c = engine::AnimatorController::Parse(cases[i].text, "bad.json", &error);
        EXPECT_FALSE(c) << "case " << i;
        // A search held to position 0 finds the text only if the message begins with it, so the
        // file name and field must come first.
        EXPECT_EQ(error.rfind(cases[i].expected, 0), 0u) << "case " << i << " got: " << error;
    }
}

TEST(AnimatorController, LoadNamesTheFileItCouldNotRead) {
    std::string error;
    const std::string path = AssetPath("animation/no_such_controller.json");
    EXPECT_FALSE(engine::AnimatorController::Load(path, &error));
    // The whole message is compared here, not just its start, so nothing may follow the reason.
    EXPECT_EQ(error, path + ": cannot be read");
    error.clear();
    EXPECT_TRUE(engine::AnimatorController::Load(AssetPath("animation/test_controller.json"), &error)) << error;
    // A successful load leaves the caller's string as it was, which lets callers reuse one string
    // across calls.
    EXPECT_TRUE(error.empty());

    LogCapture log;
    engine::AnimatorControllerCache cache;
    EXPECT_FALSE(cache.Get(path));
    EXPECT_EQ(log.Count(path + ": cannot be read"), 1) << "without an error string the message is logged";
}

TEST(AnimatorController, CacheSharesAFileUntilItChanges) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs that go on at the same time from writing over
    // each other's file.
    const fs::path path = fs::temp_directory_path() / ("qm-cache-" + std::to_string(::getpid()) + ".json");
    auto write = [&](const char* state) {
        // The stream is a temporary, so the file is flushed and closed when the statement ends,
        // before the cache reads it.
        std::ofstream(path, std::ios::trunc)
            << R"({"layers": [{"name": "Base Layer", "defaultState": ")" << state << R"(", "states": [{"name": ")"
            << state << R"(", "length": 1}]}]})";
    };
    write("Idle");
    engine::AnimatorControllerCache cache;
    std::string error;
    auto first = cache.Get(path.string(), &error);
    ASSERT_TRUE(first) << error;
    // The comparison is of pointers, not contents: the second call must return the very same
    // controller.
    EXPECT_EQ(cache.Get(path.string()), first) << "an unchanged file is read once";
    engine::AnimatorControllerCache other;
    EXPECT_NE(other.Get(path.string()), first) << "each cache (each world) reads for itself";

    // The name is written twice, so going from four letters to seven makes the file six bytes
    // longer. The change therefore shows in the size, however soon it follows the first write.
    write("Walking");  // another size: an edit the cache must notice
    auto edited = cache.Get(path.string(), &error);
    ASSERT_TRUE(edited) << error;
    EXPECT_NE(edited, first);
    EXPECT_EQ(edited->layers()[0].states[0].name, "Walking");
    // The cache replaces its entry and does not alter the controller already handed out, so first
    // is still valid and unchanged.
    EXPECT_EQ(first->layers()[0].states[0].name, "Idle") << "animators holding the old one keep it";

    fs::remove(path);
    // A cached copy exists at this point, yet the missing file must give null and not the old
    // controller.
    EXPECT_FALSE(cache.Get(path.string(), &error));
    EXPECT_EQ(cache.size(), 0u) << "a file that is gone is dropped";
}

TEST(AnimatorController, TransitionsAreTriedByPriorityThenAnyStateThenOrder) {
    // Both transitions out of A test one trigger; the first tried consumes it.
    // The higher priority wins; at equal priority any-state goes first.
    struct Case { int ownPriority; int anyPriority; const char* expected; };
    // In the 0, 0 case Any wins although Own is listed first, so the any-state rule comes before
    // list order. In the last case -1 beats -2: negative priorities are compared as plain numbers.
    for (auto c : {Case{0, 0, "Any"}, Case{1, 0, "Own"}, Case{0, 1, "Any"}, Case{-1, -2, "Own"}}) {
        std::string text = Layer(R"([{"name": "A", "length": 1}, {"name": "Own", "length": 1}, {"name": "Any", "length": 1}])",
                                 R"([{"from": "A", "to": "Own", "conditions": [{"parameter": "Go"}], "priority": )" +
                                     std::to_string(c.ownPriority) + R"(},
                                     {"from": "*", "to": "Any", "conditions": [{"parameter": "Go"}], "priority": )" +
                                     std::to_string(c.anyPriority) + "}]");
        std::string error;
        auto controller = engine::AnimatorController::Parse(text, "priority.json", &error);
        ASSERT_TRUE(controller) << error;
        AnimatorWorld w(false);
        // With no default state in the text the controller starts in A, the first one listed,
        // which is where the Own transition leaves from.
        w.animator->SetController(controller);
        w.animator->SetTrigger("Go");
        // One step is enough, as neither transition has a duration to blend over.
        w.Step(0.1f);
        EXPECT_TRUE(w.Current().IsName(c.expected)) << "own " << c.ownPriority << ", any " << c.anyPriority;
    }
}

TEST(AnimatorQueries, LayersStatesLengthsAndIds) {
    AnimatorWorld w;
    engine::Animator& a = *w.animator;
    EXPECT_EQ(a.layerCount(), 4);
    EXPECT_EQ(a.GetLayerName(1), "Arms");
    EXPECT_EQ(a.GetLayerIndex("Legs"), 3);
    // Bad lookups give harmless answers and not failures: -1 for an unknown layer name and,
    // further down, an empty name and an invalid state for index 9 of a four-layer animator.
    EXPECT_EQ(a.GetLayerIndex("Tail"), -1);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(2), 0.5f);
    EXPECT_EQ(a.GetLayerName(9), "");
    EXPECT_FALSE(a.GetCurrentStateInfo(9).valid());

    auto idle = a.GetCurrentStateInfo(0);
    EXPECT_EQ(idle.name, "Idle");
    // A state has two ids, one from its bare name and one from layer and name joined by a dot.
    // IsName is checked with the joined form here and with the bare name in other tests.
    EXPECT_EQ(idle.shortNameId, engine::Animator::StringToHash("Idle"));
    EXPECT_EQ(idle.fullPathId, engine::Animator::StringToHash("Base Layer.Idle"));
    EXPECT_TRUE(idle.IsName("Base Layer.Idle"));
    EXPECT_FALSE(a.GetNextStateInfo(0).valid());

    // Length after the state's speed multiplier.
    static constexpr int kAttackSpeed = engine::Animator::StringToHash("AttackSpeed");
    // Written by id and read back by name, which works because both come down to the same hash.
    // Being constexpr, this one is worked out at compile time.
    a.SetFloat(kAttackSpeed, 2.0f);
    EXPECT_FLOAT_EQ(a.GetFloat("AttackSpeed"), 2.0f);
    a.SetTrigger("Fire");
    w.Step(0.1f);
    auto attack = a.GetCurrentStateInfo(0);
    EXPECT_TRUE(attack.IsName("Attack"));
    // The clip lasts 1 s, so at speed 2 the state lasts 1 / 2 = 0.5 s.
    EXPECT_FLOAT_EQ(attack.length, 0.5f);
    EXPECT_FLOAT_EQ(attack.speedMultiplier, 2.0f);
    // The step that takes the transition also counts its full time in the new state: 0.1 s * 2
    // over a 1 s clip gives 0.2.
    EXPECT_NEAR(attack.normalizedTime, 0.2f, 1e-6f);
    a.SetFloat(kAttackSpeed, 0.0f);
    // The new speed is used without a step in between, and a speed of 0 must give infinity where
    // length is divided by speed.
    EXPECT_TRUE(std::isinf(a.GetCurrentStateInfo(0).length)) << "a held state never ends";
    w.Step(0.1f);
    // At speed 0 another 0.1 s adds nothing, so the time stays at 0.2.
    EXPECT_NEAR(a.GetCurrentStateInfo(0).normalizedTime, 0.2f, 1e-6f);
    auto clip = a.GetCurrentClipInfo(0);
    EXPECT_EQ(clip.clipName, "Attack");
    EXPECT_FLOAT_EQ(clip.weight, 1.0f);
}

TEST(AnimatorQueries, RootMotionSpeedFollowsTheLocomotionStateAndBlends) {
    AnimatorWorld w;
    EXPECT_EQ(w.animator->GetRootMotionSpeed(), 0.0f);
    w.animator->SetFloat("Speed", 1.0f);
    w.Step(0.125f);  // halfway through the 0.25 s blend into the walk
    ASSERT_TRUE(w.animator->IsInTransition(0));
    // Idle moves at 0 and the walk at 1.5. Halfway through the blend, 0.125 of 0.25 s, the result
    // is 0.5 * 0 + 0.5 * 1.5 = 0.75.
    EXPECT_NEAR(w.animator->GetRootMotionSpeed(), 0.75f, 1e-5f);
    // Two more steps bring the total to 0.375 s, past the end of the blend, so the walk's speed
    // counts in full.
    w.Step(0.125f, 2);
    EXPECT_NEAR(w.animator->GetRootMotionSpeed(), 1.5f, 1e-6f);
    EXPECT_NEAR(w.Current().rootMotionSpeed, 1.5f, 1e-6f);
    EXPECT_TRUE(w.Current().IsTag("Move"));
    // The animator's rate plays the walk slower, and the body keeps pace with it.
    w.animator->speed = 0.5f;
    EXPECT_NEAR(w.animator->GetRootMotionSpeed(), 0.75f, 1e-6f);
    w.animator->speed = 0.0f;
    // A stopped animator must give exactly 0, or a body driven by this speed would creep.
    EXPECT_EQ(w.animator->GetRootMotionSpeed(), 0.0f);
}

TEST(AnimatorParameters, WrongTypesAndUnknownNamesAreLoggedOnceAndIgnored) {
    LogCapture log;
    AnimatorWorld w(false);
    engine::Animator& a = *w.animator;
    // Two wrong writes to one parameter must give one log line, and the value read afterwards must
    // be unmarked by either.
    a.SetFloat("Aim", 3.0f);
    a.SetFloat("Aim", 4.0f);
    EXPECT_FALSE(a.GetBool("Aim"));
    a.SetBool("Jump", true);
    // Writing an unknown name does not create it: the read gives false, and the write and read
    // together log one line.
    EXPECT_FALSE(a.GetBool("Jump"));
    EXPECT_EQ(log.Count("parameter \"Aim\" is not a float"), 1);
    EXPECT_EQ(log.Count("parameter \"Jump\" does not exist"), 1);
    EXPECT_TRUE(a.HasParameter(engine::Animator::StringToHash("Mode")));
    // Still the controller's own seven, so the failed writes above added no parameter.
    EXPECT_EQ(a.parameterCount(), 7);

    a.SetTrigger("Fire");
    EXPECT_TRUE(a.GetBool("Fire")) << "a set trigger reads true";
    // The reset comes before the next step, and a trigger has no effect until a step looks at the
    // transitions.
    a.ResetTrigger("Fire");
    w.Step(0.1f);
    EXPECT_TRUE(w.Current().IsName("Idle")) << "a reset trigger starts nothing";
}

TEST(AnimatorPlay, JumpsToAStateWithExitAndEnter) {
    AnimatorWorld w;
    w.animator->SetTrigger("Reload");
    // Two steps bring the second layer into Reload, the state that the jump has to leave.
    w.Step(0.1f, 2);
    w.animator->Play("Empty", 1, 0.5f);
    EXPECT_TRUE(w.Current(1).IsName("Reload")) << "takes effect at the next advance";
    w.Step(0.1f);
    EXPECT_TRUE(w.Current(1).IsName("Empty"));
    // The jump starts at 0.5 of the state, and the same step then advances it: 0.5 + 0.1 = 0.6.
    EXPECT_NEAR(w.Current(1).normalizedTime, 0.6f, 1e-5f);
    // A jump skips the transitions but not the hooks, so the journal must show that Reload was
    // left, and just once.
    int exits = 0;
    for (const auto& c : ScriptJournal())
        if (c.what == "exit" && c.state == "Reload") exits++;
    EXPECT_EQ(exits, 1);
    LogCapture log;
    // An unknown state name is reported in the log and does not stop the caller.
    w.animator->Play("Nowhere", 0);
    EXPECT_EQ(log.Count("no state \"Nowhere\""), 1);
}
