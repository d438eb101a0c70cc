#pragma once
// A special zombie's ability: each frame, once its cooldown has run and the
// zombie can act, the kind decides whether it fires. Healers heal, shielders
// shield, buffers speed others up, the shooter shoots, the dodger dodges and
// the faker disguises the special zombies of the day. Targets are found by
// the physics around the zombie; the work itself is done by Zombie's hooks.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/zombies/IZombieAbility.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {
class AudioSource;
}

namespace Quellmarch {
struct PlayerData;
}

namespace Character_Controller {

class Zombie;

class ZombieAbility final : public engine::Behaviour, public IZombieAbility {
public:
    // Finds the templates the kind names as abilityEffect and abilityImpact;
    // set by whoever builds the zombie. Without it nothing is shown.
    std::function<engine::Template(std::string_view)> findTemplate;

    engine::Handle<Zombie> zombie;
    engine::Handle<engine::AudioSource> audioSource;
    float nextAbilityTime = 0.0f;  // game clock; no use before it

    // ---- IZombieAbility ----
    void PerformAbility(bool animate) override;
    int32_t numerOfDeath() const override { return numerOfDeath_; }
    void SetNumerOfDeath(int32_t count) override { numerOfDeath_ = count; }

    const Quellmarch::PlayerData* GetPlayerData() const;

    // The level scaling, truncating toward zero in single precision.
    static int32_t Scaled200(float x, int32_t gameLevel);
    static int32_t Scaled100(float x, int32_t gameLevel);
    static int32_t DodgeCooldown(float abilityCooldown, int32_t gameLevel);

protected:
    void Awake() override;
    void Update() override;

private:
    // The zombies of layer "Enemy" within range that pass keep, each once.
    std::vector<Zombie*> ZombiesInRange(float range, const std::function<bool(Zombie&)>& keep) const;
    bool PlayerInRange(float range) const;
    bool PlayerAhead(float range) const;
    void Use(Zombie& own);
    void SweepEffectAreas(float range);
    engine::Template Find(const std::string& name) const;
    int32_t gameLevel() const;
    float clock() const;

    int32_t numerOfDeath_ = 0;
};

}  // namespace Character_Controller
