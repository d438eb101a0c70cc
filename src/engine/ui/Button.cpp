/*
 * Turns pointer events into listener calls, keeping a list of the fingers that hold the button.
 * The first finger down and the last one up run the hold listeners, so a second finger in between
 * runs neither.
 */
#include "engine/ui/Button.h"

#include <algorithm>

namespace engine {

Button::State Button::state() const {
    // Disabled wins over a hold still in progress.
    if (!interactable) return State::Disabled;
    return isPressed() ? State::Pressed : State::Normal;
}

Color Button::tint() const {
    switch (state()) {
        case State::Disabled:
            return disabledColor;
        case State::Pressed:
            return pressedColor;
        case State::Normal:
            break;
    }
    return normalColor;
}

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled() || destroying()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerDown(const PointerEventData& e) {
    if (!interactable) return;
    bool first = pressedFingers_.empty();
    if (std::find(pressedFingers_.begin(), pressedFingers_.end(), e.fingerId) != pressedFingers_.end()) return;
    pressedFingers_.push_back(e.fingerId);
    // Runs after the finger is listed, so listeners already see isPressed() as true.
    if (first) onPointerDown.Invoke();
}

// Does not test interactable: a button disabled during a hold must still send the release for its
// press.
void Button::OnPointerUp(const PointerEventData& e) {
    auto it = std::find(pressedFingers_.begin(), pressedFingers_.end(), e.fingerId);
    if (it == pressedFingers_.end()) return;  // its press was refused
    pressedFingers_.erase(it);
    if (pressedFingers_.empty()) onPointerUp.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!interactable) return;
    onClick.Invoke();
}

}  // namespace engine
