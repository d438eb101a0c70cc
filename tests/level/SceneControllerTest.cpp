/*
 * Runs a SceneController in a small world and checks which of three plain view objects it leaves
 * active. SetUp() builds everything the controller refers to, and Place() adds the controller
 * itself, so a test can arrange settings, hints and views before it exists. After that the tests
 * press the buttons by calling its methods and read back the active flags, the version label, the
 * music volume and the names of the recorded analytics events. The tutorial hints are ordinary
 * objects whose active state decides which button works.
 */
#include "level/SceneController.h"

#include <gtest/gtest.h>

#include <memory>

#include "../data/DataTestSupport.h"
#include "data/HomePointers.h"
#include "data/RemoteConfigSettings.h"
#include "data/SettingsStore.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Text.h"
#include "services/Device.h"
#include "services/Files.h"
#include "services/KeyValueStore.h"
#include "support/MemoryOnlineServices.h"
#include "services/ServiceHub.h"

namespace Quellmarch::testing {
namespace {

using Controllers::SceneController;

// The pointers as the tutorial leaves them; tests set them by hand.
class FixedPointers final : public HomePointers {
public:
    // With an empty body a refresh changes nothing, so the hint objects assigned in SetUp() stay
    // as the test left them.
    void RefreshPointers() override {}
};

// Each test gets a new world, views and event recorder, so nothing carries over from one test to
// the next.
class SceneSwitchFixture : public ::testing::Test {
protected:
    void SetUp() override {
        run.Use(world);
        services::Device::OverrideApplicationVersion(world, "1.4.2");
        auto online = std::make_unique<services::MemoryOnlineServices>();
        // The raw pointer is taken while the unique_ptr still owns the recorder. After the
        // std::move below, `online` is empty, so the setup calls must also come before it.
        analytics = online.get();
        online->Initialize({});
        online->SetCollectionEnabled(true);
        services::ServiceHub::Of(world).SetOnline(std::move(online));
        world.CreateObject("Remote")->AddComponent<RemoteConfigSettings>();

        engine::GameObject* hints = world.CreateObject("HomeTutorial");
        pointers = hints->AddComponent<FixedPointers>();
        daysHint = world.CreateObject("OpenDaysView");
        equipmentHint = world.CreateObject("OpenEquipmentsView");
        // Both hints start inactive, which leaves both home buttons free unless a test activates
        // one.
        daysHint->SetActive(false);
        equipmentHint->SetActive(false);
        pointers->openDaysView = daysHint;
        pointers->openEquipmentsView = equipmentHint;

        homeView = world.CreateObject("HomeView");
        levelView = world.CreateObject("LevelView");
        equipmentView = world.CreateObject("EquipmentView");
        versionLabel = world.CreateObject("Version")->AddComponent<engine::Text>();
        music = world.CreateObject("Music")->AddComponent<engine::AudioSource>();
    }

    // Call this after the test has arranged the world: the controller finds the tutorial at
    // creation. The view, label and music fields are wired before the single step, so its first
    // frame already sees them, and the tests check the result of that frame.
    SceneController& Place() {
        engine::GameObject* o = world.CreateObject("SceneController");
        scenes = o->AddComponent<SceneController>();
        scenes->homeView = homeView;
        scenes->levelView = levelView;
        scenes->equipmentView = equipmentView;
        scenes->version = versionLabel;
        scenes->music = music;
        world.Step(1.0f / 60.0f);
        return *scenes;
    }
    // The order is home, level, equipment, so {true, false, false} means that only the home screen
    // is shown.
    std::vector<bool> Views() const { return {homeView->activeSelf(), levelView->activeSelf(), equipmentView->activeSelf()}; }
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const auto& e : analytics->events) out.push_back(e.name);
        return out;
    }

    ScratchRun run;
    // Declared after `run`, so the world is destroyed first, while the scratch run it was set up
    // with still exists.
    engine::World world{5};
    services::MemoryOnlineServices* analytics = nullptr;
    FixedPointers* pointers = nullptr;
    engine::GameObject* daysHint = nullptr;
    engine::GameObject* equipmentHint = nullptr;
    engine::GameObject* homeView = nullptr;
    engine::GameObject* levelView = nullptr;
    engine::GameObject* equipmentView = nullptr;
    engine::Text* versionLabel = nullptr;
    engine::AudioSource* music = nullptr;
    SceneController* scenes = nullptr;
};

// The views start in the opposite state to the expected one, so the check passes only if the
// controller switches all three. The volume is stored before Place() because it is read as the
// controller starts.
TEST_F(SceneSwitchFixture, OpensOnHomeWithVersionAndStoredMusicVolume) {
    SettingsStore::SetFloat(world, SettingKey::GameMusic, 0.35f);
    levelView->SetActive(true);
    equipmentView->SetActive(true);
    homeView->SetActive(false);
    SceneController& s = Place();
    EXPECT_EQ(s.homeTutorial.Get(), pointers) << "found at creation";
    EXPECT_EQ(Views(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(versionLabel->text, "Version: 1.4.2");
    EXPECT_FLOAT_EQ(music->volume(), 0.35f);
}

TEST_F(SceneSwitchFixture, MusicIsFullWithoutAStoredVolume) {
    // A volume other than 1 is set first, so the expected full volume cannot be a leftover.
    music->SetVolume(0.1f);
    Place();
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);
}

TEST_F(SceneSwitchFixture, ExactlyOneScreenIsShown) {
    SceneController& s = Place();
    s.ShowDays();
    EXPECT_EQ(Views(), (std::vector<bool>{false, true, false}));
    s.BackToHome();
    s.ShowEquipment();
    EXPECT_EQ(Views(), (std::vector<bool>{false, false, true}));
    s.BackToHome();
    EXPECT_EQ(Views(), (std::vector<bool>{true, false, false}));
    // Four presses give two events: opening a screen is reported, going back home is not.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"daysHomeScreenButtonPressed", "equipmentHomeScreenButtonPressed"}));
}

TEST_F(SceneSwitchFixture, TutorialHintLocksTheOtherButton) {
    // A hint leaves its own button working and locks the other. With only the equipment hint
    // active, ShowDays() keeps home shown and sends nothing, while ShowEquipment() opens its
    // screen and sends one event. With both active, each locks the other's button and neither
    // opens.
    struct Case { const char* what; bool daysHint, equipmentHint; bool daysOpens, equipmentOpens; };
    const Case cases[] = {
        {"no hints", false, false, true, true},
        {"equipment hint", false, true, false, true},
        {"days hint", true, false, true, false},
        {"both hints", true, true, false, false},
    };
    // One controller serves all the cases and the hints change after it has started, so it has to
    // look at them at each press and not just once at the start.
    SceneController& s = Place();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        daysHint->SetActive(c.daysHint);
        equipmentHint->SetActive(c.equipmentHint);
        analytics->events.clear();
        s.BackToHome();
        s.ShowDays();
        EXPECT_EQ(levelView->activeSelf(), c.daysOpens);
        EXPECT_EQ(homeView->activeSelf(), !c.daysOpens);
        EXPECT_EQ(Sent().size(), c.daysOpens ? 1u : 0u);
        analytics->events.clear();
        // Going home again undoes a days screen that may have opened, so the second button is also
        // tried from home.
        s.BackToHome();
        s.ShowEquipment();
        EXPECT_EQ(equipmentView->activeSelf(), c.equipmentOpens);
        EXPECT_EQ(Sent().size(), c.equipmentOpens ? 1u : 0u);
    }
}

TEST_F(SceneSwitchFixture, WithoutATutorialBothButtonsWork) {
    // The step after Destroy() gives the removal a frame to complete before Place() creates a
    // controller that looks for a tutorial. `pointers` must not be used after this.
    world.Destroy(pointers->gameObject());
    world.Step(1.0f / 60.0f);
    SceneController& s = Place();
    s.ShowDays();
    EXPECT_TRUE(levelView->activeSelf());
    s.BackToHome();
    s.ShowEquipment();
    EXPECT_TRUE(equipmentView->activeSelf());
}

}  // namespace
}  // namespace Quellmarch::testing
