// Every file the game reads from its data folder, with hostile contents: each
// reader gives a clear log line naming the file, and nothing stored is lost.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "engine/core/FileRead.h"
#include "engine/core/Json.h"
#include "services/Files.h"
#include "services/KeyValueStore.h"
#include "services/LocalOnlineServices.h"
#include "services/LocalRemoteConfig.h"

namespace Quellmarch {
namespace {

using testing::HomeFixture;
using testing::LogRecorder;
using testing::ScratchDir;
namespace fs = std::filesystem;
using State = Controllers::DataController::HomeState;

std::string Slurp(const std::string& path) { return services::ReadFile(path).bytes; }
void WriteText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Nested(2) gives {"a":{"a":1}}. The text is valid JSON at any depth, so the depth is the one
// thing a parser can object to.
std::string Nested(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "{\"a\":";
    s += "1";
    for (int i = 0; i < depth; ++i) s += "}";
    return s;
}

// What a hostile file is, how it is made at a path, and how to tell afterwards
// that it is still there as it was.
struct Hostile {
    // The oversized file is not marked as plainFile although it is a regular file: it is too large
    // for the reader to return its bytes, so it has to stay in place and cannot be replaced by a
    // copy.
    const char* what;
    std::function<void(const std::string& path)> make;
    bool plainFile;     // its bytes can be compared (and a copy of them kept aside)
    bool needsNonRoot;  // the system's administrator reads anything
};

const std::vector<Hostile>& HostileFiles() {
    static const std::vector<Hostile> kinds = {
        {"nested 70000 levels deep", [](const std::string& p) { WriteText(p, Nested(70000)); }, true, false},
        {"not JSON", [](const std::string& p) { WriteText(p, "\x01garbage{{{"); }, true, false},
        {"a FIFO",
         [](const std::string& p) {
             // Opening a FIFO for reading normally blocks until something opens it for writing. A
             // reader that opens the path without looking at its kind would hang the game at
             // start.
             fs::create_directories(fs::path(p).parent_path());
             ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
         },
         false, false},
        {"a directory", [](const std::string& p) { fs::create_directories(p); }, false, false},
        {"a link to an endless file",
         [](const std::string& p) {
             // The device never reports an end of file, so reading until the end would go on until
             // memory ran out.
             fs::create_directories(fs::path(p).parent_path());
             fs::create_symlink("/dev/zero", p);
         },
         false, false},
        {"larger than the limit",
         [](const std::string& p) {
             // resize_file needs an existing file, so an empty one is written first and then
             // extended to one byte past the limit.
             WriteText(p, "");
             fs::resize_file(p, engine::kMaxFileBytes + 1);  // sparse: no real disk used
         },
         false, false},
        {"without read permission",
         [](const std::string& p) {
             WriteText(p, "{\"kept\": true}");
             fs::permissions(p, fs::perms::none);
         },
         true, true},
    };
    return kinds;
}

// The file's kind and, for a plain file, its bytes: what must survive.
std::string Fingerprint(const std::string& path) {
    std::error_code ec;
    // symlink_status looks at the link and not at its target. The link to the endless device is
    // therefore recorded as a link and its target is not read.
    auto status = fs::symlink_status(path, ec);
    std::string s = std::to_string(static_cast<int>(status.type()));
    if (status.type() == fs::file_type::regular) {
        s += ":" + std::to_string(fs::file_size(path, ec));
        fs::permissions(path, fs::perms::owner_read, fs::perm_options::add, ec);
        // Contents are compared only below 1 MiB; larger files are compared by kind and size. The
        // deeply nested text takes 70000 times 6 bytes plus one, 420001 in all, so it is compared
        // in full.
        if (fs::file_size(path, ec) < (1u << 20)) s += ":" + Slurp(path);
    }
    return s;
}

// Runs one reader over a data folder; the file it reads is at path.
struct Reader {
    const char* what;
    const char* file;  // under the data folder
    // A run does more than read where the reader can also write: it changes a setting or saves the
    // game, because that is the moment when an unreadable file could be overwritten.
    std::function<void(const ScratchDir& dir)> run;
};

const std::vector<Reader>& Readers() {
    static const std::vector<Reader> readers = {
        {"the settings", "config/settings.json",
         [](const ScratchDir& dir) {
             services::KeyValueStore store(dir / "config/settings.json");
             // The change makes Flush() write the file. Without it there would be nothing to store
             // and the original would not be at risk.
             store.SetInt("GameSound", 1);  // the player changes a setting
             store.Flush();
         }},
        {"the remote configuration answer", "remote-config.json",
         [](const ScratchDir& dir) {
             engine::World world;
             services::LocalRemoteConfig config(world, dir.str());
             // The fetch is answered in a later frame, so the origin is checked only after the
             // Step below.
             config.FetchConfigs({}, {});
             world.Step(0.02f);
             EXPECT_EQ(config.origin(), services::ConfigOrigin::Cached) << "the cache stands in";
             EXPECT_EQ(Slurp(config.cachePath()), "{\"ForceUpdate\":true}") << "the cache is kept";
         }},
        {"the remote configuration cache", "remote-config-cache.json",
         [](const ScratchDir& dir) {
             // This folder has no answer file and its cache is the hostile one, so the built-in
             // defaults are all that remains.
             engine::World world;
             services::LocalRemoteConfig config(world, dir.str());
             config.FetchConfigs({}, {});
             world.Step(0.02f);
             EXPECT_EQ(config.origin(), services::ConfigOrigin::Default);
         }},
        {"the online-service ids", "online-services.json",
         [](const ScratchDir& dir) {
             // The stored ids are unusable, yet starting the services and signing in must still
             // succeed.
             services::LocalOnlineServices online(dir.str(), nullptr);
             ASSERT_TRUE(online.Initialize({}).ok());
             ASSERT_TRUE(online.SignInAnonymously().ok());
         }},
        {"the saved game", "saves/Data.json",
         [](const ScratchDir& dir) {
             HomeFixture f;
             f.Install(services::LocalGamesService::ForDataDir(f.world, dir.str(), services::SignInOutcome::Ok));
             f.Settle();
             EXPECT_NE(f.dc->homeState(), State::Ready) << "no progress is made up in place of the stored one";
             // Saving after a failed load is the dangerous step: the record in memory did not come
             // from the file and must not replace it.
             f.dc->SavePlayerData();
             f.Settle();
         }},
    };
    return readers;
}

TEST(HostileDataFolder, EveryReaderNamesTheFileAndLosesNothing) {
    // This setting is static and outlasts the test, so it is turned back on at the end.
    // LogRecorder still receives the lines while stderr is off.
    engine::Log::SetStderr(false);
    for (const Reader& reader : Readers()) {
        for (const Hostile& hostile : HostileFiles()) {
            if (hostile.needsNonRoot && ::geteuid() == 0) continue;
            SCOPED_TRACE(std::string(reader.what) + ", " + hostile.what);
            // Each pair of reader and hostile file gets its own folder, so a copy kept for one
            // pair cannot satisfy the check of another.
            ScratchDir dir;
            const std::string path = dir / reader.file;
            // The remote configuration needs a good cache to fall back on. When the cache is the
            // file under test it must not be written first, since mkfifo and create_symlink fail
            // on a path that exists.
            if (std::string(reader.file) != "remote-config-cache.json")
                WriteText(dir / "remote-config-cache.json", "{\"ForceUpdate\":true}");
            hostile.make(path);
            const std::string before = Fingerprint(path);
            std::string bytes;
            if (hostile.plainFile) bytes = Slurp(path);
            // The check after the run cuts the five characters of ".json" from the path. What is
            // left, such as ".../saves/Data", matches both Data.json and Data.unreadable-1.json in
            // the log.
            LogRecorder log;
            reader.run(dir);
            // The file, or the copy of it kept beside it.
            EXPECT_TRUE(log.Contains(path.substr(0, path.size() - 5))) << log.All();
            // Still there as it was, or its bytes kept in a copy beside it.
            bool kept = Fingerprint(path) == before;
            // A copy counts only for the kinds marked plainFile. A FIFO, a folder or a link has to
            // be found unchanged at its own path.
            if (!kept && hostile.plainFile) {
                for (const auto& e : fs::directory_iterator(fs::path(path).parent_path()))
                    if (e.path().filename().string().find(".unreadable-") != std::string::npos &&
                        Slurp(e.path().string()) == bytes)
                        kept = true;
            }
            // The message shows just the first 60 characters, as a fingerprint can hold the whole
            // content of the file.
            EXPECT_TRUE(kept) << "the file was lost: " << Fingerprint(path).substr(0, 60);
        }
    }
    engine::Log::SetStderr(true);
}

TEST(HostileDataFolder, ObjectsWithVeryManyKeysAreReadWhole) {
    // A scan per member made this minutes; the player's own values are among the keys.
    std::string settings = "{";
    std::string save = "{";
    // Every filler entry ends with a comma, and the entry that matters is added after the loop. It
    // is thus the last member, and a reader that gives up early would miss it.
    for (int i = 0; i < 80000; ++i) {
        settings += "\"k" + std::to_string(i) + "\":{\"type\":\"int\",\"value\":" + std::to_string(i) + "},";
        save += "\"x" + std::to_string(i) + "\":0,";
    }
    settings += "\"GameMusic\":{\"type\":\"float\",\"value\":0.25}}";
    save += "\"gameLevel\":3}";
    ScratchDir dir;
    WriteText(dir / "config/settings.json", settings);
    services::KeyValueStore store(dir / "config/settings.json");
    // The default of 1.0 differs from the stored 0.25, so a lost entry shows. 0.25 is exact in
    // binary, which makes the plain comparison of floats valid.
    EXPECT_EQ(store.GetFloat("GameMusic", 1.0f), 0.25f);
    EXPECT_EQ(store.GetInt("k79999", -1), 79999);

    WriteText(dir / "saves/Data.json", save);
    HomeFixture f(services::LocalGamesService::Options{}, 5);
    f.Install(services::LocalGamesService::ForDataDir(f.world, dir.str(), services::SignInOutcome::Ok));
    f.Settle();
    ASSERT_EQ(f.dc->homeState(), State::Ready) << f.log.All();
    // Of the members the game knows, the document holds only gameLevel. Unknown members are passed
    // over and missing ones do not make the saved game unreadable.
    EXPECT_EQ(f.dc->playerData.gameLevel, 3);
}

TEST(HostileDataFolder, TwoWritersNeverShareATemporaryFile) {
    // A second game writing the same file between this write's temporary file
    // and its rename: with a shared name, one of the two renames failed.
    ScratchDir dir;
    const std::string path = dir / "saves/Data.json";
    std::vector<std::string> temporaries;
    std::string innerError;
    bool innerOk = false;
    services::WriteSeam seam;
    // The inner write runs from start to finish inside the outer one, after the outer temporary
    // file exists and before its rename. The order is: outer temporary, inner temporary, inner
    // rename, outer rename.
    seam.beforeRename = [&](const std::string& temporary) {
        temporaries.push_back(temporary);
        // The inner write needs a hook of its own; with the outer hook it would start another
        // write inside itself without end.
        services::WriteSeam record;
        record.beforeRename = [&](const std::string& t) {
            temporaries.push_back(t);
            return true;
        };
        innerOk = services::AtomicWriteFile(path, "{\"gameLevel\":2}", &innerError, &record);
        return true;
    };
    std::string error;
    EXPECT_TRUE(services::AtomicWriteFile(path, "{\"gameLevel\":3}", &error, &seam)) << error;
    EXPECT_TRUE(innerOk) << innerError;
    ASSERT_EQ(temporaries.size(), 2u);
    EXPECT_NE(temporaries[0], temporaries[1]);
    // The inner write put level 2 in place first and the outer rename then replaced it, so level 3
    // is what remains.
    EXPECT_EQ(Slurp(path), "{\"gameLevel\":3}");  // the last rename wins, whole
    for (const auto& e : fs::directory_iterator(dir / "saves"))
        EXPECT_FALSE(services::IsTemporaryFileName(e.path().filename().string())) << e.path();
}

TEST(HostileSettings, UnusableEntriesAreLoggedAndKeptAsTheyAreOnDisk) {
    struct Case {
        const char* what;
        const char* entry;  // the value of "Odd" in the file
        const char* log;
    };
    // 1e300 is far above the float maximum of about 3.4e38, and 4294967296 would become 0 if cut
    // to 32 bits. Both must be refused and not converted.
    const Case cases[] = {
        {"float past the float range", R"({"type":"float","value":1e300})", "is not a number in the range of a float"},
        {"int past 32 bits", R"({"type":"int","value":4294967296})", "is not a 32-bit integer"},
        {"int written as text", R"({"type":"int","value":"3"})", "is not a 32-bit integer"},
        {"unknown type", R"({"type":"bool","value":true})", "has the unknown type \"bool\""},
        {"no type", R"(7)", "is not a typed value"},
        {"nested value", R"({"type":"string","value":{"a":[1]}})", "is not a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        const std::string path = dir / "config/settings.json";
        const std::string odd = std::string("\"Odd\":") + c.entry;
        // The valid Vibration entry beside the bad one shows that one unusable entry does not cost
        // the player the other settings.
        WriteText(path, "{" + odd + ",\"Vibration\":{\"type\":\"int\",\"value\":0}}");
        LogRecorder log;
        services::KeyValueStore store(path);
        EXPECT_TRUE(log.Contains("Settings: Odd in " + path + " " + c.log)) << log.All();
        // An unusable entry behaves like an absent one for both getters, which return the caller's
        // default.
        EXPECT_EQ(store.GetFloat("Odd", 0.5f), 0.5f);
        EXPECT_EQ(store.GetInt("Odd", 9), 9);
        EXPECT_EQ(store.GetInt("Vibration", 1), 0);
        // Changing another key makes Flush() write the whole document again, and that is where the
        // unusable entry could be lost.
        store.SetInt("GameSound", 1);
        ASSERT_TRUE(store.Flush());
        const std::string written = Slurp(path);
        auto doc = engine::json::Parse(written);
        ASSERT_TRUE(doc);
        // Both sides go through Parse and Dump, so differences in spacing or number format do not
        // count, only the value does.
        EXPECT_EQ(engine::json::Dump((*doc)["Odd"]), engine::json::Dump(*engine::json::Parse(c.entry)))
            << "kept as it was: " << written;
        // JSON has no form for infinity. If 1e300 had been narrowed to a float on the way, it
        // could have come out as null.
        EXPECT_EQ(written.find("null"), std::string::npos) << written;
        // Setting the key again replaces what was kept.
        store.SetFloat("Odd", 0.75f);
        ASSERT_TRUE(store.Flush());
        // A new store reads the file from disk, so this checks what was written and not what the
        // first store holds in memory.
        EXPECT_EQ(services::KeyValueStore(path).GetFloat("Odd", 0.0f), 0.75f);
    }
}

TEST(HostileSettings, NonFiniteValuesAreNeverStored) {
    ScratchDir dir;
    const std::string path = dir / "config/settings.json";
    services::KeyValueStore store(path);
    store.SetFloat("CameraSpeed", 0.5f);
    LogRecorder log;
    // The refused value must leave the earlier 0.5 in place. For GameSound below there is no
    // earlier value, so the key must stay absent and not be stored with some substitute.
    store.SetFloat("CameraSpeed", std::numeric_limits<float>::infinity());
    store.SetFloat("GameSound", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(log.Count("cannot hold"), 2) << log.All();
    ASSERT_TRUE(store.Flush());
    services::KeyValueStore again(path);
    EXPECT_EQ(again.GetFloat("CameraSpeed", 0.0f), 0.5f);
    EXPECT_FALSE(again.HasKey("GameSound"));
}

TEST(HostileSettings, UnreadableFileIsKeptACopyPutAsideAndOnlyAChangeWritesIt) {
    ScratchDir dir;
    const std::string path = dir / "config/settings.json";
    const std::string garbage = "{\"GameMusic\":{\"type\":\"float\",\"value\":0.3},";  // cut short
    WriteText(path, garbage);
    LogRecorder log;
    {
        services::KeyValueStore store(path);
        EXPECT_FALSE(store.loadError().empty());
        EXPECT_EQ(store.copyPath(), dir / "config/settings.unreadable-1.json");
        EXPECT_TRUE(log.Contains("a copy is kept as " + store.copyPath())) << log.All();
        // Flush() reports success when there is nothing to write. The original stays byte for byte
        // until a setting really changes.
        EXPECT_TRUE(store.Flush());  // nothing changed: nothing written
        EXPECT_EQ(Slurp(path), garbage);
    }
    // The second store finds the same unreadable bytes and must point to the copy already made, or
    // every start would add another file.
    services::KeyValueStore again(path);  // the next start keeps no second copy
    EXPECT_EQ(again.copyPath(), dir / "config/settings.unreadable-1.json");
    EXPECT_FALSE(fs::exists(dir / "config/settings.unreadable-2.json"));
    // The first real change is what replaces the unreadable file. From then on the old bytes exist
    // only in the copy, so it has to be intact.
    again.SetInt("Vibration", 1);
    ASSERT_TRUE(again.Flush());
    EXPECT_EQ(Slurp(dir / "config/settings.unreadable-1.json"), garbage);
    EXPECT_EQ(services::KeyValueStore(path).GetInt("Vibration", 0), 1);
}

}  // namespace
}  // namespace Quellmarch
