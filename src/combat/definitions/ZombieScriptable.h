#pragma once
// A zombie kind: its numbers, its special ability, its looks and sounds.
// Pictures, sounds and templates are named by their ids; skin colours are
// stored by material name and resolved to materials when the kind loads.

#include <cstdint>
#include <string>
#include <vector>

#include "combat/definitions/ColorRGBA.h"
#include "combat/definitions/SpecialistKind.h"
#include "engine/media/Material.h"

namespace engine {
class GameObject;
class Random;
}  // namespace engine

namespace Character_Controller {

struct ZombieScriptable {
    std::string name = "Dummy";
    std::string description;
    int32_t givenCoins = 1;
    int32_t givenXP = 10;
    int32_t visibleInLevel = 1;  // the day, from 1, that introduces the kind
    std::string icon;
    std::vector<std::string> skins;                        // beginnings of skin child names
    std::vector<engine::MaterialRef> skinColors;           // one goes on each shown skin's skinned mesh renderer
    ColorRGBA outlineColor{255.0f, 255.0f, 255.0f, 0.0f};  // this value: no outline of its own
    std::vector<std::string> fakeSkins;
    float health = 100.0f;
    float damage = 10.0f;
    float minSpeed = 1.0f;
    float maxSpeed = 2.0f;
    SpecialistKind specialist = SpecialistKind::None;
    float abilityRange = 0.0f;
    float abilityCooldown = 10.0f;
    float abilityPeriod = 0.0f;
    float abilityValue = 0.0f;
    std::string abilityEffect;  // templates
    std::string abilityImpact;
    std::vector<std::string> hitSounds;
    std::vector<std::string> deathSounds;
    std::vector<std::string> abilitySounds;
    std::vector<std::string> onFireSounds;
    std::vector<std::string> eatingSounds;
    // The material names of skinColors as authored ("skinColors" in the file).
    std::vector<std::string> skinColorNames;

    // Shows one random skin (a fake one when disguised) among the children of
    // target's "Skins" child: every child whose name begins with the chosen
    // name, each with its own random entry of skinColors when it has a skinned
    // mesh renderer; every other child is hidden.
    void ApplyRandomSkin(engine::GameObject& target, bool disguised, engine::Random& random) const;
    // The same with the world's cosmetic random stream.
    void ApplyRandomSkin(engine::GameObject& target, bool disguised) const;

    template <class V>
    void Reflect(V& v) {
        v("name", name);
        v("description", description);
        v("givenCoins", givenCoins);
        v("givenXP", givenXP);
        v("visibleInLevel", visibleInLevel);
        v("icon", icon);
        v("skins", skins);
        v("skinColors", skinColorNames);
        v("outlineColor", outlineColor);
        v("fakeSkins", fakeSkins);
        v("health", health);
        v("damage", damage);
        v("minSpeed", minSpeed);
        v("maxSpeed", maxSpeed);
        v("specialist", specialist);
        v("abilityRange", abilityRange);
        v("abilityCooldown", abilityCooldown);
        v("abilityPeriod", abilityPeriod);
        v("abilityValue", abilityValue);
        v("abilityEffect", abilityEffect);
        v("abilityImpact", abilityImpact);
        v("hitSounds", hitSounds);
        v("deathSounds", deathSounds);
        v("abilitySounds", abilitySounds);
        v("onFireSounds", onFireSounds);
        v("eatingSounds", eatingSounds);
    }
};

}  // namespace Character_Controller
