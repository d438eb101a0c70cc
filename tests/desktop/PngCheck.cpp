// Checks that a screenshot shows something: readable, of the expected size,
// and not one flat colour.
#include <cstdio>
#include <cstdlib>
#include <set>

#include "desktop/Png.h"

// Exit status 2 means wrong usage, 1 a failed check and 0 a picture that passed, so a calling
// script can tell them apart.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: png_check FILE WIDTH HEIGHT [MIN_COLOURS]\n");
        return 2;
    }
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!desktop::ReadPng(argv[1], w, h, rgba)) {
        std::fprintf(stderr, "png_check: cannot read %s\n", argv[1]);
        return 1;
    }
    // atoi gives 0 for text that is not a number, so a mistyped size fails here.
    if (w != std::atoi(argv[2]) || h != std::atoi(argv[3])) {
        std::fprintf(stderr, "png_check: %dx%d, expected %sx%s\n", w, h, argv[2], argv[3]);
        return 1;
    }
    size_t minColours = argc > 4 ? static_cast<size_t>(std::atoi(argv[4])) : 8;
    std::set<uint32_t> colours;
    // Looks at one pixel in seven, stepping 28 bytes, and stops at 100000 colours to bound the
    // set; alpha is left out.
    for (size_t i = 0; i + 3 < rgba.size() && colours.size() < 100000; i += 4 * 7)
        colours.insert(static_cast<uint32_t>(rgba[i]) << 16 | static_cast<uint32_t>(rgba[i + 1]) << 8 | rgba[i + 2]);
    std::printf("png_check: %dx%d, %zu colours sampled\n", w, h, colours.size());
    if (colours.size() < minColours) {
        std::fprintf(stderr, "png_check: the image is blank (%zu colours)\n", colours.size());
        return 1;
    }
    return 0;
}
