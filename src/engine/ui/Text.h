#pragma once
// A text label. The text keeps its <size=N> and <#rrggbb> tags as written;
// Runs() gives the styled pieces the renderer draws (see RichText.h). Labels
// let the pointer through unless raycastTarget is set.

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text final : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 36.0f;
    std::string font;  // empty is the default face
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool richText = true;  // false shows the tags as characters
    bool wordWrap = true;

    // Styled runs of the text with this label's size and colour as the base.
    std::vector<TextRun> Runs() const;
    // The characters shown.
    std::string ShownText() const;
};

}  // namespace engine
