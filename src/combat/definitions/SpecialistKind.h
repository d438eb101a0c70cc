#pragma once
// The special ability of a zombie kind; None is the ordinary zombie.

#include <cstdint>

namespace Character_Controller {

enum class SpecialistKind : int32_t {
    None = 0,
    Heal = 1,
    Shield = 2,
    Buff = 3,
    Rebuff = 4,
    PoisonResistant = 5,
    FireResistant = 6,
    Runner = 7,
    Shooter = 8,
    Bamboozle = 9,
    RebuffCounter = 10,
    Dodge = 11,
    Robber = 12,
    Faker = 13,
    Detonator = 14,
};

inline constexpr int32_t kSpecialistKindCount = 15;

const char* SpecialistKindName(SpecialistKind kind);

}  // namespace Character_Controller
