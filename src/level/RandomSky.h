#pragma once
// Gives the day a random day sky, and refreshes the sky when the day begins
// and when the graphics quality changes (clouds turn only above level 2).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/media/Material.h"
#include "engine/media/Sky.h"

namespace Quellmarch {

class RandomSky final : public engine::Behaviour {
public:
    std::vector<engine::MaterialRef> skies;  // day-sky materials
    engine::Handle<engine::Sky> sky;         // the sky on this object, found when created

    void RefreshSky();

protected:
    void Awake() override;
};

}  // namespace Quellmarch
