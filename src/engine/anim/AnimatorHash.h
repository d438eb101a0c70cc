#pragma once
// Ids of parameter, state, tag and event names: FNV-1a over the bytes, the
// same on every platform and in every run, so a component can compute its ids
// once (even at compile time) and keep them.

#include <cstdint>
#include <string_view>

namespace engine {

constexpr int AnimatorHash(std::string_view text) {
    uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace engine
