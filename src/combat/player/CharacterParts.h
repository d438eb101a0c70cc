#pragma once
// Marks on the pieces of a character model: body parts, wearable items and
// skins. Items and skins show one of their colour variants, picked when the
// piece is created.

#include <cstdint>
#include <vector>

#include "combat/player/SkinDetails.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/media/Material.h"

namespace engine {
class Renderer;
class MeshRenderer;
class SkinnedMeshRenderer;
}  // namespace engine

namespace Character_Controller {

enum class CharacterBodyPartKind : int32_t {
    Head = 0, LowerLeftArm = 1, LowerRightArm = 2, UpperLeftArm = 3, UpperRightArm = 4,
    LowerLeftLeg = 5, LowerRightLeg = 6, UpperLeftLeg = 7, UpperRightLeg = 8,
};

class CharacterBodyPart final : public engine::Behaviour {
public:
    CharacterBodyPartKind bodyPart = CharacterBodyPartKind::Head;
    Gender gender = Gender::Male;
    engine::Color bloodColor = kDefaultBloodColor;

    engine::Renderer* renderer() const { return renderer_.Get(); }

protected:
    void Awake() override;

private:
    engine::Handle<engine::Renderer> renderer_;
};

class CharacterEquipment final : public engine::Behaviour {
public:
    Equipment type = Equipment::None;
    std::vector<engine::MaterialRef> skinColors;
    int32_t currentSkinColorIndex = 0;
    engine::Color bloodColor = kDefaultBloodColor;

protected:
    // The variant goes on the plain renderer when there is one, else on the skinned one.
    void Awake() override;

private:
    engine::Handle<engine::MeshRenderer> renderer_;
    engine::Handle<engine::SkinnedMeshRenderer> skinnedRenderer_;
};

class CharacterSkin final : public engine::Behaviour {
public:
    SkinDetails details;
    std::vector<engine::MaterialRef> skinColors;
    int32_t currentSkinColorIndex = 0;
    engine::Color bloodColor = kDefaultBloodColor;

protected:
    void Awake() override;

private:
    engine::Handle<engine::SkinnedMeshRenderer> skinnedRenderer_;
};

}  // namespace Character_Controller
