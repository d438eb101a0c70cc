#pragma once
// What a barrel's or a gas tank's blast does to what lies in reach: loose
// bodies are pushed away, and barrels, tanks and practice targets are set off
// the way the exploding kind sets them off.

#include <functional>

#include "engine/core/Math.h"

namespace engine {
class World;
}
class ExplosiveBarrelScript;
class GasTankScript;
namespace Character_Controller {
class ShootingTarget;
}

struct BlastChain {
    // Each is called for a tagged neighbour carrying its component; an empty one leaves that kind alone.
    std::function<void(ExplosiveBarrelScript&)> barrel;
    std::function<void(GasTankScript&)> gasTank;
    std::function<void(Character_Controller::ShootingTarget&)> target;

    // force is the push at the centre; it falls off over radius.
    void Apply(engine::World& world, const engine::Vec3& centre, float radius, float force) const;
};
