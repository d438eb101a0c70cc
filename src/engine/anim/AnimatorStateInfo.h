#pragma once
// What a layer reports about the state it plays (or blends into).

#include <string>
#include <string_view>

#include "engine/anim/AnimatorHash.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;       // short name; empty when the layer has no such state
    int shortNameId = 0;    // AnimatorHash(name)
    int fullPathId = 0;     // AnimatorHash("<layer name>.<state name>")
    int tagId = 0;          // AnimatorHash(tag)
    float length = 0.0f;    // seconds, after the state's speed and its multiplier; infinite at speed 0
    float normalizedTime = 0.0f;  // the whole part counts completed loops
    float speed = 1.0f;           // authored
    float speedMultiplier = 1.0f; // the multiplier parameter's value, 1 without one
    bool loop = false;
    float rootMotionSpeed = 0.0f;  // metres per second, after speed and multiplier

    bool valid() const { return !name.empty(); }
    // By short name or by full path ("Arms.Reload").
    bool IsName(std::string_view stateName) const {
        if (!valid()) return false;
        int id = AnimatorHash(stateName);
        return id == shortNameId || id == fullPathId;
    }
    bool IsTag(std::string_view tag) const { return valid() && AnimatorHash(tag) == tagId; }
};

}  // namespace engine
