#pragma once
// The benchmark city: 20 x 20 blocks of buildings on one ground plane, 8 m
// streets between 16 m blocks; a few blocks are open squares.

#include <cstdint>

#include "engine/nav/NavMeshSource.h"

namespace navbench {

inline constexpr int kBlocks = 20;
inline constexpr float kStreet = 8.0f;
inline constexpr float kBlock = 16.0f;
inline constexpr float kPitch = kStreet + kBlock;
inline constexpr float kCitySize = kBlocks * kPitch + kStreet;

// Centre line of street number i (0 to kBlocks), along x or z.
inline float StreetCentre(int i) { return kStreet * 0.5f + static_cast<float>(i) * kPitch; }

inline uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

inline engine::NavMeshSource MakeCity() {
    engine::NavMeshSource s;
    s.AddGround({0.0f, 0.0f}, {kCitySize, kCitySize});
    for (int i = 0; i < kBlocks; ++i)
        for (int j = 0; j < kBlocks; ++j) {
            const uint32_t h = Hash(static_cast<uint32_t>(i * 131 + j));
            if (h % 11 == 0) continue;  // an open square
            const float height = 6.0f + static_cast<float>(h % 25);
            const float inset = static_cast<float>((h >> 8) % 3);  // some buildings leave a pavement
            const float side = kBlock - inset;
            const float cx = kStreet + kBlock * 0.5f + static_cast<float>(i) * kPitch;
            const float cz = kStreet + kBlock * 0.5f + static_cast<float>(j) * kPitch;
            s.AddBox({cx, height * 0.5f, cz}, {side, height, side});
        }
    return s;
}

}  // namespace navbench
