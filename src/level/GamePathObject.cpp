/*
 * Runs the highlight of one path marker: SetHighlighted switches the area effect and the player's
 * arrow together, while Update looks for the player around a highlighted marker, then switches
 * both off and wakes the day's zombies.
 */
#include "level/GamePathObject.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "level/ArrowIndicator.h"
#include "level/LevelController.h"

namespace Quellmarch::Controllers {

void GamePathObject::Start() {
    if (!levelController) levelController.Reset(world().FindObjectOfType<LevelController>(true));
}

bool GamePathObject::IsHighlighted() const {
    const engine::GameObject* effect = highlightAreaEffect.Get();
    return effect && effect->activeSelf();
}

void GamePathObject::SetHighlighted(bool on) {
    if (engine::GameObject* effect = highlightAreaEffect.Get()) effect->SetActive(on);
    // The day may highlight this object before its first frame.
    if (!levelController) levelController.Reset(world().FindObjectOfType<LevelController>(true));
    LevelController* day = levelController.Get();
    ArrowIndicator* arrow = day ? day->arrowIndicator.Get() : nullptr;
    if (!arrow) return;
    if (on)
        arrow->SetTarget(transform().position());
    else
        arrow->ClearTarget();
}

void GamePathObject::Update() {
    // The effect object's active flag arms the check: without such an object the player is never
    // looked for, and switching it off before the wake-up keeps the next frame from waking the
    // zombies again.
    if (!IsHighlighted()) return;
    const uint32_t playerMask = world().layers().GetMask({"Player"});
    if (playerMask == 0) return;
    if (!engine::PhysicsWorld::Of(world()).CheckSphere(transform().position(), kWakeUpRadius, playerMask)) return;
    SetHighlighted(false);
    if (LevelController* day = levelController.Get()) day->WakeAllZombies();
}

}  // namespace Quellmarch::Controllers
