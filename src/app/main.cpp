#include <cstdio>

#include "app/Game.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    Quellmarch::App::Options options;
    auto parsed = Quellmarch::App::ParseOptions(argc, argv, options);
    if (parsed.outcome == Quellmarch::App::ParseOutcome::Exit) {
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    return Quellmarch::App::RunGame(options);
}
