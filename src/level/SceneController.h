#pragma once
// Switches the home scene between its three screens (home view, day list,
// equipment screen), shows the version line, sets the home music's volume and
// starts the day chosen in the day list. While the home tutorial points at
// one of the two buttons, the other one does nothing.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace Quellmarch {
class HomePointers;
}

namespace Quellmarch::Controllers {

class SceneController final : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> homeView;
    engine::Handle<engine::Text> version;
    engine::Handle<engine::GameObject> levelView;
    engine::Handle<engine::GameObject> equipmentView;
    engine::Handle<engine::AudioSource> music;
    engine::Handle<HomePointers> homeTutorial;  // found in the scene at creation

    void BackToHome();
    void ShowDays();
    void ShowEquipment();
    // A locked day is ignored by the loading screen.
    void StartDay(int day);

protected:
    void Awake() override;
    void Start() override;

private:
    static bool PointerShown(const engine::Handle<engine::GameObject>& pointer);
};

}  // namespace Quellmarch::Controllers
