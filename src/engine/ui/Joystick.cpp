/*
 * Turns one finger's position into a direction: the pointer handlers filter by finger, Follow
 * converts the point, and SetDirection moves the handle and reports changes. finger_ is -1 while
 * nobody holds the stick.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"

namespace engine {

void Joystick::Awake() { UiInput::Get(world()); }

void Joystick::SetDirection(const Vec2& d) {
    if (RectTransform* h = handle.Get()) {
        RectTransform* rt = GetComponent<RectTransform>();
        Vec2 size = rt ? rt->size() : Vec2(0.0f);
        float radius = std::min(size.x, size.y) * 0.5f;
        h->anchorMin = h->anchorMax = Vec2(0.5f);
        // Done before the equality test below, so the handle is put in place even when the
        // direction is unchanged.
        h->SetAnchoredPosition(d * radius * handleRange);
    }
    if (d == direction_) return;
    direction_ = d;
    onValueChanged.Invoke(direction_);
}

void Joystick::Follow(const Vec2& screenPoint) {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Vec2 local;
    if (!rt->ScreenPointToLocal(screenPoint, local)) return;
    Rect r = rt->rect();
    float radius = std::min(r.width, r.height) * 0.5f;
    if (radius <= 0.0f) return;
    Vec2 d = (local - r.center()) / radius;
    // The blocked axis is dropped before the length is taken, so it counts towards neither the
    // dead zone nor the clamp.
    if (axisOptions == Axis::Horizontal) d.y = 0.0f;
    if (axisOptions == Axis::Vertical) d.x = 0.0f;
    float length = Length(d);
    if (length <= deadZone) {
        d = Vec2(0.0f);
    } else if (length > 1.0f) {
        // With radius 50, an offset of (60, 80) gives (1.2, 1.6), of length 2, and becomes (0.6,
        // 0.8). Shorter offsets outside the dead zone pass unscaled.
        d /= length;
    }
    SetDirection(d);
}

void Joystick::OnPointerDown(const PointerEventData& e) {
    if (finger_ >= 0) return;
    finger_ = e.fingerId;
    Follow(e.position);
}

// Without a threshold the handle can follow small movements from the start.
void Joystick::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Joystick::OnDrag(const PointerEventData& e) {
    if (e.fingerId != finger_) return;
    Follow(e.position);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
    if (e.fingerId != finger_) return;
    // Freed before the listeners run, so isHeld() is already false inside them.
    finger_ = -1;
    SetDirection(Vec2(0.0f));
    onReleased.Invoke();
}

}  // namespace engine
