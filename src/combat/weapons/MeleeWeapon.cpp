/*
 * Packs the weapon's current bleeding fields into an effect record, so set them first.
 */
#include "combat/weapons/MeleeWeapon.h"

namespace Character_Controller {

ArtilleryProjectileEffect MeleeWeapon::CreateBleedingEffect() const {
    return ArtilleryProjectileEffect(bleedingDamage, bleedingDuration, bleedingImpact, ProjectileEffectKind::Bleeding);
}

}  // namespace Character_Controller
