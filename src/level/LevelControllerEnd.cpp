// The end of a day: the victory and defeat sequences, and the buttons that
// leave the day with what each keeps.

#include <string>

#include "combat/player/Character.h"
#include "data/AdsService.h"
#include "data/AnalyticsEvents.h"
#include "data/DataController.h"
#include "data/EquipmentScriptable.h"
#include "data/RemoteConfigSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/DayRewards.h"
#include "level/LevelController.h"
#include "level/LevelScriptable.h"
#include "level/LoadingController.h"

namespace Quellmarch::Controllers {

namespace {

void SetShown(const engine::Handle<engine::GameObject>& view, bool shown) {
    if (engine::GameObject* o = view.Get()) o->SetActive(shown);
}
// A hint inside an end view is seen only while that view is: the first day's
// NEXT DAY hint must not hold the defeat view's HOME button.
bool IsSeen(const engine::Handle<engine::GameObject>& hint) {
    engine::GameObject* o = hint.Get();
    return o && o->activeInHierarchy();
}
void SetText(const engine::Handle<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.Get()) t->text = std::move(text);
}

float SecondsSinceLoad(engine::World& world) { return static_cast<float>(world.time.timeSinceLevelLoad); }

void PlayEndMusic(LevelController& day, const engine::AudioClipRef& clip) {
    if (engine::AudioSource* s = day.backgroundSounds.Get()) s->Pause();
    if (engine::AudioSource* m = day.music.Get()) {
        m->Pause();
        m->clip = clip;
        m->Play();
    }
}

// An interstitial that never reports gives up its waiting view after this
// much real time (game time may stand still behind it).
constexpr float kInterstitialTimeoutSeconds = 8.0f;

}  // namespace

void LevelController::ApplyExperience(PlayerData& data, int32_t x, bool& levelUp) {
    const ExperienceResult r = Quellmarch::GainExperience(data.playerLevel, x);
    data.playerLevel = r.playerLevel;
    data.levelProgress = r.levelProgress;
    levelUp = r.levelledUp;
}

void LevelController::RunVictorySequence() {
    DataController* data = DataController::Instance(world());
    if (!data) return;
    dayEnded_ = dayWon_ = true;
    PlayerData& player = data->playerData;
    const int days = static_cast<int>(data->levels.size());
    const int day = data->selectedLevel + 1;

    if (InterstitialDue(player.gameLevel, days, data->selectedLevel)) {
        auto* remote = RemoteConfigSettings::Instance(world());
        if (remote && remote->mandatoryAds) {
            SetShown(AdsLoadingTitleView, false);
            SetShown(AdsLoadingView, true);
        }
        CheckInternet([this](bool connected) { OnInterstitialInternetChecked(connected); });
        if (AdsService* ads = data->adsService.Get()) {
            awaitingInterstitial_ = true;
            ads->ShowAd(AdType::Interstitial, AdReward::No);
            // An advert that never reports must not keep the end view covered.
            if (awaitingInterstitial_) {
                interstitialTimeout_.Cancel();
                interstitialTimeout_ = StartRoutine(InterstitialTimeout(kInterstitialTimeoutSeconds));
            }
        }
    }

    AnalyticsEvents::Send(world(), AnalyticsEvent::DayComplete, {day, SecondsSinceLoad(world())});
    SetCurrentArea(currentArea + 1);
    world().time.timeScale = 0.1f;
    PlayEndMusic(*this, victoryMusicClip);

    Character_Controller::Character* hero = character.Get();
    if (hero) SetText(collectedCoinsText, std::to_string(CoinsGained(hero->coinTally(), player.coins)));
    const int32_t experience = hero ? hero->currentLevelProgress : player.levelProgress;
    SetText(collectedXpText, std::to_string(static_cast<int64_t>(experience) - player.levelProgress) + " XP");

    // Only a win that opens the next day brings a new item: a replayed older
    // day or the last one opens nothing.
    const bool opensDay = player.gameLevel < days && data->selectedLevel + 1 == player.gameLevel;
    const IEquipmentData* item =
        opensDay && data->equipmentScriptable ? NewlyAvailableItem(*data->equipmentScriptable, player.gameLevel)
                                              : nullptr;
    if (item) {
        if (engine::Image* icon = unlockNewItemIconView.Get()) icon->sprite = item->image();
        SetText(unlockNewItemNameText, item->name());
    }
    SetShown(unlockNewItemView, item != nullptr);

    if (static_cast<int64_t>(player.gameLevel) + 1 > days)
        SetShown(finishedView, true);
    else
        SetShown(victoryView, true);

    bool levelUp = false;
    ApplyExperience(player, experience, levelUp);
    if (levelUp) {
        SetText(unlockNewLevelText, std::to_string(player.playerLevel));
        SetShown(unlockNewLevelView, true);
        AnalyticsEvents::Send(world(), AnalyticsEvent::LevelUp, {player.playerLevel, day});
    }
}

void LevelController::OnInterstitialInternetChecked(bool connected) {
    if (connected) {
        engine::Log::Info("Internet Available!");
        // The advert may have come and gone while the probe ran.
        if (!awaitingInterstitial_) return;
        SetShown(AdsLoadingTitleView, false);
        SetShown(AdsLoadingView, true);
    } else {
        engine::Log::Info("Internet Not Available");
    }
}

engine::Routine LevelController::InterstitialTimeout(float seconds) {
    co_await engine::WaitSecondsRealtime{seconds};
    if (!awaitingInterstitial_) co_return;
    awaitingInterstitial_ = false;
    engine::Log::Warning("interstitial advert did not report; closing its waiting view");
    SetShown(AdsLoadingView, false);
}

void LevelController::RunDefeatSequence() {
    dayEnded_ = true;
    DataController* data = DataController::Instance(world());
    const int day = data ? data->selectedLevel + 1 : 0;
    AnalyticsEvents::Send(world(), AnalyticsEvent::DayFailed, {day, SecondsSinceLoad(world()), GetCurrentPointIndex()});
    world().time.timeScale = 0.2f;
    PlayEndMusic(*this, failedMusicClip);
    SetShown(failedView, true);
}

void LevelController::StoreCoins(PlayerData& player) const {
    if (Character_Controller::Character* hero = character.Get()) player.coins = StoredCoins(hero->coinTally());
}

void LevelController::NextDay() {
    if (leaving_ || IsSeen(goHomeTutorial)) return;
    DataController* data = DataController::Instance(world());
    if (!data) return;
    PlayerData& player = data->playerData;
    const int days = static_cast<int>(data->levels.size());
    if (static_cast<int64_t>(player.gameLevel) + 1 > days) {
        ExitGame(true);
        return;
    }
    leaving_ = true;
    if (dayWon_ && data->selectedLevel + 1 == player.gameLevel) player.gameLevel++;
    StoreCoins(player);
    data->SavePlayerData();
    data->selectedLevel = player.gameLevel - 1;
    world().time.timeScale = 1.0f;
    if (auto* loading = LoadingController::Instance(world())) loading->LoadDay(data->selectedLevel);
}

void LevelController::ExitGame(bool complete) {
    if (leaving_ || IsSeen(goNextLevelTutorial)) return;
    DataController* data = DataController::Instance(world());
    if (!data) return;
    leaving_ = true;
    PlayerData& player = data->playerData;
    const int days = static_cast<int>(data->levels.size());
    // Only a won day opens the next one, however the button is bound.
    if (complete && dayWon_ && player.gameLevel < days && data->selectedLevel + 1 == player.gameLevel)
        player.gameLevel++;
    StoreCoins(player);
    data->SavePlayerData();
    world().time.timeScale = 1.0f;
    if (auto* loading = LoadingController::Instance(world())) loading->LoadHome();
}

void LevelController::RestartTheGame() {
    if (leaving_) return;
    DataController* data = DataController::Instance(world());
    if (!data) return;
    leaving_ = true;
    world().time.timeScale = 1.0f;
    AnalyticsEvents::Send(world(), AnalyticsEvent::DayReplay,
                          {data->selectedLevel + 1, SecondsSinceLoad(world()), GetCurrentPointIndex()});
    if (auto* loading = LoadingController::Instance(world())) loading->LoadDay(data->selectedLevel);
}

void LevelController::Giveup() {
    if (leaving_) return;
    leaving_ = true;
    DataController* data = DataController::Instance(world());
    world().time.timeScale = 1.0f;
    AnalyticsEvents::Send(world(), AnalyticsEvent::DayGiveUp,
                          {data ? data->selectedLevel + 1 : 0, SecondsSinceLoad(world()), GetCurrentPointIndex()});
    if (auto* loading = LoadingController::Instance(world())) loading->LoadHome();
}

void LevelController::HideUnlockNewLevelView() { SetShown(unlockNewLevelView, false); }

}  // namespace Quellmarch::Controllers
