#pragma once
// What the zombie needs of its ability component: playing the ability and
// the Bamboozle's count of fake deaths. ZombieAbility implements it; a
// zombie without one skips both.

#include <cstdint>

namespace Character_Controller {

class IZombieAbility {
public:
    virtual ~IZombieAbility() = default;
    // Plays the ability (its animation when asked), a random ability sound,
    // restarts the cooldown and shows the kind's ability effect for 3 s.
    virtual void PerformAbility(bool withAnimation) = 0;
    // Fake deaths played so far.
    virtual int32_t numerOfDeath() const = 0;
    virtual void SetNumerOfDeath(int32_t count) = 0;
};

}  // namespace Character_Controller
