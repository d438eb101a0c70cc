#pragma once
// What carries a walker at its animation's pace: the animator tells it, the
// navigation agent (or a mover) takes it, and neither module knows the other.

namespace engine {

class IRootMotionSource {
public:
    virtual ~IRootMotionSource() = default;
    // Metres per second the playing animation carries the body at; 0 while
    // nothing plays.
    virtual float RootMotionSpeed() const = 0;
};

}  // namespace engine
