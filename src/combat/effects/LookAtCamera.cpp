#include "combat/effects/LookAtCamera.h"

#include "engine/core/Transform.h"
#include "engine/core/ViewCamera.h"
#include "engine/core/World.h"

namespace Character_Controller {

void LookAtCamera::Start() { transform().SetLocalScale(engine::Vec3(-1.0f, 1.0f, 1.0f)); }

void LookAtCamera::Update() {
    if (engine::IViewCamera* camera = world().mainCamera()) transform().LookAt(camera->viewPosition());
}

}  // namespace Character_Controller
