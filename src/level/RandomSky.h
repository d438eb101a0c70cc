#pragma once
// Gives the day a random day sky, and refreshes the sky when the day begins
// and when the graphics quality changes (clouds turn only above level 2).

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "level/ISky.h"

namespace Quellmarch {

class RandomSky final : public engine::Behaviour {
public:
    std::vector<std::string> skies;  // day-sky materials
    engine::Handle<ISky> sky;        // the sky component on this object, found when created

    void RefreshSky();

protected:
    void Awake() override;
};

}  // namespace Quellmarch
