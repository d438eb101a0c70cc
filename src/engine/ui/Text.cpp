/*
 * Gives a label's text as styled runs or as bare characters, parsing tags only while richText is
 * set.
 */
#include "engine/ui/Text.h"

namespace engine {

std::vector<TextRun> Text::Runs() const {
    if (!richText) {
        if (text.empty()) return {};
        return {TextRun{text, fontSize, color}};
    }
    return ParseRichText(text, fontSize, color);
}

std::string Text::ShownText() const { return richText ? StripRichText(text) : text; }

}  // namespace engine
