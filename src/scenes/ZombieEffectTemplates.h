#pragma once
// The particles a zombie wears while a status effect holds it: flames, stars
// over the head, an ice shell, chains, a toxic haze, disco lights, sparks,
// dripping blood and a small vortex. The zombie attaches a copy under itself
// and keeps the template's local offsets, so each sits where it belongs on
// the body.

#include <string_view>
#include <vector>

#include "engine/core/World.h"

namespace Quellmarch::Scenes {

// The template of an effect worn on a zombie ("BurnOnEnemy", "StunOnEnemy",
// ...), or none for any other name.
engine::Template ZombieEffectTemplate(std::string_view name);
// Every name ZombieEffectTemplate serves.
const std::vector<std::string_view>& ZombieEffectTemplateNames();

}  // namespace Quellmarch::Scenes
