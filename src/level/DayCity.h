#pragma once
// The day's city: the theme that dresses it and the generator object that
// builds it, as the day scene and the headless tools set them up.

#include <map>
#include <string>

#include "engine/citygen/CityTheme.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "level/LevelScriptable.h"

namespace Quellmarch {

// Templates by item name ("House", "Car", "GamePath", "EnemiesSpawnPoint",
// ...) that replace the plain stand-ins: the scenes give the looks.
using DayThemeLooks = std::map<std::string, engine::Template, std::less<>>;

// What the city places at each marker, with the dressing rules: cars turned
// and nudged, dead bodies scattered, street furniture kept off junctions.
engine::CityTheme MakeDayTheme(const DayThemeLooks& looks = {});

// An object "LevelGenerator" with the city configuration, builder and
// generator (dressed by MakeDayTheme) and the game path builder registered
// with it.
engine::GameObject* CreateLevelGenerator(engine::World& world, const DayThemeLooks& looks = {});

}  // namespace Quellmarch
