/*
 * Gives each ability kind a fixed text equal to its enumerator's spelling; the texts are string
 * literals, so callers never free them.
 */
#include "combat/definitions/SpecialistKind.h"

namespace Character_Controller {

const char* SpecialistKindName(SpecialistKind kind) {
    // Having no default case lets compilers warn when a new enumerator is not handled here.
    switch (kind) {
        case SpecialistKind::None: return "None";
        case SpecialistKind::Heal: return "Heal";
        case SpecialistKind::Shield: return "Shield";
        case SpecialistKind::Buff: return "Buff";
        case SpecialistKind::Rebuff: return "Rebuff";
        case SpecialistKind::PoisonResistant: return "PoisonResistant";
        case SpecialistKind::FireResistant: return "FireResistant";
        case SpecialistKind::Runner: return "Runner";
        case SpecialistKind::Shooter: return "Shooter";
        case SpecialistKind::Bamboozle: return "Bamboozle";
        case SpecialistKind::RebuffCounter: return "RebuffCounter";
        case SpecialistKind::Dodge: return "Dodge";
        case SpecialistKind::Robber: return "Robber";
        case SpecialistKind::Faker: return "Faker";
        case SpecialistKind::Detonator: return "Detonator";
    }
    // Reached for values outside the enumerators, such as a cast from 15.
    return "?";
}

}  // namespace Character_Controller
