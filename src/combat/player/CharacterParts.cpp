/*
 * Caches the renderers of a character's model pieces as each one wakes and, for wearable items and
 * skins, puts the chosen colour variant on the renderer found. The index is read in Awake alone,
 * so changing it afterwards does not recolour the piece here.
 */
#include "combat/player/CharacterParts.h"

#include "engine/core/GameObject.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/SkinnedMeshRenderer.h"

namespace Character_Controller {

namespace {
bool InRange(const std::vector<engine::MaterialRef>& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}
}  // namespace

void CharacterBodyPart::Awake() { renderer_.Reset(GetComponent<engine::Renderer>()); }

void CharacterEquipment::Awake() {
    renderer_.Reset(GetComponent<engine::MeshRenderer>());
    skinnedRenderer_.Reset(GetComponent<engine::SkinnedMeshRenderer>());
    // An empty list or an index outside it leaves the material as it is; the renderers are already
    // cached by then.
    if (!InRange(skinColors, currentSkinColorIndex)) return;
    const engine::MaterialRef& m = skinColors[static_cast<size_t>(currentSkinColorIndex)];
    if (engine::MeshRenderer* r = renderer_.Get()) r->SetMaterial(m);
    else if (engine::SkinnedMeshRenderer* s = skinnedRenderer_.Get()) s->SetMaterial(m);
}

void CharacterSkin::Awake() {
    skinnedRenderer_.Reset(GetComponent<engine::SkinnedMeshRenderer>());
    if (!InRange(skinColors, currentSkinColorIndex)) return;
    if (engine::SkinnedMeshRenderer* s = skinnedRenderer_.Get())
        s->SetMaterial(skinColors[static_cast<size_t>(currentSkinColorIndex)]);
}

}  // namespace Character_Controller
