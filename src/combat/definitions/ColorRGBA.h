#pragma once
// Authored colours are the engine's colour, stored as {"r","g","b","a"}.

#include "engine/core/Color.h"

namespace Character_Controller {

using ColorRGBA = engine::Color;

}  // namespace Character_Controller
