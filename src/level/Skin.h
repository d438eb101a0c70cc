#pragma once
// One body set of a dead body: its variants at each quality and its colours.

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/media/Material.h"

namespace Quellmarch {

struct Skin {
    int32_t selectedSkin = -1;  // -1: a random variant
    std::vector<engine::Handle<engine::GameObject>> skins;
    std::vector<engine::Handle<engine::GameObject>> skinsMediumQuality;  // may be empty
    std::vector<engine::Handle<engine::GameObject>> skinsLowQuality;
    int32_t selectedColor = -1;  // -1: a random colour
    std::vector<engine::MaterialRef> colors;
};

}  // namespace Quellmarch
