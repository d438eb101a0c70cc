#pragma once
// How the day's city looks: a template for every item the city theme
// places (streets, buildings, cars, street furniture, dead bodies, path and
// spawn markers), built from primitives with their materials.

#include "level/DayCity.h"

namespace Quellmarch::Scenes {

DayThemeLooks MakeCityLooks();

}  // namespace Quellmarch::Scenes
