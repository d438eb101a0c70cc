#pragma once
// How the day's city looks: a template for every item the city theme
// places (streets, buildings, cars, street furniture, dead bodies, path and
// spawn markers), built from primitives with their materials.

#include "level/DayCity.h"

namespace Character_Controller {
class MaterialPalette;
}

namespace Quellmarch::Scenes {

// Dead bodies take their clothes' colours from the authored palette when one
// is given.
DayThemeLooks MakeCityLooks(const Character_Controller::MaterialPalette* authored = nullptr);

}  // namespace Quellmarch::Scenes
