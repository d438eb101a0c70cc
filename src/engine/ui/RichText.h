#pragma once
// The markup a text label keeps in its text and the renderer understands:
//
//   <size=N>  font size N (N% means that share of the label's size), up to </size>
//   <#rrggbb> colour (also #rgb, #rgba, #rrggbbaa, and <color=#...>), up to </color>
//
// Tags nest; a closing tag restores the style before the matching opening
// tag, and one with nothing to close is dropped. Anything else between angle
// brackets, and a tag with a value that does not read, stays in the text as
// written. Tag names and hex digits ignore letter case.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct TextRun {
    std::string text;
    float fontSize = 0.0f;
    Color color;
    bool operator==(const TextRun&) const = default;
};

// Runs of one style each, in order; neighbours always differ in style and no
// run is empty.
std::vector<TextRun> ParseRichText(std::string_view text, float baseFontSize, const Color& baseColor);

// Only the characters shown, tags removed.
std::string StripRichText(std::string_view text);

// "#rrggbb" and the other forms above; false when it does not read.
bool ParseHexColor(std::string_view hex, Color& out);

}  // namespace engine
