/*
 * Sets up everything a LevelController touches when a day ends and gives tests short ways to drive
 * it and read the outcome. The constructor works in a fixed order: service doubles, progress data,
 * scenes and loading screen, then the views, and last one step that starts the controller. It then
 * clears the recorded events and notes the number of saves, so tests count only what they cause
 * themselves. Tests call the controller through `->` and use the fixture's own methods with a dot
 * to read views, events, saves and the scene that follows.
 */
#pragma once
// A day controller over the real player, with its end views, menus and
// offers as plain objects, analytics recorded, test doubles for the ads SDK
// and the network probe, and a loading screen whose home and day scenes are
// empty, so leaving shows which scene came next.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "data/AdsService.h"
#include "data/AnalyticsEvents.h"
#include "data/RemoteConfigSettings.h"
#include "engine/core/GameObject.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "level/LevelController.h"
#include "level/LoadingController.h"
#include "services/ServiceHub.h"
#include "support/MemoryAdsSdk.h"
#include "support/MemoryNetworkProbe.h"
#include "support/MemoryOnlineServices.h"

namespace Quellmarch::testing {

// `days` is the length of the level list, `gameLevel` counts from 1 and `selectedLevel` is an
// index from 0. The defaults therefore play the newest open day: gameLevel 3 and index 2 are both
// day 3 of 5.
struct DayEndSetup {
    int days = 5;
    int gameLevel = 3;
    int selectedLevel = 2;
    int playerLevel = 1;
};

// The pointer members own nothing. They point into the player's world and its service hub, so they
// are of use only while this object lives.
class DayEndWorld {
public:
    // The player is built with `withDay` false because the constructor adds its own
    // LevelController further down.
    explicit DayEndWorld(DayEndSetup s = {}) : player(PlayerSelection{}, /*withDay*/ false, s.playerLevel) {
        engine::World& w = world();
        services::ServiceHub& hub = services::ServiceHub::Of(w);
        auto sdk = std::make_unique<services::MemoryAdsSdk>();
        // Each double's raw pointer is kept before its unique_ptr moves into the hub, since the
        // local pointer is empty afterwards.
        ads = sdk.get();
        hub.SetAds(std::move(sdk));
        auto probe = std::make_unique<services::MemoryNetworkProbe>(w);
        // The local `probe` hides the member of the same name, hence `this->`. The std::move on
        // the next line moves the local one.
        this->probe = probe.get();
        hub.SetProbe(std::move(probe));
        auto online = std::make_unique<services::MemoryOnlineServices>();
        analytics = online.get();
        online->Initialize({});
        online->SetCollectionEnabled(true);
        hub.SetOnline(std::move(online));
        remote = w.CreateObject("Remote")->AddComponent<RemoteConfigSettings>();
        // The data controller is the one the player's world already has, so progress written here
        // is the same progress the character and the day work with.
        dc = player.home.dc;
        adsService = dc->gameObject()->AddComponent<AdsService>();
        dc->adsService = adsService;
        // Only the number of levels matters here: it decides whether a won day was the last one
        // and leads to the finished view.
        dc->levels.resize(static_cast<size_t>(s.days));
        dc->playerData.gameLevel = s.gameLevel;
        dc->selectedLevel = s.selectedLevel;
        // These indices are what SceneAfterLeaving() returns: 1 for home and 2 for a day. Each
        // scene holds just one named object, so no second day starts running.
        w.RegisterScene(1, "Home", [](engine::World& world) { world.CreateObject("HomeRoot"); });
        w.RegisterScene(2, "Day", [](engine::World& world) { world.CreateObject("DayRoot"); });
        loading = w.CreateObject("LoadingScreen")->AddComponent<Controllers::LoadingController>();
        player.Step(12);  // the remote values are in; then analytics are on whatever they said
        remote->enableAnalytics = true;
        remote->analyticsSettings = {};
        analytics->SetCollectionEnabled(true);

        engine::GameObject* root = w.CreateObject("DayViews");
        day = root->AddComponent<Controllers::LevelController>();
        // Makes a child of the views' root, hidden unless `shown` is set, and stores it in the
        // controller's field. Views start hidden so that a test finding one shown knows the
        // controller opened it.
        auto view = [&](Controllers::LevelController::View& v, const char* name, bool shown = false) {
            engine::GameObject* o = w.CreateObject(name, &root->transform());
            o->SetActive(shown);
            v = o;
        };
        // Unlike view(), this leaves the object active; a label that must start hidden is switched
        // off separately.
        auto label = [&](Controllers::LevelController::Label& l, const char* name) {
            l = w.CreateObject(name, &root->transform())->AddComponent<engine::Text>();
        };
        // The maximum is set before any value can arrive from the controller, so the slider's
        // range is in place when the day starts.
        auto slider = [&](engine::Handle<engine::Slider>& h, const char* name, float max) {
            auto* sl = w.CreateObject(name, &root->transform())->AddComponent<engine::Slider>();
            sl->SetMaxValue(max);
            h = sl;
        };
        // The on and off children are not handed to the controller; they can be reached only
        // through the button's object, so their names have to stay as they are.
        auto toggle = [&](engine::Handle<engine::Button>& h, const char* name) {
            engine::GameObject* o = w.CreateObject(name, &root->transform());
            w.CreateObject("Toggle_Switch_On", &o->transform());
            w.CreateObject("Toggle_Switch_Off", &o->transform());
            h = o->AddComponent<engine::Button>();
        };
        Controllers::LevelController& d = *day;
        // Pairs each field's address with an object name so that one loop can create them all
        // hidden. A new view that should start hidden belongs in this list; one left out stays an
        // empty handle, which Shown() reports as not shown.
        for (auto [v, n] : std::vector<std::pair<Controllers::LevelController::View*, const char*>>{
                 {&d.victoryView, "Victory"}, {&d.finishedView, "Finished"}, {&d.failedView, "Failed"},
                 {&d.unlockNewItemView, "NewItem"}, {&d.unlockNewLevelView, "NewLevel"}, {&d.menuView, "Menu"},
                 {&d.settingsView, "Settings"}, {&d.tutorialView, "Tutorial"}, {&d.AdsLoadingView, "AdsLoading"},
                 {&d.AdsLoadingTitleView, "AdsTitle"}, {&d.adsIndicatorView, "AdsIndicator"},
                 {&d.adsCloseView, "AdsClose"}, {&d.NoNetworkConnectionView, "NoNetwork"},
                 {&d.GetMoreAmmoButton, "MoreAmmo"}, {&d.GetMoreGrenadeButton, "MoreGrenade"},
                 {&d.GetMoreCoinsButton, "MoreCoins"}, {&d.collected3XCoinsImage, "TripleImage"},
                 {&d.guideContentTutorial, "Guide"}, {&d.avatarGuideLeftTutorial, "AvatarLeft"},
                 {&d.avatarGuideRightTutorial, "AvatarRight"}, {&d.arrowTutorial, "ArrowTip"},
                 {&d.moveJoystickTutorial, "MoveTip"}, {&d.aimControllerTutorial, "AimTip"},
                 {&d.cameraJoystickTutorial, "CameraTip"}, {&d.pickGrenadeTutorial, "PickTip"},
                 {&d.throwGrenadeTutorial, "ThrowTip"}, {&d.infectedAreasTutorial, "InfectedTip"},
                 {&d.clearAreasTutorial, "ClearTip"}, {&d.zombieShowcaseView, "Showcase"}})
            view(*v, n);
        // These four start shown, as they would be while a day is being played.
        view(d.controlUI, "ControlUI", true);
        view(d.moveJoystick, "MoveJoystick", true);
        view(d.cameraJoystick, "CameraJoystick", true);
        view(d.playerController, "PlayerController", true);
        // Assigned directly and not through view(), so the chat object is not hidden here.
        engine::GameObject* chat = w.CreateObject("Chat", &root->transform());
        d.tutorialChatView = chat;
        label(d.collectedCoinsText, "Coins");
        label(d.collectedXpText, "Xp");
        label(d.unlockNewItemNameText, "ItemName");
        label(d.unlockNewLevelText, "LevelText");
        label(d.collected3XCoinsText, "TripleText");
        label(d.graphicLevelText, "GraphicName");
        label(d.guideTextContentTutorial, "GuideText");
        label(d.completedAreasText, "Completed");
        label(d.adsNotAvailableText, "NotAvailable");
        // The notice has to start hidden, and label() does not do that.
        d.adsNotAvailableText.Get()->gameObject()->SetActive(false);
        d.unlockNewItemIconView = w.CreateObject("ItemIcon", &root->transform())->AddComponent<engine::Image>();
        slider(d.soundSlider, "Sound", 1.0f);
        slider(d.musicSlider, "Music", 1.0f);
        slider(d.cameraSpeedSlider, "CameraSpeed", 1.0f);
        slider(d.graphicSlider, "Graphic", 5.0f);
        toggle(d.autoGraphic, "AutoGraphic");
        toggle(d.specialEffect, "SpecialEffect");
        toggle(d.vibration, "Vibration");
        d.music = w.CreateObject("Music", &root->transform())->AddComponent<engine::AudioSource>();
        d.backgroundSounds = w.CreateObject("Ambience", &root->transform())->AddComponent<engine::AudioSource>();
        // The character is linked before the step below, so the controller has it from its first
        // frame.
        d.character = player.character;
        Step();  // the controller starts: the advert listener is in
        // Drops whatever start-up reported, so Sent() and Param() see only events from the test
        // itself.
        analytics->events.clear();
        savesAtStart_ = static_cast<int>(player.home.store->writes.size());
    }

    engine::World& world() { return player.world(); }
    // Returns the live data, not a copy, so a value read before an action must be saved in a local
    // to be compared afterwards.
    PlayerData& progress() { return dc->playerData; }
    // Lets tests write day->NextDay() for the controller and day.Saves() for the fixture.
    Controllers::LevelController& operator*() { return *day; }
    Controllers::LevelController* operator->() { return day; }
    void Step(int frames = 1) { player.Step(frames); }
    // An empty handle counts as not shown. Only the object's own flag is read.
    static bool Shown(const Controllers::LevelController::View& v) { return v.Get() && v.Get()->activeSelf(); }
    // An unset label gives a text of its own, so a failed comparison tells it apart from an empty
    // label.
    static std::string Text(const Controllers::LevelController::Label& l) { return l.Get() ? l.Get()->text : "<none>"; }
    static std::string Name(AnalyticsEvent e) { return AnalyticsEvents::EventName(e); }
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const auto& e : analytics->events) out.push_back(e.name);
        return out;
    }
    // The first event of that name's parameter, as text.
    std::string Param(AnalyticsEvent event, size_t index = 0) const {
        // `index` picks the parameter by its position in the event's list of names, the first by
        // default. Each way of failing returns a different text in angle brackets, so a failed
        // check shows whether the parameter, the event or the value was absent.
        const auto names = AnalyticsEvents::ParameterNames(event);
        if (index >= names.size()) return "<no parameter>";
        const std::string& name = names[index];
        for (const auto& e : analytics->events) {
            if (e.name != AnalyticsEvents::EventName(event)) continue;
            for (const auto& [k, v] : e.parameters) {
                if (k != name) continue;
                const auto& s = v.value();
                // The value becomes text according to its type: int 4 gives "4", while float 0.5
                // gives "0.500000" because std::to_string writes six decimals.
                if (auto* t = std::get_if<std::string>(&s)) return *t;
                if (auto* i = std::get_if<int>(&s)) return std::to_string(*i);
                if (auto* f = std::get_if<float>(&s)) return std::to_string(*f);
                if (auto* b = std::get_if<bool>(&s)) return *b ? "true" : "false";
            }
            // Reached when the first event of that name lacks the parameter; later events of the
            // same name are not searched.
            return "<missing>";
        }
        return "<no event>";
    }
    // Saved games landed so far, and a field of the last one.
    int Saves() const { return static_cast<int>(player.home.store->writes.size()) - savesAtStart_; }
    // Reads the newest save. The result is -1 when nothing was saved, the text does not parse, or
    // the field is absent or not an integer. The `false` passed to parse() turns a parse error
    // into a discarded value instead of an exception.
    int SavedField(const std::string& field) const {
        if (player.home.store->writes.empty()) return -1;
        auto doc = nlohmann::json::parse(player.home.store->writes.back(), nullptr, false);
        return doc.is_object() && doc.contains(field) && doc[field].is_number_integer() ? doc[field].get<int>() : -1;
    }
    // Frames until the loading screen has put in the next scene.
    int SceneAfterLeaving() {
        // Waits at most 30 frames for the index to stop being negative, and returns the negative
        // index if no scene came. It does not wait once a scene is active, so it can follow only
        // the first departure in a world.
        for (int i = 0; i < 30 && world().activeSceneIndex() < 0; ++i) Step();
        return world().activeSceneIndex();
    }

    PlayerWorld player;
    Controllers::DataController* dc = nullptr;
    services::MemoryAdsSdk* ads = nullptr;
    services::MemoryNetworkProbe* probe = nullptr;
    services::MemoryOnlineServices* analytics = nullptr;
    RemoteConfigSettings* remote = nullptr;
    AdsService* adsService = nullptr;
    Controllers::LoadingController* loading = nullptr;
    Controllers::LevelController* day = nullptr;

private:
    // Number of writes already in the store when the constructor finished; Saves() subtracts it.
    int savesAtStart_ = 0;
};

}  // namespace Quellmarch::testing
