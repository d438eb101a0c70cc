#pragma once
// A pressable control. onClick runs when a finger lifts over the button it
// went down on; onPointerDown and onPointerUp frame a hold (fire, aim, jump
// controls), each press getting exactly one release even when the button is
// hidden while held. A button that is not interactable still takes the
// pointer, so nothing under it reacts, but runs none of its listeners.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button final : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    enum class State { Normal, Pressed, Disabled };

    bool interactable = true;
    UiEvent<> onClick;
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;
    // Tints the renderer applies to the button's graphics, by state.
    Color normalColor = Color::White();
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1.0f);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);

    bool isPressed() const { return !pressedFingers_.empty(); }
    State state() const;
    Color tint() const;

    // As a tap on it would: runs onClick when interactable and active.
    // Returns whether it ran.
    bool Click();

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    std::vector<int> pressedFingers_;
};

}  // namespace engine
