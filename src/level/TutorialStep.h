#pragma once
// The in-day tutorial's steps, in the order the guide walks through them.

#include <cstdint>

namespace Quellmarch {

enum class TutorialStep : int32_t {
    Story = 0,
    HeroCall = 1,
    Arrow = 2,
    Movement = 3,
    Aim = 4,
    ActiveAim = 5,
    Camera = 6,
    Areas = 7,
    PickGrenade = 8,
    MoveGrenadeIndicator = 9,
    ThrowGrenade = 10,
};

}  // namespace Quellmarch
