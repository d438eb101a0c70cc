/*
 * Tests how the interface font is chosen, using small fake files that differ in their leading
 * bytes. Each test gets a scratch folder, made in SetUp and removed in TearDown.
 */
#include "desktop/FontFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct FontFileTest : ::testing::Test {
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("qm-font-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before its path is returned.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    }
};

TEST_F(FontFileTest, SkipsMissingAndNonTrueTypeFilesForTheFirstReadableOne) {
    std::string text = Write("notes.ttf", "not a font");
    // The explicit length keeps the zero bytes; a string built from the literal alone would end at
    // the first one.
    std::string otf = Write("cff.otf", std::string("OTTO\0\0\0\0", 8));
    std::string ttf = Write("good.ttf", std::string("\0\1\0\0rest", 8));
    std::string mac = Write("mac.ttf", "true....");
    EXPECT_EQ(desktop::FirstTrueTypeFile({(dir / "missing.ttf").string(), text, otf, ttf, mac}), ttf);
    EXPECT_EQ(desktop::FirstTrueTypeFile({"", mac}), mac);
    EXPECT_EQ(desktop::FirstTrueTypeFile({text, otf}), "");
}

TEST_F(FontFileTest, TheFontNamedByQmFontComesFirst) {
    std::string ttf = Write("chosen.ttf", std::string("\0\1\0\0rest", 8));
    ::setenv("QM_FONT", ttf.c_str(), 1);
    std::string found = desktop::FindInterfaceFont();
    ::unsetenv("QM_FONT");
    EXPECT_EQ(found, ttf);
}

TEST_F(FontFileTest, ThisMachineHasAnInterfaceFont) {
    std::string tried;
    std::string found = desktop::FindInterfaceFont(&tried);
    EXPECT_FALSE(found.empty()) << "looked at " << tried;
}

}  // namespace
