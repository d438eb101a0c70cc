// The end of a day: what the victory view shows, when an interstitial is
// asked for, experience into levels, and what each leaving button keeps.

#include <gtest/gtest.h>

#include "DayEndFixture.h"
#include "data/AnalyticsEvents.h"
#include "level/DayRewards.h"

namespace Quellmarch::testing {
namespace {

// The price of a level is fixed by the starting level, at 200 times that level, and does not rise
// along the way. From level 2 with 950 each level costs 400, so two are gained and 150 remains.
// From level 1, 1000 buys five levels and leaves 0. Level 0 is priced like level 1 and counts as
// it: 250 gives level 2 with 50 left. A negative amount becomes progress 0 with no level change.
TEST(DayRewards, ExperienceIntoLevels) {
    struct Case { int level; int x; int newLevel; int progress; bool up; };
    for (auto c : {Case{2, 950, 4, 150, true}, Case{3, 599, 3, 599, false}, Case{3, 600, 4, 0, true},
                   Case{1, 199, 1, 199, false}, Case{1, 200, 2, 0, true}, Case{1, 1000, 6, 0, true},
                   Case{0, 250, 2, 50, true}, Case{5, -10, 5, 0, false}}) {
        const ExperienceResult r = GainExperience(c.level, c.x);
        EXPECT_EQ(r.playerLevel, c.newLevel) << "level " << c.level << " x " << c.x;
        EXPECT_EQ(r.levelProgress, c.progress) << "level " << c.level << " x " << c.x;
        EXPECT_EQ(r.levelledUp, c.up) << "level " << c.level << " x " << c.x;
    }
}

// The selected day is an index from 0, so an odd day has an even index: index 2 is day 3 and due,
// index 1 is day 2 and not due. Index 11 is day 12, even but due because of the later rule. Index
// 9 is day 10 and not due. The last row uses an index one past the end of a ten-day list, which
// must still give an answer.
TEST(DayRewards, InterstitialFollowsOddDaysFromThreeAndEveryDayFromTwelve) {
    struct Case { int gameLevel, days, selected; bool due; };
    for (auto c : {Case{3, 10, 2, true}, Case{5, 10, 1, false}, Case{1, 10, 0, false}, Case{12, 20, 11, true},
                   Case{13, 20, 12, true}, Case{10, 10, 9, false}, Case{9, 10, 8, true}, Case{9, 10, 10, true}})
        EXPECT_EQ(InterstitialDue(c.gameLevel, c.days, c.selected), c.due)
            << "gameLevel " << c.gameLevel << " days " << c.days << " index " << c.selected;
}

// A gain is the new total less the stored one, 1250 - 1000 = 250. 2^40 does not fit in 32 bits,
// and cutting it down would leave 0, so both functions must stop at INT32_MAX.
TEST(DayRewards, CoinsNeverWrap) {
    EXPECT_EQ(CoinsGained(1250, 1000), 250);
    EXPECT_EQ(StoredCoins(int64_t{1} << 40), INT32_MAX);
    EXPECT_EQ(CoinsGained(int64_t{1} << 40, 0), INT32_MAX);
}

// Each row wins one day, checks the end view before anything is left, then presses NextDay() and
// checks what was kept. The split matters because coins and the next open day are stored on
// leaving, not by the victory.
TEST(DayEnd, VictoryTable) {
    struct Case {
        int days, gameLevel, selected;
        bool interstitial, finished, newItem;
        const char* item;
        int gameLevelAfterNext, selectedAfterNext, sceneAfterNext;
    };
    // A day is the newest when gameLevel equals the index plus 1. Only such a win opens another
    // day, and not past the end of the list: with 10 days, gameLevel 10 stays 10 and the way leads
    // home, scene 1.
    const Case cases[] = {
        {10, 3, 2, true, false, true, "Shotgun", 4, 3, 2},       // newest day won: the next opens
        {10, 5, 1, false, false, false, "", 5, 4, 2},            // an older day replayed: nothing opens
        {14, 12, 11, true, false, true, "Machine Pistol", 13, 12, 2},  // above index 10: always an advert
        {14, 13, 12, true, false, false, "", 14, 13, 2},
        {10, 10, 9, false, true, false, "", 10, 9, 1},           // every day open: finished, home
        {10, 7, 6, true, false, true, "Freeze Grenade", 8, 7, 2}, // a grenade when no weapon comes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("days " + std::to_string(c.days) + " gameLevel " + std::to_string(c.gameLevel) + " index " +
                     std::to_string(c.selected));
        DayEndWorld day({c.days, c.gameLevel, c.selected, 1});
        day.player.character->AddCoins(250);
        // The character carries a running total, so 90 is added to the stored progress; the view
        // is expected to show only the gain, "90 XP".
        day.player.character->currentLevelProgress = day.progress().levelProgress + 90;
        // Read after AddCoins(), so the later checks also show that the character's coins stay
        // apart from the stored ones until the player leaves.
        const int storedCoins = day.progress().coins;
        day->RunVictorySequence();
        EXPECT_EQ(day.adsService->currentAdType == AdType::Interstitial, c.interstitial);
        EXPECT_EQ(DayEndWorld::Shown(day->finishedView), c.finished);
        EXPECT_EQ(DayEndWorld::Shown(day->victoryView), !c.finished);
        EXPECT_EQ(DayEndWorld::Shown(day->unlockNewItemView), c.newItem);
        if (c.newItem) {
            EXPECT_EQ(DayEndWorld::Text(day->unlockNewItemNameText), c.item);
        }
        EXPECT_EQ(DayEndWorld::Text(day->collectedCoinsText), "250");
        EXPECT_EQ(DayEndWorld::Text(day->collectedXpText), "90 XP");
        EXPECT_FLOAT_EQ(day.world().time.timeScale, 0.1f);
        // The event carries the day counted from 1, so index 2 is reported as "3".
        EXPECT_EQ(day.Param(AnalyticsEvent::DayComplete),
                  std::to_string(c.selected + 1));
        EXPECT_EQ(day.progress().coins, storedCoins) << "the victory alone stores nothing";
        EXPECT_EQ(day.Saves(), 0);
        day->NextDay();
        EXPECT_EQ(day.SceneAfterLeaving(), c.sceneAfterNext);
        EXPECT_EQ(day.progress().gameLevel, c.gameLevelAfterNext);
        EXPECT_EQ(day.dc->selectedLevel, c.selectedAfterNext);
        EXPECT_EQ(day.progress().coins, storedCoins + 250);
        EXPECT_EQ(day.Saves(), 1);
        EXPECT_EQ(day.SavedField("gameLevel"), c.gameLevelAfterNext);
        // Leaving must restore normal speed, or the next scene would run at the victory's tenth.
        EXPECT_FLOAT_EQ(day.world().time.timeScale, 1.0f);
    }
}

// From level 2 a level costs 400, so 950 gives two levels and 150 over. Level and progress change
// during the victory sequence itself, with no leaving button pressed.
TEST(DayEnd, LevelUpShowsTheNewLevelAndReportsIt) {
    DayEndWorld day({10, 3, 2, 2});
    day.player.character->currentLevelProgress = 950;
    day->RunVictorySequence();
    EXPECT_EQ(day.progress().playerLevel, 4);
    EXPECT_EQ(day.progress().levelProgress, 150);
    EXPECT_TRUE(DayEndWorld::Shown(day->unlockNewLevelView));
    EXPECT_EQ(DayEndWorld::Text(day->unlockNewLevelText), "4");
    EXPECT_EQ(day.Param(AnalyticsEvent::LevelUp), "4");
    day->HideUnlockNewLevelView();
    EXPECT_FALSE(DayEndWorld::Shown(day->unlockNewLevelView));
}

TEST(DayEnd, DefeatSlowsTheWorldAndStoresNothing) {
    DayEndWorld day;
    // At level 1 this would be enough for 25 levels, so a player level still at 1 shows that a
    // defeat ignores the experience.
    day.player.character->currentLevelProgress = 5000;
    day->RunDefeatSequence();
    EXPECT_TRUE(DayEndWorld::Shown(day->failedView));
    EXPECT_FLOAT_EQ(day.world().time.timeScale, 0.2f);
    EXPECT_EQ(day.Sent(), std::vector<std::string>{DayEndWorld::Name(AnalyticsEvent::DayFailed)});
    EXPECT_EQ(day.progress().playerLevel, 1);
    EXPECT_EQ(day.Saves(), 0);
}

// What each leaving button keeps after a win and after a loss, pressed once
// and twice in one frame: the second press changes nothing.
TEST(DayEnd, StoreAndSaveMatrix) {
    enum class Button { NextDay, ExitComplete, Exit, Restart, Giveup };
    struct Case { Button button; bool won; int gameLevel; bool coinsKept; int saves; int scene; int selected; };
    // All rows start from gameLevel 3 and index 2. After a win, NextDay and ExitGame(true) open
    // day 4, while ExitGame(false) keeps the coins without opening it. After a defeat the same
    // three buttons still keep the coins, but no day opens and NextDay replays index 2. Restart
    // and Giveup save nothing either way.
    const Case cases[] = {
        {Button::NextDay, true, 4, true, 1, 2, 3},      {Button::ExitComplete, true, 4, true, 1, 1, 2},
        {Button::Exit, true, 3, true, 1, 1, 2},         {Button::Restart, true, 3, false, 0, 2, 2},
        {Button::Giveup, true, 3, false, 0, 1, 2},      {Button::NextDay, false, 3, true, 1, 2, 2},
        {Button::ExitComplete, false, 3, true, 1, 1, 2}, {Button::Exit, false, 3, true, 1, 1, 2},
        {Button::Restart, false, 3, false, 0, 2, 2},    {Button::Giveup, false, 3, false, 0, 1, 2},
    };
    // Indexed by the enum's value, so the order must match the order of Button.
    const char* names[] = {"NextDay", "ExitGame(true)", "ExitGame(false)", "RestartTheGame", "Giveup"};
    for (const Case& c : cases)
        for (int presses : {1, 2}) {
            SCOPED_TRACE(std::string(names[static_cast<int>(c.button)]) + (c.won ? " after victory" : " after defeat") +
                         ", pressed " + std::to_string(presses));
            DayEndWorld day({5, 3, 2, 1});
            day.player.character->AddCoins(250);
            const int stored = day.progress().coins;
            c.won ? day->RunVictorySequence() : day->RunDefeatSequence();
            // Removes the report of the victory or defeat, so the count at the end covers only the
            // leaving.
            day.analytics->events.clear();
            // No step runs between the presses. If the second press counted, the coins would grow
            // by 500 instead of 250 and a second save would appear.
            for (int i = 0; i < presses; ++i) switch (c.button) {
                    case Button::NextDay: day->NextDay(); break;
                    case Button::ExitComplete: day->ExitGame(true); break;
                    case Button::Exit: day->ExitGame(false); break;
                    case Button::Restart: day->RestartTheGame(); break;
                    case Button::Giveup: day->Giveup(); break;
                }
            EXPECT_EQ(day.SceneAfterLeaving(), c.scene);
            EXPECT_EQ(day.progress().gameLevel, c.gameLevel);
            EXPECT_EQ(day.dc->selectedLevel, c.selected);
            EXPECT_EQ(day.progress().coins, c.coinsKept ? stored + 250 : stored);
            EXPECT_EQ(day.Saves(), c.saves);
            if (c.saves) {
                EXPECT_EQ(day.SavedField("coins"), stored + 250);
            }
            EXPECT_LE(day.analytics->events.size(), 1u) << "one report per leaving";
        }
}

TEST(DayEnd, HintsHoldTheirButtons) {
    DayEndWorld day({5, 3, 2, 1});
    day->RunVictorySequence();
    engine::GameObject* hint = day.world().CreateObject("GoNext");
    // Any object in the handle serves as the hint; assigning {} takes it away again.
    day->goNextLevelTutorial = hint;
    day->ExitGame(false);
    EXPECT_EQ(day.Saves(), 0) << "the next-day hint holds the home button";
    day->goNextLevelTutorial = {};
    day->goHomeTutorial = hint;
    day->NextDay();
    EXPECT_EQ(day.Saves(), 0) << "the home hint holds the next-day button";
    // The home hint is still set here, so this shows that Giveup() ignores it, and also that the
    // two refused presses did not use up the one departure.
    day->Giveup();
    EXPECT_EQ(day.SceneAfterLeaving(), 1) << "giving up still goes home";
}

// An interstitial that never reports must not keep the end view covered.
TEST(DayEnd, SilentInterstitialTimesOutInRealTime) {
    // Index 2 is day 3, a day on which an interstitial is due, so the victory asks for one and the
    // loading view covers the screen.
    DayEndWorld day({10, 3, 2, 1});
    day.remote->mandatoryAds = true;
    day->RunVictorySequence();
    ASSERT_TRUE(DayEndWorld::Shown(day->AdsLoadingView));
    // A time-out counted in scaled time would never run out at scale 0.
    day.world().time.timeScale = 0.0f;  // even with the world stopped
    // The wait has to last beyond these 300 frames and end within the next 300. At 60 frames a
    // second that puts the time-out between 5 and 10 seconds.
    for (int i = 0; i < 60 * 5; ++i) day.Step();
    EXPECT_TRUE(DayEndWorld::Shown(day->AdsLoadingView)) << "still waiting within the time-out";
    for (int i = 0; i < 60 * 5; ++i) day.Step();
    EXPECT_FALSE(DayEndWorld::Shown(day->AdsLoadingView));
    EXPECT_TRUE(DayEndWorld::Shown(day->victoryView));
}

}  // namespace
}  // namespace Quellmarch::testing
