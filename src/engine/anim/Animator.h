#pragma once
// Plays an animator controller on its object: typed parameters, layers with
// weights, one current state per layer (and a next one while a transition
// blends), animation events sent by name to the components that registered
// for them, and state scripts.
//
// The AnimatorSystem advances every active and enabled animator in the
// animation phase of the frame (after updates, delays and routines and the
// navigation step, before LateUpdate), by the frame's scaled deltaTime times
// `speed`. A disabled animator, or one at time scale 0, holds its pose: no
// time passes, no transition starts, no event or state script runs; its
// parameters stay readable and writable.
//
// One advance of a layer, in order:
//   - while not in a transition: the first transition of the current state
//     whose conditions hold and whose exit time has come starts; its triggers
//     are consumed. An exit time is a moment in the state's normalised time:
//     in a looping state it comes at exitTime + n for every whole n (checked
//     as that moment is crossed), in a one-shot state at exitTime and at any
//     time after it. A step that crosses an exit time is cut there, so
//     transitions start where they would at any frame rate.
//   - the current state's events in the time passed (each event exactly once
//     per pass of the clip, every loop of a looping one), then, during a
//     transition, the next state's; then the state scripts' calls.
//   - when a transition's duration has passed, the source state exits and the
//     next state becomes current.
// Layers advance in index order. Transitions do not interrupt each other.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimatorClipInfo.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/AnimatorTransitionInfo.h"
#include "engine/anim/StateScript.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/RootMotion.h"

namespace engine {

class Animator final : public Behaviour, public IRootMotionSource {
public:
    static constexpr int StringToHash(std::string_view name) { return AnimatorHash(name); }

    // Most transitions a layer makes in one advance, so a cycle of
    // zero-length transitions cannot hang the frame.
    static constexpr int kMaxTransitionsPerAdvance = 8;

    float speed = 1.0f;  // authored: playback rate of every layer; 0 holds the pose

    // ---- Controller ----
    // A controller with the same layout as the one playing (the same base, or
    // an override of it) keeps parameters and every layer's state and time;
    // any other starts from its defaults. nullptr removes the controller.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    void SetController(std::shared_ptr<const AnimatorOverrideController> overrideController);
    const std::shared_ptr<const AnimatorController>& controller() const;  // the base
    const std::shared_ptr<const AnimatorOverrideController>& overrideController() const;
    bool hasController() const { return bound_ != nullptr; }

    // ---- Parameters ----
    // By id (StringToHash of the name) or by name. An unknown parameter or one
    // of another type is logged once per id and ignored (getters give 0/false).
    float GetFloat(int id) const { return GetFloat(id, {}); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name), name); }
    void SetFloat(int id, float value) { SetFloat(id, {}, value); }
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), name, value); }
    int GetInteger(int id) const { return GetInteger(id, {}); }
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name), name); }
    void SetInteger(int id, int value) { SetInteger(id, {}, value); }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), name, value); }
    // Bools and triggers (a trigger reads true while set).
    bool GetBool(int id) const { return GetBool(id, {}); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name), name); }
    void SetBool(int id, bool value) { SetBool(id, {}, value); }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), name, value); }
    // A trigger stays set until a transition that tests it starts.
    void SetTrigger(int id) { SetTrigger(id, {}); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name), name); }
    void ResetTrigger(int id) { ResetTrigger(id, {}); }
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name), name); }
    bool HasParameter(int id) const;
    int parameterCount() const;

    // ---- Layers ----
    int layerCount() const;
    const std::string& GetLayerName(int layer) const;  // empty for a bad index
    int GetLayerIndex(std::string_view name) const;    // -1 when none
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);      // clamped to 0..1

    // ---- States ----
    // Empty (not valid()) for a bad layer, or for the next state outside a transition.
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    AnimatorStateInfo GetNextStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    AnimatorTransitionInfo GetTransitionInfo(int layer) const;
    AnimatorClipInfo GetCurrentClipInfo(int layer) const;
    AnimatorClipInfo GetNextClipInfo(int layer) const;
    // Metres per second the layer's clips carry the body at, after speeds,
    // blended across a transition; what drives a walker's agent or mover.
    float GetRootMotionSpeed(int layer = 0) const;
    // The base layer's, while the animator plays (enabled and active).
    float RootMotionSpeed() const override { return isActiveAndEnabled() ? GetRootMotionSpeed(0) : 0.0f; }
    // Jumps the layer to a state at the start of the next advance: exit of
    // what plays, enter of the new state. Logged and ignored for an unknown state.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);

    // ---- Events ----
    // handler runs for each event of that function name while owner lives;
    // several receivers of one name run in the order they were added. A
    // function with no live receiver is logged once per animator.
    void AddEventReceiver(Behaviour* owner, std::string_view functionName,
                          std::function<void(const AnimationEvent&)> handler);
    void RemoveEventReceivers(Behaviour* owner);

    // Moves every layer on by deltaTime seconds (times `speed`); the
    // AnimatorSystem calls it. Nothing happens for a step of 0 or less.
    void Advance(float deltaTime);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Bound;
    struct ParamValue {
        float f = 0.0f;
        int i = 0;  // ints, and bools and triggers as 0 or 1
    };
    struct LayerState {
        int current = 0;
        double time = 0.0;  // normalised
        bool currentFresh = true;  // not advanced since it was entered: events at its start time are due
        int next = -1;
        double nextTime = 0.0;
        bool nextFresh = true;
        int transition = -1;
        double elapsed = 0.0;   // seconds into the transition
        double duration = 0.0;  // seconds
        float weight = 1.0f;
        int playState = -1;  // a Play request
        float playTime = 0.0f;
    };
    struct Receiver {
        int id;
        std::string name;
        Handle<Behaviour> owner;
        std::function<void(const AnimationEvent&)> handler;
    };
    enum class CallKind : uint8_t { Event, Enter, Update, Exit };
    struct Pending {
        CallKind kind;
        int layer;
        int state;
        double time;
        const AnimationClip* clip;
        const AnimationClip::Event* event;
        std::shared_ptr<StateScript> script;
    };

    void Bind(std::shared_ptr<const AnimatorController> base, std::shared_ptr<const AnimatorOverrideController> overrides);
    void ResetToDefaults();

    // The name, when the caller gave one, is for the log line only.
    float GetFloat(int id, std::string_view name) const;
    void SetFloat(int id, std::string_view name, float value);
    int GetInteger(int id, std::string_view name) const;
    void SetInteger(int id, std::string_view name, int value);
    bool GetBool(int id, std::string_view name) const;
    void SetBool(int id, std::string_view name, bool value);
    void SetTrigger(int id, std::string_view name);
    void ResetTrigger(int id, std::string_view name);
    int ParameterIndex(int id, std::string_view name, AnimatorParameterType a, AnimatorParameterType b,
                       const char* what) const;
    void ReportParameter(int id, std::string_view name, const char* what) const;

    double EffectiveSpeed(const Bound& b, int layer, int state) const;
    AnimatorStateInfo MakeStateInfo(const Bound& b, int layer, int state, double time) const;
    AnimatorClipInfo MakeClipInfo(const Bound& b, int layer, int state, double time, float weight) const;

    bool ConditionsHold(const AnimatorController::Transition& t) const;
    int FindTransitionNow(const Bound& b, int layer) const;
    double NextExitBoundary(const Bound& b, int layer) const;  // normalised time, or -1
    void StartTransition(const Bound& b, int layer, int transition);
    void CompleteTransition(const Bound& b, int layer);
    void AdvanceState(const Bound& b, int layer, int state, double& time, bool& fresh, double seconds,
                      double exactEnd);
    void QueueEvents(const Bound& b, int layer, int state, double from, double to, bool inclusive);
    void QueueScripts(const Bound& b, CallKind kind, int layer, int state, double time);
    bool AdvanceLayer(int layer, double seconds, const Handle<Behaviour>& self, uint64_t epoch);
    // Runs the queued calls; false when this animator was destroyed or reset meanwhile.
    bool Dispatch(const Bound& b, const Handle<Behaviour>& self, uint64_t epoch);
    bool DispatchEvent(const Bound& b, const Pending& p, const Handle<Behaviour>& self);

    std::shared_ptr<const Bound> bound_;
    std::vector<ParamValue> params_;
    std::vector<LayerState> layers_;
    std::vector<std::shared_ptr<StateScript>> scripts_;  // per state, flattened; see Bound::scriptStart
    std::vector<Receiver> receivers_;
    std::vector<Pending> pending_;
    std::vector<Pending> spare_;
    mutable std::vector<int> reportedParameters_;  // ids already logged
    std::vector<int> reportedEvents_;
    uint64_t epoch_ = 0;                 // counts resets, so an advance notices one made by a callback
    bool pendingEntry_ = false;          // default states not yet entered
};

}  // namespace engine
