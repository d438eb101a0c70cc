/*
 * Plays a controller's state machine layer by layer and reports progress through clip events and
 * state scripts. Setters and Play only record parameters and requests; Advance acts on them,
 * cutting a layer's step at exit times and blend ends. Each piece first moves the clocks and
 * queues callbacks in pending_, then Dispatch runs them, so a callback sees the layer in a
 * consistent state. Callbacks may destroy the animator, disable it or swap its controller: a
 * handle to itself, the epoch_ counter and a shared hold on Bound let the advancing code notice
 * this and stop before touching stale data.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/StateScriptRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Slack for comparing normalised times, which pick up rounding errors as steps are added.
constexpr double kEps = 1e-9;
// Loops of one clip whose events a single step may fire; more is a broken
// clip length, and firing thousands of events would stall the frame.
constexpr int64_t kMaxLoopsPerStep = 64;
// Pieces one layer's step may be cut into at exit times; the last piece
// runs to the end of the step whatever it crosses.
constexpr int kMaxSegments = 64;

// Lives as long as the program, so GetLayerName can return a reference even when there is no such
// layer.
const std::string kNoName;

// On a looping clip an exit time comes round once per loop and counts only at that moment: 0.75 is
// reached at 0.75, 1.75 and 2.75, but not at 1.0. On other clips it stays reached from then on.
// AdvanceLayer therefore has to stop right on the exit time for a loop to leave by it.
bool ExitTimeReached(bool loop, double time, double exitTime) {
    if (!loop) return time >= exitTime - kEps;
    double d = time - exitTime;
    if (d < -kEps) return false;
    return std::fabs(d - std::round(d)) <= kEps;
}

// The next moment after time at which the exit time comes; -1 when never.
double NextExitTime(bool loop, double time, double exitTime) {
    // For a loop at time 1.9 with exit time 0.75, d is 1.15, so the result is 0.75 + 1 + 1 = 2.75.
    // Standing on 1.75 also gives 2.75: the current moment is excluded, or the layer would cut
    // steps of no length there.
    double d = time - exitTime;
    if (d < -kEps) return exitTime;
    if (!loop) return -1.0;
    return exitTime + std::floor(d + kEps) + 1.0;
}

// The names are captured by reference for the error message, so they must outlive fn, even when fn
// destroys the animator. Callers pass a local copy of the object's name for this reason.
template <class Fn>
void Guarded(const char* what, const std::string& name, const std::string& objectName, Fn&& fn) {
    GuardedCall([&] { return std::string("Exception in ") + what + " \"" + name + "\" on \"" + objectName + "\""; },
                std::forward<Fn>(fn));
}

}  // namespace

// What the animator plays: the base controller with override clips resolved,
// flattened by state (layerStart[layer] + state).
struct Animator::Bound {
    // Holding both controllers keeps the raw clip pointers below usable while anyone holds this
    // Bound.
    std::shared_ptr<const AnimatorController> base;
    std::shared_ptr<const AnimatorOverrideController> overrides;
    // With layers of 3 and 2 states this is {0, 3}, so state 1 of layer 1 has flat index 4.
    std::vector<int> layerStart;
    std::vector<const AnimationClip*> clips;
    // The scripts of flat state i are scripts_[scriptStart[i]] up to, not including,
    // scripts_[scriptStart[i + 1]]. States with 2, 0 and 1 scripts give {0, 2, 2, 3}; the extra
    // last entry spares the last state a special case.
    std::vector<int> scriptStart;  // one more entry than states

    const AnimatorController::State& State(int layer, int state) const { return base->layers()[layer].states[state]; }
    const AnimationClip& Clip(int layer, int state) const { return *clips[layerStart[layer] + state]; }
};

// ---------------------------------------------------------------- lifecycle

void Animator::Awake() { world().GetOrCreateSystem<AnimatorSystem>().Register(this); }

void Animator::OnDestroy() {
    // Looks the system up without creating it, so destroying an animator does not bring a new
    // system to life.
    if (auto* system = world().GetSystem<AnimatorSystem>()) system->Unregister(this);
}

// ---------------------------------------------------------------- controller

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    Bind(std::move(controller), nullptr);
}

void Animator::SetController(std::shared_ptr<const AnimatorOverrideController> overrideController) {
    if (!overrideController) {
        Bind(nullptr, nullptr);
        return;
    }
    // Fetched in its own statement: inside the call below, the move could empty overrideController
    // before it is read.
    auto base = overrideController->baseController();
    Bind(std::move(base), std::move(overrideController));
}

const std::shared_ptr<const AnimatorController>& Animator::controller() const {
    // The accessor returns a reference, so the unbound case needs a null pointer that outlives the
    // call.
    static const std::shared_ptr<const AnimatorController> none;
    return bound_ ? bound_->base : none;
}

const std::shared_ptr<const AnimatorOverrideController>& Animator::overrideController() const {
    static const std::shared_ptr<const AnimatorOverrideController> none;
    return bound_ ? bound_->overrides : none;
}

// Builds a fresh Bound rather than editing the old one, because a running Advance may still be
// reading the old one through its own shared pointer. Without a base, everything that was playing
// is dropped.
void Animator::Bind(std::shared_ptr<const AnimatorController> base,
                    std::shared_ptr<const AnimatorOverrideController> overrides) {
    if (!base) {
        bound_.reset();
        params_.clear();
        layers_.clear();
        scripts_.clear();
        pendingEntry_ = false;
        // Tells a Dispatch in progress that the rest of its batch is void.
        epoch_++;
        return;
    }
    // With an equal layout, state, parameter and script indices mean the same in both controllers,
    // so play goes on where it was: clips change, while times, parameters, script instances and
    // epoch_ stay. This is how an override can be swapped in mid-animation.
    bool keep = bound_ && (bound_->base == base || bound_->base->layoutHash() == base->layoutHash());
    auto b = std::make_shared<Bound>();
    b->base = std::move(base);
    b->overrides = std::move(overrides);
    int flat = 0;
    int scripts = 0;
    for (const auto& layer : b->base->layers()) {
        b->layerStart.push_back(flat);
        for (const auto& state : layer.states) {
            const AnimationClip* clip = &b->base->clips()[state.clip];
            if (b->overrides)
                if (const AnimationClip* o = b->overrides->OverrideOf(state.clip)) clip = o;
            b->clips.push_back(clip);
            // Pushed before this state's scripts are added, so it marks where they begin.
            b->scriptStart.push_back(scripts);
            scripts += static_cast<int>(state.scripts.size());
            flat++;
        }
    }
    b->scriptStart.push_back(scripts);
    bound_ = std::move(b);
    if (!keep) ResetToDefaults();
}

// Sets parameters, layers and scripts to the controller's starting values. Needs bound_ to be set,
// and its indices must match the new layout.
void Animator::ResetToDefaults() {
    const AnimatorController& c = *bound_->base;
    params_.assign(c.parameters().size(), ParamValue{});
    for (size_t i = 0; i < params_.size(); ++i) {
        const auto& p = c.parameters()[i];
        params_[i].f = p.defaultFloat;
        // Bools and triggers share the integer slot as 0 or 1, which lets conditions test them
        // like ints.
        params_[i].i = p.type == AnimatorParameterType::Int ? p.defaultInt : (p.defaultBool ? 1 : 0);
    }
    layers_.assign(c.layers().size(), LayerState{});
    scripts_.clear();
    for (size_t li = 0; li < layers_.size(); ++li) {
        const auto& layer = c.layers()[li];
        layers_[li].current = layer.defaultState;
        layers_[li].weight = layer.defaultWeight;
        // Same layer and state order as in Bind, since scriptStart indexes this list. A null from
        // Create still takes its slot, so later scripts keep their places; QueueScripts skips it.
        for (const auto& state : layer.states)
            for (const auto& ref : state.scripts)
                scripts_.push_back(std::shared_ptr<StateScript>(StateScriptRegistry::Of(world()).Create(ref.name, ref.settings)));
    }
    // OnStateEnter for the default states waits for the next Advance that moves time, so no script
    // runs inside SetController.
    pendingEntry_ = true;
    epoch_++;
}

// ---------------------------------------------------------------- parameters

void Animator::ReportParameter(int id, std::string_view given, const char* what) const {
    if (std::find(reportedParameters_.begin(), reportedParameters_.end(), id) != reportedParameters_.end()) return;
    reportedParameters_.push_back(id);
    std::string label = given.empty() ? "with id " + std::to_string(id) : "\"" + std::string(given) + "\"";
    if (bound_) {
        int i = bound_->base->FindParameter(id);
        if (i >= 0) label = "\"" + bound_->base->parameters()[i].name + "\"";
    }
    Log::Warning("Animator of \"" + name() + "\": parameter " + label + " " + what);
}

// Accepts a parameter of type a or b; callers that want a single type pass it twice. Returns -1 on
// failure, which getters turn into zero or false and setters into no change. Without a controller
// it fails silently, since no parameter could be known yet.
int Animator::ParameterIndex(int id, std::string_view given, AnimatorParameterType a, AnimatorParameterType b,
                             const char* what) const {
    if (!bound_) return -1;
    int i = bound_->base->FindParameter(id);
    if (i < 0) {
        ReportParameter(id, given, "does not exist");
        return -1;
    }
    AnimatorParameterType t = bound_->base->parameters()[i].type;
    if (t != a && t != b) {
        ReportParameter(id, given, what);
        return -1;
    }
    return i;
}

namespace {
constexpr AnimatorParameterType kFloat = AnimatorParameterType::Float;
constexpr AnimatorParameterType kInt = AnimatorParameterType::Int;
constexpr AnimatorParameterType kBool = AnimatorParameterType::Bool;
constexpr AnimatorParameterType kTrigger = AnimatorParameterType::Trigger;
}  // namespace

float Animator::GetFloat(int id, std::string_view n) const {
    int i = ParameterIndex(id, n, kFloat, kFloat, "is not a float");
    return i < 0 ? 0.0f : params_[i].f;
}

void Animator::SetFloat(int id, std::string_view n, float value) {
    int i = ParameterIndex(id, n, kFloat, kFloat, "is not a float");
    if (i >= 0) params_[i].f = value;
}

int Animator::GetInteger(int id, std::string_view n) const {
    int i = ParameterIndex(id, n, kInt, kInt, "is not an int");
    return i < 0 ? 0 : params_[i].i;
}

void Animator::SetInteger(int id, std::string_view n, int value) {
    int i = ParameterIndex(id, n, kInt, kInt, "is not an int");
    if (i >= 0) params_[i].i = value;
}

// Triggers are accepted too and read true from SetTrigger until a transition consumes them or they
// are reset.
bool Animator::GetBool(int id, std::string_view n) const {
    int i = ParameterIndex(id, n, kBool, kTrigger, "is not a bool");
    return i >= 0 && params_[i].i != 0;
}

void Animator::SetBool(int id, std::string_view n, bool value) {
    int i = ParameterIndex(id, n, kBool, kTrigger, "is not a bool");
    if (i >= 0) params_[i].i = value ? 1 : 0;
}

// The trigger stays set across frames until StartTransition takes a transition that tests it, or
// ResetTrigger clears it.
void Animator::SetTrigger(int id, std::string_view n) {
    int i = ParameterIndex(id, n, kTrigger, kTrigger, "is not a trigger");
    if (i >= 0) params_[i].i = 1;
}

void Animator::ResetTrigger(int id, std::string_view n) {
    int i = ParameterIndex(id, n, kTrigger, kTrigger, "is not a trigger");
    if (i >= 0) params_[i].i = 0;
}

bool Animator::HasParameter(int id) const { return bound_ && bound_->base->FindParameter(id) >= 0; }

int Animator::parameterCount() const { return static_cast<int>(params_.size()); }

// ---------------------------------------------------------------- layers

int Animator::layerCount() const { return static_cast<int>(layers_.size()); }

const std::string& Animator::GetLayerName(int layer) const {
    if (!bound_ || layer < 0 || layer >= layerCount()) return kNoName;
    return bound_->base->layers()[layer].name;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    return bound_ ? bound_->base->FindLayer(layerName) : -1;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // NaN must be turned away here, because std::clamp would let it through; infinities clamp to 0
    // or 1.
    if (layer < 0 || layer >= layerCount() || std::isnan(weight)) return;
    layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

// ---------------------------------------------------------------- states

double Animator::EffectiveSpeed(const Bound& b, int layer, int state) const {
    const auto& st = b.State(layer, state);
    float s = st.speed;
    if (st.speedParameter >= 0) s *= params_[st.speedParameter].f;
    return s > 0.0f && std::isfinite(s) ? static_cast<double>(s) : 0.0;
}

AnimatorStateInfo Animator::MakeStateInfo(const Bound& b, int layer, int state, double time) const {
    const auto& st = b.State(layer, state);
    const AnimationClip& clip = b.Clip(layer, state);
    AnimatorStateInfo info;
    info.name = st.name;
    info.shortNameId = st.shortNameId;
    info.fullPathId = st.fullPathId;
    info.tagId = st.tagId;
    info.speed = st.speed;
    info.speedMultiplier = st.speedParameter >= 0 ? params_[st.speedParameter].f : 1.0f;
    double sp = EffectiveSpeed(b, layer, state);
    // Playing time in seconds at the effective speed: a 2 s clip at speed 4 lasts 0.5 s. A held
    // state does not end, hence infinity rather than a division by zero.
    info.length = sp > 0.0 ? static_cast<float>(clip.length / sp) : std::numeric_limits<float>::infinity();
    // Not wrapped: 2.25 means a quarter into the third loop. MakeClipInfo gives the position
    // within the clip instead.
    info.normalizedTime = static_cast<float>(time);
    info.loop = clip.loop;
    info.rootMotionSpeed = static_cast<float>(clip.rootMotionSpeed * sp);
    return info;
}

AnimatorClipInfo Animator::MakeClipInfo(const Bound& b, int layer, int state, double time, float weight) const {
    const AnimationClip& clip = b.Clip(layer, state);
    AnimatorClipInfo info;
    info.clipName = clip.name;
    info.clipLength = clip.length;
    info.weight = weight;
    // A looping clip at 2.25 reports 0.25; a clip that does not loop stops at 1, although the
    // state's time runs on past it.
    info.normalizedTime = static_cast<float>(clip.loop ? time - std::floor(time) : std::min(time, 1.0));
    return info;
}

// Blend progress from 0 to 1. A blend without duration counts as finished, which also avoids
// dividing by zero.
static float TransitionProgress(double elapsed, double duration) {
    return duration > 0.0 ? static_cast<float>(std::min(1.0, elapsed / duration)) : 1.0f;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (!bound_ || layer < 0 || layer >= layerCount()) return {};
    const LayerState& s = layers_[layer];
    return MakeStateInfo(*bound_, layer, s.current, s.time);
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    // next below 0 means that no blend is running, so there is no next state to describe.
    if (!bound_ || layer < 0 || layer >= layerCount() || layers_[layer].next < 0) return {};
    const LayerState& s = layers_[layer];
    return MakeStateInfo(*bound_, layer, s.next, s.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    return bound_ && layer >= 0 && layer < layerCount() && layers_[layer].next >= 0;
}

AnimatorTransitionInfo Animator::GetTransitionInfo(int layer) const {
    AnimatorTransitionInfo info;
    if (!IsInTransition(layer)) return info;
    const LayerState& s = layers_[layer];
    const auto& t = bound_->base->layers()[layer].transitions[s.transition];
    info.valid = true;
    // A negative from marks a transition that is not tied to one source state.
    info.anyState = t.from < 0;
    info.normalizedTime = TransitionProgress(s.elapsed, s.duration);
    info.duration = static_cast<float>(s.duration);
    // Taken from the state playing now, which also gives an any-state transition a real source.
    info.sourceFullPathId = bound_->State(layer, s.current).fullPathId;
    info.destinationFullPathId = bound_->State(layer, s.next).fullPathId;
    return info;
}

AnimatorClipInfo Animator::GetCurrentClipInfo(int layer) const {
    if (!bound_ || layer < 0 || layer >= layerCount()) return {};
    const LayerState& s = layers_[layer];
    // During a blend this and GetNextClipInfo's weight add up to 1. The layer's own weight is not
    // multiplied in.
    float w = s.next >= 0 ? 1.0f - TransitionProgress(s.elapsed, s.duration) : 1.0f;
    return MakeClipInfo(*bound_, layer, s.current, s.time, w);
}

AnimatorClipInfo Animator::GetNextClipInfo(int layer) const {
    if (!IsInTransition(layer)) return {};
    const LayerState& s = layers_[layer];
    return MakeClipInfo(*bound_, layer, s.next, s.nextTime, TransitionProgress(s.elapsed, s.duration));
}

// Blends the ground speeds of the source and destination. At 2 and 6 metres per second, a quarter
// into the blend, this gives 2 + 4 * 0.25 = 3, and 6 when the animator's speed is 2.
float Animator::GetRootMotionSpeed(int layer) const {
    if (!bound_ || layer < 0 || layer >= layerCount()) return 0.0f;
    const Bound& b = *bound_;
    const LayerState& s = layers_[layer];
    // The animator's own rate plays every layer faster or slower, and the
    // body covers ground at the same rate.
    const float rate = speed > 0.0f && std::isfinite(speed) ? speed : 0.0f;
    float current = static_cast<float>(b.Clip(layer, s.current).rootMotionSpeed * EffectiveSpeed(b, layer, s.current));
    if (s.next < 0) return current * rate;
    float next = static_cast<float>(b.Clip(layer, s.next).rootMotionSpeed * EffectiveSpeed(b, layer, s.next));
    float w = TransitionProgress(s.elapsed, s.duration);
    return (current + (next - current) * w) * rate;
}

// Only notes the request; the next Advance that moves time carries it out and cuts off any blend.
// A second Play on the same layer before then replaces the first.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int state = bound_ ? bound_->base->FindState(layer, stateName) : -1;
    if (state < 0) {
        Log::Warning("Animator of \"" + name() + "\": no state \"" + std::string(stateName) + "\" in layer " +
                     std::to_string(layer));
        return;
    }
    layers_[layer].playState = state;
    // Negative and non-finite start times become 0, since event and exit-time arithmetic relies on
    // finite times.
    layers_[layer].playTime = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
}

// ---------------------------------------------------------------- events

void Animator::AddEventReceiver(Behaviour* owner, std::string_view functionName,
                                std::function<void(const AnimationEvent&)> handler) {
    if (!owner || !handler || functionName.empty()) return;
    // Registration is a convenient moment to drop receivers whose owner is gone, which keeps the
    // list from growing.
    std::erase_if(receivers_, [](const Receiver& r) { return !r.owner; });
    int id = StringToHash(functionName);
    std::erase(reportedEvents_, id);  // a receiver that goes away later is worth a new line
    receivers_.push_back(Receiver{id, std::string(functionName), Handle<Behaviour>(owner), std::move(handler)});
}

// Removes the handlers of this owner under whatever function name, and those of owners that no
// longer exist.
void Animator::RemoveEventReceivers(Behaviour* owner) {
    std::erase_if(receivers_, [&](const Receiver& r) { return !r.owner || r.owner.Get() == owner; });
}

// ---------------------------------------------------------------- advancing

bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    const auto& defs = bound_->base->parameters();
    for (const auto& c : t.conditions) {
        const ParamValue& p = params_[c.parameter];
        // Lets the threshold comparisons below treat float and integer parameters alike.
        float value = defs[c.parameter].type == AnimatorParameterType::Float ? p.f : static_cast<float>(p.i);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = p.i != 0; break;
            case AnimatorConditionMode::IfNot: ok = p.i == 0; break;
            case AnimatorConditionMode::Greater: ok = value > c.threshold; break;
            case AnimatorConditionMode::Less: ok = value < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = value == c.threshold; break;
            case AnimatorConditionMode::NotEqual: ok = value != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Returns the index of the first candidate that may fire at this moment, or -1. Order in
// candidates is priority: of two that qualify, the earlier wins.
int Animator::FindTransitionNow(const Bound& b, int layer) const {
    const auto& L = b.base->layers()[layer];
    const LayerState& s = layers_[layer];
    const auto& state = L.states[s.current];
    bool loop = b.Clip(layer, s.current).loop;
    for (int ti : state.candidates) {
        const auto& t = L.transitions[ti];
        // Without this, an any-state transition whose condition stays true would restart its own
        // target again and again.
        if (t.from < 0 && t.to == s.current && !t.canTransitionToSelf) continue;
        if (t.hasExitTime && !ExitTimeReached(loop, s.time, t.exitTime)) continue;
        if (ConditionsHold(t)) return ti;
    }
    return -1;
}

// The earliest exit time still ahead, whatever the conditions say now: callbacks run before that
// moment may change parameters, so AdvanceLayer stops there and lets FindTransitionNow judge. -1
// when no exit time is ahead.
double Animator::NextExitBoundary(const Bound& b, int layer) const {
    const auto& L = b.base->layers()[layer];
    const LayerState& s = layers_[layer];
    bool loop = b.Clip(layer, s.current).loop;
    double best = -1.0;
    for (int ti : L.states[s.current].candidates) {
        const auto& t = L.transitions[ti];
        if (!t.hasExitTime) continue;
        double at = NextExitTime(loop, s.time, t.exitTime);
        if (at >= 0.0 && (best < 0.0 || at < best)) best = at;
    }
    return best;
}

// Calls are queued, not made, because this runs while layer state is half updated. The entry
// shares ownership of the script, so it survives a callback that clears scripts_.
void Animator::QueueScripts(const Bound& b, CallKind kind, int layer, int state, double time) {
    int flat = b.layerStart[layer] + state;
    for (int i = b.scriptStart[flat]; i < b.scriptStart[flat + 1]; ++i)
        if (scripts_[i]) pending_.push_back(Pending{kind, layer, state, time, nullptr, nullptr, scripts_[i]});
}

// Queues the events in the span from < at <= to. Leaving out the start keeps an event on the
// border of two steps from firing twice; inclusive takes it in when a state has just begun, so an
// event at its very first moment is not lost.
void Animator::QueueEvents(const Bound& b, int layer, int state, double from, double to, bool inclusive) {
    const AnimationClip& clip = b.Clip(layer, state);
    if (clip.events.empty() || to < from) return;
    auto due = [&](double at) { return (at > from || (inclusive && at >= from)) && at <= to; };
    if (!clip.loop) {
        for (const auto& e : clip.events)
            if (due(e.time)) pending_.push_back(Pending{CallKind::Event, layer, state, e.time, &clip, &e, nullptr});
        return;
    }
    int64_t first = static_cast<int64_t>(std::floor(from));
    int64_t last = static_cast<int64_t>(std::floor(to));
    // On a huge step the oldest loops are skipped and the latest kept: going from 0 to 200 looks
    // at loops 136 to 200.
    first = std::max(first, last - kMaxLoopsPerStep);
    for (int64_t k = first; k <= last; ++k) {
        for (const auto& e : clip.events) {
            // Event times repeat once per loop: from 0.9 to 2.1, an event at 0.5 is due at 1.5 and
            // one at 0 at 1.0 and 2.0. Going loop by loop over events sorted by time keeps the
            // calls in order.
            double at = static_cast<double>(k) + e.time;
            if (due(at)) pending_.push_back(Pending{CallKind::Event, layer, state, at, &clip, &e, nullptr});
        }
    }
}

// Moves one state's clock and queues the events it passes. A held state returns before fresh is
// cleared, so an event at its start still fires once it begins to move.
void Animator::AdvanceState(const Bound& b, int layer, int state, double& time, bool& fresh, double seconds,
                            double exactEnd) {
    double sp = EffectiveSpeed(b, layer, state);
    if (sp <= 0.0 || seconds <= 0.0) return;
    // Seconds to normalised time: 0.5 s at speed 2 in a 4 s clip adds 0.25. When cut at an exit
    // time, the clock is set to exactly that value, so rounding cannot leave it just beside the
    // moment the transition needs.
    double to = exactEnd >= 0.0 ? exactEnd : time + seconds * sp / b.Clip(layer, state).length;
    QueueEvents(b, layer, state, time, to, fresh);
    time = to;
    fresh = false;
}

// Begins a blend; the source stays current until CompleteTransition. The target's Enter is
// therefore queued before the source's Exit.
void Animator::StartTransition(const Bound& b, int layer, int ti) {
    const auto& t = b.base->layers()[layer].transitions[ti];
    const auto& defs = b.base->parameters();
    // Consumes just the triggers this transition tested. Layers advance one after another, so a
    // later layer no longer sees them in this step.
    for (const auto& c : t.conditions)
        if (defs[c.parameter].type == AnimatorParameterType::Trigger) params_[c.parameter].i = 0;
    LayerState& s = layers_[layer];
    // A duration that is not fixed is a share of the source's playing time: 0.25 of a 2 s clip at
    // speed 2 is 0.25 s. It is worked out once, so a speed parameter changed during the blend does
    // not alter it.
    double duration = t.duration;
    if (!t.fixedDuration) {
        double sp = EffectiveSpeed(b, layer, s.current);
        double length = b.Clip(layer, s.current).length;
        duration *= sp > 0.0 ? length / sp : length;  // a held source still blends out
    }
    s.transition = ti;
    s.next = t.to;
    s.nextTime = t.offset;
    s.nextFresh = true;
    s.elapsed = 0.0;
    s.duration = duration;
    QueueScripts(b, CallKind::Enter, layer, s.next, s.nextTime);
}

// Makes the target the current state with its clock as it stands. The Exit call goes first,
// because it needs the source's index and time before they are overwritten.
void Animator::CompleteTransition(const Bound& b, int layer) {
    LayerState& s = layers_[layer];
    QueueScripts(b, CallKind::Exit, layer, s.current, s.time);
    s.current = s.next;
    s.time = s.nextTime;
    // Carried over so that after a blend of zero length, in which the target has not moved, an
    // event at its start offset can still fire.
    s.currentFresh = s.nextFresh;
    s.next = -1;
    s.transition = -1;
    s.elapsed = 0.0;
    s.duration = 0.0;
}

// Spends the step on one layer in pieces, each being a transition start, a stretch of plain play
// or a stretch of blend. Returns false when callbacks destroyed or disabled the animator or reset
// its controller; the caller must then stop at once.
bool Animator::AdvanceLayer(int layer, double seconds, const Handle<Behaviour>& self, uint64_t epoch) {
    double remaining = seconds;
    // A budget per step: transitions that need no time could otherwise chase each other in a
    // circle. Once it is spent, the state plays out the rest of the step.
    int transitionsLeft = kMaxTransitionsPerAdvance;
    for (int segment = 0; segment < kMaxSegments; ++segment) {
        std::shared_ptr<const Bound> keep = bound_;  // a callback may switch controllers
        const Bound& b = *keep;
        LayerState& s = layers_[layer];
        bool again = false;
        if (s.next < 0) {
            int ti = transitionsLeft > 0 ? FindTransitionNow(b, layer) : -1;
            if (ti >= 0) {
                StartTransition(b, layer, ti);
                transitionsLeft--;
                again = true;
            } else if (remaining > 0.0) {
                double step = remaining;
                double exactEnd = -1.0;
                double sp = EffectiveSpeed(b, layer, s.current);
                // The last permitted piece is not cut, so it uses up the remaining time.
                if (transitionsLeft > 0 && sp > 0.0 && segment + 1 < kMaxSegments) {
                    double at = NextExitBoundary(b, layer);
                    if (at >= 0.0) {
                        // Normalised distance back to seconds: from 0.5 to 0.75 in a 2 s clip at
                        // speed 1 is 0.5 s.
                        double toBoundary = (at - s.time) * b.Clip(layer, s.current).length / sp;
                        if (toBoundary <= remaining) {
                            step = toBoundary;
                            exactEnd = at;
                            again = true;  // look for a transition at the exit time, even at the step's end
                        }
                    }
                }
                AdvanceState(b, layer, s.current, s.time, s.currentFresh, step, exactEnd);
                // Set to a plain 0 at the end, so no rounding residue triggers another piece. A
                // held state uses up its time here as well.
                remaining = step >= remaining ? 0.0 : remaining - step;
            }
        } else {
            // A blend runs no further than its end: with 0.1 s to spend and 0.04 s of blend left,
            // both states move 0.04 s, the blend completes, and the next piece plays 0.06 s of the
            // new state.
            double left = std::max(0.0, s.duration - s.elapsed);
            double step = std::min(remaining, left);
            if (step > 0.0) {
                AdvanceState(b, layer, s.current, s.time, s.currentFresh, step, -1.0);
                AdvanceState(b, layer, s.next, s.nextTime, s.nextFresh, step, -1.0);
                // Assigns the duration itself at the end, so the test below holds despite
                // rounding.
                s.elapsed = step >= left ? s.duration : s.elapsed + step;
                remaining = step >= remaining ? 0.0 : remaining - step;
            }
            if (s.elapsed >= s.duration) {
                CompleteTransition(b, layer);
                again = true;
            }
        }
        // Running the callbacks after each piece lets the next one see the parameters they set.
        if (!pending_.empty() && !Dispatch(b, self, epoch)) return false;
        // With again set, one more look is taken even with no time left, so a transition due
        // exactly at the end of the step starts in it.
        if (!again && remaining <= 0.0) break;
    }
    std::shared_ptr<const Bound> keep = bound_;
    const LayerState& s = layers_[layer];
    // Update comes once per step, after the clocks have stopped, for the current state first and
    // then for a blend's target.
    QueueScripts(*keep, CallKind::Update, layer, s.current, s.time);
    if (s.next >= 0) QueueScripts(*keep, CallKind::Update, layer, s.next, s.nextTime);
    return pending_.empty() || Dispatch(*keep, self, epoch);
}

// Steps the animator by deltaTime times its speed, running entry calls, then Play requests, then
// the layers in order. The handle and epoch taken here are what Dispatch compares with after each
// callback.
void Animator::Advance(float deltaTime) {
    if (!bound_ || !isActiveAndEnabled()) return;
    float scaled = deltaTime * speed;
    // Written as a negated comparison so that NaN also returns. While paused, entry calls and Play
    // requests stay waiting.
    if (!(scaled > 0.0f) || !std::isfinite(scaled)) return;
    Handle<Behaviour> self(this);
    const uint64_t epoch = epoch_;
    {
        std::shared_ptr<const Bound> keep = bound_;
        if (pendingEntry_) {
            // Cleared before any callback runs, so an Advance called from one does not repeat the
            // entries.
            pendingEntry_ = false;
            for (int li = 0; li < layerCount(); ++li)
                QueueScripts(*keep, CallKind::Enter, li, layers_[li].current, layers_[li].time);
        }
        for (int li = 0; li < layerCount(); ++li) {
            LayerState& s = layers_[li];
            if (s.playState < 0) continue;
            // Both sides of a running blend get their Exit, since both have had their Enter. A
            // default state replaced by Play before the first step therefore still sees Enter and
            // then Exit.
            QueueScripts(*keep, CallKind::Exit, li, s.current, s.time);
            if (s.next >= 0) QueueScripts(*keep, CallKind::Exit, li, s.next, s.nextTime);
            float weight = s.weight;
            int state = s.playState;
            double time = s.playTime;
            // Starting over from a new LayerState drops the blend; only the weight belongs to the
            // layer rather than to its state, so it is carried across.
            s = LayerState{};
            s.current = state;
            s.time = time;
            s.weight = weight;
            QueueScripts(*keep, CallKind::Enter, li, state, time);
        }
        if (!pending_.empty() && !Dispatch(*keep, self, epoch)) return;
    }
    for (int li = 0; li < layerCount(); ++li)
        if (!AdvanceLayer(li, static_cast<double>(scaled), self, epoch)) return;
}

// Calls the receivers of one event in registration order. False means that a handler destroyed the
// animator, after which no member may be touched.
bool Animator::DispatchEvent(const Bound& b, const Pending& p, const Handle<Behaviour>& self) {
    const AnimationClip::Event& e = *p.event;
    bool received = false;
    AnimationEvent event;
    // By index and on a copy of the handler: a handler may add receivers.
    for (size_t i = 0; i < receivers_.size(); ++i) {
        // The id is a quick first test; comparing names as well keeps two names with the same hash
        // apart.
        if (receivers_[i].id != e.functionId || receivers_[i].name != e.functionName || !receivers_[i].owner) continue;
        // The event is filled in at the first match, so one without receivers costs no copies, and
        // later receivers are handed the same object.
        if (!received) {
            received = true;
            event.functionName = e.functionName;
            event.argument = e.argument;
            event.intParameter = e.intParameter;
            event.floatParameter = e.floatParameter;
            event.stringParameter = e.stringParameter;
            event.time = e.time;
            event.clipName = p.clip->name;
            event.layerIndex = p.layer;
            event.animatorStateInfo = MakeStateInfo(b, p.layer, p.state, p.time);
            event.animator = this;
        }
        auto handler = receivers_[i].handler;
        // Copied before the call, because the error message needs it even if the handler destroys
        // this object.
        std::string objectName = name();
        Guarded("animation event", e.functionName, objectName, [&] { handler(event); });
        if (!self) return false;
    }
    // Logged once per function id; AddEventReceiver clears the mark.
    if (!received && std::find(reportedEvents_.begin(), reportedEvents_.end(), e.functionId) == reportedEvents_.end()) {
        reportedEvents_.push_back(e.functionId);
        Log::Warning("Animation event \"" + e.functionName + "\" of clip \"" + p.clip->name + "\" on \"" + name() +
                     "\" has no receiver");
    }
    return true;
}

// Runs the queued calls in order. Returns false when the caller must stop advancing. The caller
// has to keep b alive, because queued entries point at clips and events inside it.
bool Animator::Dispatch(const Bound& b, const Handle<Behaviour>& self, uint64_t epoch) {
    std::vector<Pending> batch;
    // The queue is moved out first, so calls queued by a nested Advance do not alter the list
    // being walked. The spare buffer takes its place to save an allocation.
    batch.swap(pending_);
    pending_.swap(spare_);
    for (const Pending& p : batch) {
        if (p.kind == CallKind::Event) {
            if (!DispatchEvent(b, p, self)) return false;
        } else {
            AnimatorStateInfo info = MakeStateInfo(b, p.layer, p.state, p.time);
            const std::string& statePath = b.State(p.layer, p.state).fullPath;
            std::string objectName = name();
            StateScript* script = p.script.get();
            Guarded("the state script of", statePath, objectName, [&] {
                switch (p.kind) {
                    case CallKind::Enter: script->OnStateEnter(*this, info, p.layer); break;
                    case CallKind::Update: script->OnStateUpdate(*this, info, p.layer); break;
                    case CallKind::Exit: script->OnStateExit(*this, info, p.layer); break;
                    case CallKind::Event: break;
                }
            });
            // Must come before the epoch test, which reads a member of this object.
            if (!self) return false;
        }
        if (epoch != epoch_) return false;  // the rest belongs to a controller no longer playing
    }
    batch.clear();
    // Hands the emptied buffer back with its capacity for the next call.
    spare_.swap(batch);
    // A callback that disables the animator does not cut its batch short; the step ends after it.
    return isActiveAndEnabled();
}

}  // namespace engine
