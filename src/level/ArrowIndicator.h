#pragma once
// The player's direction arrow: points at the path object of the current
// area, and is shown exactly while it has a target. The target is flagged
// rather than read off the position, so a path object at the world origin
// still gets its arrow.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Quellmarch {

class ArrowIndicator final : public engine::Behaviour {
public:
    engine::Vec3 target{0.0f};  // world position the arrow points at

    // Puts the arrow back to local x 0, points it at position and shows it.
    void SetTarget(const engine::Vec3& position);
    // Puts the arrow back to local x 0, forgets the target and hides it.
    void ClearTarget();
    bool hasTarget() const { return hasTarget_; }

protected:
    void Update() override;  // only while shown

private:
    bool hasTarget_ = false;
};

}  // namespace Quellmarch
