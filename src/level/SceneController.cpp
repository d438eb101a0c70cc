/*
 * Moves between screens by activating and deactivating their root objects. Awake looks up the
 * tutorial before Start sets the volume, calls BackToHome for the opening state and fills in the
 * version text. Views, music, label and tutorial are reached through handles that are checked on
 * use, so an unset one skips just its own step.
 */
#include "level/SceneController.h"

#include "data/AnalyticsEvents.h"
#include "data/HomePointers.h"
#include "data/SettingsStore.h"
#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Text.h"
#include "level/LoadingController.h"
#include "services/Device.h"

namespace Quellmarch::Controllers {

namespace {
void Show(const engine::Handle<engine::GameObject>& view, bool shown) {
    if (engine::GameObject* o = view.Get()) o->SetActive(shown);
}
}  // namespace

void SceneController::Awake() { homeTutorial = world().FindObjectOfType<HomePointers>(true); }

void SceneController::Start() {
    if (engine::AudioSource* source = music.Get()) source->SetVolume(SettingsStore::GetFloat(world(), SettingKey::GameMusic, 1.0f));
    BackToHome();
    if (engine::Text* label = version.Get()) label->text = "Version: " + services::Device::ApplicationVersion(world());
}

// An empty handle counts as not shown, so a missing pointer does not block a button.
bool SceneController::PointerShown(const engine::Handle<engine::GameObject>& pointer) {
    engine::GameObject* o = pointer.Get();
    return o && o->activeSelf();
}

void SceneController::BackToHome() {
    // What was chosen or bought on the other screens may have settled a pointer.
    if (HomePointers* t = homeTutorial.Get()) t->RefreshPointers();
    Show(homeView, true);
    Show(levelView, false);
    Show(equipmentView, false);
}

void SceneController::ShowDays() {
    // The return comes before the views change and before the event is sent, so a blocked press
    // leaves no trace in the analytics. ShowEquipment mirrors this with the other pointer.
    if (HomePointers* t = homeTutorial.Get(); t && PointerShown(t->openEquipmentsView)) return;
    Show(homeView, false);
    Show(levelView, true);
    AnalyticsEvents::Send(world(), AnalyticsEvent::DaysButton);
}

void SceneController::ShowEquipment() {
    if (HomePointers* t = homeTutorial.Get(); t && PointerShown(t->openDaysView)) return;
    Show(homeView, false);
    Show(equipmentView, true);
    AnalyticsEvents::Send(world(), AnalyticsEvent::EquipmentButton);
}

void SceneController::StartDay(int day) {
    // The home views are left as they are here; without a loading controller the call does
    // nothing.
    if (LoadingController* loading = LoadingController::Instance(world())) loading->LoadDay(day);
}

}  // namespace Quellmarch::Controllers
