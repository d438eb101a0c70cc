#pragma once
// The game's scenes by build index, built in code: 0 start, 1 home, 2 day.

namespace engine {
class World;
}

namespace Quellmarch::Scenes {

inline constexpr int kStart = 0;
inline constexpr int kHome = 1;
inline constexpr int kDay = 2;

// Names the game's layers and registers the three scenes with the world.
void RegisterAll(engine::World& world);

}  // namespace Quellmarch::Scenes
