/*
 * Turns the command line into an Options value, or into a ParseResult that tells the caller to
 * print a message and exit. The CLI library fills plain flags and word choices straight into the
 * caller's struct, while numbers, the probe address and clicks land in local strings first.
 * ParseOptions then passes those strings through the strict checks above it, and the first one
 * that fails ends the parse through Refuse. Options may be partly filled by then, so they count
 * only when the outcome is Run.
 */
#include "app/Options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdint>
#include <filesystem>

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>

namespace Quellmarch::App {

namespace {

// Exit code 2 marks a bad command line, the same code the library's own parse errors get below.
ParseResult Refuse(const std::string& message) {
    ParseResult r;
    r.outcome = ParseOutcome::Exit;
    r.exitCode = 2;
    r.message = "quellmarch: " + message;
    return r;
}

// Plain decimal digits only (no sign, no "0x", no blanks, not empty), inside
// [min, max]: the library's own reading takes hex, empty text and wraps -1.
bool ParseWhole(const std::string& flag, const std::string& text, uint64_t min, uint64_t max, uint64_t& out,
                std::string& error) {
    // The message is written before the checks so that every failing return carries it; success
    // clears it again. The output number changes only on success.
    error = flag + " takes a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", not \"" +
            text + "\"";
    // Leading zeros pass, so "007" reads as 7, while "-1", "+1" and "1e3" stop here.
    if (text.empty() || std::any_of(text.begin(), text.end(), [](char c) { return c < '0' || c > '9'; }))
        return false;
    uint64_t v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Digits alone can still overflow: 18446744073709551616 is one past the largest 64-bit value,
    // and from_chars reports that through ec instead of wrapping to 0.
    if (ec != std::errc() || ptr != text.data() + text.size() || v < min || v > max) return false;
    error.clear();
    out = v;
    return true;
}

// The folder the game may make and lock: not empty, every part short enough.
bool CheckDataDir(const std::string& dir, std::string& error) {
    if (dir.empty()) {
        error = "--data-dir needs a folder; leave the flag out for the usual one";
        return false;
    }
    // PATH_MAX counts the closing null byte, so the longest path that fits has PATH_MAX - 1 bytes.
    if (dir.size() >= PATH_MAX) {
        error = "--data-dir is longer than the file system allows (" + std::to_string(PATH_MAX - 1) + " bytes)";
        return false;
    }
    // NAME_MAX leaves the null byte out, hence > here against >= above. The message quotes just
    // the first 40 bytes of the long part.
    for (const auto& part : std::filesystem::path(dir)) {
        if (part.native().size() > NAME_MAX) {
            error = "--data-dir has a part longer than the file system allows (" + std::to_string(NAME_MAX) +
                    " bytes): " + part.native().substr(0, 40) + "...";
            return false;
        }
    }
    return true;
}

// http or https with a host; a user name or password in it would travel in the clear.
bool CheckProbeUrl(const std::string& url, std::string& error) {
    if (url.empty()) return true;  // never connect
    size_t scheme = url.find("://");
    // Without "://" the name stays empty and is refused below, so adding 3 to the position
    // afterwards never starts from npos.
    std::string name = scheme == std::string::npos ? "" : url.substr(0, scheme);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name != "http" && name != "https") {
        error = "--probe-url takes an http:// or https:// address, not \"" + url + "\"";
        return false;
    }
    std::string authority = url.substr(scheme + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (authority.find('@') != std::string::npos) {
        error = "--probe-url must not carry a user name or password (they would be sent in the clear)";
        return false;
    }
    if (authority.empty() || authority[0] == ':') {
        error = "--probe-url has no host: \"" + url + "\"";
        return false;
    }
    // Looks at the whole address, path and query included. Bytes from 0x80 up pass.
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; })) {
        error = "--probe-url must not hold blanks or control characters";
        return false;
    }
    return true;
}

}  // namespace

// The order matters: the library parses first, then the numbers, folder, address and clicks are
// checked, and last the rules that tie options together.
ParseResult ParseOptions(int argc, const char* const* argv, Options& out) {
    CLI::App app{"Quellmarch: survive the days of a zombie-overrun city.", "quellmarch"};
    app.add_flag("--headless", out.headless, "Run without a window (tests, simulation)");
    // Numbers are taken as text and read strictly below.
    std::string frames, seed, dumpLevel, day, memoryMB;
    // The option pointers are kept to tell a flag that was given from one left out, so a missing
    // flag leaves the default in Options alone.
    auto* framesOpt = app.add_option("--frames", frames, "Run N frames at a fixed 1/60 s step, then quit");
    app.add_flag("--fixed-step", out.fixedStep,
                 "Advance every frame by a fixed 1/60 s instead of the measured time (repeatable runs)");
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the game's random streams (0 to 2^64-1)");
    auto* dataDirOpt = app.add_option("--data-dir", out.dataDir, "Folder for saves, settings and logs");
    app.add_option("--screenshot", out.screenshot, "With --frames N: write frame N as a PNG file and quit");
    app.add_option("--ads", out.ads, "Adverts: simulate (shown for three seconds), unavailable or fail")
        ->check(CLI::IsMember({"simulate", "unavailable", "fail"}));
    app.add_option("--signin", out.signIn, "How the games service answers sign-ins: ok, fail or cancel")
        ->check(CLI::IsMember({"ok", "fail", "cancel"}));
    auto* dumpOpt = app.add_option("--dump-level", dumpLevel,
                                   "Generate day N's city (counting from 1) and print its markers and path as JSON");
    auto* dayOpt = app.add_option("--day", day, "Open day N's scene (counting from 1) right after start-up");
    std::vector<std::string> taps;
    app.add_option("--tap", taps, "At frame N click at pixel X,Y from the top-left: N:X,Y (repeatable)");
    app.add_option("--hold", out.hold,
                   "Hold the named on-screen control (AimButton, FireButton, ...) from the tenth frame on; repeatable");
    std::string probe;
    auto* probeOpt = app.add_option("--probe-url", probe,
                                    "http(s) address the connection check asks with HTTP HEAD (empty: never connect)");
    auto* memoryOpt = app.add_option("--memory-mb", memoryMB, "Pretend the device has this much memory (MB)");
    ParseResult r;
    try {
        // Fills the bound variables, and throws both for --help and for errors.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        r.outcome = ParseOutcome::Exit;
        r.exitCode = 0;
        r.message = app.help();
        return r;
    } catch (const CLI::ParseError& e) {
        // CallForHelp derives from ParseError, so the help handler has to come first or --help
        // would end up here with exit code 2.
        r.outcome = ParseOutcome::Exit;
        r.exitCode = 2;
        r.message = std::string("quellmarch: ") + e.what() + "\nRun with --help for more information.";
        return r;
    }
    std::string error;
    uint64_t n = 0;
    if (*framesOpt) {
        // The upper bound INT_MAX keeps the cast to int from losing anything.
        if (!ParseWhole("--frames", frames, 0, INT_MAX, n, error)) return Refuse(error);
        out.frames = static_cast<int>(n);
    }
    if (*seedOpt) {
        if (!ParseWhole("--seed", seed, 0, UINT64_MAX, n, error)) return Refuse(error);
        out.seed = n;
    }
    if (*dumpOpt) {
        // Days start at 1 because a dumpLevel of 0 means that no dump was asked for; the same
        // holds for --day.
        if (!ParseWhole("--dump-level", dumpLevel, 1, 100000, n, error)) return Refuse(error);
        out.dumpLevel = static_cast<int>(n);
    }
    if (*dayOpt) {
        if (!ParseWhole("--day", day, 1, 100000, n, error)) return Refuse(error);
        out.day = static_cast<int>(n);
    }
    if (*memoryOpt) {
        if (!ParseWhole("--memory-mb", memoryMB, 1, 1 << 30, n, error)) return Refuse(error);
        out.memoryMB = static_cast<int>(n);
    }
    // Checked only when given: an empty folder is the default and means the usual folders, but
    // typing an empty one is an error.
    if (*dataDirOpt && !CheckDataDir(out.dataDir, error)) return Refuse(error);
    if (*probeOpt) {
        if (!CheckProbeUrl(probe, error)) return Refuse(error);
        // An empty address is stored too. A set but empty value switches the check off, whereas an
        // unset one lets RunGame pick its default.
        out.probeUrl = probe;
    }
    for (const std::string& t : taps) {
        Options::Tap tap;
        char tail = 0;
        // The extra %c catches trailing text: "120:640,360" fills three fields and passes,
        // "120:640,360x" fills four and is refused. The finite checks are needed because %f also
        // reads "nan" and "inf".
        if (std::sscanf(t.c_str(), "%d:%f,%f%c", &tap.frame, &tap.x, &tap.y, &tail) != 3 || tap.frame < 0 ||
            !std::isfinite(tap.x) || !std::isfinite(tap.y))
            return Refuse("--tap takes FRAME:X,Y, as in 120:640,360; not \"" + t + "\"");
        out.taps.push_back(tap);
    }
    if (!out.screenshot.empty() && (!out.frames || out.headless))
        return Refuse("--screenshot needs --frames N and a window (no --headless)");
    return r;
}

}  // namespace Quellmarch::App
