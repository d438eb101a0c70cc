/*
 * Parses the command line, then takes one of three ways out: print and exit, dump a generated
 * level as JSON, or run the game.
 */
#include <cstdio>

#include "app/Game.h"
#include "app/Options.h"
#include "level/DumpLevelJson.h"
#include "scenes/Scenes.h"

int main(int argc, char** argv) {
    Quellmarch::App::Options options;
    auto parsed = Quellmarch::App::ParseOptions(argc, argv, options);
    if (parsed.outcome == Quellmarch::App::ParseOutcome::Exit) {
        // Help goes to stdout so it can be piped; errors go to stderr.
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    if (options.dumpLevel > 0) {
        std::string error;
        std::string json = Quellmarch::DumpLevelJson(options.dumpLevel, Quellmarch::Scenes::DefaultAssetDir(), &error);
        // Empty text is the sign of failure.
        if (json.empty()) {
            std::fprintf(stderr, "quellmarch: %s\n", error.c_str());
            return 1;
        }
        std::fwrite(json.data(), 1, json.size(), stdout);
        std::fputc('\n', stdout);
        return 0;
    }
    return Quellmarch::App::RunGame(options);
}
