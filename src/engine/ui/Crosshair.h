#pragma once
// A crosshair of four bars around the centre of its image's rectangle, the
// bars kept gap pixels away from it. The component may sit on the weapon and
// point at an image on the canvas, or sit on the image itself. The weapon
// widens the gap while firing and asks for a redraw; the renderer draws
// Lines() and clears the request.

#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

namespace engine {

class Image;
class RectTransform;

class Crosshair final : public Behaviour {
public:
    Handle<Image> image;  // none: the rectangle on this object
    Color color = Color::White();
    float lineLength = 12.0f;  // pixels
    float lineWidth = 3.0f;

    int gap() const { return gap_; }
    void SetGap(int gap, bool redraw = true);
    void Redraw();
    bool needsRedraw() const { return needsRedraw_; }
    uint64_t redrawCount() const { return redraws_; }
    void MarkDrawn() { needsRedraw_ = false; }

    // The image's rectangle (or this object's), or none.
    RectTransform* imageRect() const;
    // The centre in screen pixels: the pivot of that rectangle.
    Vec2 screenPosition();
    // Upper, lower, left and right bars, in screen pixels.
    std::array<Rect, 4> Lines();

private:
    int gap_ = 10;
    bool needsRedraw_ = true;
    uint64_t redraws_ = 0;
};

}  // namespace engine
