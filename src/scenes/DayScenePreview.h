#pragma once
// Until the day controller runs the day, this builds the chosen day's city
// when the day scene starts and puts the player on the day's starting point
// of the path, facing down the street to the next point, with the on-screen
// controls writing into the player's input record.

#include <memory>

#include "engine/core/Behaviour.h"
#include "level/DayCity.h"
#include "scenes/PlayerTemplate.h"
#include "level/LevelScriptable.h"

namespace Quellmarch::Scenes {

class DayScenePreview final : public engine::Behaviour {
public:
    std::shared_ptr<const LevelScriptable> level;  // authored: the day to build
    DayThemeLooks looks;                           // authored
    PlayerSetup player;                            // authored

protected:
    void Start() override;
};

}  // namespace Quellmarch::Scenes
