/*
 * Adds up frame time on each update and destroys its object once the sum reaches deathtimer.
 */
#include "combat/effects/destroyMe.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Character_Controller {

void destroyMe::Update() {
    if (gameObject()->destroying()) return;
    elapsed += world().time.deltaTime;
    if (deathtimer <= elapsed) world().Destroy(gameObject());
}

}  // namespace Character_Controller
