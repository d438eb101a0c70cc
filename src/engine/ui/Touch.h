#pragma once
// One finger on the screen, as the platform reports it and game code reads it.
// Positions are in screen pixels from the bottom-left corner; the desktop
// mouse is finger 0.

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Fingers from this id up are pressed by keys (a keyboard standing in for a
// hand on an on-screen control); touch pads leave them to the controls.
inline constexpr int kFirstKeyFinger = 99;

// A platform report, queued on UiInput and handled in the next input phase.
struct TouchEvent {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0.0f};
};

// A finger as of this frame's input phase.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0.0f};
    Vec2 deltaPosition{0.0f};  // movement since the previous frame
    Vec2 startPosition{0.0f};  // where the finger went down
    double startTime = 0.0;    // unscaled time of the press
};

}  // namespace engine
