/*
 * Turns presses, drags and values set by code into one bounded value, shown through the anchors of
 * the fill and the handle. A pointer position becomes a fraction along the slider, then a value,
 * and so ends in the same setter that code uses. That setter bounds the value, stores it, moves
 * the visuals and only then notifies, so a handler already reads the new state.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"

namespace engine {

void Slider::Awake() {
    UiInput::Get(world());
    UpdateVisuals();
}

void Slider::Start() { UpdateVisuals(); }

float Slider::ClampValue(float v) const {
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    // Rounding after the clamp cannot leave the range, because the bounds are themselves rounded
    // whenever whole_ is set.
    if (whole_) v = RoundHalfEven(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) return;  // keeps the last good value
    float c = ClampValue(v);
    if (c == value_) return;
    value_ = c;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
    if (std::isnan(v) || v == min_) return;
    min_ = whole_ ? RoundHalfEven(v) : v;
    Set(value_, true);
    // Needed because Set returns early when the value still fits, though its place between the
    // bounds has moved: 5 in 0 to 10 sits at 0.5, but at 0 once the minimum is 5.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (std::isnan(v) || v == max_) return;
    max_ = whole_ ? RoundHalfEven(v) : v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == whole_) return;
    whole_ = whole;
    if (whole_) {
        min_ = RoundHalfEven(min_);
        max_ = RoundHalfEven(max_);
    }
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (min_ == max_) return 0.0f;
    return InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) return;
    // Bounds in reverse order work too: from 10 to 0, t = 0.25 gives 10 - 10 x 0.25 = 7.5.
    SetValue(min_ + (max_ - min_) * Clamp01(t));
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 lo(0.0f), hi(1.0f);
        if (reversed)
            lo[axis] = 1.0f - t;
        else
            hi[axis] = t;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vec2 lo(0.0f), hi(1.0f);
        // Reversed at t = 0.25, both anchors sit at 0.75 on the sliding axis; the other axis keeps
        // its full 0 to 1 span.
        lo[axis] = hi[axis] = reversed ? 1.0f - t : t;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

void Slider::SetFromPointer(const PointerEventData& e) {
    if (!interactable) return;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Vec2 local;
    if (!rt->ScreenPointToLocal(e.position, local)) return;
    Rect r = rt->rect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float extent = vertical ? r.height : r.width;
    if (extent <= 0.0f) return;
    // Measured from the rectangle's low edge: with r.x = -100 and a width of 200, local.x = 50
    // gives 0.75.
    float t = vertical ? (local.y - r.y) / extent : (local.x - r.x) / extent;
    t = Clamp01(t);
    SetNormalizedValue(reversed ? 1.0f - t : t);
}

void Slider::OnPointerDown(const PointerEventData& e) { SetFromPointer(e); }

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(const PointerEventData& e) { SetFromPointer(e); }

}  // namespace engine
