#pragma once
// Shared helpers of the data tests: a log recorder, a scratch folder, and the
// least world that holds a live DataController with its four home controls.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataController.h"
#include "data/DataControllerInstaller.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/Calendar.h"
#include "services/Files.h"
#include "services/KeyValueStore.h"
#include "services/LocalGamesService.h"
#include "support/MemorySavedGameStore.h"
#include "support/LogCapture.h"

namespace Quellmarch::testing {

using LogRecorder = qmtest::LogCapture;

// A fresh folder under the system's temporary folder, removed afterwards.
class ScratchDir {
public:
    ScratchDir() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("qm-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::string str() const { return path_.string(); }
    std::string operator/(const std::string& rel) const { return (path_ / rel).string(); }

private:
    std::filesystem::path path_;
};

inline std::string AssetDir() { return QM_ASSET_DIR; }

// The world keeps its data and settings under dataDir, its settings store in
// memory.
inline void UseScratchFolders(engine::World& world, const std::string& dataDir) {
    services::CurrentPaths(world) = services::Paths::UnderDataDir(dataDir);
    services::KeyValueStore::ResetDefault(world, "");
}

// A scratch folder for the worlds that Use it, and a log kept quiet on
// standard error while it lives.
class ScratchRun {
public:
    ScratchRun() { engine::Log::SetStderr(false); }
    ~ScratchRun() { engine::Log::SetStderr(true); }
    ScratchRun(const ScratchRun&) = delete;
    ScratchRun& operator=(const ScratchRun&) = delete;

    void Use(engine::World& world) const { UseScratchFolders(world, scratch.str()); }

    ScratchDir scratch;
};

// A start scene with only the progress holder, and the home screen's four
// controls built beside it and registered the way the home scene does.
struct HomeFixture {
    struct Views {
        bool loading, login, home, equipment;
        bool operator==(const Views&) const = default;
    };

    explicit HomeFixture(services::LocalGamesService::Options options = {}, int days = 5)
        : days(days),
          store(std::make_shared<services::MemorySavedGameStore>()),
          games(std::make_shared<services::LocalGamesService>(world, store, options)) {
        UseScratchFolders(world, folder.str());
        services::Calendar::OverrideToday(world, services::CalendarDate{2024, 6, 3});
    }

    // Places the holder and its controls, then runs the first frame (its start).
    Controllers::DataController& Install(std::shared_ptr<services::IGamesService> service = nullptr) {
        DataControllerSetup setup;
        setup.assetDir = AssetDir();
        setup.gamesService = service ? service : games;
        if (dayList.empty()) {
            setup.levels.resize(static_cast<size_t>(days));  // only the count matters here
        } else {
            setup.levels = dayList;
        }
        std::string error;
        dc = InstallDataController(world, setup, &error);
        if (!dc) throw std::runtime_error(error);
        loading = world.CreateObject("LoadingView");
        login = world.CreateObject("LoginButton");
        home = world.CreateObject("HomeButton");
        equipment = world.CreateObject("EquipmentButton");
        dc->RegisterHomeControls(loading, login, home, equipment);
        Step();
        return *dc;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0f / 60.0f);
    }
    // Enough frames for any chain of answers to arrive.
    void Settle() { Step(12); }

    Views views() const {
        return Views{loading->activeSelf(), login->activeSelf(), home->activeSelf(), equipment->activeSelf()};
    }

    int days;
    std::vector<std::shared_ptr<const LevelScriptable>> dayList;  // when set, the days themselves
    LogRecorder log;
    ScratchDir folder;  // the world's data and settings
    engine::World world{7};
    std::shared_ptr<services::MemorySavedGameStore> store;
    std::shared_ptr<services::LocalGamesService> games;
    Controllers::DataController* dc = nullptr;
    engine::GameObject* loading = nullptr;
    engine::GameObject* login = nullptr;
    engine::GameObject* home = nullptr;
    engine::GameObject* equipment = nullptr;
};

inline std::ostream& operator<<(std::ostream& os, const HomeFixture::Views& v) {
    return os << "{loading " << v.loading << ", login " << v.login << ", home " << v.home << ", equipment "
              << v.equipment << "}";
}

}  // namespace Quellmarch::testing
