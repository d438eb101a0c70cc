// The soak: the bot plays every authored day from start-up, on a data folder
// of its own holding a player who has reached that day, until victory or
// defeat. A day must end within the bound of game time, with no error line.
// Each case prints its row (day, result, game time, frames, kills, coins,
// frame times); with QM_SOAK_OUT set it also leaves the row in that folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/LevelController.h"
#include "scenes/Scenes.h"
#include "support/DayBot.h"
#include "support/LogCapture.h"

namespace Quellmarch::testing {
namespace {

constexpr float kBoundSeconds = 15.0f * 60.0f;  // of game time
constexpr int kBoundFrames = static_cast<int>(kBoundSeconds / kBotDt);

// Days 1..N as the asset folder holds them, so a new day is soaked too.
std::vector<int> AuthoredDays() {
    std::vector<int> days;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(std::string(QM_ASSET_DIR) + "/levels", ec)) {
        const std::string name = e.path().filename().string();
        if (name.size() == 10 && name.rfind("day", 0) == 0 && name.ends_with(".json"))
            days.push_back(std::atoi(name.substr(3, 2).c_str()));
    }
    std::sort(days.begin(), days.end());
    return days;
}

uint64_t SeedFor(int day) {
    const char* s = std::getenv("QM_SOAK_SEED");
    return (s ? std::strtoull(s, nullptr, 10) : 1000u) + static_cast<uint64_t>(day);
}

class DaySoak : public ::testing::TestWithParam<int> {};

TEST_P(DaySoak, EndsInVictoryOrDefeatWithinTheBound) {
    const int day = GetParam();
    char tag[16];
    std::snprintf(tag, sizeof tag, "day%02d", day);
    const std::string dir = (std::filesystem::temp_directory_path() / (std::string("quellmarch-soak-") + tag)).string();
    std::filesystem::remove_all(dir);
    ASSERT_EQ(PrepareSavedProgress(dir, day), "");

    qmtest::LogCapture log;
    DayRun run;
    uint64_t hash = 0;
    bool left = false;
    bool arrived = false;
    {
        DayBot bot(SeedFor(day), dir);
        ASSERT_TRUE(bot.OpenDay(day - 1)) << "start-up, home and the day list led into day " << day;
        run.reachedDay = true;
        EXPECT_GE(bot.PassTutorial(), 0) << "the tutorial never gave the controls back";
        bot.Play(true, kBoundFrames, run);
        hash = StateHash(bot.world());
        if (run.ended) {
            // Home, unless a hint points at the next day.
            const Controllers::LevelController* ended = bot.Day();
            std::string pressed;
            left = bot.LeaveEndView("", &pressed);
            const bool next = pressed == "NextDayButton";
            bot.StepUntil(
                [&] {
                    if (!next) return bot.world().activeSceneIndex() == Scenes::kHome;
                    return bot.world().activeSceneIndex() == Scenes::kDay && bot.Day() && bot.Day() != ended &&
                           bot.Day()->isLevelReady;
                },
                1800);
            arrived = bot.world().activeSceneIndex() == (next ? Scenes::kDay : Scenes::kHome);
        }
    }

    const char* result = !run.ended ? "bound" : run.won ? "victory" : "defeat";
    char row[256];
    std::snprintf(row, sizeof row, "%d\t%s\t%.1f\t%d\t%d\t%lld\t%.3f\t%.2f\t%d\t%016llx", day, result,
                  static_cast<double>(run.gameSeconds), run.frames, run.kills,
                  static_cast<long long>(run.coinTally - run.coinsAtStart), run.meanFrameMs, run.worstFrameMs,
                  static_cast<int>(std::count(log.levels.begin(), log.levels.end(), engine::LogLevel::Warning)), static_cast<unsigned long long>(hash));
    std::printf("soak: %s\n", row);
    if (const char* out = std::getenv("QM_SOAK_OUT")) {
        std::filesystem::create_directories(out);
        std::ofstream(std::string(out) + "/" + tag + ".tsv") << row << "\n";
    }

    EXPECT_TRUE(run.ended) << "day " << day << " was still running after " << kBoundSeconds << " s of game time";
    EXPECT_EQ(log.Errors(), 0) << log.All();
    if (run.ended) {
        EXPECT_TRUE(left) << "the end view offers the way home";
        EXPECT_TRUE(arrived) << "leaving led home, or into the next day";
        const nlohmann::json doc = nlohmann::json::parse(ReadSavedDocument(dir), nullptr, false);
        ASSERT_TRUE(doc.is_object());
        const int days = static_cast<int>(AuthoredDays().size());
        EXPECT_EQ(doc.value("gameLevel", 0), run.won ? std::min(day + 1, days) : day)
            << "a won day opens the next, a lost one nothing";
    }
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Days, DaySoak, ::testing::ValuesIn(AuthoredDays()), [](const auto& info) {
    char name[16];
    std::snprintf(name, sizeof name, "day%02d", info.param);
    return std::string(name);
});

}  // namespace
}  // namespace Quellmarch::testing
