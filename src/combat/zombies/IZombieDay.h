#pragma once
// What a zombie needs of the day controller: raising the day when an idle
// zombie is hit, the living Robber that takes a kill's coins, and the day's
// zombies (feeding spots, the rave's candidates). The day controller
// implements it; a scene without one (tests, showcases) leaves every call out.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Character_Controller {

class Zombie;

class IZombieDay {
public:
    virtual ~IZombieDay() = default;
    // Turns off the current path section's highlight and arrow and wakes
    // every zombie of the day.
    virtual void AlertCurrentArea() = 0;
    // The first of the day's zombies of kind Robber that is not dead, or none.
    virtual Zombie* TryFindRobber() = 0;
    // The day's zombie objects, in spawn order.
    virtual const std::vector<engine::Handle<engine::GameObject>>& GetEnemies() const = 0;
};

}  // namespace Character_Controller
