#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>

namespace Quellmarch::App {

ParseResult ParseOptions(int argc, const char* const* argv, Options& out) {
    CLI::App app{"Quellmarch: survive the days of a zombie-overrun city.", "quellmarch"};
    app.add_flag("--headless", out.headless, "Run without a window (tests, simulation)");
    int frames = -1;
    auto* framesOpt = app.add_option("--frames", frames, "Run N frames at a fixed 1/60 s step, then quit");
    app.add_flag("--fixed-step", out.fixedStep,
                 "Advance every frame by a fixed 1/60 s instead of the measured time (repeatable runs)");
    app.add_option("--seed", out.seed, "Seed of the game's random streams");
    app.add_option("--data-dir", out.dataDir, "Folder for saves, settings and logs");
    app.add_option("--screenshot", out.screenshot, "With --frames N: write frame N as a PNG file and quit");
    app.add_option("--ads", out.ads, "Adverts: simulate (shown for three seconds), unavailable or fail")
        ->check(CLI::IsMember({"simulate", "unavailable", "fail"}));
    app.add_option("--signin", out.signIn, "How the games service answers sign-ins: ok, fail or cancel")
        ->check(CLI::IsMember({"ok", "fail", "cancel"}));
    app.add_option("--dump-level", out.dumpLevel,
                   "Generate day N's city (counting from 1) and print its markers and path as JSON")
        ->check(CLI::Range(1, 100000));
    app.add_option("--day", out.day, "Open day N's scene (counting from 1) right after start-up")
        ->check(CLI::Range(1, 100000));
    std::vector<std::string> taps;
    app.add_option("--tap", taps, "At frame N click at pixel X,Y from the top-left: N:X,Y (repeatable)");
    app.add_option("--hold", out.hold,
                   "Hold the named on-screen control (AimButton, FireButton, ...) from the tenth frame on; repeatable");
    std::string probe;
    auto* probeOpt = app.add_option("--probe-url", probe,
                                    "Address the connection check asks with HTTP HEAD (empty: never connect)");
    app.add_option("--memory-mb", out.memoryMB, "Pretend the device has this much memory (MB)")
        ->check(CLI::Range(1, 1 << 30));
    ParseResult r;
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        r.outcome = ParseOutcome::Exit;
        r.exitCode = 0;
        r.message = app.help();
        return r;
    } catch (const CLI::ParseError& e) {
        r.outcome = ParseOutcome::Exit;
        r.exitCode = 2;
        r.message = std::string("quellmarch: ") + e.what() + "\nRun with --help for more information.";
        return r;
    }
    if (*framesOpt) {
        if (frames < 0) {
            r.outcome = ParseOutcome::Exit;
            r.exitCode = 2;
            r.message = "quellmarch: --frames takes a whole number of frames, 0 or more";
            return r;
        }
        out.frames = frames;
    }
    if (*probeOpt) out.probeUrl = probe;
    for (const std::string& t : taps) {
        Options::Tap tap;
        char tail = 0;
        if (std::sscanf(t.c_str(), "%d:%f,%f%c", &tap.frame, &tap.x, &tap.y, &tail) != 3 || tap.frame < 0 ||
            !std::isfinite(tap.x) || !std::isfinite(tap.y)) {
            r.outcome = ParseOutcome::Exit;
            r.exitCode = 2;
            r.message = "quellmarch: --tap takes FRAME:X,Y, as in 120:640,360; not \"" + t + "\"";
            return r;
        }
        out.taps.push_back(tap);
    }
    if (!out.screenshot.empty() && (!out.frames || out.headless)) {
        r.outcome = ParseOutcome::Exit;
        r.exitCode = 2;
        r.message = "quellmarch: --screenshot needs --frames N and a window (no --headless)";
        return r;
    }
    return r;
}

}  // namespace Quellmarch::App
