#pragma once
// The loading screen that covers every change between the three scenes. It
// is made in the start scene, survives every later scene change and opens the
// home scene as soon as the game starts. Its object is the screen itself:
// shown while a scene loads, hidden otherwise.

#include "data/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

namespace Quellmarch::Controllers {

class LoadingController final : public PersistentSingleton<LoadingController> {
public:
    engine::Handle<engine::GameObject> loadingSlider;  // holds a Slider ranging 0 to 100
    engine::Handle<engine::Text> loadingProgressText;  // the progress in percent

    void LoadHome();
    // Loads the day scene for an unlocked day (zero-based); a locked day is ignored.
    void LoadDay(int day);
    // Follows a replace-all load of the scene once a frame until it is in.
    engine::Routine LoadScene(int sceneIndex);
    // One step's report: the log line, the bar at progress x 100, the whole percent.
    void ShowProgress(float progress);

protected:
    void Start() override;  // the game opens on the start scene: go home

private:
    void Begin(int sceneIndex);

    engine::RoutineHandle load_;
};

}  // namespace Quellmarch::Controllers
