#include "combat/effects/RandomSkin.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/MeshRenderer.h"

namespace Quellmarch {

void RandomSkin::Start() { StartRoutine(Dress()); }

engine::Routine RandomSkin::Dress() {
    ApplySkin();
    ShowBlood();
    co_await engine::NextFrame{};
}

void RandomSkin::ApplySkin() {
    // An empty list has nothing to pick: keep the authored materials.
    if (skins.empty()) {
        engine::Log::Warning("RandomSkin on \"" + gameObject()->name() + "\": skins is empty, materials kept");
        return;
    }
    const engine::MaterialRef& skin =
        skins[static_cast<size_t>(world().cosmeticRandom().Range(0, static_cast<int>(skins.size())))];
    // The object itself first, then its active descendants.
    for (engine::MeshRenderer* r : GetComponentsInChildren<engine::MeshRenderer>()) r->SetMaterial(skin);
}

void RandomSkin::ShowBlood() {
    const int n = static_cast<int>(bloods.size());
    if (n < 1) return;
    std::vector<int> left;
    for (int i = 0; i < n; ++i) left.push_back(i);
    // From 1 up to but not including n / 2; a range of nothing (n below 4) gives 1.
    const int k = world().cosmeticRandom().Range(1, n / 2);
    for (int i = 0; i < k && !left.empty(); ++i) {
        const int at = world().cosmeticRandom().Range(0, static_cast<int>(left.size()));
        if (engine::GameObject* blood = bloods[static_cast<size_t>(left[static_cast<size_t>(at)])].Get())
            blood->SetActive(true);
        left.erase(left.begin() + at);
    }
}

}  // namespace Quellmarch
