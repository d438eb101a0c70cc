#pragma once
// Where an attack finds what it reaches: the damageable on the struck
// object, else on its root; the zombie and the player on the root or the
// object itself.

#include "combat/weapons/IDamageable.h"
#include "combat/weapons/IZombieTarget.h"
#include "engine/core/GameObject.h"

namespace Character_Controller {

inline IDamageable* DamageableOn(engine::GameObject& object) {
    if (IDamageable* d = object.GetComponent<IDamageable>()) return d;
    return object.root()->GetComponent<IDamageable>();
}

inline IDamageable* DamageableOnRoot(engine::GameObject& object) {
    return object.root()->GetComponent<IDamageable>();
}

inline IZombieTarget* ZombieOnRoot(engine::GameObject& object) {
    return object.root()->GetComponent<IZombieTarget>();
}

}  // namespace Character_Controller
