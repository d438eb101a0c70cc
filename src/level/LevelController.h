#pragma once
// Runs one day in the day scene: builds the day's city, puts the player on
// the path, leads the player through the day's areas one after another
// (each populated when the previous is cleared), keeps the day timer, and
// detects victory and defeat. The end of the day, leaving it, the pause
// menu, settings, tutorial, showcase and advert offers are defined in
// LevelControllerEnd.cpp and LevelControllerMenus.cpp.
//
// Hooks: Awake finds the generator, path builder, arrow and sky and hides
// the player; Start schedules the build; Update keeps the timer; LateUpdate
// (after every frame update) runs the progress check once the day has begun.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "combat/player/IDayProgress.h"
#include "combat/zombies/IZombieDay.h"
#include "data/AdsService.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/media/AudioClip.h"
#include "level/TutorialStep.h"

namespace engine {
class AudioSource;
class Button;
class CityConfig;
class CityGenerator;
class Image;
class PostProcessLayer;
class Slider;
class Text;
class Tween;
}  // namespace engine

namespace Character_Controller {
class Character;
class Zombie;
struct ZombieScriptable;
}  // namespace Character_Controller

namespace Quellmarch {
class ArrowIndicator;
class GamePathBuilder;
class RandomSky;
struct LevelScriptable;
struct PlayerData;
}  // namespace Quellmarch

namespace Quellmarch::Controllers {

class GamePathObject;

class LevelController final : public engine::Behaviour,
                              public Character_Controller::IDayProgress,
                              public Character_Controller::IZombieDay {
public:
    using View = engine::Handle<engine::GameObject>;
    using Label = engine::Handle<engine::Text>;

    // Zombies and area objects are scattered this far around their path point.
    static constexpr float kZombieSpread = 5.0f;
    static constexpr float kObjectSpread = 3.0f;

    // ---- Authored ----
    engine::Handle<engine::AudioSource> backgroundSounds;
    engine::Handle<engine::AudioSource> music;
    engine::AudioClipRef victoryMusicClip;
    engine::AudioClipRef failedMusicClip;
    std::vector<engine::AudioClipRef> musicClips;  // at least one
    View mainCharacter;                            // hidden until the city is built
    engine::Template enemyObject;                  // the zombie copied for every zombie
    engine::Handle<engine::PostProcessLayer> postProcessLayer;
    std::vector<engine::Template> ammo;  // pick-up templates: entry 0 and the last are the ammunition rewards
    View controlUI;
    View menuView;
    Label timeText;
    Label completedAreasText;
    Label totalAreasText;
    View cameraJoystick;
    View moveJoystick;
    View playerController;
    View settingsView;
    engine::Handle<engine::Slider> musicSlider, soundSlider, graphicSlider;
    Label graphicLevelText;
    engine::Handle<engine::Button> autoGraphic, specialEffect, vibration;
    engine::Handle<engine::Slider> cameraSpeedSlider;
    View failedView;
    View victoryView;
    Label victoryDayText;
    View unlockNewLevelView;
    Label unlockNewLevelText;
    View unlockNewItemView;
    engine::Handle<engine::Image> unlockNewItemIconView;
    Label unlockNewItemNameText;
    Label collectedCoinsText, collectedXpText;
    Label collected3XCoinsText;
    View collected3XCoinsImage;
    View finishedView;
    View goNextLevelTutorial, goHomeTutorial;
    View tutorialView, tutorialChatView, arrowTutorial, cameraJoystickTutorial, moveJoystickTutorial,
        aimControllerTutorial, avatarGuideLeftTutorial, avatarGuideRightTutorial, guideContentTutorial;
    Label guideTextContentTutorial;
    View pickGrenadeTutorial, throwGrenadeTutorial, infectedAreasTutorial, clearAreasTutorial;
    View AdsLoadingView, AdsLoadingTitleView, GetMoreAmmoButton, GetMoreCoinsButton, GetMoreGrenadeButton,
        NoNetworkConnectionView, adsIndicatorView;
    Label adsNotAvailableText;
    View adsCloseView;
    View zombieShowcaseView;
    engine::Handle<engine::Tween> zombieShowcaseTitleView;
    Label zombieShowcaseName, zombieShowcaseDescription;
    // Templates and zombie kinds by the names the day's areas give; a name
    // they do not know reads as none and is logged.
    std::function<engine::Template(std::string_view)> findTemplate;
    std::function<std::shared_ptr<const Character_Controller::ZombieScriptable>(std::string_view)> findZombieKind;

    // ---- Run-time state ----
    engine::Handle<Character_Controller::Character> character;  // found under mainCharacter once built
    std::vector<engine::Handle<engine::GameObject>> enemies;  // this area's zombies, in creation order
    bool isLevelReady = false;
    engine::Handle<ArrowIndicator> arrowIndicator;
    View levelGenerator;
    engine::Handle<engine::CityConfig> generatorConfig;
    std::vector<View> generatedCells;  // each carries its cell id as user data
    engine::Handle<GamePathBuilder> gamePathBuilder;
    int32_t currentArea = 0;  // counted from 1; 0 before the first area
    TutorialStep tutorialStep = TutorialStep::Story;
    engine::Handle<RandomSky> randomSky;
    bool grenadeOfferShown = false;
    float openedSoundVolume = 0.0f, openedMusicVolume = 0.0f, openedGraphicLevel = 0.0f, openedCameraSpeed = 0.0f;
    float dayTime = 0.0f;
    bool startingArea = false;

    // ---- The day and its flow ----
    const LevelScriptable* GetSelectedLevel() const;  // nullptr without a day
    int GetCurrentPointIndex() const override;        // currentArea + the day's startingPoint
    bool AreMoveControlsShown() const override;
    void BuildLevel();
    void DungeonBuilderCompleted();
    void BeginDay();
    void CheckDayProgress();
    void SetCurrentArea(int32_t area);
    void ActivateCurrentArea();
    void StartCurrentArea();
    void SpawnAreaZombies();
    void DistributeDropItems();
    Character_Controller::Zombie* SpawnZombie(const engine::Vec3& position, const std::string& kind);
    void PlaceAreaObjects();
    GamePathObject* FindPathObject(int point) const;
    void AlertCurrentArea() override;
    void WakeAllZombies();
    Character_Controller::Zombie* TryFindRobber() override;
    const std::vector<engine::Handle<engine::GameObject>>& GetEnemies() const override { return enemies; }
    void ReleaseAim();
    bool ShouldSuggestEquipmentSet() const;
    bool ShouldSuggestWeapon() const;
    bool ShouldSuggestGrenade() const;
    // Once victory or defeat has run, nothing else of the day's flow does.
    bool HasDayEnded() const { return dayEnded_; }
    // The day ended in victory (set before the victory sequence runs).
    bool dayWon() const { return dayWon_; }
    // The path has no point for the day's start: the player stays hidden and
    // the failed view offers the way home.
    bool pathMissing() const { return pathMissing_; }
    // How often the area's zombies were set moving this day.
    int zombiesWoken() const { return zombiesWoken_; }

    // The set-up tables, kept pure so they read the same everywhere.
    static int DefaultQualityLevel(int systemMemoryMB);
    static bool DefaultSpecialEffect(int systemMemoryMB);
    static std::string FormatDayTime(float seconds);                 // "mm:ss", hours dropped
    static int MusicIndex(int selectedLevel, int clipCount);         // never negative
    // Candidate zombie for drop k of c zombies: 0, then c / k.
    static int DropCandidate(int k, int c) { return k == 0 ? 0 : c / k; }

    // ---- Victory, defeat, leaving (LevelControllerEnd.cpp) ----
    void RunVictorySequence();
    void RunDefeatSequence();
    void OnInterstitialInternetChecked(bool available);
    void NextDay();
    void ExitGame(bool complete);
    void RestartTheGame();
    void Giveup();
    void HideUnlockNewLevelView();
    // Experience after a won day: the new playerLevel and levelProgress of x
    // points at playerLevel (threshold playerLevel x 200).
    static void ApplyExperience(PlayerData& data, int32_t x, bool& levelUp);

    // ---- Pause, settings, tutorial, showcase, offers (LevelControllerMenus.cpp) ----
    void PauseGame();
    void UnPauseGame();
    void Quit();
    void OpenSettings();
    void CloseSettings();
    void ChangeSoundVolume(float volume);
    void ChangeMusicVolume(float volume);
    void ChangeCameraSpeed(float speed);
    void ChangeGraphics(float level);
    void ToggleAutoGraphic();
    void ToggleSpecialEffect();
    void ToggleVibration();
    void RefreshSettingToggles();
    void ShowTutorialStep(TutorialStep step);
    void NextTutorial();
    void StartTutorial();
    bool ShouldRunGrenadeTutorial() const;
    void ShowZombieShowcaseView(Character_Controller::Zombie* zombie);
    void CloseZombieShowcaseView();
    void SetGetMoreAmmoButtonVisible(bool visible) override;
    void SetGetMoreGrenadeButtonVisible(bool visible) override;
    void GetMoreAmmo();
    void GetMoreGrenade();
    void GetMoreCoins();
    void OnAmmoInternetChecked(bool available);
    void OnGrenadeInternetChecked(bool available);
    void OnCoinsInternetChecked(bool available);
    void CheckInternet(std::function<void(bool)> callback);
    void OnAdFinished(AdType adType, AdResult result, AdReward reward, const std::string& message);
    void closead();
    void CloseNoNetworkConnectionView();

    ~LevelController() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;  // LevelControllerMenus.cpp
    void OnDestroy() override;

private:
    bool IsAlive(const engine::Handle<engine::GameObject>& entry) const;
    bool IsCharacterDead() const;
    bool IsEndViewShown() const;
    engine::CityGenerator* generator() const;
    // The day cannot run (no city, no start on the path): the failed view
    // offers the way home instead of a hidden player for ever.
    void OfferWayHome();

    bool dayEnded_ = false;
    bool dayWon_ = false;
    bool pathMissing_ = false;
    int builtListener_ = -1;
    int zombiesWoken_ = 0;
    // Leaving and the end views (LevelControllerEnd.cpp).
    bool leaving_ = false;
    // The network probe in flight (LevelControllerMenus.cpp).
    bool checkingInternet_ = false;
    // An interstitial asked for and not yet reported; a real-time time-out
    // closes its waiting view should the advert never report.
    bool awaitingInterstitial_ = false;
    engine::RoutineHandle interstitialTimeout_;
    engine::Routine InterstitialTimeout(float seconds);
    // Tutorial steps for the character, waiting until it exists.
    std::vector<std::function<void(Character_Controller::Character&)>> characterWaits_;
    void WithCharacter(std::function<void(Character_Controller::Character&)> action);
    engine::Routine RunCharacterWaits();
    bool TutorialOnScreen() const;
    engine::Routine ShowZombieShowcaseAfterTutorial(engine::Handle<Character_Controller::Zombie> zombie);
    void EndTutorial();
    void OnOfferInternetChecked(bool available, AdReward reward);
    void GrantReward(AdReward reward);
    void StoreCoins(PlayerData& data) const;
    bool SpecialEffectSetting() const;
};

}  // namespace Quellmarch::Controllers
