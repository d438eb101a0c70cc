/*
 * Reads the equipment asset, then the starting progress that is checked against it, and places one
 * DataController holding both in the world. No object is created until both have passed, and each
 * failure takes the same exit, which logs one message and hands it to the caller. The services,
 * days and zombies from the setup are moved into the component inside a build block.
 */
#include "data/DataControllerInstaller.h"

#include "data/DataController.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/Files.h"
#include "services/LocalGamesService.h"

namespace Quellmarch {

Controllers::DataController* InstallDataController(engine::World& world, DataControllerSetup setup,
                                                   std::string* error) {
    std::string problem;
    std::string dataDir = services::JoinPath(setup.assetDir, "data");
    auto equipment =
        EquipmentScriptable::LoadFromFile(services::JoinPath(dataDir, "EquipmentScriptable.json"), &problem);
    // Stays empty when the equipment failed to load, so problem still holds the equipment's
    // message at the shared exit.
    std::shared_ptr<const PlayerDataScriptable> start;
    if (equipment)
        start = PlayerDataScriptable::LoadFromFile(services::JoinPath(dataDir, "PlayerDataScriptable.json"), *equipment,
                                                   &problem);
    // An empty day list skips this check. With 30 days, a gameLevel of 30 passes and 31 is
    // refused.
    if (start && !setup.levels.empty() && start->playerData.gameLevel > static_cast<int64_t>(setup.levels.size())) {
        problem = services::JoinPath(dataDir, "PlayerDataScriptable.json") + ": playerData.gameLevel: " +
                  std::to_string(start->playerData.gameLevel) + " is past the last day (" +
                  std::to_string(setup.levels.size()) + ")";
        // Dropping the record sends this case through the failure exit below.
        start.reset();
    }
    if (!equipment || !start) {
        engine::Log::Error(problem);
        if (error) *error = problem;
        return nullptr;
    }
    engine::Log::Info("Equipment: " + std::to_string(equipment->weapons.size()) + " firearms, " +
                      std::to_string(equipment->grenades.size()) + " grenades, " +
                      std::to_string(equipment->meleeWeapons.size()) + " melee weapons");

    auto games = setup.gamesService;
    if (!games) games = services::LocalGamesService::ForDataDir(world, services::CurrentPaths(world).dataDir, setup.signIn);

    world.BeginBuild();  // fields are in place before the component wakes
    engine::GameObject* object = world.CreateObject("DataController");
    auto* dc = object->AddComponent<Controllers::DataController>();
    dc->initialPlayerData = std::move(start);
    dc->equipmentScriptable = std::move(equipment);
    dc->levels = std::move(setup.levels);
    dc->zombies = std::move(setup.zombies);
    dc->gamesService = std::move(games);
    world.EndBuild();
    // A second install removes itself; the first one stays the holder.
    return dc->destroying() ? Controllers::DataController::Instance(world) : dc;
}

}  // namespace Quellmarch
