/*
 * Turns the JSON text of an animator controller into an immutable AnimatorController and answers
 * lookups on it by name or id. Load reads the text and hands it to Parse, which fills a new
 * controller through AnimatorControllerReader, sharing one JsonReader that carries the error.
 * References between parts are written as names in the JSON and stored as indices, so parameters
 * are read before layers, and a layer's states before its transitions. Once everything is in,
 * Finish builds the sorted parameter index, the layout hash and each state's ordered transition
 * list. The first error ends the read, and Parse then returns nullptr.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/anim/AnimatorHash.h"
#include "ControllerJson.h"
#include "engine/core/Log.h"

namespace engine {

using anim_detail::Field;
using anim_detail::Item;
using anim_detail::JsonReader;
using anim_detail::Member;

namespace {

// Folds the eight bytes of v into h, lowest byte first, by xor and then multiply, in the manner of
// FNV-1a. The order of calls matters: the same values mixed in another order give another hash,
// which is how Finish makes the order of states and parameters part of the layout.
uint64_t Mix(uint64_t h, uint64_t v) {
    for (int i = 0; i < 8; ++i) {
        h ^= (v >> (i * 8)) & 0xFFu;
        h *= 1099511628211ull;
    }
    return h;
}

// Matches the exact lower-case word. On an unknown one it returns false and leaves out as it was,
// so the caller must report the error and not use the value.
bool ParseType(std::string_view s, AnimatorParameterType& out) {
    if (s == "float") out = AnimatorParameterType::Float;
    else if (s == "int") out = AnimatorParameterType::Int;
    else if (s == "bool") out = AnimatorParameterType::Bool;
    else if (s == "trigger") out = AnimatorParameterType::Trigger;
    else return false;
    return true;
}

// Knows the words only. Whether a mode suits the type of the parameter it tests is checked
// afterwards in ReadCondition.
bool ParseMode(std::string_view s, AnimatorConditionMode& out) {
    if (s == "if") out = AnimatorConditionMode::If;
    else if (s == "ifNot") out = AnimatorConditionMode::IfNot;
    else if (s == "greater") out = AnimatorConditionMode::Greater;
    else if (s == "less") out = AnimatorConditionMode::Less;
    else if (s == "equals") out = AnimatorConditionMode::Equals;
    else if (s == "notEqual") out = AnimatorConditionMode::NotEqual;
    else return false;
    return true;
}

}  // namespace

// Fills one new controller from the JSON tree. It holds only references, so the reader and the
// controller must outlive it. Read may run once per controller, since each step appends to the
// lists it finds. A failing step returns false with the error left in r; what was added before
// stays in c, so a controller whose read failed must be dropped, as Parse does.
struct AnimatorControllerReader {
    JsonReader& r;
    AnimatorController& c;

    bool Read(const json::Value& root) {
        if (!r.RequireObject(root, "")) return false;
        if (!r.OnlyMembers(root, "", {"name", "parameters", "layers"})) return false;
        // Optional, because Parse has already set name_ from the source's file name.
        if (!r.NonEmptyString(root, "", "name", c.name_, false)) return false;
        // Must come before the layers: speed parameters and conditions are resolved against
        // c.parameters_ while each layer is read.
        if (!ReadParameters(root)) return false;
        const json::Value* layers = r.Array(root, "", "layers", true);
        if (!layers) return false;
        if (layers->empty()) return r.Fail("layers", "must hold at least one layer");
        for (size_t i = 0; i < layers->size(); ++i)
            if (!ReadLayer((*layers)[i], Item("layers", i))) return false;
        // Needs the complete lists, since the hash and the transition order cover all layers.
        Finish();
        return true;
    }

    bool ReadParameters(const json::Value& root) {
        const json::Value* params = r.Array(root, "", "parameters", false);
        // Array gives null both for an absent list and for a bad one; only failed() tells them
        // apart. Without this check a malformed list would pass as a controller with no
        // parameters.
        if (r.failed()) return false;
        if (!params) return true;
        for (size_t i = 0; i < params->size(); ++i) {
            const json::Value& p = (*params)[i];
            std::string path = Item("parameters", i);
            if (!r.RequireObject(p, path)) return false;
            if (!r.OnlyMembers(p, path, {"name", "type", "default"})) return false;
            AnimatorController::Parameter def;
            if (!r.NonEmptyString(p, path, "name", def.name, true)) return false;
            std::string type;
            if (!r.String(p, path, "type", type, true)) return false;
            if (!ParseType(type, def.type))
                return r.Fail(Field(path, "type"), "must be \"float\", \"int\", \"bool\" or \"trigger\"");
            // The type decides which field the default goes into and which JSON kind is accepted.
            // A trigger shares the bool field, so it may start out set.
            switch (def.type) {
                case AnimatorParameterType::Float:
                    if (!r.Number(p, path, "default", def.defaultFloat, false)) return false;
                    break;
                case AnimatorParameterType::Int:
                    if (!r.Integer(p, path, "default", def.defaultInt, false)) return false;
                    break;
                case AnimatorParameterType::Bool:
                case AnimatorParameterType::Trigger:
                    if (!r.Bool(p, path, "default", def.defaultBool, false)) return false;
                    break;
            }
            def.id = AnimatorHash(def.name);
            // Ids must be unique as well as names: at run time a parameter is found by its id
            // alone, so two names hashing to one id could not be told apart. Such a clash is
            // refused here, and renaming one of the two parameters resolves it.
            for (const auto& other : c.parameters_) {
                if (other.name == def.name) return r.Fail(Field(path, "name"), "\"" + def.name + "\" is listed twice");
                if (other.id == def.id)
                    return r.Fail(Field(path, "name"), "\"" + def.name + "\" has the same id as \"" + other.name + "\"");
            }
            c.parameters_.push_back(std::move(def));
        }
        return true;
    }

    // Gives the index that conditions and speedParameter store, or -1. A linear scan by name,
    // because the sorted index does not exist until Finish.
    int ParameterByName(std::string_view name) const {
        for (size_t i = 0; i < c.parameters_.size(); ++i)
            if (c.parameters_[i].name == name) return static_cast<int>(i);
        return -1;
    }

    // Builds the layer in a local and appends it last, so c.layers_ holds only earlier layers
    // while names are compared.
    bool ReadLayer(const json::Value& l, const std::string& path) {
        if (!r.RequireObject(l, path)) return false;
        if (!r.OnlyMembers(l, path, {"name", "weight", "defaultState", "states", "transitions"})) return false;
        AnimatorController::Layer layer;
        if (!r.NonEmptyString(l, path, "name", layer.name, true)) return false;
        for (const auto& other : c.layers_)
            if (other.name == layer.name) return r.Fail(Field(path, "name"), "\"" + layer.name + "\" is listed twice");
        if (!r.Number(l, path, "weight", layer.defaultWeight, false)) return false;
        if (layer.defaultWeight < 0.0f || layer.defaultWeight > 1.0f)
            return r.Fail(Field(path, "weight"), "must be between 0 and 1");
        const json::Value* states = r.Array(l, path, "states", true);
        if (!states) return false;
        if (states->empty()) return r.Fail(Field(path, "states"), "must hold at least one state");
        // States come before defaultState and transitions, which both look names up in
        // layer.states. Within the list, a transition may therefore name any state of its own
        // layer, whatever the order they are written in.
        for (size_t i = 0; i < states->size(); ++i)
            if (!ReadState((*states)[i], Item(Field(path, "states"), i), layer)) return false;
        std::string defaultState;
        if (!r.String(l, path, "defaultState", defaultState, false)) return false;
        // Tests for presence and not for an empty string, so an explicit "" is reported as an
        // unknown state instead of being taken as absent.
        if (Member(l, "defaultState")) {
            layer.defaultState = StateByName(layer, defaultState);
            if (layer.defaultState < 0)
                return r.Fail(Field(path, "defaultState"), "no state named \"" + defaultState + "\" in this layer");
        }
        const json::Value* transitions = r.Array(l, path, "transitions", false);
        if (r.failed()) return false;
        if (transitions)
            for (size_t i = 0; i < transitions->size(); ++i)
                if (!ReadTransition((*transitions)[i], Item(Field(path, "transitions"), i), layer)) return false;
        c.layers_.push_back(std::move(layer));
        return true;
    }

    // Compares short names within one layer, where ReadState keeps them unique. Returns -1 when
    // there is none.
    static int StateByName(const AnimatorController::Layer& layer, std::string_view name) {
        for (size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == name) return static_cast<int>(i);
        return -1;
    }

    // Reads one state and, where needed, the clip it plays. Clips belong to the whole controller,
    // so states of different layers can share one.
    bool ReadState(const json::Value& s, const std::string& path, AnimatorController::Layer& layer) {
        if (!r.RequireObject(s, path)) return false;
        if (!r.OnlyMembers(s, path,
                           {"name", "clip", "length", "loop", "rootMotionSpeed", "events", "speed", "speedParameter",
                            "tag", "scripts"}))
            return false;
        AnimatorController::State state;
        if (!r.NonEmptyString(s, path, "name", state.name, true)) return false;
        if (state.name == "*") return r.Fail(Field(path, "name"), "\"*\" stands for any state and cannot name one");
        if (StateByName(layer, state.name) >= 0)
            return r.Fail(Field(path, "name"), "\"" + state.name + "\" is listed twice in this layer");
        // The clip is named after the state unless "clip" says otherwise. A state "Run" without
        // that member plays clip "Run"; if an earlier state, even in another layer, already
        // introduced "Run", this one reuses it.
        std::string clipName = state.name;
        if (!r.NonEmptyString(s, path, "clip", clipName, false)) return false;
        int clip = c.FindClip(clipName);
        if (clip < 0) {
            AnimationClip def;
            def.name = clipName;
            // The first state to name a clip describes it, so its length is required here, read
            // from the state's own object.
            if (!anim_detail::ReadClipBody(r, s, path, def, /*lengthRequired=*/true)) return false;
            clip = static_cast<int>(c.clips_.size());
            c.clips_.push_back(std::move(def));
        } else {
            // A later user of the clip may not describe it again, even with equal values.
            // Otherwise two states could disagree about one shared clip, and the later description
            // would be lost.
            for (const char* key : {"length", "loop", "rootMotionSpeed", "events"})
                if (Member(s, key))
                    return r.Fail(Field(path, key), "clip \"" + clipName +
                                                        "\" is described by an earlier state; describe it there only");
        }
        state.clip = clip;
        if (!r.Number(s, path, "speed", state.speed, false)) return false;
        std::string speedParameter;
        if (!r.String(s, path, "speedParameter", speedParameter, false)) return false;
        if (Member(s, "speedParameter")) {
            state.speedParameter = ParameterByName(speedParameter);
            if (state.speedParameter < 0)
                return r.Fail(Field(path, "speedParameter"), "no parameter named \"" + speedParameter + "\"");
            // Only a float can scale the playback speed; an int parameter is refused, not
            // converted.
            if (c.parameters_[state.speedParameter].type != AnimatorParameterType::Float)
                return r.Fail(Field(path, "speedParameter"), "\"" + speedParameter + "\" is not a float parameter");
        }
        if (!r.String(s, path, "tag", state.tag, false)) return false;
        const json::Value* scripts = r.Array(s, path, "scripts", false);
        if (r.failed()) return false;
        if (scripts) {
            for (size_t i = 0; i < scripts->size(); ++i) {
                const json::Value& sc = (*scripts)[i];
                std::string p = Item(Field(path, "scripts"), i);
                AnimatorController::ScriptRef ref;
                // A plain string is the short form of an object with only a name. Settings are
                // copied as raw JSON and not checked here.
                if (sc.is_string()) {
                    ref.name = sc.get<std::string>();
                    if (ref.name.empty()) return r.Fail(p, "must not be empty");
                } else if (sc.is_object()) {
                    if (!r.OnlyMembers(sc, p, {"name", "settings"})) return false;
                    if (!r.NonEmptyString(sc, p, "name", ref.name, true)) return false;
                    if (const json::Value* settings = Member(sc, "settings")) ref.settings = *settings;
                } else {
                    return r.Fail(p, "must be a script name or an object with \"name\" and \"settings\"");
                }
                state.scripts.push_back(std::move(ref));
            }
        }
        // The full path joins layer and state, for example "Base" and "Run" into "Base.Run". Its
        // id goes into the layout hash and lets FindState accept the long form. The ids are
        // computed once here so later comparisons need no hashing of text.
        state.fullPath = layer.name + "." + state.name;
        state.shortNameId = AnimatorHash(state.name);
        state.fullPathId = AnimatorHash(state.fullPath);
        state.tagId = AnimatorHash(state.tag);
        layer.states.push_back(std::move(state));
        return true;
    }

    // Resolves both ends to state indices of this layer, so a transition cannot lead into another
    // layer.
    bool ReadTransition(const json::Value& t, const std::string& path, AnimatorController::Layer& layer) {
        if (!r.RequireObject(t, path)) return false;
        if (!r.OnlyMembers(t, path,
                           {"from", "to", "conditions", "exitTime", "duration", "fixedDuration", "offset", "priority",
                            "canTransitionToSelf"}))
            return false;
        AnimatorController::Transition tr;
        std::string from, to;
        if (!r.NonEmptyString(t, path, "from", from, true)) return false;
        if (!r.NonEmptyString(t, path, "to", to, true)) return false;
        // For "*" from is left alone; Finish takes a negative from as any state. "to" has no such
        // form: since no state may be called "*", it fails the lookup below.
        if (from != "*") {
            tr.from = StateByName(layer, from);
            if (tr.from < 0) return r.Fail(Field(path, "from"), "no state named \"" + from + "\" in this layer");
        }
        tr.to = StateByName(layer, to);
        if (tr.to < 0) return r.Fail(Field(path, "to"), "no state named \"" + to + "\" in this layer");
        const json::Value* conditions = r.Array(t, path, "conditions", false);
        if (r.failed()) return false;
        if (conditions)
            for (size_t i = 0; i < conditions->size(); ++i)
                if (!ReadCondition((*conditions)[i], Item(Field(path, "conditions"), i), tr)) return false;
        // Presence of the member turns the exit time on, so an exitTime of 0 differs from none at
        // all. Values above 1 are accepted.
        if (Member(t, "exitTime")) {
            tr.hasExitTime = true;
            if (!r.Number(t, path, "exitTime", tr.exitTime, true)) return false;
            if (tr.exitTime < 0.0f) return r.Fail(Field(path, "exitTime"), "must not be below 0");
        }
        // Has to follow both the conditions and the exit time. With neither, nothing would say
        // when the transition should start.
        if (!tr.hasExitTime && tr.conditions.empty())
            return r.Fail(path, "a transition needs conditions or an exit time");
        if (!r.Number(t, path, "duration", tr.duration, false)) return false;
        if (tr.duration < 0.0f) return r.Fail(Field(path, "duration"), "must not be below 0");
        if (!r.Bool(t, path, "fixedDuration", tr.fixedDuration, false)) return false;
        if (!r.Number(t, path, "offset", tr.offset, false)) return false;
        if (tr.offset < 0.0f || tr.offset > 1.0f) return r.Fail(Field(path, "offset"), "must be between 0 and 1");
        if (!r.Integer(t, path, "priority", tr.priority, false)) return false;
        if (!r.Bool(t, path, "canTransitionToSelf", tr.canTransitionToSelf, false)) return false;
        layer.transitions.push_back(std::move(tr));
        return true;
    }

    // Checks a condition against the type of its parameter, so a stored condition always pairs a
    // flag with If or IfNot, and a number with a comparison.
    bool ReadCondition(const json::Value& cj, const std::string& path, AnimatorController::Transition& tr) {
        if (!r.RequireObject(cj, path)) return false;
        if (!r.OnlyMembers(cj, path, {"parameter", "mode", "threshold"})) return false;
        AnimatorController::Condition cond;
        std::string name;
        if (!r.NonEmptyString(cj, path, "parameter", name, true)) return false;
        cond.parameter = ParameterByName(name);
        if (cond.parameter < 0) return r.Fail(Field(path, "parameter"), "no parameter named \"" + name + "\"");
        AnimatorParameterType type = c.parameters_[cond.parameter].type;
        bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        // A flag's mode may be left out and is then "if": a condition holding only the parameter
        // name of a bool tests that it is true. A number has no default mode and must give one.
        std::string mode = flag ? "if" : "";
        if (!r.String(cj, path, "mode", mode, !flag)) return false;
        if (!ParseMode(mode, cond.mode))
            return r.Fail(Field(path, "mode"), "must be \"if\", \"ifNot\", \"greater\", \"less\", \"equals\" or \"notEqual\"");
        bool flagMode = cond.mode == AnimatorConditionMode::If || cond.mode == AnimatorConditionMode::IfNot;
        // Both sides say whether this is a flag. "equals" on a bool gives true against false and
        // fails, as does "if" on a float.
        if (flag != flagMode)
            return r.Fail(Field(path, "mode"), "\"" + mode + "\" does not apply to the " +
                                                   (flag ? "flag" : "number") + " parameter \"" + name + "\"");
        if (type == AnimatorParameterType::Trigger && cond.mode == AnimatorConditionMode::IfNot)
            return r.Fail(Field(path, "mode"), "a trigger can only be tested with \"if\"");
        // Numbers must give a threshold, ints included, which go through Number as well. On a flag
        // it is refused, so a value that would have no effect does not go unnoticed.
        if (!flag) {
            if (!r.Number(cj, path, "threshold", cond.threshold, true)) return false;
        } else if (Member(cj, "threshold")) {
            return r.Fail(Field(path, "threshold"), "a flag condition takes no threshold");
        }
        tr.conditions.push_back(cond);
        return true;
    }

    // Derives the lookup data from the finished lists. It appends to parameterIndex_ and to each
    // state's candidates, so a second run would double them.
    void Finish() {
        for (size_t i = 0; i < c.parameters_.size(); ++i)
            c.parameterIndex_.emplace_back(c.parameters_[i].id, static_cast<int>(i));
        // Sorted by id for the binary search in FindParameter; the second of each pair is the
        // position in parameters_.
        std::sort(c.parameterIndex_.begin(), c.parameterIndex_.end());
        // The layout hash covers parameter ids and types, layer names, state paths and script
        // names, all in order. Defaults, weights, clips, speeds, script settings and transitions
        // stay out, so controllers differing only in those hash alike. Anything that keeps values
        // or states by index across a controller change depends on what is mixed in here.
        uint64_t h = 1469598103934665603ull;
        for (const auto& p : c.parameters_) {
            // The cast to 32 bits stops a negative id from being sign-extended, so its upper four
            // bytes go in as zeros.
            h = Mix(h, static_cast<uint32_t>(p.id));
            h = Mix(h, static_cast<uint64_t>(p.type));
        }
        for (auto& layer : c.layers_) {
            h = Mix(h, static_cast<uint32_t>(AnimatorHash(layer.name)));
            for (size_t si = 0; si < layer.states.size(); ++si) {
                auto& state = layer.states[si];
                h = Mix(h, static_cast<uint32_t>(state.fullPathId));
                for (const auto& script : state.scripts) h = Mix(h, static_cast<uint32_t>(AnimatorHash(script.name)));
                for (size_t ti = 0; ti < layer.transitions.size(); ++ti) {
                    const auto& t = layer.transitions[ti];
                    // Collects the transitions leaving this state along with the layer's any-state
                    // ones. canTransitionToSelf is not looked at, so an any-state transition into
                    // this same state is on the list too.
                    if (t.from < 0 || t.from == static_cast<int>(si)) state.candidates.push_back(static_cast<int>(ti));
                }
                // Higher priority first, then any-state before the state's own, then the order in
                // the JSON, which the stable sort keeps. Say transition 0 leaves Run and 1 leaves
                // any state, both at priority 0, and 2 leaves Run at priority 5: Run's list
                // becomes 2, 1, 0.
                std::stable_sort(state.candidates.begin(), state.candidates.end(), [&](int a, int b) {
                    const auto& ta = layer.transitions[a];
                    const auto& tb = layer.transitions[b];
                    if (ta.priority != tb.priority) return ta.priority > tb.priority;
                    return (ta.from < 0) && !(tb.from < 0);
                });
            }
        }
        c.layoutHash_ = h;
    }
};

// Returns the controller only when the whole text was read without error; otherwise it reports the
// error and returns nullptr. sourceName serves error messages and the default name, and no file is
// opened here.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text,
                                                                    const std::string& sourceName,
                                                                    std::string* error) {
    JsonReader reader(sourceName);
    std::optional<json::Value> root = anim_detail::ParseJson(text, reader);
    std::shared_ptr<AnimatorController> c(new AnimatorController());
    c->sourceName_ = sourceName;
    // A fallback set before reading, so that "name" in the JSON can replace it. The stem drops the
    // folders and the last extension: "anim/Hero.json" gives "Hero".
    c->name_ = std::filesystem::path(sourceName).stem().string();
    if (root) {
        AnimatorControllerReader read{reader, *c};
        read.Read(*root);
    }
    // The reader's state covers both bad JSON and bad content, which is why Read's result is not
    // used above.
    if (reader.failed()) {
        anim_detail::Report(reader.error(), error);
        return nullptr;
    }
    return c;
}

// A file that cannot be read ends like a parse error: reported, with nullptr returned. The path
// becomes the source name, and with it the default controller name.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path, std::string* error) {
    std::string text, why;
    if (!anim_detail::ReadTextFile(path, text, why)) {
        anim_detail::Report(why, error);
        return nullptr;
    }
    return Parse(text, path, error);
}

int AnimatorController::FindParameter(int id) const {
    // Indices start at 0, so the pair (id, -1) sorts just before the entry for that id. With
    // entries (5,1) and (9,0), a search for 9 lands on (9,0) and returns 0; a search for 7 lands
    // there too, but the id differs and the result is -1.
    auto it = std::lower_bound(parameterIndex_.begin(), parameterIndex_.end(), std::pair<int, int>(id, -1));
    return it != parameterIndex_.end() && it->first == id ? it->second : -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Accepts the short name or the full path: in layer "Base", "Run" and "Base.Run" find the same
// state. The first match in state order wins, and a bad layer index gives -1 just like an unknown
// name.
int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    const auto& states = layers_[layer].states;
    int id = AnimatorHash(name);
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name || states[i].fullPathId == id) return static_cast<int>(i);
    return -1;
}

// Also used while states are being read, where it sees the clips added so far. ReadState adds a
// clip only when this returns -1, which keeps clip names unique.
int AnimatorController::FindClip(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
