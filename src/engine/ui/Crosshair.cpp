/*
 * Works out where four bars sit around a centre that is looked up again on each call, so they
 * follow the rectangle as it moves. SetGap and Redraw only raise a flag and a counter.
 */
#include "engine/ui/Crosshair.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Crosshair::SetGap(int gap, bool redraw) {
    gap_ = gap;
    if (redraw) Redraw();
}

void Crosshair::Redraw() {
    needsRedraw_ = true;
    redraws_++;
}

RectTransform* Crosshair::imageRect() const {
    if (Image* img = image.Get()) return img->GetComponent<RectTransform>();
    return GetComponent<RectTransform>();
}

Vec2 Crosshair::screenPosition() {
    if (RectTransform* rt = imageRect()) return rt->screenPosition();
    Vec3 p = transform().position();
    return Vec2(p.x, p.y);
}

std::array<Rect, 4> Crosshair::Lines() {
    Vec2 c = screenPosition();
    float g = static_cast<float>(gap_);
    float half = lineWidth * 0.5f;
    // With the centre at (100, 100), gap 10, width 3 and length 12, the upper bar spans y 110 to
    // 122 and the lower one y 78 to 90, both x 98.5 to 101.5.
    return {Rect(c.x - half, c.y + g, lineWidth, lineLength), Rect(c.x - half, c.y - g - lineLength, lineWidth, lineLength),
            Rect(c.x - g - lineLength, c.y - half, lineLength, lineWidth), Rect(c.x + g, c.y - half, lineLength, lineWidth)};
}

}  // namespace engine
