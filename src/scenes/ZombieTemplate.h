#pragma once
// The zombie every day spawns: a skeleton with limb colliders on "Enemy" and
// their cut-off parts, every skin the zombie kinds wear under "Skins", the
// animator, navigation agent, hit reaction and full-body rig, the health
// bar, outline, target indicator and damage numbers, the Detonator's bomb,
// the Shooter's gun and bile shot, a sound source and the "Camera" child the
// new-zombie showcase frames. The day controller sets the kind
// (zombieScriptable) on each copy before its first frame.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetError.h"
#include "engine/core/World.h"

namespace Quellmarch::Scenes {

class TemplateLibrary;

struct ZombieTemplateSetup {
    std::string animationDir;  // the folder of zombie.json; empty for the working directory
    engine::Template bile;     // the Shooter's shot: a ProjectileScript on a body
    engine::Template blast;    // shown where the Detonator's bomb goes off
    // The ability's effects by name (abilityEffect, abilityImpact).
    std::function<engine::Template(std::string_view)> findTemplate;
};

engine::Template ZombieTemplate(const ZombieTemplateSetup& setup);
// With the shot, the blast and the effects of the day's template library.
engine::Template ZombieTemplate(const TemplateLibrary& library, const std::string& animationDir);

// The names of the children of "Skins", in order: each kind's skins and fake
// skins name their beginnings.
const std::vector<std::string>& ZombieSkinNames();

// The authored values of the Detonator's bomb before level scaling.
inline constexpr int kZombieBombDamage = 60;
inline constexpr float kZombieBombRadius = 4.0f;

// Adds the zombies' sounds (assets/audio/zombies.json) to the world's clip
// catalog. False, with the error, when the file cannot be read.
bool LoadZombieSounds(engine::World& world, const std::string& assetDir, std::vector<engine::AssetError>& errors);

}  // namespace Quellmarch::Scenes
