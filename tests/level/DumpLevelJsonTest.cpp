#include <gtest/gtest.h>

#include <string>

#include "engine/core/Json.h"
#include "level/DumpLevelJson.h"
#include "level/LevelContent.h"

using namespace Quellmarch;

TEST(DumpLevelJson, GivesOneStableDocumentOfMarkersAndPath) {
    std::string error;
    const std::string text = DumpLevelJson(5, std::filesystem::path(QM_ASSET_DIR), &error);
    ASSERT_FALSE(text.empty()) << error;
    EXPECT_EQ(DumpLevelJson(5, std::filesystem::path(QM_ASSET_DIR)), text);
    auto doc = engine::json::Parse(text);
    ASSERT_TRUE(doc);
    EXPECT_EQ((*doc)["day"], 5);

    const auto& markers = (*doc)["markers"];
    ASSERT_TRUE(markers.is_array());
    ASSERT_GT(markers.size(), 100u);
    // The first cell is a plot at the grid's corner.
    EXPECT_EQ(markers[0]["grid"], engine::json::Value::array({0, 0, 0}));
    EXPECT_EQ(markers[0]["world"], engine::json::Value::array({3, 0, 3}));
    int pathMarkers = 0, spawnMarkers = 0;
    for (const auto& m : markers) {
        ASSERT_TRUE(m["name"].is_string() && m["grid"].size() == 3 && m["world"].size() == 3 &&
                    m["cellId"].is_number());
        pathMarkers += m["name"] == "GamePath";
        spawnMarkers += m["name"] == "EnemiesSpawnPoint";
    }

    const auto& path = (*doc)["path"];
    ASSERT_GE(static_cast<int>(path.size()), (*doc)["requiredPathLength"].get<int>());
    EXPECT_EQ(pathMarkers, static_cast<int>(path.size()));
    int spawns = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_EQ(path[i]["cellId"], 1000 + static_cast<int>(i));
        spawns += static_cast<int>(path[i]["spawnPoints"].size());
    }
    EXPECT_EQ(spawns, spawnMarkers);
    EXPECT_TRUE(path.front()["spawnPoints"].empty());
    EXPECT_TRUE(path.back()["spawnPoints"].empty());
}

TEST(DumpLevelJson, RefusesDaysThatDoNotExist) {
    LevelContent content;
    ASSERT_TRUE(content.Load(QM_ASSET_DIR));
    const int count = static_cast<int>(content.levels.levels().size());
    for (int day : {0, -3, count + 1}) {
        std::string error;
        EXPECT_TRUE(DumpLevelJson(day, content.levels.levels(), &error).empty()) << day;
        EXPECT_NE(error.find("no day"), std::string::npos) << error;
    }
    EXPECT_FALSE(DumpLevelJson(count, content.levels.levels()).empty());
    std::string error;
    EXPECT_TRUE(DumpLevelJson(1, std::filesystem::path("/nonexistent/assets"), &error).empty());
    EXPECT_NE(error.find("/nonexistent/assets"), std::string::npos) << error;
}
