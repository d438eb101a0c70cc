/*
 * Produces repeatable random numbers from four 64-bit words of state. Seed fills them, NextU64
 * advances them, and every other draw is built on NextU64, so adding or removing a draw shifts all
 * later results. The rejection loops use a varying number of draws per call.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be 1 to 63, since a shift by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    // The generator would stay at zero forever from an all-zero state; SplitMix yields four
    // different words for any seed, 0 included.
    for (auto& s : s_) s = SplitMix(x);
}

uint64_t Random::NextU64() {  // xoshiro256**
    uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

namespace {

// Unbiased draw in [0, span) by rejection.
uint64_t Below(Random& r, uint64_t span) {
    // The limit is a multiple of span. For span 10 it drops the six highest values, which would
    // otherwise favour the remainders 0 to 5.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t v;
    do {
        v = r.NextU64();
    } while (v >= limit);
    return v % span;
}

}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because the difference can overflow int, as from the lowest int to the
    // highest.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Below(*this, span)));
}

int Random::RangeInclusive(int minInclusive, int maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxInclusive) - minInclusive) + 1;
    return static_cast<int>(minInclusive + static_cast<int64_t>(Below(*this, span)));
}

// The top 24 bits fit a float exactly, so the largest result stays below 1; Value divides by one
// less and can reach 1.
float Random::Value01Exclusive() { return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f); }

float Random::Value() { return static_cast<float>(NextU64() >> 40) * (1.0f / 16777215.0f); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

// The exclusive draw makes probability 0 never succeed and 1 always succeed.
bool Random::Chance(float probability) { return Value01Exclusive() < probability; }

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        Vec3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (SqrLength(v) <= 1.0f) return v;
    }
}

Vec3 Random::OnUnitSphere() {
    for (;;) {
        Vec3 v = InsideUnitSphere();
        float sq = SqrLength(v);
        // Points very near the centre are redrawn, as dividing by their tiny length would be
        // imprecise or undefined.
        if (sq > 1e-6f) return v / std::sqrt(sq);
    }
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        Vec2 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (v.x * v.x + v.y * v.y <= 1.0f) return v;
    }
}

Quat Random::Rotation() {
    // Shoemake's method: uniform over SO(3).
    float u1 = Value01Exclusive(), u2 = Value01Exclusive(), u3 = Value01Exclusive();
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    float t2 = 2.0f * kPi * u2, t3 = 2.0f * kPi * u3;
    return Normalize(Quat(b * std::cos(t3), a * std::sin(t2), a * std::cos(t2), b * std::sin(t3)));
}

}  // namespace engine
