#include "combat/effects/Rotate.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Character_Controller {

void Rotate::Update() {
    transform().Rotate(engine::Vec3(0.0f, speed * world().time.deltaTime, 0.0f), engine::Space::Self);
}

}  // namespace Character_Controller
