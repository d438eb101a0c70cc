/*
 * Builds a ready-to-step world for animator tests and keeps two logs of what the animator did.
 * AnimatorWorld::Step drives the engine; animation events land in EventRecorder::fired, and state
 * script calls pass through CountingScript into the journal that ScriptJournal returns. Both logs
 * stamp entries with the world's frame count, so a test can match them to its own steps. The
 * journal is shared by the whole process, and the AnimatorWorld constructor empties it.
 */
#pragma once
// The least world that shows an animator at work: one object with an
// Animator on the test controller and a component that records the events
// it receives, frame by frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateScriptRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/LogCapture.h"

namespace animtest {

inline std::string AssetPath(std::string_view relative) {
    return std::string(QM_ASSET_DIR) + "/" + std::string(relative);
}

// A failed load is a non-fatal failure and the null pointer goes back to the caller. ASSERT_TRUE
// cannot be used here, because it needs a function that returns void.
inline std::shared_ptr<const engine::AnimatorController> TestController() {
    std::string error;
    auto c = engine::AnimatorController::Load(AssetPath("animation/test_controller.json"), &error);
    EXPECT_TRUE(c) << error;
    return c;
}

struct Fired {
    uint64_t frame;
    std::string name;
    engine::AnimationEventArgument argument;
    int intParameter;
    float floatParameter;
    std::string stringParameter;
    int layer;
    std::string state;
};

class EventRecorder final : public engine::Behaviour {
public:
    std::vector<Fired> fired;

    // Events of one name, in the order they came.
    std::vector<Fired> Named(std::string_view name) const {
        // The matches are copied, so a result stays valid after the test clears fired.
        std::vector<Fired> out;
        for (const auto& f : fired)
            if (f.name == name) out.push_back(f);
        return out;
    }

protected:
    void Awake() override {
        // The pointer is used unchecked, so the Animator must already be on the object when this
        // component wakes.
        auto* animator = GetComponent<engine::Animator>();
        // Only the names listed here are recorded. An event missing from the list looks to a test
        // as if it never fired.
        for (const char* name : {"Breathe", "Footstep", "AttackStart", "AttackHit", "AttackEnd", "DropMagazine",
                                 "PickMagazine", "Step"}) {
            animator->AddEventReceiver(this, name, [this](const engine::AnimationEvent& e) {
                fired.push_back(Fired{world().time.frameCount, e.functionName, e.argument, e.intParameter,
                                      e.floatParameter, e.stringParameter, e.layerIndex, e.animatorStateInfo.name});
            });
        }
    }
};

// Calls of the state scripts named "CountingScript", in order.
struct ScriptCall {
    uint64_t frame;
    std::string what;  // "enter", "update", "exit"
    std::string state;
    std::string label;
    int layer;
};

inline std::vector<ScriptCall>& ScriptJournal() {
    // A static local of an inline function is one object across all test sources. Building a
    // second AnimatorWorld therefore wipes the calls noted for the first.
    static std::vector<ScriptCall> calls;
    return calls;
}

class CountingScript final : public engine::StateScript {
public:
    std::string label;
    void OnStateEnter(engine::Animator& a, const engine::AnimatorStateInfo& s, int layer) override {
        Note(a, "enter", s, layer);
    }
    void OnStateUpdate(engine::Animator& a, const engine::AnimatorStateInfo& s, int layer) override {
        Note(a, "update", s, layer);
    }
    void OnStateExit(engine::Animator& a, const engine::AnimatorStateInfo& s, int layer) override {
        Note(a, "exit", s, layer);
    }

private:
    void Note(engine::Animator& a, const char* what, const engine::AnimatorStateInfo& s, int layer) {
        ScriptJournal().push_back(ScriptCall{a.world().time.frameCount, what, s.name, label, layer});
    }
};

inline void RegisterCountingScript(engine::World& world) {
    engine::StateScriptRegistry::Of(world).Register("CountingScript", [](const engine::json::Value& settings) {
        auto script = std::make_unique<CountingScript>();
        // The tests run left to right, so the key is read only once it is known to exist. Settings
        // without a string label leave the label empty.
        if (settings.is_object() && settings.contains("label") && settings["label"].is_string())
            script->label = settings["label"].get<std::string>();
        return script;
    });
}

using qmtest::LogCapture;

struct AnimatorWorld {
    engine::World world{7};
    engine::GameObject* object = nullptr;
    engine::Animator* animator = nullptr;
    EventRecorder* recorder = nullptr;

    // Registers the script factory before setting the controller that names it, and adds the
    // Animator before the recorder that looks it up. Without a recorder the member stays null,
    // which suits tests whose own controller has no events.
    explicit AnimatorWorld(bool withRecorder = true) {
        RegisterCountingScript(world);
        ScriptJournal().clear();
        object = world.CreateObject("Hero");
        animator = object->AddComponent<engine::Animator>();
        animator->SetController(TestController());
        if (withRecorder) recorder = object->AddComponent<EventRecorder>();
    }

    // Runs whole frames of dt each, so Step(0.1f, 3) is three updates of 0.1 s and not one of 0.3
    // s. The difference matters to tests that count script calls.
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    uint64_t frame() const { return world.time.frameCount; }
    engine::AnimatorStateInfo Current(int layer = 0) const { return animator->GetCurrentStateInfo(layer); }
};

}  // namespace animtest
