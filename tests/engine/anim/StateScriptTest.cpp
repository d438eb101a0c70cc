/*
 * Checks when state scripts are created and called. The first tests read the calls from the shared
 * journal, filtered by Calls; the second also registers a factory of its own under the same name
 * to look at the instances directly. The last one gives two animators a script name that nobody
 * registered and expects a single log line and normal playback.
 */
#include "AnimatorFixture.h"

using namespace animtest;

namespace {

// Copies the matching calls in journal order, so back() is the latest one. The counts cover the
// whole test, since only a new AnimatorWorld empties the journal.
std::vector<ScriptCall> Calls(std::string_view what, std::string_view state) {
    std::vector<ScriptCall> out;
    for (const auto& c : ScriptJournal())
        if (c.what == what && c.state == state) out.push_back(c);
    return out;
}

}  // namespace

TEST(StateScript, ExitRunsOncePerExit) {
    AnimatorWorld w;
    // Reload: 2 s, then a 0.2 s blend back to empty arms; 2.2 / 0.07 = 31.4.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(testing::Message() << "reload " << round);
        w.animator->SetTrigger("Reload");
        // Read before the first step, so the frame that takes the trigger is start + 1.
        const uint64_t start = w.frame();
        w.Step(0.07f);
        ASSERT_EQ(Calls("enter", "Reload").size(), static_cast<size_t>(round));
        EXPECT_EQ(Calls("enter", "Reload").back().frame, start + 1);
        EXPECT_EQ(Calls("enter", "Reload").back().layer, 1);
        // With the step above this makes 41 frames. The blend ends in frame 32, because 31 x 0.07
        // = 2.17 s is still short of 2.2 s, and the nine frames left over would reveal a late
        // update or a second exit.
        w.Step(0.07f, 40);
        auto exits = Calls("exit", "Reload");
        ASSERT_EQ(exits.size(), static_cast<size_t>(round));
        EXPECT_EQ(exits.back().frame, start + 32);
        EXPECT_EQ(exits.back().layer, 1);
        size_t updates = 0;
        // The journal still holds the first round, so only calls after this round's start are
        // counted.
        for (const auto& c : Calls("update", "Reload"))
            if (c.frame > start) updates++;
        EXPECT_EQ(updates, 31u) << "an update each frame it played, none after it left";
    }
}

TEST(StateScript, GetsItsSettingsAndTheAnimatorOfItsObject) {
    AnimatorWorld w;
    w.animator->SetBool("Dead", true);
    w.Step(0.1f);
    auto enters = Calls("enter", "Death");
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_EQ(enters[0].label, "death");
    // Dead stays true all this time, so the condition for entering Death holds in each of these
    // frames.
    w.Step(0.1f, 20);
    EXPECT_EQ(Calls("enter", "Death").size(), 1u) << "an any-state transition does not re-enter its own target";
    EXPECT_TRUE(w.Current().IsTag("Dead"));

    struct Probe final : engine::StateScript {
        engine::GameObject* seen = nullptr;
        void OnStateEnter(engine::Animator& a, const engine::AnimatorStateInfo&, int) override {
            seen = a.gameObject();
        }
    };
    // The animator owns the scripts and these pointers only watch them, so they may be read only
    // while that animator lives.
    std::vector<Probe*> probes;
    // Registering the name again replaces the factory for scripts created from now on. The
    // animator made by the fixture keeps the instances it has.
    engine::StateScriptRegistry::Of(w.world).Register("CountingScript", [&](const engine::json::Value&) {
        auto p = std::make_unique<Probe>();
        probes.push_back(p.get());
        return p;
    });
    auto* other = w.world.CreateObject("Other")->AddComponent<engine::Animator>();
    other->SetController(TestController());
    other->SetBool("Dead", true);
    w.Step(0.1f);
    // Both instances exist although only one state was entered, so scripts are not created on
    // entry. The indexes below rely on the factory being called for the death state first.
    ASSERT_EQ(probes.size(), 2u) << "one instance per state that names the script";
    EXPECT_EQ(probes[0]->seen, other->gameObject()) << "the death state was entered";
    EXPECT_EQ(probes[1]->seen, nullptr) << "the reload state was not";
}

TEST(StateScript, AnUnregisteredScriptIsLoggedOnceAndItsStatePlays) {
    // The capture has to start before a controller is set, or an early message would be missed.
    LogCapture log;
    std::string error;
    auto c = engine::AnimatorController::Parse(
        R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 0.5, "loop": true, "scripts": ["NoSuchScript"]}]}]})",
        "scripted.json", &error);
    ASSERT_TRUE(c) << error;
    AnimatorWorld w(false);
    w.animator->SetController(c);
    // A second animator on the same controller in the same world shows that the message is not
    // repeated for each animator.
    w.world.CreateObject("Twin")->AddComponent<engine::Animator>()->SetController(c);
    w.Step(0.1f, 3);
    EXPECT_EQ(log.Count("State script \"NoSuchScript\" is not registered"), 1);
    // Three frames of 0.1 s in a 0.5 s state give 0.6.
    EXPECT_NEAR(w.Current().normalizedTime, 0.6f, 1e-5f);
}
