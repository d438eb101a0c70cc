#pragma once
// An animator controller: the shared, read-only definition that animators
// play. Loaded from a JSON asset (assets/animation/*.json):
//
//   { "name": "Zombie",                                  optional, else the file's stem
//     "parameters": [ {"name": "Speed", "type": "float", "default": 0} ],
//                     type: float | int | bool | trigger
//     "layers": [ {
//       "name": "Base Layer", "weight": 1, "defaultState": "Idle",   weight and default optional
//       "states": [ {
//         "name": "Walk", "clip": "Walk_01",               clip defaults to the state's name
//         "length": 1.2, "loop": true,                     the clip's length in seconds and loop flag
//         "rootMotionSpeed": 1.4,                          metres per second the clip moves the body
//         "events": [ {"time": 0.25, "function": "Footstep", "int": 0} ],
//                     time normalised; at most one of "int", "float", "string"
//         "speed": 1, "speedParameter": "SpeedBuffer",     a float parameter multiplying speed
//         "tag": "Move",
//         "scripts": [ "ReloadStateMachine", {"name": "PlaySoundScript", "settings": {...}} ] } ],
//       "transitions": [ {
//         "from": "Idle" | "*", "to": "Walk",              "*" is any state
//         "conditions": [ {"parameter": "Speed", "mode": "greater", "threshold": 0.5} ],
//                     mode: if | ifNot (bool, trigger) | greater | less | equals | notEqual (float, int)
//         "exitTime": 0.9,                                 normalised; absent means no exit time
//         "duration": 0.25, "fixedDuration": true,         seconds, or a share of the source's length
//         "offset": 0, "priority": 0, "canTransitionToSelf": false } ] } ] }
//
// A clip named by several states is described (length, loop, events, root
// motion) by the first of them only. Unknown members are errors, so a typo
// cannot silently drop a setting; members starting with "_" are comments.
// Errors name the file and the field ("zombie.json: layers[0].states[2].length:
// must be a number above 0").
//
// Transitions of a state are tried by priority (higher first), any-state
// transitions before the state's own, then in authored order.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Json.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

class AnimatorController {
public:
    struct Parameter {
        std::string name;
        int id = 0;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float defaultFloat = 0.0f;
        int defaultInt = 0;
        bool defaultBool = false;
    };
    struct Condition {
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        int parameter = 0;  // index into parameters()
        float threshold = 0.0f;
    };
    struct Transition {
        int from = -1;  // state index in the layer; -1 for any state
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 0.0f;
        float duration = 0.0f;
        bool fixedDuration = true;
        float offset = 0.0f;
        int priority = 0;
        bool canTransitionToSelf = false;
    };
    struct ScriptRef {
        std::string name;
        json::Value settings;
    };
    struct State {
        std::string name;
        std::string fullPath;  // "<layer>.<state>"
        std::string tag;
        int shortNameId = 0;
        int fullPathId = 0;
        int tagId = 0;
        int clip = 0;  // index into clips()
        float speed = 1.0f;
        int speedParameter = -1;  // index of a float parameter, or -1
        std::vector<ScriptRef> scripts;
        std::vector<int> candidates;  // transitions to try, in order
    };
    struct Layer {
        std::string name;
        float defaultWeight = 1.0f;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> transitions;
    };

    // nullptr, and a message naming the file and the field (in *error, or
    // logged when error is null), when the file is missing or not valid.
    static std::shared_ptr<const AnimatorController> Load(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<const AnimatorController> Parse(std::string_view text, const std::string& sourceName,
                                                           std::string* error = nullptr);

    const std::string& name() const { return name_; }
    const std::string& sourceName() const { return sourceName_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<Layer>& layers() const { return layers_; }
    const std::vector<AnimationClip>& clips() const { return clips_; }

    int FindParameter(int id) const;  // index, or -1
    int FindLayer(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;
    int FindClip(std::string_view name) const;
    // Equal for controllers with the same parameters, layers, states and
    // scripts: an animator keeps its state when switched between them.
    uint64_t layoutHash() const { return layoutHash_; }

private:
    friend struct AnimatorControllerReader;
    AnimatorController() = default;

    std::string name_;
    std::string sourceName_;
    std::vector<Parameter> parameters_;
    std::vector<std::pair<int, int>> parameterIndex_;  // (id, index) by id
    std::vector<Layer> layers_;
    std::vector<AnimationClip> clips_;
    uint64_t layoutHash_ = 0;
};

}  // namespace engine
