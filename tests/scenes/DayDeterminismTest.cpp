#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "data/DataController.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "scenes/Scenes.h"
#include "services/Files.h"
#include "support/DayBot.h"

namespace {

// Starts the game in a world, opens a day and runs it for a while: the city,
// its dressing and zombies walking it come from the seed alone.
uint64_t RunDay(uint64_t seed, int day, const std::string& dataDir) {
    engine::World world(seed);
    services::CurrentPaths(world) = services::Paths::UnderDataDir(dataDir);
    Quellmarch::Scenes::SceneSetup setup;
    setup.assetDir = Quellmarch::Scenes::DefaultAssetDir();
    Quellmarch::Scenes::RegisterAll(world, setup);
    EXPECT_TRUE(world.LoadScene(Quellmarch::Scenes::kStart));
    auto* dc = Quellmarch::Controllers::DataController::Instance(world);
    EXPECT_NE(dc, nullptr);
    if (!dc) return 0;
    dc->selectedLevel = day - 1;
    world.LoadScene(Quellmarch::Scenes::kDay);
    world.Step(1.0f / 60.0f);  // the city is built at the day's start
    // A few walkers crossing the city exercise the crowd too.
    for (int i = 0; i < 8; ++i) {
        engine::GameObject* z = world.CreateObject("Walker");
        z->transform().SetPosition({9.0f + 6.0f * static_cast<float>(i % 4), 0.0f, 9.0f});
        auto* agent = z->AddComponent<engine::NavMeshAgent>();
        agent->speed = 2.0f + 0.1f * static_cast<float>(i);
        agent->SetDestination({60.0f, 0.0f, 60.0f});
    }
    for (int f = 0; f < 180; ++f) world.Step(1.0f / 60.0f);
    return Quellmarch::testing::StateHash(world);
}

TEST(DayDeterminism, TheSeedAloneDecidesTheRun) {
    std::string dir = (std::filesystem::temp_directory_path() / "quellmarch-determinism").string();
    std::filesystem::remove_all(dir);
    const uint64_t seeds[] = {7, 42, 90001};
    std::vector<uint64_t> hashes;
    for (uint64_t seed : seeds) {
        uint64_t first = RunDay(seed, 7, dir);
        EXPECT_EQ(first, RunDay(seed, 7, dir)) << "seed " << seed << " run twice";
        for (size_t i = 0; i < hashes.size(); ++i)
            EXPECT_NE(first, hashes[i]) << "seeds " << seeds[i] << " and " << seed << " gave the same run";
        hashes.push_back(first);
    }
    EXPECT_NE(hashes[0], RunDay(seeds[0], 8, dir)) << "another day is another city";
    std::filesystem::remove_all(dir);
}

}  // namespace
