// During a day: the settings panel and its stored settings, the tutorial's
// steps, the advert outcomes and the network check before an offer.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "DayEndFixture.h"
#include "combat/weapons/ArtilleryProjectile.h"
#include "combat/weapons/PickedItems.h"
#include "combat/weapons/Weapon.h"
#include "combat/zombies/Zombie.h"
#include "data/SettingsStore.h"
#include "engine/media/AudioListener.h"
#include "engine/media/PostProcessLayer.h"
#include "level/TutorialTexts.h"
#include "services/CurlNetworkProbe.h"
#include "services/Device.h"
#include "services/ServiceSettings.h"

namespace Quellmarch::testing {
namespace {

using Controllers::LevelController;

// Reads the toggle's "on" picture among its direct children. A toggle without that child reads as
// false.
bool ToggleOn(const engine::Handle<engine::Button>& toggle) {
    for (engine::Transform* child : toggle.Get()->transform().children())
        if (child->gameObject()->name() == "Toggle_Switch_On") return child->gameObject()->activeSelf();
    return false;
}
// Looks at the "off" picture by itself rather than negating ToggleOn, so a toggle showing both
// pictures or neither is noticed.
bool ToggleOff(const engine::Handle<engine::Button>& toggle) {
    for (engine::Transform* child : toggle.Get()->transform().children())
        if (child->gameObject()->name() == "Toggle_Switch_Off") return child->gameObject()->activeSelf();
    return false;
}

// Every case opens the panel in a fresh world, moves at most one control and closes it again. Only
// the moved setting may be reported, after the event for opening the panel.
TEST(DayMenus, ClosingSettingsReportsOnlyChangedValues) {
    enum class Move { None, Music, Sound, Graphic, CameraSpeed };
    // The value is the text the event carries: volumes and speed with six decimals, the graphics
    // level as a whole number.
    struct Case { Move move; AnalyticsEvent event; const char* value; };
    const Case cases[] = {
        {Move::None, AnalyticsEvent::OpenSettings, ""},
        {Move::Music, AnalyticsEvent::SettingsMusic, "0.300000"},
        {Move::Sound, AnalyticsEvent::SettingsSound, "0.250000"},
        {Move::Graphic, AnalyticsEvent::SettingsGraphics, "4"},
        {Move::CameraSpeed, AnalyticsEvent::SettingsCameraSpeed, "0.900000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.move));
        DayEndWorld day;
        engine::World& w = day.world();
        // The panel fills its sliders from the live volume and quality level when it opens, so
        // both are set before OpenSettings.
        day->music.Get()->SetVolume(0.8f);
        w.quality.SetQualityLevel(2, false);
        day->OpenSettings();
        EXPECT_TRUE(DayEndWorld::Shown(day->settingsView));
        EXPECT_FLOAT_EQ(day->musicSlider.Get()->value(), 0.8f);
        EXPECT_FLOAT_EQ(day->cameraSpeedSlider.Get()->value(), 0.5f) << "camera speed's default";
        EXPECT_FLOAT_EQ(day->graphicSlider.Get()->value(), 2.0f);
        switch (c.move) {
            case Move::None: break;
            // The test moves the slider and then calls the change handler itself, since the values
            // at closing are compared with those at opening.
            case Move::Music: day->musicSlider.Get()->SetValue(0.3f); day->ChangeMusicVolume(0.3f); break;
            case Move::Sound: day->soundSlider.Get()->SetValue(0.25f); day->ChangeSoundVolume(0.25f); break;
            // The slider's fraction is cut off, not rounded: 4.6 becomes level 4, and 4 is what
            // gets applied, stored, named on the label and reported.
            case Move::Graphic: day->graphicSlider.Get()->SetValue(4.6f); day->ChangeGraphics(4.6f); break;
            case Move::CameraSpeed:
                day->cameraSpeedSlider.Get()->SetValue(0.9f);
                day->ChangeCameraSpeed(0.1f);  // the slider's value is what counts
                break;
        }
        day->CloseSettings();
        EXPECT_FALSE(DayEndWorld::Shown(day->settingsView));
        std::vector<std::string> expected{DayEndWorld::Name(AnalyticsEvent::OpenSettings)};
        if (c.move != Move::None) expected.push_back(DayEndWorld::Name(c.event));
        // Compares the whole list in order, so an extra event for an untouched setting fails as
        // well as a missing one.
        EXPECT_EQ(day.Sent(), expected);
        if (c.move != Move::None) {
            EXPECT_EQ(day.Param(c.event), c.value);
        }
        if (c.move == Move::Graphic) {
            EXPECT_EQ(w.quality.GetQualityLevel(), 4);
            // The fallback of -1 is no real level, so reading 4 shows that the key was written.
            // The camera speed check below does the same with a fallback of 0.
            EXPECT_EQ(SettingsStore::GetInt(w, SettingKey::ManualQualitySwitcherValue, -1), 4);
            EXPECT_EQ(DayEndWorld::Text(day->graphicLevelText), w.quality.names().at(4));
        }
        if (c.move == Move::CameraSpeed) {
            EXPECT_FLOAT_EQ(SettingsStore::GetFloat(w, SettingKey::CameraSpeed, 0), 0.9f);
        }
        if (c.move == Move::Sound) {
            // The sound slider sets the listener's volume, whereas the music slider works on the
            // music source alone.
            EXPECT_FLOAT_EQ(engine::AudioListener::volume(w), 0.25f);
        }
    }
}

// A fresh device: vibration on, auto graphics off, and the special effects
// following the memory size, the same in the toggle as in the day's set-up.
TEST(DayMenus, FreshInstallToggles) {
    // The two sizes sit on either side of the limit: effects are on by default only above 4000 MB.
    struct Case { int memoryMB; bool effects; };
    for (auto c : {Case{4000, false}, Case{4001, true}}) {
        SCOPED_TRACE(c.memoryMB);
        DayEndWorld day;
        engine::World& w = day.world();
        // Set before the toggles are refreshed, because with nothing stored the special effects
        // toggle takes its default from this size.
        services::Device::OverrideMemoryMB(w, c.memoryMB);
        auto* post = w.CreateObject("Camera")->AddComponent<engine::PostProcessLayer>();
        day->postProcessLayer = post;
        day->RefreshSettingToggles();
        EXPECT_EQ(ToggleOn(day->specialEffect), c.effects);
        EXPECT_EQ(ToggleOff(day->specialEffect), !c.effects);
        EXPECT_EQ(LevelController::DefaultSpecialEffect(c.memoryMB), c.effects) << "the set-up's default";
        EXPECT_TRUE(ToggleOn(day->vibration));
        EXPECT_TRUE(ToggleOff(day->autoGraphic));
        EXPECT_TRUE(day->graphicSlider.Get()->interactable);

        day->ToggleSpecialEffect();
        // The fallback passed here is the state before the toggle, so the opposite value can only
        // come from the store. With 4000 MB the effects start off, and one toggle stores true,
        // enables the layer and reports "true".
        EXPECT_EQ(SettingsStore::GetBool(w, SettingKey::SpecialEffect, c.effects), !c.effects);
        EXPECT_EQ(post->enabled(), !c.effects);
        EXPECT_EQ(ToggleOn(day->specialEffect), !c.effects);
        EXPECT_EQ(day.Param(AnalyticsEvent::SettingsSpecialGraphics), !c.effects ? "true" : "false");

        day->ToggleVibration();
        // Vibration defaults to on, and the fallback says so too, so false proves that the change
        // was stored.
        EXPECT_FALSE(SettingsStore::GetBool(w, SettingKey::Vibration, true));
        EXPECT_EQ(day.Param(AnalyticsEvent::SettingsVibration), "false");
        EXPECT_TRUE(ToggleOff(day->vibration));

        day->ToggleAutoGraphic();
        EXPECT_TRUE(SettingsStore::GetBool(w, SettingKey::AutoGraphic, false));
        EXPECT_TRUE(ToggleOn(day->autoGraphic));
        EXPECT_FALSE(day->graphicSlider.Get()->interactable) << "auto graphics hold the slider";
    }
}

TEST(DayMenus, PauseStopsTheWorldAndTheSystemPausesOnlyDuringPlay) {
    DayEndWorld day;
    engine::World& w = day.world();
    day->PauseGame();
    EXPECT_FLOAT_EQ(w.time.timeScale, 0.0f);
    EXPECT_TRUE(DayEndWorld::Shown(day->menuView));
    day->UnPauseGame();
    EXPECT_FLOAT_EQ(w.time.timeScale, 1.0f);
    EXPECT_FALSE(DayEndWorld::Shown(day->menuView));
    // The system pause opens the menu only in a day that is ready and has no such view on screen,
    // so the test sets the ready flag and closes the tutorial by hand.
    day->isLevelReady = true;
    day->tutorialView.Get()->SetActive(false);
    day->victoryView.Get()->SetActive(true);
    w.SetApplicationPause(true);
    day.Step();
    EXPECT_FALSE(DayEndWorld::Shown(day->menuView)) << "not over the victory view";
    day->victoryView.Get()->SetActive(false);
    // Resumes and steps once before pausing again, so the second pause is a new change of state
    // and not a continuation of the first.
    w.SetApplicationPause(false);
    day.Step();
    w.SetApplicationPause(true);
    day.Step();
    EXPECT_TRUE(DayEndWorld::Shown(day->menuView));
}

TEST(DayMenus, TutorialStepTable) {
    using S = TutorialStep;
    struct Case { S step; std::vector<const char*> shown; };
    const Case cases[] = {
        {S::Story, {"Tutorial", "AvatarRight", "Guide"}},
        {S::HeroCall, {"AvatarRight", "Guide"}},
        {S::Arrow, {"AvatarRight", "ArrowTip", "Guide"}},
        {S::Movement, {"AvatarRight", "MoveTip", "MoveJoystick", "Guide"}},
        {S::Aim, {"AvatarLeft", "PlayerController", "AimTip", "Guide"}},
        {S::ActiveAim, {"AvatarLeft", "PlayerController", "AimTip", "Guide"}},
        {S::Camera, {"AvatarLeft", "CameraJoystick", "CameraTip", "Guide"}},
        {S::Areas, {"AvatarLeft", "InfectedTip", "ClearTip", "Guide"}},
        {S::MoveGrenadeIndicator, {"AvatarLeft", "CameraJoystick", "CameraTip", "Guide"}},
        {S::ThrowGrenade, {"AvatarLeft", "ThrowTip", "Guide"}},
    };
    // Each of these is checked both ways: it must be visible if the step lists it and hidden if
    // not, so a tip left over from an earlier step fails.
    const char* tips[] = {"AvatarLeft", "AvatarRight", "ArrowTip", "MoveTip", "AimTip", "CameraTip",
                          "PickTip",    "ThrowTip",    "InfectedTip", "ClearTip", "Guide"};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        DayEndWorld day;
        day->ShowTutorialStep(S::Story);  // the controls the first step hides
        day->ShowTutorialStep(c.step);
        EXPECT_EQ(day->tutorialStep, c.step);
        EXPECT_EQ(DayEndWorld::Text(day->guideTextContentTutorial), TutorialTexts::GetText(static_cast<int>(c.step)));
        // Finds the child by name directly under the controller's object; a missing one counts as
        // hidden.
        auto shown = [&](const std::string& name) {
            for (engine::Transform* t : day->gameObject()->transform().children())
                if (t->gameObject()->name() == name) return t->gameObject()->activeSelf();
            return false;
        };
        for (const char* tip : tips) {
            const bool want = std::find_if(c.shown.begin(), c.shown.end(),
                                           [&](const char* s) { return std::string(s) == tip; }) != c.shown.end();
            EXPECT_EQ(shown(tip), want) << tip;
        }
        if (c.step == S::Story) {
            EXPECT_FALSE(shown("MoveJoystick"));
            EXPECT_FALSE(shown("CameraJoystick"));
            EXPECT_FALSE(shown("PlayerController"));
        }
        // Aim and ActiveAim show the same tips; the player's aim input is what tells them apart.
        EXPECT_EQ(day.player.input->aim, c.step == S::ActiveAim);
    }
}

TEST(DayMenus, TutorialEndsAfterTheLastStepAndSkipsAGrenadeTutorialNotDue) {
    // The second number is the player's game level and the third the selected day counted from 0,
    // so this is a new player on the first day.
    DayEndWorld day({5, 1, 0, 1});
    day->ShowTutorialStep(TutorialStep::Areas);
    // Moving on from Areas leads to the grenade steps. When they are not due, the tutorial closes,
    // and its view and guide text go together.
    day->NextTutorial();  // PickGrenade, not due on the first day
    EXPECT_FALSE(DayEndWorld::Shown(day->tutorialView));
    EXPECT_FALSE(DayEndWorld::Shown(day->guideContentTutorial));

    DayEndWorld grenadeDay({5, 3, 2, 1});  // the first grenade opens after day 2, one is chosen
    ASSERT_TRUE(grenadeDay->ShouldRunGrenadeTutorial());
    grenadeDay->ShowTutorialStep(TutorialStep::PickGrenade);
    EXPECT_TRUE(DayEndWorld::Shown(grenadeDay->tutorialView));
    // Two moves from PickGrenade reach ThrowGrenade, with one step in between. The third move
    // leaves the last step and closes the tutorial.
    grenadeDay->NextTutorial();
    grenadeDay->NextTutorial();
    EXPECT_EQ(grenadeDay->tutorialStep, TutorialStep::ThrowGrenade);
    grenadeDay->NextTutorial();
    EXPECT_FALSE(DayEndWorld::Shown(grenadeDay->tutorialView));
    EXPECT_FALSE(grenadeDay.player.input->aim);
}

// The story is the first day's: a new record opening a later day (from the
// command line) starts without it, so nothing covers that day's cards.
TEST(DayMenus, TheStoryOpensOnlyANewPlayersFirstDay) {
    struct Case { int gameLevel, selected; bool story; };
    // Both conditions are needed: game level 1 and selected day 0. A new record on the second day
    // (1, 1) gets no story, and neither does a later player returning to the first day (3, 0).
    const Case cases[] = {{1, 0, true}, {1, 1, false}, {1, 4, false}, {3, 0, false}, {5, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "gameLevel " << c.gameLevel << ", day " << c.selected + 1);
        DayEndWorld day({5, c.gameLevel, c.selected, 1});
        EXPECT_EQ(DayEndWorld::Shown(day->tutorialView), c.story);
        if (c.story) {
            EXPECT_EQ(day->tutorialStep, TutorialStep::Story);
        }
    }
}

// The new-zombie card waits for a tutorial on screen to close.
TEST(DayMenus, TheNewZombieCardWaitsForTheTutorial) {
    DayEndWorld day({5, 1, 0, 1});
    ASSERT_TRUE(DayEndWorld::Shown(day->tutorialView));
    // Only the card is under test: a zombie that never wakes stands for the new kind.
    engine::GameObject* z = day.world().CreateObject("Runner");
    // Switched off before the component is added, which is what keeps the zombie from waking.
    z->SetActive(false);
    auto* zombie = z->AddComponent<Character_Controller::Zombie>();
    day->ShowZombieShowcaseView(zombie);
    // Long enough for the card to appear if the open tutorial did not hold it back. The request is
    // kept meanwhile: the test does not ask for the card again after the tutorial closes.
    day.Step(60);
    EXPECT_FALSE(DayEndWorld::Shown(day->zombieShowcaseView)) << "not over the story";
    // Jumps to the last step due on the first day, so a single move on closes the tutorial.
    day->ShowTutorialStep(TutorialStep::Areas);
    day->NextTutorial();  // the last step: the tutorial closes
    ASSERT_FALSE(DayEndWorld::Shown(day->tutorialView));
    day.Step(60);
    EXPECT_TRUE(DayEndWorld::Shown(day->zombieShowcaseView));

    // With no tutorial on screen the card comes at once.
    DayEndWorld later({5, 5, 4, 1});
    engine::GameObject* z2 = later.world().CreateObject("Runner");
    z2->SetActive(false);
    auto* other = z2->AddComponent<Character_Controller::Zombie>();
    later->ShowZombieShowcaseView(other);
    later.Step(30);
    EXPECT_TRUE(DayEndWorld::Shown(later->zombieShowcaseView));
}

// The first day's tutorial runs before the player is built: the step that
// sets the aim waits for the player and then applies.
TEST(DayMenus, TutorialStepsWaitForThePlayer) {
    DayEndWorld day;
    // An empty handle stands for the time before the player exists. The step is still accepted,
    // and its effect on the aim stays pending.
    day->character = {};
    day->ShowTutorialStep(TutorialStep::ActiveAim);
    day.Step(2);
    EXPECT_FALSE(day.player.input->aim);
    day->character = day.player.character;
    // ShowTutorialStep is not called again: the pending step finds the new player by itself within
    // these frames.
    day.Step(2);
    EXPECT_TRUE(day.player.input->aim);
}

TEST(DayMenus, GrenadeOfferShowsOnlyTheFirstTime) {
    DayEndWorld day;
    day->SetGetMoreGrenadeButtonVisible(true);
    EXPECT_TRUE(DayEndWorld::Shown(day->GetMoreGrenadeButton));
    day->SetGetMoreGrenadeButtonVisible(false);
    EXPECT_FALSE(DayEndWorld::Shown(day->GetMoreGrenadeButton));
    // Hiding the button does not clear grenadeOfferShown, so the second request to show it has no
    // effect.
    day->SetGetMoreGrenadeButtonVisible(true);
    EXPECT_FALSE(DayEndWorld::Shown(day->GetMoreGrenadeButton)) << "once a day";
    EXPECT_TRUE(day->grenadeOfferShown);
}

TEST(DayMenus, AdFinishedTable) {
    // One row is an advert's outcome, whether the pause menu was open, and the state expected
    // right after OnAdFinished.
    struct Case {
        AdType type; AdResult result; AdReward reward; const char* message; bool menuOpen;
        float timeScale; bool waitingShown; int coinsAdded; bool grenadeGranted;
    };
    // Only a rewarded advert that completed pays. A skipped one, an interstitial and a reward of
    // No leave coins and grenades alone but still let time run again.
    const Case cases[] = {
        {AdType::Rewarded, AdResult::Completed, AdReward::Coins, "", false, 1.0f, false, 900, false},
        {AdType::Rewarded, AdResult::Completed, AdReward::Coins, "", true, 0.0f, false, 900, false},
        {AdType::Rewarded, AdResult::Skipped, AdReward::Coins, "", false, 1.0f, false, 0, false},
        {AdType::Rewarded, AdResult::Failed, AdReward::Coins, "no fill", false, 0.0f, true, 0, false},
        {AdType::Rewarded, AdResult::Completed, AdReward::Grenade, "", false, 1.0f, false, 0, true},
        {AdType::Interstitial, AdResult::Completed, AdReward::Coins, "", false, 1.0f, false, 0, false},
        {AdType::Rewarded, AdResult::Completed, AdReward::No, "", false, 1.0f, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + "/" + std::to_string(static_cast<int>(c.result)) + "/" +
                     std::to_string(static_cast<int>(c.reward)) + (c.menuOpen ? " paused" : ""));
        DayEndWorld day;
        // The day began with 1000 coins and the tally is brought to 1300, so 300 were collected in
        // the day. The reward adds three times that, 900, for a tally of 2200.
        day.progress().coins = 1000;
        Character_Controller::Character& hero = *day.player.character;
        // Adds just the difference, so the tally is exactly 1300 whatever the hero started with.
        hero.AddCoins(1300 - hero.coinTally());
        Character_Controller::ArtilleryProjectile* grenade = hero.currentGrenade.Get();
        ASSERT_NE(grenade, nullptr);
        // From zero, a granted grenade shows as exactly 1.
        grenade->count = 0;
        // Both offer buttons start visible, so the one whose reward was paid can be seen to
        // disappear while the other stays.
        day->GetMoreCoinsButton.Get()->SetActive(true);
        day->GetMoreGrenadeButton.Get()->SetActive(true);
        // The open menu is what OnAdFinished has to respect: the advert is over, but time stays at
        // 0 because the player is still paused.
        if (c.menuOpen) day->PauseGame();
        day->AdsLoadingView.Get()->SetActive(true);
        day.world().time.timeScale = 0.0f;  // as a rewarded request leaves it
        day->OnAdFinished(c.type, c.result, c.reward, c.message);
        EXPECT_FLOAT_EQ(day.world().time.timeScale, c.timeScale);
        EXPECT_EQ(DayEndWorld::Shown(day->AdsLoadingView), c.waitingShown);
        EXPECT_EQ(hero.coinTally(), 1300 + c.coinsAdded);
        if (c.coinsAdded) {
            EXPECT_EQ(DayEndWorld::Text(day->collected3XCoinsText), std::to_string(c.coinsAdded));
            EXPECT_TRUE(DayEndWorld::Shown(day->collected3XCoinsImage));
            EXPECT_FALSE(DayEndWorld::Shown(day->GetMoreCoinsButton));
        }
        EXPECT_EQ(grenade->count, c.grenadeGranted ? 1 : 0);
        EXPECT_EQ(DayEndWorld::Shown(day->GetMoreGrenadeButton), !c.grenadeGranted);
        // Only the failed row has a message. The waiting view then stays up with the notice and a
        // close button in place of the indicator, and time stands still until closead is called.
        if (*c.message) {
            EXPECT_FALSE(DayEndWorld::Shown(day->adsIndicatorView));
            EXPECT_TRUE(day->adsNotAvailableText.Get()->gameObject()->activeSelf());
            EXPECT_TRUE(DayEndWorld::Shown(day->adsCloseView));
            day->closead();
            EXPECT_FLOAT_EQ(day.world().time.timeScale, 1.0f);
            EXPECT_FALSE(DayEndWorld::Shown(day->AdsLoadingView));
        }
    }
}

TEST(DayMenus, AmmunitionRewardNeedsARecordAndUsesItOnce) {
    DayEndWorld day;
    Character_Controller::Character& hero = *day.player.character;
    Character_Controller::Weapon* primary = hero.primaryWeapon.Get();
    ASSERT_NE(primary, nullptr);
    const int before = primary->totalProjectile;
    // Without a record there is nothing to create the pick-up from, so the reward must leave the
    // weapon unchanged.
    day->ammo.clear();
    day->OnAdFinished(AdType::Rewarded, AdResult::Completed, AdReward::Ammo, "");
    EXPECT_EQ(primary->totalProjectile, before) << "no record: nothing, and no crash";
    // Each record is a function that creates the pick-up in the world. The reward calls it and
    // hands the new object to the player.
    day->ammo.push_back([](engine::World& w) {
        engine::GameObject* o = w.CreateObject("Ammo");
        auto* item = o->AddComponent<Character_Controller::PickedItems>();
        item->itemsEffect = Character_Controller::ItemEffect::PrimaryAmmo;
        // Counts magazines, not rounds: with a magazine of 30 the weapon gains 60. The exact sum
        // checked below also shows that the pick-up was applied once.
        item->effectValue = 2.0f;
        return o;
    });
    day->OnAdFinished(AdType::Rewarded, AdResult::Completed, AdReward::Ammo, "");
    // A few frames for the pick-up to take effect and its object to be removed.
    day.Step(5);
    EXPECT_EQ(primary->totalProjectile, before + 2 * primary->magazineSize);
    EXPECT_EQ(day.world().FindObjectOfType<Character_Controller::PickedItems>(true), nullptr) << "the copy is gone";
}

// A loopback server answers the network check; the pause menu opened while
// it runs keeps the world stopped after it.
class LoopbackServer {
public:
    LoopbackServer() {
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        // Binds before the thread starts, so the port is known and Url is usable as soon as the
        // constructor returns. A free port is picked, which avoids clashes with other programs.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // The stop makes the listening call return, and only then can the join finish. Without the
    // join, destroying a running thread would end the whole program.
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
    }
    // Only "/ok" has a handler; the server answers 404 for any other path, which serves as the
    // failing check.
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// The time scale is the one expected when the check has ended, before the advert reports its
// result.
struct NetworkCase { const char* path; bool pauseDuring; bool connected; float timeScale; };

class DayNetworkCheck : public ::testing::TestWithParam<NetworkCase> {};

TEST_P(DayNetworkCheck, RestoresTimeByTheMenuAndOffersTheAdvert) {
    const NetworkCase c = GetParam();
    // Declared before the day, so it is destroyed after it and can still answer while the day's
    // world is being taken down.
    LoopbackServer server;
    DayEndWorld day;
    engine::World& w = day.world();
    // Puts the real curl probe in place and points it at the local server. The address has to be
    // set before GetMoreAmmo starts the check.
    services::ServiceHub::Of(w).SetProbe(std::make_unique<services::CurlNetworkProbe>(w));
    services::CurrentServiceSettings(w).probeUrl = server.Url(c.path);
    day.ads->rewardedAvailable = true;
    day->GetMoreAmmo();
    EXPECT_FLOAT_EQ(w.time.timeScale, 0.0f) << "the probe stops the world";
    EXPECT_TRUE(DayEndWorld::Shown(day->AdsLoadingView));
    // Opens the menu while the check is still running, so its end has to look at the menu and not
    // simply put back the scale it found.
    if (c.pauseDuring) day->PauseGame();
    // The limit is in real time because the answer comes over a socket and not after a number of
    // frames. The short sleep in the loop leaves the server thread time to run.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Ends on either outcome: the advert was shown, or the view for a missing connection came up.
    while (day.ads->rewardedShows == 0 && !DayEndWorld::Shown(day->NoNetworkConnectionView) &&
           std::chrono::steady_clock::now() < until) {
        day.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A failed check must not show the advert, even though one is available.
    EXPECT_EQ(day.ads->rewardedShows, c.connected ? 1 : 0);
    EXPECT_EQ(DayEndWorld::Shown(day->NoNetworkConnectionView), !c.connected);
    EXPECT_FLOAT_EQ(w.time.timeScale, c.timeScale);
    if (c.connected) {
        // The test ends the advert by hand; time then runs again only if no menu was opened during
        // the check.
        day->OnAdFinished(AdType::Rewarded, AdResult::Completed, AdReward::Ammo, "");
        EXPECT_FLOAT_EQ(w.time.timeScale, c.pauseDuring ? 0.0f : 1.0f) << "the menu keeps the world stopped";
    }
}

// Both answers, each with and without the menu. With "/ok" the scale is 0 either way, because the
// advert follows at once. With "/missing" it goes back to 1, or stays 0 under the menu.
INSTANTIATE_TEST_SUITE_P(Probe, DayNetworkCheck,
                         ::testing::Values(NetworkCase{"/ok", false, true, 0.0f},   // the rewarded advert stops it
                                           NetworkCase{"/ok", true, true, 0.0f},
                                           NetworkCase{"/missing", false, false, 1.0f},
                                           NetworkCase{"/missing", true, false, 0.0f}));

}  // namespace
}  // namespace Quellmarch::testing
