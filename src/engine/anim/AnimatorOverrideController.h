#pragma once
// A controller that plays another controller's states with some clips
// replaced by name (a weapon's own reload, say). An animator switched to it
// keeps its parameters and every layer's state and time. JSON asset:
//
//   { "controller": "player.json",          the base, relative to this file
//     "clips": [ {"original": "Reload", "name": "Reload_Shotgun", "length": 2.4,
//                 "loop": false, "rootMotionSpeed": 0, "events": [...] } ] }
//
// "loop" and "rootMotionSpeed" default to the original clip's; "events" to none.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

class AnimatorControllerCache;

class AnimatorOverrideController {
public:
    struct ClipOverride {
        std::string original;
        AnimationClip clip;
    };

    // nullptr and a message naming the file and the field (in *error, or
    // logged when error is null) when the file is missing or not valid.
    // The base comes from cache when one is given (shared with the world's
    // other animators), else it is read afresh.
    static std::shared_ptr<const AnimatorOverrideController> Load(const std::string& path, std::string* error = nullptr,
                                                                  AnimatorControllerCache* cache = nullptr);
    // baseDirectory resolves "controller".
    static std::shared_ptr<const AnimatorOverrideController> Parse(std::string_view text, const std::string& sourceName,
                                                                   const std::string& baseDirectory,
                                                                   std::string* error = nullptr,
                                                                   AnimatorControllerCache* cache = nullptr);
    // For overrides built in code; nullptr and a message when a clip is not in the base.
    static std::shared_ptr<const AnimatorOverrideController> Create(std::shared_ptr<const AnimatorController> base,
                                                                    std::vector<ClipOverride> clips,
                                                                    std::string* error = nullptr);

    const std::shared_ptr<const AnimatorController>& baseController() const { return base_; }
    const std::string& sourceName() const { return sourceName_; }
    // The clip that replaces the base's clip of that index, or nullptr.
    const AnimationClip* OverrideOf(int baseClipIndex) const;
    const std::vector<ClipOverride>& overrides() const { return clips_; }

private:
    AnimatorOverrideController() = default;

    std::shared_ptr<const AnimatorController> base_;
    std::string sourceName_;
    std::vector<ClipOverride> clips_;
    std::vector<int> byBaseClip_;  // base clip index -> index into clips_, or -1
};

}  // namespace engine
