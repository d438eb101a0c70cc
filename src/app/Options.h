#pragma once
// Command-line options of the game executable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quellmarch::App {

struct Options {
    bool headless = false;
    std::optional<int> frames;  // run this many frames at 1/60 s, then quit
    bool fixedStep = false;     // every frame 1/60 s of game time, whatever the clock says
    uint64_t seed = 0;
    std::string dataDir;        // empty: the user's XDG folders
    std::string screenshot;     // with --frames: write the last frame as a PNG
    std::string ads = "simulate";           // simulate | unavailable | fail
    std::optional<std::string> probeUrl;    // unset: the public address in a player's window, none otherwise
    int memoryMB = 0;                       // 0: what the machine has
    std::string signIn = "ok";              // ok | fail | cancel
    int dumpLevel = 0;                      // print day N's generated city as JSON and quit
    int day = 0;                            // open day N's scene right after start-up
    std::vector<std::string> hold;          // on-screen controls held down from the tenth frame on
    // Scripted clicks: at frame N, a press and release at (x, y) pixels from the
    // window's top-left, as the mouse gives them. For screenshots of screens
    // that only a click reaches.
    struct Tap {
        int frame = 0;
        float x = 0.0f, y = 0.0f;
    };
    std::vector<Tap> taps;
};

enum class ParseOutcome { Run, Exit };

struct ParseResult {
    ParseOutcome outcome = ParseOutcome::Run;
    int exitCode = 0;
    std::string message;  // help text or the error, for the caller to print
};

ParseResult ParseOptions(int argc, const char* const* argv, Options& out);

}  // namespace Quellmarch::App
