#pragma once
// The game's scenes by build index, built in code: 0 start, 1 home, 2 day.

#include <string>

#include "services/GamesService.h"

namespace engine {
class World;
}

namespace Quellmarch::Scenes {

inline constexpr int kStart = 0;
inline constexpr int kHome = 1;
inline constexpr int kDay = 2;

struct SceneSetup {
    std::string assetDir;  // the authored data
    services::SignInOutcome signIn = services::SignInOutcome::Ok;
};

// Names the game's layers and registers the three scenes with the world.
void RegisterAll(engine::World& world, const SceneSetup& setup);

// Where the authored data is: $QM_ASSET_DIR, else the source tree's assets/.
std::string DefaultAssetDir();

}  // namespace Quellmarch::Scenes
