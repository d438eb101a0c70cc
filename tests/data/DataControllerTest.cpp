// The progress holder's sign-in, load and save flow and the home screen it drives.

#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/AdsService.h"
#include "data/GameUtils.h"
#include "data/ServiceInstall.h"
#include "engine/core/Json.h"
#include "services/Device.h"

namespace Quellmarch {
namespace {

using Controllers::DataController;
using services::LocalGamesService;
using services::SavedGameRequestStatus;
using services::SignInOutcome;
using testing::HomeFixture;
using State = DataController::HomeState;
using Views = HomeFixture::Views;

// The fields run loading, login, home, equipment, so a finished load hides the first two controls
// and shows the last two.
constexpr Views kReady{false, false, true, true};
// Only the login button shows, which tells a stopped sign-in or load from a running one, where the
// loading view is up too.
constexpr Views kWaitingForLogin{false, true, false, false};

// Builds the text a new account's first save is compared with. The equipment is loaded first
// because the starting record is read against it. The record is then serialized again instead of
// taking the asset file's own text, so spacing or key order in that file cannot break the byte
// comparison.
std::string InitialDocument() {
    std::string error;
    auto equipment = EquipmentScriptable::LoadFromFile(testing::AssetDir() + "/data/EquipmentScriptable.json", &error);
    auto start =
        PlayerDataScriptable::LoadFromFile(testing::AssetDir() + "/data/PlayerDataScriptable.json", *equipment, &error);
    return engine::json::ToJson(start->playerData);
}

// Each row prepares the store or the games service, then runs the whole first load in a world of
// its own. Together the rows separate "there is no progress", which ends Ready with the starting
// record, from "the progress could not be read", which ends at the login button with nothing
// written.
TEST(DataController, HomeScreenFollowsEachWayTheFirstLoadCanGo) {
    struct Case {
        const char* what;
        std::function<void(HomeFixture&)> arrange;
        State state;
        Views views;
        bool hasProgress;
        // Writes made by the first load itself. It is 1 only where no progress was stored (new
        // account, empty text, null). Progress that loads gives 0, even when its values had to be
        // corrected.
        size_t writes;
        const char* logged;  // "" for nothing in particular
    };
    const std::string stored = R"({"gameLevel":3,"playerLevel":2,"levelProgress":10,"coins":120,"playerSet":null})";
    const Case cases[] = {
        {"new account", [](HomeFixture&) {}, State::Ready, kReady, true, 1, "No saved game yet"},
        {"empty saved game", [](HomeFixture& f) { f.store->Put("Data", ""); }, State::Ready, kReady, true, 1, ""},
        {"saved game holding null", [](HomeFixture& f) { f.store->Put("Data", "null"); }, State::Ready, kReady, true,
         1, ""},
        {"existing progress", [&](HomeFixture& f) { f.store->Put("Data", stored); }, State::Ready, kReady, true, 0, ""},
        {"silent sign-in fails", [](HomeFixture& f) { f.games->options.silentSignIn = SignInOutcome::Fail; },
         State::WaitingForLogin, kWaitingForLogin, false, 0, "silent sign-in InternalError"},
        {"silent sign-in cancelled", [](HomeFixture& f) { f.games->options.silentSignIn = SignInOutcome::Cancel; },
         State::WaitingForLogin, kWaitingForLogin, false, 0, "silent sign-in Canceled"},
        {"sign-in call throws", [](HomeFixture& f) { f.games->options.throwOnSignIn = true; }, State::WaitingForLogin,
         kWaitingForLogin, false, 0, "Games service sign-in is not available"},
        {"activation throws", [](HomeFixture& f) { f.games->options.throwOnActivate = true; }, State::WaitingForLogin,
         kWaitingForLogin, false, 0, "Games service could not be activated"},
        {"read error",
         [&](HomeFixture& f) {
             // The stored document is a good one, so the failure can only come from the read. A
             // failed read must not pass for a new account, because the starting record would then
             // be saved over real progress.
             f.store->Put("Data", stored);
             f.store->readError = "disk on fire";
         },
         State::WaitingForLogin, kWaitingForLogin, false, 0, "Data failed to Load: InternalError"},
        {"open fails",
         [&](HomeFixture& f) {
             // Same good document, but here the request fails at opening, before any bytes are
             // read. The outcome has to match a failed read: login offered and no write.
             f.store->Put("Data", stored);
             f.games->options.failOpen = SavedGameRequestStatus::TimeoutError;
         },
         State::WaitingForLogin, kWaitingForLogin, false, 0, "Data failed to Load: TimeoutError"},
        {"corrupt document", [](HomeFixture& f) { f.store->Put("Data", "{\"gameLevel\":7,"); },
         State::WaitingForLogin, kWaitingForLogin, false, 0, "not valid JSON; it is kept unchanged"},
        {"document of the wrong kind", [](HomeFixture& f) { f.store->Put("Data", "[3]"); }, State::WaitingForLogin,
         kWaitingForLogin, false, 0, "not a JSON object"},
        {"values out of range",
         [](HomeFixture& f) {
             // The fixture installs 5 days by default, so 5 is the upper limit and gameLevel 99
             // becomes 5. The corrections stay in memory: the row expects Ready with 0 writes and
             // the stored text untouched.
             f.store->Put("Data", R"({"gameLevel":99,"playerLevel":-2,"levelProgress":-1,"coins":-50})");
         },
         State::Ready, kReady, true, 0, "gameLevel 99 is outside 1 to 5; using 5"},
    };
    for (const Case& c : cases) {
        HomeFixture f;
        // The arrangement has to come before Install, which already runs the first frame and with
        // it asks for the sign-in.
        c.arrange(f);
        std::string before = f.store->Bytes("Data");
        f.Install();
        f.Settle();
        EXPECT_EQ(f.dc->homeState(), c.state) << c.what;
        EXPECT_EQ(f.views(), c.views) << c.what;
        EXPECT_EQ(f.dc->HasPlayerData(), c.hasProgress) << c.what;
        EXPECT_EQ(f.store->writes.size(), c.writes) << c.what;
        // Rows that do write are left out, since there the starting record rightly takes the place
        // of an empty document.
        if (c.writes == 0) {
            EXPECT_EQ(f.store->Bytes("Data"), before) << c.what << ": stored progress changed";
        }
        // Tests the first character, so a row with "" skips the log check.
        if (*c.logged) {
            EXPECT_TRUE(f.log.Contains(c.logged)) << c.what << "\n" << f.log.All();
        }
    }
}

TEST(DataController, NewAccountSavesACopyOfTheStartingRecordWithoutLoggingAFailure) {
    HomeFixture f;
    f.Install();
    f.Settle();
    ASSERT_EQ(f.store->writes.size(), 1u);
    // Compared as text, so a field missing from the save or written differently fails here, not
    // just a wrong coin count.
    EXPECT_EQ(f.store->writes[0], InitialDocument());
    EXPECT_EQ(engine::json::ToJson(f.dc->playerData), InitialDocument());
    // The weekday and date come from the day the fixture pins for its world, June 3, 2024, so the
    // text does not depend on when the test runs.
    EXPECT_EQ(f.store->Description("Data"), "Game updated at:Monday, June 3, 2024");
    EXPECT_FALSE(f.log.Contains("failed")) << f.log.All();
    EXPECT_TRUE(f.log.Contains("Data saved"));
    // The authored record is never the live one.
    f.dc->playerData.coins += 500;
    // If the live record and the authored one were the same object, the 500 coins would show in
    // both and the two values would be equal.
    EXPECT_NE(f.dc->initialPlayerData->playerData.coins, f.dc->playerData.coins);
}

// Steps frame by frame where the other tests settle at once, because the states in between last
// only until the next answer arrives.
TEST(DataController, StatesShowTheirViewsWhileAnswersAreOutstanding) {
    HomeFixture f;
    f.games->options.silentSignIn = SignInOutcome::Fail;
    f.Install();  // first frame: started, sign-in asked
    // Install runs exactly one frame, and the service's answer comes in a later one, so the silent
    // sign-in can still be seen pending.
    EXPECT_EQ(f.dc->homeState(), State::SigningIn);
    EXPECT_EQ(f.views(), (Views{true, false, false, false}));
    f.Settle();
    EXPECT_EQ(f.views(), kWaitingForLogin);

    f.dc->ManualAuth();
    EXPECT_EQ(f.dc->homeState(), State::SigningInByHand);
    // Unlike during the silent sign-in, the login button stays visible beside the loading view,
    // and it does so through the load that follows as well. Presses made in that time are ignored
    // by state, not by hiding the button.
    EXPECT_EQ(f.views(), (Views{true, true, false, false}));
    f.Step();  // the interactive sign-in answers; the load starts
    EXPECT_EQ(f.dc->homeState(), State::Loading);
    EXPECT_EQ(f.views(), (Views{true, true, false, false}));
    f.Settle();
    EXPECT_EQ(f.dc->homeState(), State::Ready);
    EXPECT_EQ(f.views(), kReady);
}

TEST(DataController, FailedHandSignInOffersTheStorePageAndKeepsTheButton) {
    HomeFixture f;
    // The silent attempt is cancelled and the manual one fails, so two different outcomes lead
    // back to the same waiting state.
    f.games->options.silentSignIn = SignInOutcome::Cancel;
    f.games->options.manualSignIn = SignInOutcome::Fail;
    f.Install();
    f.Settle();
    f.dc->ManualAuth();
    f.Settle();
    // A failed sign-in by hand sends the player to the store page of the games app, and the login
    // button remains so they can try again on return.
    EXPECT_EQ(services::Device::LastOpenedUrl(f.world), "market://details?id=com.google.android.play.games");
    EXPECT_EQ(f.dc->homeState(), State::WaitingForLogin);
    EXPECT_EQ(f.views(), kWaitingForLogin);
    EXPECT_TRUE(f.store->writes.empty());
}

TEST(DataController, LoginPressedWhileASignInOrLoadRunsIsIgnored) {
    HomeFixture f;
    f.games->options.silentSignIn = SignInOutcome::Fail;
    f.Install();
    f.dc->ManualAuth();  // the silent sign-in has not answered yet
    // Had the press been accepted, the state would be SigningInByHand.
    EXPECT_EQ(f.dc->homeState(), State::SigningIn);
    f.Settle();

    // The first press is accepted, because the silent sign-in has failed by now. The second comes
    // in the same frame, while the interactive sign-in is still unanswered, and must not start
    // another.
    f.dc->ManualAuth();
    f.dc->ManualAuth();
    f.Step();  // answered: loading now
    f.dc->ManualAuth();
    f.Settle();
    // Four presses so far, at different stages, and only one reached the service.
    EXPECT_EQ(f.log.Count("interactive sign-in"), 1) << f.log.All();
    // The account is new, so its load is followed by the save of the starting record. A second
    // load set off by an extra press would make this 3.
    EXPECT_EQ(f.games->openCount(), 2) << "one load and the first save";
    EXPECT_EQ(f.dc->homeState(), State::Ready);
    // Once Ready, a press does nothing either: the sign-in count stays at 1.
    f.dc->ManualAuth();
    f.Settle();
    EXPECT_EQ(f.log.Count("interactive sign-in"), 1);
}

// Guards the stored progress through a failed load, a save asked for too early and a successful
// retry. The 900 coins must come through all three.
TEST(DataController, LoginRetriesAReadThatFailedWithoutEverWritingOverTheStoredProgress) {
    const std::string stored = R"({"gameLevel":4,"playerLevel":3,"levelProgress":0,"coins":900})";
    HomeFixture f;
    f.store->Put("Data", stored);
    f.games->options.failRead = SavedGameRequestStatus::TimeoutError;
    f.Install();
    f.Settle();
    ASSERT_EQ(f.dc->homeState(), State::WaitingForLogin);
    // The live record does not hold the player's progress at this point, so letting this save
    // through would replace 900 coins with whatever is in memory.
    f.dc->SavePlayerData();  // nothing loaded yet: must not replace the stored copy
    f.Settle();
    EXPECT_TRUE(f.store->writes.empty());
    EXPECT_TRUE(f.log.Contains("Data failed to saved: the progress has not been loaded"));

    // The service option stays in force until it is cleared, so without this the retry would fail
    // in the same way.
    f.games->options.failRead.reset();
    f.dc->ManualAuth();
    f.Settle();
    EXPECT_EQ(f.dc->homeState(), State::Ready);
    EXPECT_EQ(f.dc->playerData.coins, 900);
    EXPECT_EQ(f.dc->playerData.gameLevel, 4);
    // Loading existing progress does not write it back, so the store has seen no write from start
    // to end.
    EXPECT_TRUE(f.store->writes.empty());
}

TEST(DataController, CorruptDocumentIsKeptACopyPutAsideAndThePlayerAskedToRetry) {
    // The closing brace is absent, so the text is not valid JSON although both values in it look
    // usable. Nothing is salvaged from such a document.
    const std::string corrupt = "{\"gameLevel\":12,\"coins\":31";
    HomeFixture f;
    f.store->Put("Data", corrupt);
    f.Install();
    f.Settle();
    EXPECT_EQ(f.views(), kWaitingForLogin);
    EXPECT_EQ(f.store->Bytes("Data"), corrupt);
    // Stops here if no copy was made, because the next check reads the first element.
    ASSERT_EQ(f.store->putAside.size(), 1u);
    EXPECT_EQ(f.store->putAside[0], corrupt);
    EXPECT_TRUE(f.log.Contains("Data failed to Load: the saved game is not valid JSON; it is kept unchanged and a copy is at"))
        << f.log.All();
    EXPECT_TRUE(f.log.Contains("Press login to try again"));
    // The store still holds the same bytes, so this second load fails in the same way as the
    // first.
    f.dc->ManualAuth();
    f.Settle();
    EXPECT_EQ(f.store->putAside.size(), 1u) << "a retry keeps no second copy";
    EXPECT_EQ(f.store->Bytes("Data"), corrupt);
}

TEST(DataController, OutOfRangeStoredValuesAreClampedAndEachCorrectionLogged) {
    // Eight days instead of the default five, which shows that the upper limit for gameLevel
    // follows the number of installed levels: the message below says "1 to 8".
    HomeFixture f(services::LocalGamesService::Options{}, 8);
    f.store->Put("Data", R"({"gameLevel":0,"playerLevel":0,"levelProgress":-3,"coins":-9,"playerSet":null,)"
                         R"("equipmentSetData":[{"name":"Knife","updateData":null}]})");
    f.Install();
    f.Settle();
    const PlayerData& p = f.dc->playerData;
    EXPECT_EQ(p.gameLevel, 1);
    EXPECT_EQ(p.playerLevel, 1);
    EXPECT_EQ(p.levelProgress, 0);
    EXPECT_EQ(p.coins, 0);
    // A null playerSet is replaced by a set with no weapon chosen, so code that reads the slots
    // after a load finds a set there.
    ASSERT_TRUE(p.playerSet.has_value());
    EXPECT_FALSE(PlayerSetData::Chosen(p.playerSet->primaryWeaponName));
    ASSERT_TRUE(p.equipmentSetData.has_value());
    // The Knife entry itself is kept and only its unreadable upgrade list becomes empty. One bad
    // member does not cost the player the item.
    EXPECT_TRUE(p.equipmentSetData->at(0).updateData.empty());
    // An exact count, not mere presence, so a value checked twice during the load would fail here.
    for (const char* line : {"gameLevel 0 is outside 1 to 8", "playerLevel 0", "levelProgress -3", "coins -9",
                             "playerSet is null", "equipmentSetData[0].updateData could not be read"})
        EXPECT_EQ(f.log.Count(line), 1) << line << "\n" << f.log.All();
}

TEST(DataController, ChosenEquipmentTheGameDoesNotHaveReadsAsAnEmptySlot) {
    HomeFixture f;
    // One name the game does not have, two real items in the wrong slots and one correct choice. A
    // name has to exist and also fit its slot.
    f.store->Put("Data", R"({"gameLevel":2,"playerSet":{"primaryWeaponName":"Railgun","secondaryWeaponName":"Shotgun",)"
                         R"("meleeWeaponName":"Fire Grenade","grenadeName":"Poison Grenade"}})");
    f.Install();
    f.Settle();
    ASSERT_TRUE(f.dc->playerData.playerSet.has_value());
    const PlayerSetData& set = *f.dc->playerData.playerSet;
    EXPECT_EQ(set.primaryWeaponName, std::nullopt);    // no such weapon
    EXPECT_EQ(set.secondaryWeaponName, std::nullopt);  // a primary weapon in the secondary slot
    EXPECT_EQ(set.meleeWeaponName, std::nullopt);      // a grenade in the melee slot
    // The valid choice survives although the three slots beside it are emptied, since each slot is
    // judged by itself.
    EXPECT_EQ(set.grenadeName, "Poison Grenade");
    for (const char* line : {"playerSet.primaryWeaponName \"Railgun\" is no primary weapon of the game",
                             "playerSet.secondaryWeaponName \"Shotgun\" is no secondary weapon",
                             "playerSet.meleeWeaponName \"Fire Grenade\" is no melee weapon"})
        EXPECT_EQ(f.log.Count(line), 1) << line << "\n" << f.log.All();
    EXPECT_FALSE(f.log.Contains("grenadeName")) << f.log.All();
    ASSERT_EQ(f.store->putAside.size(), 1u) << "the document as read is kept before the emptied slots replace it";
}

TEST(DataController, StoredUpgradeLevelsAreKeptWithinTheirTracks) {
    struct Case {
        const char* what;
        // Kept as text so the same digits can be spliced into the JSON and looked up in the log
        // message, which quotes the stored level and not the corrected one.
        std::string level;  // as stored
        int loaded;
        bool corrected;
    };
    // The rifle's Damage track runs from 1 to 10 in the authored equipment.
    const Case cases[] = {
        {"inside the track", "5", 5, false},
        {"at the top", "10", 10, false},
        {"below the start", "-5", 1, true},
        {"zero", "0", 1, true},
        {"lowest integer", "-2147483648", 1, true},
        {"past the top", "11", 10, true},
        {"highest integer", "2147483647", 10, true},
    };
    for (const Case& c : cases) {
        HomeFixture f;
        // Three upgrades with different fates: Damage on the rifle has a track and is clamped,
        // Laser is no track of the rifle, and Ray Gun is no item at all. Without a track there is
        // no range to clamp to, so the last two keep -4 and -9.
        f.store->Put("Data", R"({"coins":500,"equipmentSetData":[{"name":"Assault Rifle","updateData":[)"
                             R"({"name":"Damage","level":)" + c.level + R"(},{"name":"Laser","level":-4}]},)"
                             R"({"name":"Ray Gun","updateData":[{"name":"Damage","level":-9}]}]})");
        f.Install();
        f.Settle();
        ASSERT_TRUE(f.dc->HasPlayerData()) << c.what;
        const auto& sets = *f.dc->playerData.equipmentSetData;
        EXPECT_EQ(sets[0].updateData[0].level, c.loaded) << c.what;
        EXPECT_EQ(sets[0].updateData[1].level, -4) << c.what << ": a track the item lacks is left alone";
        EXPECT_EQ(sets[1].updateData[0].level, -9) << c.what << ": an item nobody defines is left alone";
        // For a stored -5 this looks for "Assault Rifle Damage level -5 is outside 1 to 10"
        // exactly once. For 5 or 10 the message must not appear.
        EXPECT_EQ(f.log.Count("Assault Rifle Damage level " + c.level + " is outside 1 to 10"), c.corrected ? 1 : 0)
            << c.what << "\n" << f.log.All();
        const EquipmentScriptable& defs = *f.dc->equipmentScriptable;
        const WeaponData& rifle = *defs.FindWeapon("Assault Rifle");
        // Asked after the load in each row, so levels stored as -5 or as the lowest integer also
        // have to give a price above zero.
        EXPECT_GT(rifle.damage.GetUpgradeCost(f.world, rifle), 0) << c.what << ": a price is never negative or free here";
    }
}

TEST(DataController, ACorrectedDocumentIsPutAsideAsReadBeforeAnythingReplacesIt) {
    struct Case {
        const char* what;
        const char* stored;
        int coins;
        // True where the loaded record no longer says what the document said. 2375.0 becomes 2375
        // with nothing lost, so no copy is needed. Text, a fraction and 4294967296, which is 2 to
        // the power 32 and too big for an int, all read as 0, so the original is kept.
        bool putAside;
    };
    const Case cases[] = {
        {"whole number written as a double", R"({"gameLevel":2,"coins":2375.0})", 2375, false},
        {"plain whole number", R"({"gameLevel":2,"coins":2375})", 2375, false},
        {"number as text", R"({"gameLevel":2,"coins":"2375"})", 0, true},
        {"past 32 bits", R"({"gameLevel":2,"coins":4294967296})", 0, true},
        {"a fraction", R"({"gameLevel":2,"coins":12.5})", 0, true},
        {"a value out of range", R"({"gameLevel":2,"coins":-40})", 0, true},
    };
    for (const Case& c : cases) {
        HomeFixture f;
        f.store->Put("Data", c.stored);
        f.Install();
        f.Settle();
        ASSERT_TRUE(f.dc->HasPlayerData()) << c.what;
        EXPECT_EQ(f.dc->playerData.coins, c.coins) << c.what;
        // The readable field beside the bad one keeps its value: a coin count that cannot be used
        // does not reset the level.
        EXPECT_EQ(f.dc->playerData.gameLevel, 2) << c.what;
        ASSERT_EQ(f.store->putAside.size(), c.putAside ? 1u : 0u) << c.what;
        if (c.putAside) {
            EXPECT_EQ(f.store->putAside[0], c.stored) << c.what;
            EXPECT_TRUE(f.log.Contains("the document as read is kept at memory:Data.unreadable-1")) << c.what << "\n"
                                                                                                   << f.log.All();
        }
        // This save puts the corrected record in place of the stored document. From then on the
        // copy put aside is where the original value can still be found.
        f.dc->SavePlayerData();
        f.Settle();
        if (c.putAside) {
            EXPECT_EQ(f.store->putAside[0], c.stored) << c.what << ": the copy outlives the save";
        }
    }
}

TEST(DataController, RetryingTheSameUnreadableDocumentOffersAFreshStartThatOnlyThePlayerTakes) {
    const std::string corrupt = "{\"gameLevel\":12,\"coins\":31";
    HomeFixture f;
    engine::GameObject* offer = f.world.CreateObject("StartAfresh");
    f.store->Put("Data", corrupt);
    f.Install();
    // Registers the same four controls again, now with the fifth that offers a fresh start. It is
    // done before the load has settled, so the offer control is already known when the first
    // failure comes.
    f.dc->RegisterHomeControls(f.loading, f.login, f.home, f.equipment, offer);
    f.Settle();
    EXPECT_EQ(f.views(), kWaitingForLogin);
    EXPECT_FALSE(offer->activeSelf()) << "the first failure only asks to retry";
    // Calling the method is not enough: it acts only while the offer stands. Otherwise one
    // unreadable load could already end in overwritten progress.
    f.dc->StartAfresh();  // not offered yet: nothing happens
    f.Settle();
    EXPECT_FALSE(f.dc->HasPlayerData());

    // The retry reads exactly the bytes that failed before. That repetition is what brings up the
    // offer, since trying again is then unlikely to help.
    f.dc->ManualAuth();
    f.Settle();
    EXPECT_TRUE(offer->activeSelf()) << "the same bytes again";
    EXPECT_TRUE(f.dc->startAfreshOffered());
    EXPECT_EQ(f.views(), kWaitingForLogin);
    EXPECT_TRUE(f.log.Contains("The saved game still cannot be read; its copy is at memory:Data.unreadable-1"))
        << f.log.All();
    EXPECT_EQ(f.store->Bytes("Data"), corrupt) << "nothing is replaced before the player chooses";
    EXPECT_TRUE(f.store->writes.empty());

    f.dc->StartAfresh();
    f.Settle();
    EXPECT_EQ(f.dc->homeState(), State::Ready);
    EXPECT_EQ(f.views(), kReady);
    EXPECT_FALSE(offer->activeSelf());
    // Compares by value with the authored starting record, so a fresh start has to give the same
    // progress as a new account.
    EXPECT_EQ(f.dc->playerData, GameUtils::DeepClone(f.dc->initialPlayerData->playerData));
    ASSERT_EQ(f.store->writes.size(), 1u);
    EXPECT_EQ(f.store->Bytes("Data"), InitialDocument());
    // Two failed loads and the fresh start leave a single copy: the same bytes are not put aside
    // twice, and starting again does not remove them.
    ASSERT_EQ(f.store->putAside.size(), 1u);
    EXPECT_EQ(f.store->putAside[0], corrupt) << "the unreadable copy stays aside";
}

TEST(DataController, ARetryThatReadsADifferentUnreadableDocumentOnlyAsksAgain) {
    HomeFixture f;
    engine::GameObject* offer = f.world.CreateObject("StartAfresh");
    f.store->Put("Data", "{\"coins\":");
    f.Install();
    f.dc->RegisterHomeControls(f.loading, f.login, f.home, f.equipment, offer);
    f.Settle();
    // Still cut off, but one character longer than the first text. The offer depends on reading
    // the same bytes again, not on the number of failures, so this second failure only asks for
    // another try.
    f.store->Put("Data", "{\"coins\":1");
    f.dc->ManualAuth();
    f.Settle();
    EXPECT_FALSE(offer->activeSelf());
    // Now a complete document. The earlier failures must not stand in the way of a normal load.
    f.store->Put("Data", R"({"coins":12})");
    f.dc->ManualAuth();
    f.Settle();
    EXPECT_EQ(f.dc->homeState(), State::Ready);
    EXPECT_EQ(f.dc->playerData.coins, 12);
}

TEST(DataController, SavesTakeTheRecordAtOnceAndLandInRequestOrder) {
    HomeFixture f;
    f.Install();
    f.Settle();
    // Drops the new account's own first save, so that index 0 below is the first save made by this
    // test.
    f.store->writes.clear();
    // No frame runs between the requests, so all three are outstanding together. Each must carry
    // the coins as they were when it was asked for, not when it is written.
    for (int coins : {10, 20, 30}) {
        f.dc->playerData.coins = coins;
        f.dc->SavePlayerData();
    }
    f.dc->playerData.coins = 999;  // after the requests: in none of them
    f.Settle();
    ASSERT_EQ(f.store->writes.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        PlayerData saved;
        ASSERT_TRUE(engine::json::FromJson(f.store->writes[i], saved));
        // Write 0 holds 10, write 1 holds 20 and write 2 holds 30. A save that read the live
        // record late would show 999, and a wrong order would show up as swapped values.
        EXPECT_EQ(saved.coins, static_cast<int>(10 * (i + 1))) << "write " << i;
    }
    // The last open was made by a save, so these two checks pin the source and the conflict rule
    // that saves ask the service for.
    EXPECT_EQ(f.games->lastOpenSource(), services::DataSource::ReadCacheOrNetwork);
    EXPECT_EQ(f.games->lastOpenResolution(), services::ConflictResolutionStrategy::UseLongestPlaytime);
}

TEST(DataController, SaveFailuresAreLoggedAndTheRecordGoesWithTheNextSave) {
    struct Case {
        const char* what;
        // Runs after the first load has succeeded, so the progress counts as loaded and only the
        // save that follows meets the failure.
        std::function<void(HomeFixture&)> breakIt;
        const char* logged;
    };
    const Case cases[] = {
        {"signed out", [](HomeFixture& f) { f.games->SignOut(); }, "Data failed to saved: not signed in"},
        {"open fails", [](HomeFixture& f) { f.games->options.failOpen = SavedGameRequestStatus::AuthenticationError; },
         "Data failed to saved: AuthenticationError"},
        {"commit fails", [](HomeFixture& f) { f.games->options.failCommit = SavedGameRequestStatus::InternalError; },
         "Data failed to saved: InternalError"},
        {"storage fails", [](HomeFixture& f) { f.store->writeError = "no space"; },
         "Data failed to saved: InternalError"},
    };
    for (const Case& c : cases) {
        HomeFixture f;
        f.Install();
        f.Settle();
        f.store->writes.clear();
        c.breakIt(f);
        f.dc->playerData.coins = 77;
        f.dc->SavePlayerData();
        f.Settle();
        EXPECT_TRUE(f.store->writes.empty()) << c.what;
        EXPECT_TRUE(f.log.Contains(c.logged)) << c.what << "\n" << f.log.All();
        // A failed save does not roll the live record back. The 77 coins stay in memory, where a
        // later save can pick them up.
        EXPECT_EQ(f.dc->playerData.coins, 77) << c.what;
    }
}

TEST(DataController, HomeSceneIsShownTheCurrentStateWhenItRegistersItsControls) {
    HomeFixture f;
    f.Install();
    f.Settle();
    ASSERT_EQ(f.dc->homeState(), State::Ready);
    // A new home scene: its controls start as authored, all shown.
    engine::GameObject* loading = f.world.CreateObject("LoadingView");
    engine::GameObject* login = f.world.CreateObject("LoginButton");
    engine::GameObject* home = f.world.CreateObject("HomeButton");
    engine::GameObject* equipment = f.world.CreateObject("EquipmentButton");
    // The state was reached before these controls existed, so no change of state is coming to
    // update them. Registering has to apply the current one at once, which is why no frame is run
    // before the checks.
    f.dc->RegisterHomeControls(loading, login, home, equipment);
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_FALSE(login->activeSelf());
    EXPECT_TRUE(home->activeSelf());
    EXPECT_TRUE(equipment->activeSelf());
}

TEST(DataController, SurvivesSceneChangesAndACopyInALaterSceneRemovesItself) {
    HomeFixture f;
    f.world.RegisterScene(0, "Start", [](engine::World&) {});
    // The later scene brings a holder of its own, as happens when a scene containing one is
    // entered while the first is still alive.
    f.world.RegisterScene(1, "Home", [](engine::World& w) {
        engine::GameObject* o = w.CreateObject("SecondHolder");
        o->AddComponent<DataController>();
        w.CreateObject("Other");
    });
    // Loaded before Install so that the holder is created inside a scene, and loading the next one
    // really puts its survival to the test.
    f.world.LoadScene(0);
    f.Install();
    f.Settle();
    // Never saved, so the value can only be found later if the same live record carried over. A
    // reload from the store would not bring 4321 back.
    f.dc->playerData.coins = 4321;
    DataController* first = DataController::Instance(f.world);
    ASSERT_EQ(first, f.dc);

    f.world.LoadScene(1);
    // Gives the second holder a frame in which to find the first and remove itself.
    f.Step();
    EXPECT_EQ(DataController::Instance(f.world), first);
    EXPECT_EQ(first->playerData.coins, 4321);
    EXPECT_EQ(first->homeState(), State::Ready);
    engine::GameObject* second = f.world.Find("SecondHolder");
    ASSERT_NE(second, nullptr) << "the duplicate's object stays";
    // Only the component goes. Its object may carry other things the scene needs, so it has to
    // remain.
    EXPECT_EQ(second->GetComponent<DataController>(), nullptr);
    EXPECT_EQ(f.world.FindObjectsOfType<DataController>().size(), 1u);
}

TEST(DataController, TakesTheAdvertServiceOfItsOwnObjectWhenItStarts) {
    HomeFixture f;
    // Set up by hand because the fixture's Install runs the first frame itself, and the advert
    // service has to be on the object before that frame.
    DataControllerSetup setup;
    setup.assetDir = testing::AssetDir();
    setup.gamesService = f.games;
    DataController* dc = InstallDataController(f.world, setup);
    ASSERT_NE(dc, nullptr);
    InstallStartServices(f.world, dc->gameObject());
    // Adding the service does not connect it. The holder looks for it on its own object when it
    // starts, in the first frame.
    EXPECT_FALSE(dc->adsService);
    f.Step();
    ASSERT_TRUE(dc->adsService);
    EXPECT_EQ(dc->adsService.Get(), dc->GetComponent<AdsService>());
}

TEST(DataController, KeepsTheScreenOnAndIsGoneAfterQuit) {
    HomeFixture f;
    // The starting value, without which the check after Install would prove nothing.
    EXPECT_FALSE(f.world.screen.neverSleep);
    f.Install();
    EXPECT_TRUE(f.world.screen.neverSleep);
    f.Settle();
    f.world.Quit();
    f.Step();
    // Asks the world for its holder instead of using f.dc, because the fixture's raw pointer is
    // not cleared when the world shuts down.
    EXPECT_EQ(DataController::Instance(f.world), nullptr);
}

}  // namespace
}  // namespace Quellmarch
