// During a day: pause, the settings panel and its stored settings, the
// in-day tutorial, the new-zombie showcase, and the offers of more rounds,
// grenades and coins through rewarded adverts after a network check.

#include <cmath>
#include <string>

#include "combat/player/Character.h"
#include "combat/player/MovementController.h"
#include "combat/player/PlayerInputs.h"
#include "combat/weapons/ArtilleryProjectile.h"
#include "combat/weapons/PickedItems.h"
#include "combat/zombies/Zombie.h"
#include "data/AdsService.h"
#include "data/AnalyticsEvents.h"
#include "data/DataController.h"
#include "data/EquipmentScriptable.h"
#include "data/GameUtils.h"
#include "data/SettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/media/AudioListener.h"
#include "engine/media/AudioSource.h"
#include "engine/media/PostProcessLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "level/DayRewards.h"
#include "level/LevelController.h"
#include "level/RandomSky.h"
#include "level/TutorialTexts.h"
#include "services/Device.h"
#include "services/ServiceHub.h"

namespace Quellmarch::Controllers {

namespace {

void SetShown(const engine::Handle<engine::GameObject>& view, bool shown) {
    if (engine::GameObject* o = view.Get()) o->SetActive(shown);
}
bool IsShown(const engine::Handle<engine::GameObject>& view) {
    engine::GameObject* o = view.Get();
    return o && o->activeSelf();
}
float SliderValue(const engine::Handle<engine::Slider>& slider) {
    engine::Slider* s = slider.Get();
    return s ? s->value() : 0.0f;
}
void SetSlider(const engine::Handle<engine::Slider>& slider, float value) {
    if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(value);
}
// The toggle's two children: exactly one is shown.
void ShowToggle(engine::GameObject* toggle, bool on) {
    if (!toggle) return;
    for (engine::Transform* child : toggle->transform().children()) {
        const std::string& name = child->gameObject()->name();
        if (name == "Toggle_Switch_On") child->gameObject()->SetActive(on);
        if (name == "Toggle_Switch_Off") child->gameObject()->SetActive(!on);
    }
}

}  // namespace

// ---- Pause ----

void LevelController::PauseGame() {
    world().time.timeScale = 0.0f;
    if (engine::AudioSource* s = backgroundSounds.Get()) s->Pause();
    if (engine::AudioSource* m = music.Get()) m->Pause();
    SetShown(menuView, true);
}

void LevelController::UnPauseGame() {
    SetShown(menuView, false);
    if (engine::AudioSource* s = backgroundSounds.Get()) s->UnPause();
    if (engine::AudioSource* m = music.Get()) m->UnPause();
    world().time.timeScale = 1.0f;
}

void LevelController::OnApplicationPause(bool paused) {
    if (!paused) return;
    if (!IsShown(victoryView) && !IsShown(failedView) && !IsShown(tutorialView) && isLevelReady) PauseGame();
}

void LevelController::Quit() { world().Quit(); }

// ---- Settings ----

namespace {
std::string QualityName(engine::World& world) {
    const auto& names = world.quality.names();
    const int level = world.quality.GetQualityLevel();
    return level >= 0 && level < static_cast<int>(names.size()) ? names[static_cast<size_t>(level)] : std::string();
}

void ShowAdWaiting(LevelController& day) {
    SetShown(day.adsIndicatorView, true);
    if (engine::Text* t = day.adsNotAvailableText.Get()) t->gameObject()->SetActive(false);
    SetShown(day.adsCloseView, false);
    SetShown(day.AdsLoadingTitleView, true);
    SetShown(day.AdsLoadingView, true);
}
}  // namespace

void LevelController::OpenSettings() {
    AnalyticsEvents::Send(world(), AnalyticsEvent::OpenSettings);
    SetSlider(soundSlider, engine::AudioListener::volume(world()));
    SetSlider(musicSlider, music.Get() ? music.Get()->volume() : 1.0f);
    SetSlider(cameraSpeedSlider, SettingsStore::GetFloat(world(), SettingKey::CameraSpeed, 0.5f));
    SetSlider(graphicSlider, static_cast<float>(world().quality.GetQualityLevel()));
    if (engine::Text* t = graphicLevelText.Get()) t->text = QualityName(world());
    SetShown(settingsView, true);
    openedSoundVolume = SliderValue(soundSlider);
    openedMusicVolume = SliderValue(musicSlider);
    openedGraphicLevel = SliderValue(graphicSlider);
    openedCameraSpeed = SliderValue(cameraSpeedSlider);
}

void LevelController::CloseSettings() {
    SetShown(settingsView, false);
    const float sound = SliderValue(soundSlider);
    const float musicVolume = SliderValue(musicSlider);
    const float graphic = SliderValue(graphicSlider);
    const float cameraSpeed = SliderValue(cameraSpeedSlider);
    if (sound != openedSoundVolume) AnalyticsEvents::Send(world(), AnalyticsEvent::SettingsSound, {sound});
    if (musicVolume != openedMusicVolume)
        AnalyticsEvents::Send(world(), AnalyticsEvent::SettingsMusic,
                              {music.Get() ? music.Get()->volume() : musicVolume});
    if (graphic != openedGraphicLevel)
        AnalyticsEvents::Send(world(), AnalyticsEvent::SettingsGraphics, {static_cast<int>(std::trunc(graphic))});
    if (cameraSpeed != openedCameraSpeed)
        AnalyticsEvents::Send(world(), AnalyticsEvent::SettingsCameraSpeed, {cameraSpeed});
}

void LevelController::ChangeSoundVolume(float volume) {
    engine::AudioListener::SetVolume(world(), volume);
    SettingsStore::SetFloat(world(), SettingKey::GameSound, volume);
}

void LevelController::ChangeMusicVolume(float volume) {
    if (engine::AudioSource* m = music.Get()) m->SetVolume(volume);
    SettingsStore::SetFloat(world(), SettingKey::GameMusic, volume);
}

// The slider's own value: the bound argument may be stale.
void LevelController::ChangeCameraSpeed(float) {
    SettingsStore::SetFloat(world(), SettingKey::CameraSpeed, SliderValue(cameraSpeedSlider));
}

void LevelController::ChangeGraphics(float) {
    const float value = SliderValue(graphicSlider);
    const int level = std::isfinite(value) ? static_cast<int>(std::trunc(value)) : 0;
    world().quality.SetQualityLevel(level, false);
    SettingsStore::SetInt(world(), SettingKey::ManualQualitySwitcherValue, level);
    if (engine::Text* t = graphicLevelText.Get()) t->text = QualityName(world());
    if (RandomSky* sky = randomSky.Get()) sky->RefreshSky();
}

void LevelController::ToggleAutoGraphic() {
    SettingsStore::SetBool(world(), SettingKey::AutoGraphic,
                           !SettingsStore::GetBool(world(), SettingKey::AutoGraphic, false), true);
    RefreshSettingToggles();
}

void LevelController::ToggleVibration() {
    const bool v = !SettingsStore::GetBool(world(), SettingKey::Vibration, true);
    AnalyticsEvents::Send(world(), AnalyticsEvent::SettingsVibration, {v});
    SettingsStore::SetBool(world(), SettingKey::Vibration, v, true);
    RefreshSettingToggles();
}

void LevelController::ToggleSpecialEffect() {
    const bool v = !SpecialEffectSetting();
    AnalyticsEvents::Send(world(), AnalyticsEvent::SettingsSpecialGraphics, {v});
    SettingsStore::SetBool(world(), SettingKey::SpecialEffect, v, true);
    RefreshSettingToggles();
    if (engine::PostProcessLayer* layer = postProcessLayer.Get()) layer->SetEnabled(v);
}

void LevelController::RefreshSettingToggles() {
    const bool autoOn = SettingsStore::GetBool(world(), SettingKey::AutoGraphic, false);
    ShowToggle(autoGraphic.Get() ? autoGraphic.Get()->gameObject() : nullptr, autoOn);
    ShowToggle(specialEffect.Get() ? specialEffect.Get()->gameObject() : nullptr, SpecialEffectSetting());
    ShowToggle(vibration.Get() ? vibration.Get()->gameObject() : nullptr,
               SettingsStore::GetBool(world(), SettingKey::Vibration, true));
    if (engine::Slider* s = graphicSlider.Get()) s->interactable = !autoOn;
    if (engine::Text* t = graphicLevelText.Get()) t->text = QualityName(world());
}

// ---- Tutorial ----

void LevelController::ShowTutorialStep(TutorialStep step) {
    tutorialStep = step;
    if (engine::Text* t = guideTextContentTutorial.Get()) t->text = TutorialTexts::GetText(static_cast<int>(step));
    for (auto* view : {&moveJoystickTutorial, &arrowTutorial, &aimControllerTutorial, &cameraJoystickTutorial,
                       &pickGrenadeTutorial, &throwGrenadeTutorial, &infectedAreasTutorial, &clearAreasTutorial,
                       &avatarGuideLeftTutorial, &avatarGuideRightTutorial})
        SetShown(*view, false);
    SetShown(guideContentTutorial, true);

    switch (step) {
        case TutorialStep::Story:
            SetShown(tutorialView, true);
            SetShown(avatarGuideRightTutorial, true);
            SetShown(cameraJoystick, false);
            SetShown(playerController, false);
            SetShown(moveJoystick, false);
            return;
        case TutorialStep::HeroCall:
            SetShown(avatarGuideRightTutorial, true);
            return;
        case TutorialStep::Arrow:
            SetShown(avatarGuideRightTutorial, true);
            SetShown(arrowTutorial, true);
            return;
        case TutorialStep::Movement:
            SetShown(avatarGuideRightTutorial, true);
            SetShown(moveJoystickTutorial, true);
            SetShown(moveJoystick, true);
            return;
        case TutorialStep::Aim:
            SetShown(avatarGuideLeftTutorial, true);
            SetShown(playerController, true);
            SetShown(aimControllerTutorial, true);
            return;
        case TutorialStep::ActiveAim:
            SetShown(avatarGuideLeftTutorial, true);
            SetShown(playerController, true);
            SetShown(aimControllerTutorial, true);
            WithCharacter([](Character_Controller::Character& c) {
                if (auto* in = c.input.Get()) in->aim = true;
            });
            return;
        case TutorialStep::Camera:
            SetShown(avatarGuideLeftTutorial, true);
            SetShown(cameraJoystick, true);
            SetShown(cameraJoystickTutorial, true);
            return;
        case TutorialStep::Areas:
            SetShown(avatarGuideLeftTutorial, true);
            SetShown(infectedAreasTutorial, true);
            SetShown(clearAreasTutorial, true);
            return;
        case TutorialStep::PickGrenade:
            if (!ShouldRunGrenadeTutorial()) break;
            SetShown(tutorialView, true);
            SetShown(guideContentTutorial, true);
            SetShown(avatarGuideLeftTutorial, true);
            SetShown(pickGrenadeTutorial, true);
            return;
        case TutorialStep::MoveGrenadeIndicator:
            SetShown(avatarGuideLeftTutorial, true);
            SetShown(cameraJoystick, true);
            SetShown(cameraJoystickTutorial, true);
            WithCharacter([](Character_Controller::Character& c) {
                if (auto* in = c.input.Get()) in->grenade = true;
            });
            if (engine::GameObject* chat = tutorialChatView.Get()) {
                auto* rect = chat->GetComponent<engine::RectTransform>();
                GameUtils::SetAnchoredY(rect, 130.0f);
                GameUtils::SetHeight(rect, 300.0f);
                GameUtils::SetLeft(rect, 50.0f);
                GameUtils::SetRight(rect, 250.0f);
            }
            return;
        case TutorialStep::ThrowGrenade:
            SetShown(avatarGuideLeftTutorial, true);
            SetShown(throwGrenadeTutorial, true);
            return;
    }
    EndTutorial();
}

void LevelController::EndTutorial() {
    WithCharacter([](Character_Controller::Character& c) {
        auto* in = c.input.Get();
        if (!in) return;
        in->aim = false;
        // One more press leaves grenade aiming.
        if (auto* movement = c.movementController.Get(); movement && movement->IsGrenadeMode()) in->grenade = true;
    });
    SetShown(guideContentTutorial, false);
    SetShown(tutorialView, false);
}

// The tutorial starts before the level is built: a step for the character
// waits until there is one, and runs in order with later steps.
void LevelController::WithCharacter(std::function<void(Character_Controller::Character&)> action) {
    if (Character_Controller::Character* c = character.Get(); c && characterWaits_.empty()) {
        action(*c);
        return;
    }
    characterWaits_.push_back(std::move(action));
    if (characterWaits_.size() == 1) StartRoutine(RunCharacterWaits());
}

engine::Routine LevelController::RunCharacterWaits() {
    co_await engine::WaitUntil{[this] { return character.Get() != nullptr; }};
    auto actions = std::move(characterWaits_);
    characterWaits_.clear();
    for (auto& action : actions)
        if (Character_Controller::Character* c = character.Get()) action(*c);
}

void LevelController::NextTutorial() {
    ShowTutorialStep(static_cast<TutorialStep>(static_cast<int>(tutorialStep) + 1));
}

void LevelController::StartTutorial() {
    SetShown(moveJoystick, true);
    SetShown(moveJoystickTutorial, true);
}

bool LevelController::ShouldRunGrenadeTutorial() const {
    DataController* data = DataController::Instance(world());
    if (!data || !data->equipmentScriptable || data->equipmentScriptable->grenades.empty()) return false;
    int m = data->equipmentScriptable->grenades.front().visibleAfterLevel();
    for (const auto& g : data->equipmentScriptable->grenades) m = std::min(m, g.visibleAfterLevel());
    const auto& set = data->playerData.playerSet;
    return static_cast<int64_t>(data->playerData.gameLevel) == static_cast<int64_t>(m) + 1 &&
           data->selectedLevel == m && set && set->grenadeName && !set->grenadeName->empty();
}

// ---- New-zombie showcase ----

void LevelController::ShowZombieShowcaseView(Character_Controller::Zombie* zombie) {
    if (!zombie) return;
    // A tutorial on screen keeps the card back until it closes: the two never
    // lie one over the other.
    if (TutorialOnScreen()) {
        StartRoutine(ShowZombieShowcaseAfterTutorial(zombie));
        return;
    }
    if (Character_Controller::Character* c = character.Get()) c->cameraFocus = zombie->gameObject();
    SetShown(controlUI, false);
    engine::Handle<Character_Controller::Zombie> shown = zombie;
    GameUtils::Delay(this, [this, shown] {
        Character_Controller::Zombie* z = shown.Get();
        if (z && z->zombieScriptable) {
            if (engine::Text* t = zombieShowcaseName.Get()) t->text = z->zombieScriptable->name;
            if (engine::Text* t = zombieShowcaseDescription.Get()) t->text = z->zombieScriptable->description;
        }
        SetShown(zombieShowcaseView, true);
    }, 0.2f);
}

bool LevelController::TutorialOnScreen() const {
    const engine::GameObject* guide = guideContentTutorial.Get();
    return IsShown(tutorialView) || (guide && guide->activeInHierarchy());
}

engine::Routine LevelController::ShowZombieShowcaseAfterTutorial(engine::Handle<Character_Controller::Zombie> zombie) {
    co_await engine::WaitUntil{[this] { return !TutorialOnScreen(); }};
    if (Character_Controller::Zombie* z = zombie.Get()) ShowZombieShowcaseView(z);
}

void LevelController::CloseZombieShowcaseView() {
    if (Character_Controller::Character* c = character.Get()) c->cameraFocus = {};
    SetShown(zombieShowcaseView, false);
    if (engine::Tween* tween = zombieShowcaseTitleView.Get()) tween->CompleteNow();
    SetShown(controlUI, true);
}

// ---- Offers ----

void LevelController::SetGetMoreAmmoButtonVisible(bool visible) { SetShown(GetMoreAmmoButton, visible); }

void LevelController::SetGetMoreGrenadeButtonVisible(bool visible) {
    if (!visible) {
        SetShown(GetMoreGrenadeButton, false);
        return;
    }
    if (grenadeOfferShown) return;
    SetShown(GetMoreGrenadeButton, true);
    grenadeOfferShown = true;
}

void LevelController::GetMoreAmmo() {
    ShowAdWaiting(*this);
    CheckInternet([this](bool connected) { OnAmmoInternetChecked(connected); });
}
void LevelController::GetMoreGrenade() {
    ShowAdWaiting(*this);
    CheckInternet([this](bool connected) { OnGrenadeInternetChecked(connected); });
}
void LevelController::GetMoreCoins() {
    ShowAdWaiting(*this);
    CheckInternet([this](bool connected) { OnCoinsInternetChecked(connected); });
}

void LevelController::OnOfferInternetChecked(bool connected, AdReward reward) {
    if (connected) {
        engine::Log::Info("Internet Available!");
        DataController* data = DataController::Instance(world());
        if (AdsService* ads = data ? data->adsService.Get() : nullptr) ads->ShowAd(AdType::Rewarded, reward);
        return;
    }
    engine::Log::Info("Internet Not Available");
    SetShown(AdsLoadingView, false);
    SetShown(NoNetworkConnectionView, true);
}
void LevelController::OnAmmoInternetChecked(bool connected) { OnOfferInternetChecked(connected, AdReward::Ammo); }
void LevelController::OnGrenadeInternetChecked(bool connected) {
    OnOfferInternetChecked(connected, AdReward::Grenade);
}
void LevelController::OnCoinsInternetChecked(bool connected) { OnOfferInternetChecked(connected, AdReward::Coins); }

// The probe stops the world while it runs; afterwards time runs again unless
// the pause menu is open.
void LevelController::CheckInternet(std::function<void(bool)> callback) {
    world().time.timeScale = 0.0f;
    services::ServiceHub::Of(world()).Probe(this, [this, callback = std::move(callback)](const services::ProbeAnswer& a) {
        world().time.timeScale = IsShown(menuView) ? 0.0f : 1.0f;
        if (callback) callback(a.connected());
    });
}

void LevelController::OnAdFinished(AdType adType, AdResult result, AdReward reward, const std::string& message) {
    if (adType == AdType::Interstitial) {
        awaitingInterstitial_ = false;
        interstitialTimeout_.Cancel();
    }
    if (!IsShown(menuView)) world().time.timeScale = 1.0f;
    SetShown(AdsLoadingView, false);
    if (adType == AdType::Rewarded && result == AdResult::Completed) GrantReward(reward);
    if (!message.empty()) {
        world().time.timeScale = 0.0f;
        SetShown(AdsLoadingView, true);
        SetShown(adsIndicatorView, false);
        if (engine::Text* t = adsNotAvailableText.Get()) t->gameObject()->SetActive(true);
        SetShown(adsCloseView, true);
    }
}

void LevelController::GrantReward(AdReward reward) {
    Character_Controller::Character* hero = character.Get();
    if (!hero) return;
    switch (reward) {
        case AdReward::Grenade: {
            Character_Controller::ArtilleryProjectile* grenade = hero->currentGrenade.Get();
            if (!grenade) {
                engine::Log::Warning("grenade reward: the player carries no grenade kind");
                return;
            }
            SetShown(GetMoreGrenadeButton, false);
            grenade->count = 1;
            hero->ArmGrenade();
            return;
        }
        case AdReward::Ammo: {
            if (ammo.empty()) {
                engine::Log::Warning("ammunition reward: no ammunition record");
                return;
            }
            const engine::Template& entry = hero->primaryWeapon.Get() ? ammo.front() : ammo.back();
            engine::GameObject* copy = entry ? entry(world()) : nullptr;
            if (!copy) {
                engine::Log::Warning("ammunition reward: the ammunition template builds nothing");
                return;
            }
            // Read the record off a copy that never enters play, so it cannot
            // also be picked up.
            copy->SetActive(false);
            if (auto* item = copy->GetComponentInChildren<Character_Controller::PickedItems>(true))
                hero->ApplyPickedItem(*item);
            else
                engine::Log::Warning("ammunition reward: the ammunition template has no pick-up");
            world().Destroy(copy);
            return;
        }
        case AdReward::Coins: {
            DataController* data = DataController::Instance(world());
            if (!data) return;
            const int64_t extra = static_cast<int64_t>(CoinsGained(hero->coinTally(), data->playerData.coins)) * 3;
            if (engine::Text* t = collected3XCoinsText.Get()) t->text = std::to_string(extra);
            SetShown(collected3XCoinsImage, true);
            SetShown(GetMoreCoinsButton, false);
            hero->AddCoins(extra);
            return;
        }
        default:
            return;
    }
}

void LevelController::closead() {
    if (!IsShown(menuView)) world().time.timeScale = 1.0f;
    SetShown(AdsLoadingView, false);
}

void LevelController::CloseNoNetworkConnectionView() { SetShown(NoNetworkConnectionView, false); }

// Without a stored choice the effects follow the device: on above 4000 MB.
bool LevelController::SpecialEffectSetting() const {
    return SettingsStore::GetBool(world(), SettingKey::SpecialEffect,
                                  DefaultSpecialEffect(services::Device::SystemMemoryMB(world())));
}

}  // namespace Quellmarch::Controllers
