/*
 * Dresses a zombie by switching the children of its skin holder on or off and giving the shown
 * ones a random material. One overload takes the random stream from the caller, the other passes
 * the world's cosmetic one.
 */
#include "combat/definitions/ZombieScriptable.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/media/SkinnedMeshRenderer.h"

namespace Character_Controller {

void ZombieScriptable::ApplyRandomSkin(engine::GameObject& target, bool disguised, engine::Random& random) const {
    const std::vector<std::string>& pool = disguised ? fakeSkins : skins;
    // Both early returns come before the first random draw and before a child is touched, so a
    // failed call changes neither.
    if (pool.empty()) {
        engine::Log::Error("Zombie kind " + name + " has no " + (disguised ? "fake skins" : "skins") + " to wear");
        return;
    }
    engine::Transform* holder = target.transform().Find("Skins");
    if (!holder) {
        engine::Log::Error(target.name() + " has no \"Skins\" child to dress as " + name);
        return;
    }
    const std::string& chosen = *random.Pick(pool);  // not empty: checked above
    for (engine::Transform* child : holder->children()) {
        engine::GameObject* skin = child->gameObject();
        // This is a prefix match: a chosen "Skin1" shows "Skin1_Hat" and also "Skin10".
        if (std::string_view(skin->name()).starts_with(chosen)) {
            skin->SetActive(true);
            // Without authored colours the shown skin keeps the material it has.
            if (skinColors.empty()) continue;
            if (auto* renderer = skin->GetComponent<engine::SkinnedMeshRenderer>())
                renderer->SetMaterial(*random.Pick(skinColors));
        } else {
            skin->SetActive(false);
        }
    }
}

void ZombieScriptable::ApplyRandomSkin(engine::GameObject& target, bool disguised) const {
    ApplyRandomSkin(target, disguised, target.world().cosmeticRandom());
}

}  // namespace Character_Controller
