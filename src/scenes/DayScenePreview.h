#pragma once
// Until the day controller runs the day, this builds the chosen day's city
// when the day scene starts and puts the camera where the player starts: at
// the first point of the path, looking down the street to the next one.

#include <memory>

#include "engine/core/Behaviour.h"
#include "level/DayCity.h"
#include "level/LevelScriptable.h"

namespace Quellmarch::Scenes {

class DayScenePreview final : public engine::Behaviour {
public:
    std::shared_ptr<const LevelScriptable> level;  // authored: the day to build
    DayThemeLooks looks;                           // authored

protected:
    void Start() override;
};

}  // namespace Quellmarch::Scenes
