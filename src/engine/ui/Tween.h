#pragma once
// A small animation of its object: the anchored position, the scale, the
// alpha of its graphics (this object's and its descendants') or the turn
// about the screen's axis, from one value to another over a duration, eased.
// It steps in the frame updates by the world's frame time (unscaled unless
// useUnscaledTime is cleared), so the same frames give the same motion.
//
// from and to carry x and y for a position, x, y and z for a scale, x for an
// alpha or an angle in degrees.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/Easing.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Tween final : public Behaviour {
public:
    enum class Property { AnchoredPosition, Scale, Alpha, RotationZ };
    enum class LoopType { Once, Loop, PingPong };

    Property property = Property::Scale;
    Vec3 from{0.0f};
    Vec3 to{1.0f};
    float duration = 0.3f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Once;
    bool playOnEnable = true;
    bool useUnscaledTime = true;
    UiEvent<> onComplete;  // when a single run ends, or CompleteNow

    // From the start: the object takes the from value at once.
    void Play();
    // The end value at once; stops and runs onComplete when it was playing.
    void CompleteNow();
    // Stays where it is.
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    float elapsed() const { return elapsed_; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply(float fraction);

    bool playing_ = false;
    float elapsed_ = 0.0f;
};

}  // namespace engine
