#pragma once
// Descriptive data of character models: what kind of character a skin is,
// its gender and which wearable items fit it. The game keeps it with the
// models; no rule reads it.

#include <cstdint>

#include "engine/core/Color.h"

namespace Character_Controller {

enum class CharacterType : int32_t {
    Civilian = 0, Fighter = 1, Soldier = 2, Leader = 3, Alien = 4,
    Cyber = 5, Police = 6, Medical = 7, Creature = 8, Zombie = 9,
};

enum class Gender : int32_t { Male = 0, Female = 1, Both = 2 };

// Kinds of wearable items; combinable.
enum class Equipment : uint32_t {
    None = 0,
    Hat = 1u << 0, Helmet = 1u << 1, FaceMask = 1u << 2, Mask = 1u << 3, Hair = 1u << 4,
    Beard = 1u << 5, Cigarette = 1u << 6, Eyebrow = 1u << 7, Glasses = 1u << 8, Scarf = 1u << 9,
    CoverTheHead = 1u << 10, LeftHand = 1u << 11, RightHand = 1u << 12, Back = 1u << 13,
    Chest = 1u << 14, Waist = 1u << 15, LeftWaist = 1u << 16, RightWaist = 1u << 17,
    WithBlood = 1u << 18, MaleOnly = 1u << 19, FemaleOnly = 1u << 20,
};
inline constexpr Equipment operator|(Equipment a, Equipment b) {
    return static_cast<Equipment>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
inline constexpr Equipment operator&(Equipment a, Equipment b) {
    return static_cast<Equipment>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}

struct SkinDetails {
    CharacterType characterType = CharacterType::Civilian;
    Gender gender = Gender::Male;
    Equipment acceptedEquipment = Equipment::None;
};

// Dark red blood: the bytes 107, 21, 21.
inline constexpr engine::Color kDefaultBloodColor{0.41960785f, 0.08235294f, 0.08235294f, 1.0f};

}  // namespace Character_Controller
