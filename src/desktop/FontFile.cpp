/*
 * Collects possible font paths in order of preference and returns the first whose leading bytes
 * mark it as TrueType. The file named by QM_FONT comes first, then fontconfig's answer when that
 * is built in, then the fixed install places. A choice that fails the check is passed over without
 * a message and the search goes on.
 */
#include "desktop/FontFile.h"

#include <cstdlib>
#include <fstream>

#ifdef QM_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace desktop {

namespace {

// TrueType outlines (version 1.0 or 'true'); stb_truetype reads no CFF or bitmaps.
bool IsTrueType(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char magic[4] = {};
    // A file that cannot be opened or is shorter than four bytes fails here too.
    if (!in.read(reinterpret_cast<char*>(magic), 4)) return false;
    return (magic[0] == 0 && magic[1] == 1 && magic[2] == 0 && magic[3] == 0) ||
           (magic[0] == 't' && magic[1] == 'r' && magic[2] == 'u' && magic[3] == 'e');
}

#ifdef QM_HAVE_FONTCONFIG
// Loads a configuration of its own, so it can be destroyed here without touching fontconfig's
// shared one.
std::string AskFontconfig() {
    std::string out;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return out;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:style=Book:fontformat=TrueType"));
    if (pattern) {
        // Both substitutions have to run before FcFontMatch, which expects a completed pattern.
        // The match is the closest font installed, possibly another face.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* file = nullptr;
            // The string belongs to match, so it is copied into out before match is destroyed.
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                out = reinterpret_cast<const char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return out;
}
#endif

}  // namespace

std::vector<std::string> StandardFontPlaces() {
    std::vector<std::string> places;
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* xdgData = std::getenv("XDG_DATA_HOME");
    // An empty XDG_DATA_HOME counts as unset. With no HOME either, the user's own folder is left
    // out.
    std::string userData = xdgData && *xdgData ? xdgData : (home.empty() ? "" : home + "/.local/share");
    if (!userData.empty()) places.push_back(userData + "/fonts/DejaVuSans.ttf");
    for (const char* dir : {"/usr/local/share/fonts", "/usr/share/fonts"}) {
        places.push_back(std::string(dir) + "/truetype/dejavu/DejaVuSans.ttf");  // Debian, Ubuntu
        places.push_back(std::string(dir) + "/dejavu/DejaVuSans.ttf");           // Fedora
        places.push_back(std::string(dir) + "/TTF/DejaVuSans.ttf");              // Arch
        places.push_back(std::string(dir) + "/dejavu-sans-fonts/DejaVuSans.ttf");
    }
    return places;
}

std::string FirstTrueTypeFile(const std::vector<std::string>& candidates) {
    for (const std::string& c : candidates)
        if (!c.empty() && IsTrueType(c)) return c;
    return {};
}

std::string FindInterfaceFont(std::string* tried) {
    std::vector<std::string> candidates;
    if (const char* chosen = std::getenv("QM_FONT"); chosen && *chosen) candidates.push_back(chosen);
#ifdef QM_HAVE_FONTCONFIG
    // May add an empty string, which the check and the list of tried places both skip.
    candidates.push_back(AskFontconfig());
#endif
    for (std::string& p : StandardFontPlaces()) candidates.push_back(std::move(p));
    std::string found = FirstTrueTypeFile(candidates);
    // On success *tried keeps whatever it held.
    if (found.empty() && tried) {
        tried->clear();
        for (const std::string& c : candidates) {
            if (c.empty()) continue;
            if (!tried->empty()) *tried += ", ";
            *tried += c;
        }
    }
    return found;
}

}  // namespace desktop
