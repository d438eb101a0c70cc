#pragma once
// Navigation areas: each walkable polygon carries one area id, and queries and
// agents pick the areas they may use with a bit mask (bit n = area n).

namespace engine {

inline constexpr int kNavAreaNotWalkable = 0;  // never part of the mesh
inline constexpr int kNavAreaWalkable = 1;     // what untagged geometry becomes
inline constexpr int kNavAreaCount = 16;       // ids 1 to 15 are usable
inline constexpr int kNavAllAreas = -1;

}  // namespace engine
