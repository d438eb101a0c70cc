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
    uint64_t seed = 0;
    std::string dataDir;        // empty: the user's XDG folders
    std::string screenshot;     // with --frames: write the last frame as a PNG
};

enum class ParseOutcome { Run, Exit };

struct ParseResult {
    ParseOutcome outcome = ParseOutcome::Run;
    int exitCode = 0;
    std::string message;  // help text or the error, for the caller to print
};

ParseResult ParseOptions(int argc, const char* const* argv, Options& out);

}  // namespace Quellmarch::App
