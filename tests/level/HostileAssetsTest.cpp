// Authored assets with hostile contents: each reader refuses them with an
// error naming the file (and the field where there is one), at once.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/DataControllerInstaller.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "level/LevelContent.h"

using namespace Quellmarch;
namespace fs = std::filesystem;

namespace {

// A copy of the shipped assets to spoil.
struct AssetCopy {
    // Root of the copy. It depends on the name alone, so two copies with the same name must not be
    // alive at once: the second would wipe the first.
    fs::path dir;
    explicit AssetCopy(const std::string& name) {
        dir = fs::path(testing::TempDir()) / ("qm_hostile_" + name);
        // A run that was killed can leave this folder behind, and fs::copy without an overwrite
        // option throws on a file that already exists.
        fs::remove_all(dir);
        fs::copy(QM_ASSET_DIR, dir, fs::copy_options::recursive);
    }
    ~AssetCopy() {
        // The error_code overload reports a failure instead of throwing, since an exception
        // leaving a destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Gives the full path as a string, in the form the tests compare with the file named in an
    // error.
    std::string operator/(const std::string& rel) const { return (dir / rel).string(); }
    void Write(const std::string& rel, const std::string& text) const {
        // Whatever stands at the path goes first, so the text lands in a new plain file.
        fs::remove_all(dir / rel);
        std::ofstream(dir / rel, std::ios::binary) << text;
    }
    // Replaces a number in a file: "key": old -> "key": value.
    void Replace(const std::string& rel, const std::string& from, const std::string& to) const {
        std::ifstream in(dir / rel, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The search is on the raw text, so spacing counts, and the first match alone is replaced.
        // That is why the cases on materials.json expect their error in materials[0].
        size_t at = text.find(from);
        // If a shipped value is retuned, the pattern is no longer found and this fails, rather
        // than letting a case run on an unspoiled file. The assertion leaves Replace but not the
        // test that called it.
        ASSERT_NE(at, std::string::npos) << from << " in " << rel;
        text.replace(at, from.size(), to);
        Write(rel, text);
    }
};

// Nested(2) gives "[[]]". The brackets balance, so the text is well-formed and its depth is what
// strains a parser.
std::string Nested(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "[";
    for (int i = 0; i < depth; ++i) s += "]";
    return s;
}

// An empty list gives an empty string, which the readers below use to mean that everything loaded.
std::string AllErrors(const std::vector<engine::AssetError>& errors) {
    std::string s;
    for (const auto& e : errors) s += e.Text() + "\n";
    return s;
}

// One way to spoil a file: make replaces the file at rel, a path relative to the copy's root, and
// expects a fresh copy.
struct Hostile {
    const char* what;
    std::function<void(const AssetCopy&, const std::string& rel)> make;
};

const std::vector<Hostile>& HostileFiles() {
    static const std::vector<Hostile> kinds = {
        {"nested 70000 levels deep", [](const AssetCopy& a, const std::string& rel) { a.Write(rel, Nested(70000)); }},
        {"not JSON", [](const AssetCopy& a, const std::string& rel) { a.Write(rel, "{\"id\": 3,"); }},
        {"a number past every range",
         [](const AssetCopy& a, const std::string& rel) { a.Write(rel, "{\"id\": 1e999}"); }},
        {"an array", [](const AssetCopy& a, const std::string& rel) { a.Write(rel, "[1, 2]"); }},
        {"a FIFO",
         [](const AssetCopy& a, const std::string& rel) {
             // mkfifo fails when the name is taken. Opening a FIFO for reading normally blocks
             // until a writer comes, and none does here, so a reader that simply opens it would
             // hang.
             fs::remove(a.dir / rel);
             ASSERT_EQ(::mkfifo((a / rel).c_str(), 0644), 0);
         }},
        {"a directory",
         [](const AssetCopy& a, const std::string& rel) {
             // A directory cannot be created under the name of an existing file.
             fs::remove(a.dir / rel);
             fs::create_directories(a.dir / rel);
         }},
        {"a link to an endless file",
         [](const AssetCopy& a, const std::string& rel) {
             fs::remove(a.dir / rel);
             // Reading /dev/zero never reaches an end of file, so a reader that reads until the
             // end without a limit would not return.
             fs::create_symlink("/dev/zero", a.dir / rel);
         }},
        {"larger than the limit",
         [](const AssetCopy& a, const std::string& rel) {
             a.Write(rel, "");
             // Grows the empty file to one byte past the limit, the smallest size that must be
             // refused, without composing that much text in memory.
             fs::resize_file(a.dir / rel, engine::kMaxFileBytes + 1);
         }},
    };
    return kinds;
}

// One authored reader: the file it reads and the error it gives, if any.
struct Reader {
    const char* what;
    // Relative to the asset root; this is the file that gets spoiled and that the error has to
    // name.
    const char* file;
    std::function<std::string(const AssetCopy&)> read;  // every error, one a line; empty when it loads
};

// The first three entries load the whole content and differ in the file that is spoiled; the
// controller is loaded by itself and reports through a single string.
const std::vector<Reader>& Readers() {
    static const std::vector<Reader> readers = {
        {"a day", "levels/day03.json",
         [](const AssetCopy& a) {
             LevelContent c;
             c.Load(a.dir);
             return AllErrors(c.errors());
         }},
        {"a zombie kind", "zombies/walker.json",
         [](const AssetCopy& a) {
             LevelContent c;
             c.Load(a.dir);
             return AllErrors(c.errors());
         }},
        {"the templates", "templates.json",
         [](const AssetCopy& a) {
             LevelContent c;
             c.Load(a.dir);
             return AllErrors(c.errors());
         }},
        {"an animation controller", "animation/test_controller.json",
         [](const AssetCopy& a) {
             std::string error;
             auto controller = engine::AnimatorController::Load(a / "animation/test_controller.json", &error);
             return controller ? std::string() : error;
         }},
    };
    return readers;
}

TEST(HostileAssets, EveryReaderRefusesWithTheFilesName) {
    // The switch is static and outlives the test, so it is turned back on at the end.
    engine::Log::SetStderr(false);
    for (const Reader& reader : Readers()) {
        {
            // The untouched copy has to load first; otherwise an error below could come from the
            // shipped assets and not from the spoiling. The inner block removes this copy before
            // the next ones are made.
            AssetCopy clean("clean");
            EXPECT_EQ(reader.read(clean), "") << reader.what << " of the shipped assets";
        }
        for (const Hostile& hostile : HostileFiles()) {
            SCOPED_TRACE(std::string(reader.what) + ", " + hostile.what);
            // A new copy for each pairing of reader and hostile kind, so no spoiled file carries
            // over into the next one.
            AssetCopy assets("reader");
            hostile.make(assets, reader.file);
            const std::string errors = reader.read(assets);
            // Just the path is looked for, so wording may change and further errors may stand
            // beside it.
            EXPECT_NE(errors.find(assets / reader.file), std::string::npos) << errors;
        }
    }
    engine::Log::SetStderr(true);
}

TEST(HostileAssets, NumbersOutsideWhatTheGameCanUseAreErrorsNamingTheField) {
    struct Case {
        const char* what;
        const char* file;
        const char* from;
        const char* to;
        // Path of the field as the error gives it, with list positions counted from 0.
        const char* field;
    };
    // The values sit on both sides of type limits: 3e38 still fits a float, whose largest value is
    // about 3.4e38, and 3e39 does not, yet both are refused. 2147483647 fits an int, but adding 1
    // to it would overflow.
    const Case cases[] = {
        {"a city too large to build", "levels/day03.json", "\"x\": 8", "\"x\": 1e9", "mapSize.x"},
        {"a city of 500 cells", "levels/day03.json", "\"y\": 10", "\"y\": 500", "mapSize.y"},
        {"a start at the last int", "levels/day03.json", "\"startingPoint\": 0", "\"startingPoint\": 2147483647",
         "startingPoint"},
        {"a group of INT_MAX zombies", "levels/day03.json", "\"numberOfZombiesInArea\": 1",
         "\"numberOfZombiesInArea\": 2147483647", "areas[0].enemies[0].numberOfZombiesInArea"},
        {"INT_MAX drops", "levels/day03.json", "\"itemDropInArea\": 1", "\"itemDropInArea\": 2147483647",
         "areas[0].dropItems[0].itemDropInArea"},
        {"an outline colour of 300", "zombies/walker.json", "\"r\": 255", "\"r\": 300", "outlineColor.r"},
        {"an outline colour of -5", "zombies/walker.json", "\"g\": 255", "\"g\": -5", "outlineColor.g"},
        {"health near the float limit", "zombies/walker.json", "\"health\": 60", "\"health\": 3e38", "health"},
        {"health past the float limit", "zombies/walker.json", "\"health\": 60", "\"health\": 3e39", "health"},
        {"INT_MAX coins", "zombies/walker.json", "\"givenCoins\": 1", "\"givenCoins\": 2147483647", "givenCoins"},
        {"a material colour of 300", "materials.json", "\"r\": 0.78", "\"r\": 300", "materials[0].color.r"},
        {"a material colour of -5", "materials.json", "\"g\": 0.80", "\"g\": -5", "materials[0].color.g"},
    };
    engine::Log::SetStderr(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssetCopy assets("ranges");
        assets.Replace(c.file, c.from, c.to);
        LevelContent content;
        EXPECT_FALSE(content.Load(assets.dir));
        bool named = false;
        // File and field must match within the same error; two errors that each get one of them
        // right do not count.
        for (const auto& e : content.errors()) named = named || (e.file == assets / c.file && e.field == c.field);
        EXPECT_TRUE(named) << AllErrors(content.errors());
    }
    engine::Log::SetStderr(true);
}

TEST(HostileAssets, DaysFollowTheirFileNames) {
    struct Case {
        const char* what;
        std::function<void(const AssetCopy&)> spoil;
        const char* file;  // the error's file, under levels/
        // A part of the message, not the whole of it.
        const char* message;
    };
    // day2.json clashes with day02.json because the number counts and not its spelling. The
    // missing day is in the middle, so the later files leave a gap.
    const Case cases[] = {
        {"a day file missing", [](const AssetCopy& a) { fs::remove(a.dir / "levels/day05.json"); }, "day05.json",
         "is missing"},
        {"a day repeated",
         [](const AssetCopy& a) { fs::copy(a.dir / "levels/day02.json", a.dir / "levels/day2.json"); }, "day2.json",
         "repeats day 2"},
        {"a file that is no day",
         [](const AssetCopy& a) { fs::copy(a.dir / "levels/day02.json", a.dir / "levels/bonus.json"); }, "bonus.json",
         "is not a day file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssetCopy assets("days");
        c.spoil(assets);
        LevelContent content;
        EXPECT_FALSE(content.Load(assets.dir));
        const auto errors = content.errors();
        // Exactly one error: a gap at day 5 must not also be reported for the days after it.
        ASSERT_EQ(errors.size(), 1u) << AllErrors(errors);
        EXPECT_EQ(errors[0].file, assets / (std::string("levels/") + c.file));
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].Text();
        EXPECT_TRUE(content.levels.levels().empty()) << "no day moves up into another's place";
    }
    // Days go by number: day100.json comes after day99.json, not before day11.json.
    AssetCopy many("many_days");
    // Relies on the shipped days being exactly 1 to 33: fewer would leave a gap, and with more the
    // copy would throw on an existing file. The copies all repeat the id of day 1, which loading
    // accepts.
    for (int d = 34; d <= 100; ++d)
        fs::copy(many.dir / "levels/day01.json", many.dir / ("levels/day" + std::to_string(d) + ".json"));
    LevelContent content;
    ASSERT_TRUE(content.Load(many.dir)) << AllErrors(content.errors());
    ASSERT_EQ(content.levels.files().size(), 100u);
    // Index 10 holds day 11. Sorted as text, day100.json would come right after day10.json and
    // take this place.
    EXPECT_EQ(content.levels.files()[10], many / "levels/day11.json");
    EXPECT_EQ(content.levels.files().back(), many / "levels/day100.json");
}

TEST(HostileAssets, StartingProgressPastTheLastDayIsRefused) {
    AssetCopy assets("start");
    assets.Replace("data/PlayerDataScriptable.json", "\"gameLevel\": 1", "\"gameLevel\": 31");
    engine::Log::SetStderr(false);
    engine::World world;
    DataControllerSetup setup;
    setup.assetDir = assets.dir.string();
    // The levels are default ones, since it is their number that gameLevel is checked against.
    setup.levels.resize(30);
    std::string error;
    EXPECT_EQ(InstallDataController(world, setup, &error), nullptr);
    EXPECT_NE(error.find(assets / "data/PlayerDataScriptable.json"), std::string::npos) << error;
    EXPECT_NE(error.find("playerData.gameLevel: 31 is past the last day (30)"), std::string::npos) << error;
    // Days count from 1, so 31 is the last of 31 and is accepted. The same world is used again, so
    // the refused attempt must not stand in the way of a later one.
    setup.levels.resize(31);
    EXPECT_NE(InstallDataController(world, setup, &error), nullptr) << error;
    engine::Log::SetStderr(true);
}

}  // namespace
