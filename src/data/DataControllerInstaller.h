#pragma once
// Places the progress holder with its services in the current scene (the
// start scene), the way the game's executable and the tests set it up.

#include <memory>
#include <string>
#include <vector>

#include "services/GamesService.h"

namespace engine {
class World;
}

namespace Character_Controller {
struct ZombieScriptable;
}

namespace Quellmarch {

struct LevelScriptable;
namespace Controllers {
class DataController;
}

struct DataControllerSetup {
    // Holds data/PlayerDataScriptable.json and data/EquipmentScriptable.json.
    std::string assetDir;
    // None: the offline stand-in, with its saved games under CurrentPaths(world).dataDir.
    std::shared_ptr<services::IGamesService> gamesService;
    // How the stand-in answers sign-ins (--signin=ok|fail|cancel).
    services::SignInOutcome signIn = services::SignInOutcome::Ok;
    std::vector<std::shared_ptr<const LevelScriptable>> levels;
    std::vector<std::shared_ptr<const Character_Controller::ZombieScriptable>> zombies;
};

// Loads and checks the two data assets, then builds the "DataController"
// object. None, with error naming the file and the field, when an asset is
// broken; nothing is placed then.
Controllers::DataController* InstallDataController(engine::World& world, DataControllerSetup setup,
                                                   std::string* error = nullptr);

}  // namespace Quellmarch
