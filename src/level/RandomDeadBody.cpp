/*
 * Start launches Dress, a routine that picks one skin set, optionally turns the body and then
 * leaves at most one blood pool active. ShowSkin does the work for the chosen set, activating one
 * variant and giving it a colour. The draws share the world's cosmetic generator, so adding or
 * reordering one changes what the later ones receive.
 */
#include "level/RandomDeadBody.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/media/SkinnedMeshRenderer.h"

namespace Quellmarch {

namespace {

void SetActive(const engine::Handle<engine::GameObject>& h, bool on) {
    if (engine::GameObject* o = h.Get()) o->SetActive(on);
}

// The world yaw replaced, pitch and roll kept.
void SetRotationY(engine::Transform& t, float yaw) {
    engine::Vec3 e = t.eulerAngles();
    t.SetRotation(engine::Euler(e.x, yaw, e.z));
}

}  // namespace

void RandomDeadBody::Start() { StartRoutine(Dress()); }

engine::Routine RandomDeadBody::Dress() {
    // The template may still be filling the list in its first frame.
    if (skins.empty()) co_await engine::NextFrame{};
    engine::Random& random = world().cosmeticRandom();
    if (skins.empty()) {
        engine::Log::Warning(gameObject()->name() + ": dead body has no skins to choose from");
    } else {
        ShowSkin(skins[static_cast<size_t>(random.Range(0, static_cast<int>(skins.size())))], random);
    }
    if (randomRotation) SetRotationY(transform(), random.Range(0.0f, 360.0f));
    if (!bloods.empty()) {
        const int n = static_cast<int>(bloods.size());
        // The draw is stored back in the field: with three pools and a draw of 2, selectedBlood
        // becomes 2 and pools 0 and 1 are hidden. A preset outside the list is logged, and the
        // loop then hides every pool.
        const int b = selectedBlood == -1 ? random.Range(0, n) : selectedBlood;
        selectedBlood = b;
        if (b < 0 || b >= n)
            engine::Log::Warning(gameObject()->name() + ": dead body has no blood " + std::to_string(b));
        for (int i = 0; i < n; ++i) SetActive(bloods[static_cast<size_t>(i)], i == b);
    }
    co_await engine::NextFrame{};
}

void RandomDeadBody::ShowSkin(const Skin& skin, engine::Random& random) {
    const int v = skin.selectedSkin == -1 ? random.Range(0, static_cast<int>(skin.skins.size())) : skin.selectedSkin;
    const int c = skin.selectedColor == -1 ? random.Range(0, static_cast<int>(skin.colors.size())) : skin.selectedColor;
    // Without a usable colour index the chosen variant is still shown, but keeps the material it
    // already has.
    const bool hasColor = c >= 0 && c < static_cast<int>(skin.colors.size());
    auto dress = [&](const std::vector<engine::Handle<engine::GameObject>>& list, size_t i) {
        // Quality lists may be shorter than skins; indices past their end are skipped.
        if (i >= list.size()) return;
        const bool shown = static_cast<int>(i) == v;
        SetActive(list[i], shown);
        engine::GameObject* o = list[i].Get();
        if (!shown || !hasColor || !o) return;
        if (auto* renderer = o->GetComponent<engine::SkinnedMeshRenderer>())
            renderer->SetMaterial(skin.colors[static_cast<size_t>(c)]);
    };
    for (size_t i = 0; i < skin.skins.size(); ++i) {
        dress(skin.skins, i);
        dress(skin.skinsLowQuality, i);
        if (!skin.skinsMediumQuality.empty()) dress(skin.skinsMediumQuality, i);
    }
}

}  // namespace Quellmarch
