// The offline games service over real files: what lands on disk and what is left alone.

#include <gtest/gtest.h>

#include <fstream>
#include <utility>

#include "DataTestSupport.h"
#include "engine/core/Json.h"
#include "services/FileSavedGameStore.h"
#include "services/Files.h"

namespace Quellmarch {
namespace {

using testing::HomeFixture;
using testing::ScratchDir;
using State = Controllers::DataController::HomeState;

std::string Slurp(const std::string& path) { return services::ReadFile(path).bytes; }
// Creates the parent folders first, because a new ScratchDir has no saves folder and opening a
// stream does not create one.
void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The holder of the game itself: the stand-in with its saved games under a data folder.
struct FileFixture : HomeFixture {
    explicit FileFixture(services::SignInOutcome outcome = services::SignInOutcome::Ok)
        : disk(std::make_shared<services::FileSavedGameStore>(dir.str())),
          files(std::make_shared<services::LocalGamesService>(world, disk, SignIns(outcome))) {}
    // Silent and manual sign-in get the same outcome, so a fixture set to fail also fails when a
    // test retries by hand. The function is static because the constructor calls it while the
    // members are still being set up.
    static services::LocalGamesService::Options SignIns(services::SignInOutcome outcome) {
        services::LocalGamesService::Options o;
        o.silentSignIn = outcome;
        o.manualSignIn = outcome;
        return o;
    }
    // Kept apart from the constructor so that a test can first place a file in the data folder and
    // only then let the service load it.
    void Run() {
        Install(files);
        Settle();
    }
    std::string dataPath() const { return dir / "saves/Data.json"; }

    // The order of these members matters, since they are initialised as declared: disk needs the
    // path of dir, and files needs disk together with the world of the base fixture.
    ScratchDir dir;
    std::shared_ptr<services::FileSavedGameStore> disk;
    std::shared_ptr<services::LocalGamesService> files;
};

TEST(FileSavedGames, EmptyDataFolderGetsTheStartingRecordAndItsDescription) {
    FileFixture f;
    f.Run();
    EXPECT_EQ(f.dc->homeState(), State::Ready);
    EXPECT_EQ(Slurp(f.dataPath()), engine::json::ToJson(f.dc->initialPlayerData->playerData));
    auto meta = engine::json::Parse(Slurp(f.dir / "saves/Data.meta.json"));
    ASSERT_TRUE(meta);
    EXPECT_EQ((*meta)["description"], "Game updated at:Monday, June 3, 2024");
    // Once the writes have settled, each temporary file must have been renamed to its final name
    // or removed.
    for (const auto& e : std::filesystem::directory_iterator(f.dir / "saves"))
        EXPECT_FALSE(services::IsTemporaryFileName(e.path().filename().string())) << e.path();
}

// An empty file holds no progress to protect, so it is treated like a missing one and the starting
// record is written over it. A file with content that cannot be parsed is kept instead, as a later
// test shows.
TEST(FileSavedGames, EmptyFileReadsAsNoSavedGame) {
    FileFixture f;
    WriteText(f.dataPath(), "");
    f.Run();
    EXPECT_EQ(f.dc->homeState(), State::Ready);
    EXPECT_EQ(Slurp(f.dataPath()), engine::json::ToJson(f.dc->initialPlayerData->playerData));
}

TEST(FileSavedGames, StoredProgressIsReadBack) {
    FileFixture f;
    // The text is written just as the serializer writes it: no spaces, the same member order, and
    // null for an absent equipmentSetData instead of an empty list. Adding or reordering members
    // of the record means changing this text too.
    const std::string doc = R"({"gameLevel":3,"playerLevel":2,"levelProgress":40,"coins":310,"playerSet":)"
                            R"({"primaryWeaponName":"Shotgun","secondaryWeaponName":"Pistol","meleeWeaponName":"Knife",)"
                            R"("grenadeName":"Fire Grenade"},"equipmentSetData":null})";
    WriteText(f.dataPath(), doc);
    f.Run();
    EXPECT_EQ(f.dc->playerData.coins, 310);
    EXPECT_EQ(f.dc->playerData.playerSet->primaryWeaponName, "Shotgun");
    EXPECT_EQ(Slurp(f.dataPath()), doc);
    // Loading alone might leave the file untouched, so an explicit save makes the record go
    // through the serializer before the bytes are compared again.
    f.dc->SavePlayerData();
    f.Settle();
    EXPECT_EQ(Slurp(f.dataPath()), doc) << "the document written back is byte for byte the one read";
}

TEST(FileSavedGames, DocumentThatIsNotJsonIsLeftByteForByteAndCopiedAside) {
    FileFixture f;
    // The control byte and the byte that is not valid UTF-8 would be changed or dropped by code
    // that passes the content through a text or JSON layer, so equal bytes show that the file was
    // copied raw.
    const std::string corrupt = "{\"gameLevel\":9,\"coins\":\x01\xfe garbage";
    WriteText(f.dataPath(), corrupt);
    f.Run();
    EXPECT_EQ(f.dc->homeState(), State::WaitingForLogin);
    EXPECT_EQ(Slurp(f.dataPath()), corrupt);
    EXPECT_EQ(Slurp(f.dir / "saves/Data.unreadable-1.json"), corrupt);
    EXPECT_TRUE(f.log.Contains("a copy is at " + (f.dir / "saves/Data.unreadable-1.json"))) << f.log.All();
    // A second sign-in meets the same unreadable bytes. It must recognise the copy it already has,
    // or each retry would leave one more file in the folder.
    f.dc->ManualAuth();
    f.Settle();
    EXPECT_FALSE(std::filesystem::exists(f.dir / "saves/Data.unreadable-2.json"));
    EXPECT_EQ(Slurp(f.dataPath()), corrupt);
}

TEST(FileSavedGames, SavedGameThatCannotBeReadIsReportedAndNotReplaced) {
    FileFixture f;
    // The path exists but cannot be read as a file. That must not be taken for "no saved game",
    // because the starting record would then be written in its place.
    std::filesystem::create_directories(f.dataPath());  // a folder where the file should be
    f.Run();
    EXPECT_EQ(f.dc->homeState(), State::WaitingForLogin);
    EXPECT_TRUE(f.log.Contains("Saved game \"Data\" could not be read")) << f.log.All();
    EXPECT_TRUE(f.log.Contains("Data failed to Load: InternalError"));
    EXPECT_TRUE(std::filesystem::is_directory(f.dataPath()));
}

TEST(FileSavedGames, SignInFailureWritesNothing) {
    FileFixture f(services::SignInOutcome::Fail);
    f.Run();
    EXPECT_EQ(f.dc->homeState(), State::WaitingForLogin);
    // Not even the folder may appear, so neither building the store nor the failed sign-in is
    // allowed to create it.
    EXPECT_FALSE(std::filesystem::exists(f.dir / "saves"));
}

TEST(FileSavedGames, WriteInterruptedBeforeTheRenameLeavesTheOldDocument) {
    FileFixture f;
    f.Run();
    const std::string before = Slurp(f.dataPath());
    ASSERT_FALSE(before.empty());
    f.dc->playerData.coins = 12345;
    bool crashNext = true;  // the next write stops before its rename, as a crash there would
    // The hook returns false to stop a write before its rename. exchange() gives back the old
    // value and stores false, so the first call returns false and later calls return true.
    f.disk->SetWriteSeam({[&](const std::string&) { return !std::exchange(crashNext, false); }});
    f.dc->SavePlayerData();
    f.Settle();
    // The hook refers to the local crashNext, which is destroyed before f. Taking the hook out
    // here keeps later writes from calling it.
    f.disk->SetWriteSeam({});
    EXPECT_EQ(Slurp(f.dataPath()), before);
    EXPECT_TRUE(f.log.Contains("Data failed to saved: InternalError")) << f.log.All();
    // What the crash left behind goes at the next start, and only that.
    EXPECT_EQ(services::RemoveStaleTemporaries(f.dir.str()), 1);
    EXPECT_EQ(Slurp(f.dataPath()), before);
    // A second pass finds nothing more, so the first one removed the leftover and the count it
    // returned was complete.
    EXPECT_EQ(services::RemoveStaleTemporaries(f.dir.str()), 0);

    f.dc->SavePlayerData();  // the record was kept and goes with the next save
    f.Settle();
    PlayerData saved;
    ASSERT_TRUE(engine::json::FromJson(Slurp(f.dataPath()), saved));
    EXPECT_EQ(saved.coins, 12345);
}

TEST(FileSavedGames, WritesLandInRequestOrder) {
    FileFixture f;
    f.Run();
    // The saves fall into frames as 1, then 2 and 3 together, then 4 and 5 together, because a
    // frame is stepped only after an odd number.
    for (int coins = 1; coins <= 5; ++coins) {
        f.dc->playerData.coins = coins;
        f.dc->SavePlayerData();
        if (coins % 2) f.Step();  // some requests in one frame, some spread over frames
    }
    f.Settle();
    PlayerData saved;
    ASSERT_TRUE(engine::json::FromJson(Slurp(f.dataPath()), saved));
    EXPECT_EQ(saved.coins, 5);
    // One write comes from the starting record in Run() and five from the loop. Merging requests
    // made in the same frame would give a lower count.
    EXPECT_EQ(f.log.Count("Data saved"), 6);
}

}  // namespace
}  // namespace Quellmarch

namespace Quellmarch {
namespace {

// The way the game's executable places the holder: the stand-in it picks by
// itself, under the data folder of the run.
TEST(FileSavedGames, InstalledHolderUsesTheDataFolderOfTheRun) {
    struct Case {
        const char* what;
        services::SignInOutcome signIn;
        const char* existing;  // null: empty data folder
        bool dataWritten;
        const char* logged;
    };
    const Case cases[] = {
        {"empty folder", services::SignInOutcome::Ok, nullptr, true, "No saved game yet"},
        {"not JSON", services::SignInOutcome::Ok, "{{{", false, "not valid JSON; it is kept unchanged"},
        {"sign-in fails", services::SignInOutcome::Fail, nullptr, false, "silent sign-in InternalError"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        if (c.existing) WriteText(dir / "saves/Data.json", c.existing);
        {
            // The log and the world live in an inner scope, so the world is gone and can write
            // nothing more when the files are examined below.
            testing::LogRecorder log;
            engine::World world;
            testing::UseScratchFolders(world, dir.str());
            DataControllerSetup setup;
            setup.assetDir = testing::AssetDir();
            setup.signIn = c.signIn;
            ASSERT_NE(InstallDataController(world, setup), nullptr) << c.what;
            // 120 frames of a sixtieth of a second are two seconds of game time, in which loading
            // and the first save have to finish.
            for (int frame = 0; frame < 120; ++frame) world.Step(1.0f / 60.0f);
            world.Quit();
            world.Step(1.0f / 60.0f);
            EXPECT_TRUE(world.hasQuit()) << c.what;
            EXPECT_TRUE(log.Contains(c.logged)) << c.what << "\n" << log.All();
        }
        // A file that was there before must be unchanged. Otherwise its presence has to match
        // dataWritten.
        if (c.existing) {
            EXPECT_EQ(Slurp(dir / "saves/Data.json"), c.existing) << c.what;
        } else {
            EXPECT_EQ(std::filesystem::exists(dir / "saves/Data.json"), c.dataWritten) << c.what;
        }
        // This leaves the failed sign-in with an empty folder. The case with an existing file is
        // excluded because the test itself created the saves folder.
        if (!c.dataWritten && !c.existing) {
            EXPECT_FALSE(std::filesystem::exists(dir / "saves")) << c.what;
        }
    }
}

}  // namespace
}  // namespace Quellmarch
