// The game played from start-up by a bot that only touches the screen (see
// support/DayBot.h): day 1 won and the next one opened, or lost standing still.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "data/DataController.h"
#include "level/LevelController.h"
#include "scenes/Scenes.h"
#include "support/DayBot.h"

namespace Quellmarch::testing {
namespace {

constexpr int64_t kFreshCoins = 50;  // what a new player starts with

struct BotRun : DayRun {
    uint64_t hash = 0;
    int tutorialPresses = -1;
    int sceneAfter = -1;  // where leaving the end view led
    int selectedAfter = -1;
    std::string saved;  // the saved document at the end
};

BotRun PlayFirstDay(uint64_t seed, bool fight, const std::string& dir) {
    std::filesystem::remove_all(dir);
    BotRun out;
    DayBot bot(seed, dir);
    if (!bot.OpenDay(0)) return out;
    out.reachedDay = true;
    out.tutorialPresses = bot.PassTutorial();
    bot.Play(fight, 60 * 60 * 8, out);
    out.hash = StateHash(bot.world());
    // Leave the end view the way a player would.
    const Controllers::LevelController* ended = bot.Day();
    if (out.won) {
        EXPECT_TRUE(bot.LeaveEndView("NextDayButton")) << "the victory view offers the next day";
    } else {
        EXPECT_TRUE(bot.LeaveEndView("HomeButton")) << "the defeat view leads home";
    }
    // The loading screen takes its time; the home scene, or the next day ready.
    bot.StepUntil(
        [&] {
            if (out.won)
                return bot.world().activeSceneIndex() == Scenes::kDay && bot.Day() && bot.Day() != ended &&
                       bot.Day()->isLevelReady;
            return bot.world().activeSceneIndex() == Scenes::kHome;
        },
        1800);
    out.sceneAfter = bot.world().activeSceneIndex();
    if (auto* dc = Controllers::DataController::Instance(bot.world())) out.selectedAfter = dc->selectedLevel;
    out.saved = ReadSavedDocument(dir);
    return out;
}

std::string Scratch(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

nlohmann::json Saved(const BotRun& run) { return nlohmann::json::parse(run.saved, nullptr, false); }

TEST(DayBot, WinsTheFirstDayThroughTheScreenAndMovesOn) {
    const std::string dir = Scratch("quellmarch-daybot-win");
    const BotRun run = PlayFirstDay(7, true, dir);
    ASSERT_TRUE(run.reachedDay) << "start-up, home and the day list led into day 1";
    EXPECT_GT(run.tutorialPresses, 0) << "day 1 opens on its story, passed with NEXT";
    std::printf("bot: tutorial presses=%d won=%d game time=%.1f s frames=%d kills=%d coins=%lld\n", run.tutorialPresses, run.won, run.gameSeconds,
                run.frames, run.kills, static_cast<long long>(run.coinTally));
    ASSERT_TRUE(run.ended) << "the day did not end within the bound";
    EXPECT_TRUE(run.won);
    EXPECT_GT(run.kills, 0);
    EXPECT_EQ(run.sceneAfter, Scenes::kDay);
    EXPECT_EQ(run.selectedAfter, 1) << "NEXT DAY starts day 2";
    const nlohmann::json doc = Saved(run);
    ASSERT_TRUE(doc.is_object()) << run.saved;
    std::printf("bot: saved %s\n", run.saved.c_str());
    EXPECT_EQ(doc.value("gameLevel", 0), 2) << "the next day is open";
    EXPECT_EQ(doc.value("coins", int64_t{-1}), run.coinTally) << "the day's coins are kept";
    EXPECT_GT(run.coinTally, kFreshCoins) << "the day paid";
    EXPECT_GT(doc.value("levelProgress", 0), 0) << "the day's experience is kept";

    // The same seed plays the same day: the same world and the same save.
    const BotRun again = PlayFirstDay(7, true, dir);
    EXPECT_EQ(again.hash, run.hash);
    EXPECT_EQ(again.frames, run.frames);
    EXPECT_EQ(again.saved, run.saved);
    std::filesystem::remove_all(dir);
}

TEST(DayBot, StandingStillLosesTheDayAndUnlocksNothing) {
    const std::string dir = Scratch("quellmarch-daybot-lose");
    const BotRun run = PlayFirstDay(11, false, dir);
    ASSERT_TRUE(run.reachedDay);
    std::printf("bot: lost after %.1f s (%d frames)\n", run.gameSeconds, run.frames);
    ASSERT_TRUE(run.ended) << "the zombies did not end the day within the bound";
    EXPECT_FALSE(run.won);
    EXPECT_EQ(run.sceneAfter, Scenes::kHome);
    const nlohmann::json doc = Saved(run);
    ASSERT_TRUE(doc.is_object()) << run.saved;
    EXPECT_EQ(doc.value("gameLevel", 0), 1) << "a lost day opens nothing";
    EXPECT_EQ(doc.value("levelProgress", -1), 0);
    EXPECT_EQ(doc.value("coins", int64_t{-1}), kFreshCoins);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Quellmarch::testing
