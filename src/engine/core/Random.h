#pragma once
// Seedable random streams with our own distributions, so one seed gives the
// same draws with every compiler and standard library.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t NextU64();
    uint32_t NextU32() { return static_cast<uint32_t>(NextU64() >> 32); }

    // [min, max) for integers; returns min when max <= min.
    int Range(int minInclusive, int maxExclusive);
    int RangeInclusive(int minInclusive, int maxInclusive);
    // [min, max] for floats (either order).
    float Range(float min, float max);
    float Value();  // [0, 1]
    float Value01Exclusive();  // [0, 1)
    bool Chance(float probability);
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();
    Vec2 InsideUnitCircle();
    Quat Rotation();  // uniform over all rotations

    // One of items, or null (and no draw) when there are none.
    template <class T>
    const T* Pick(std::span<const T> items) {
        if (items.empty()) return nullptr;
        return &items[static_cast<size_t>(Range(0, static_cast<int>(items.size())))];
    }
    template <class T>
    const T* Pick(const std::vector<T>& items) {
        return Pick(std::span<const T>(items));
    }
    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) {
            size_t j = static_cast<size_t>(Range(0, static_cast<int>(i)));
            std::swap(items[i - 1], items[j]);
        }
    }

    uint64_t State() const { return s_[0] ^ s_[1] ^ s_[2] ^ s_[3]; }

private:
    uint64_t s_[4];
};

}  // namespace engine
