/*
 * Checks how a button runs its two kinds of listener: authored ones, which name a component's
 * method and carry a bound argument, and run-time ones added as lambdas. Authored calls end up as
 * text in the screen's log, while lambdas write to locals, so each test can tell the two apart.
 * Clicks come either straight from Click() or from simulated fingers, and finger input is queued
 * before the Step() whose results are then checked.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"

namespace uitest {
namespace {

using engine::Button;

// Stands for the screens whose operations authored buttons call.
class Screen final : public engine::Behaviour {
public:
    // Filled in call order, so one vector comparison covers which operations ran, in what order
    // and with which bound values.
    std::vector<std::string> calls;
    void SwitchTab(int tab) { calls.push_back("SwitchTab " + std::to_string(tab)); }
    void SetVolume(float v) { calls.push_back("SetVolume " + std::to_string(v)); }
    void VirtualFireInput(bool on) { calls.push_back(on ? "Fire on" : "Fire off"); }
    void SetName(const std::string& n) { calls.push_back("SetName " + n); }
    void Close() { calls.push_back("Close"); }
};

class ButtonTest : public UiFixture {
protected:
    Screen* screen = world.CreateObject("Screen")->AddComponent<Screen>();
    Button* button = Box("Button", nullptr, Vec2(0.0f), Vec2(100.0f))->gameObject()->AddComponent<Button>();
};

TEST_F(ButtonTest, RunTimeListenersAreRemovedWithoutTouchingTheAuthoredOnes) {
    button->onClick.AddPersistentListener(screen, "SwitchTab", &Screen::SwitchTab, 2);
    button->onClick.AddPersistentListener(screen, "SetVolume", &Screen::SetVolume, 0.5f);
    button->onClick.AddPersistentListener(screen, "SetName", &Screen::SetName, std::string("Rifle"));
    button->onClick.AddPersistentListener(screen, "Close", &Screen::Close);
    std::vector<int> started;
    // The returned id is what RemoveListener takes later; the second listener's id is dropped
    // because only RemoveAllListeners clears it.
    int first = button->onClick.AddListener([&] { started.push_back(1); });
    button->onClick.AddListener([&] { started.push_back(2); });

    ASSERT_TRUE(button->Click());
    // std::to_string prints a float with six decimals, so the bound 0.5f is logged as 0.500000.
    EXPECT_EQ(screen->calls,
              (std::vector<std::string>{"SwitchTab 2", "SetVolume 0.500000", "SetName Rifle", "Close"}));
    EXPECT_EQ(started, (std::vector<int>{1, 2}));

    button->onClick.RemoveListener(first);
    screen->calls.clear();
    started.clear();
    button->Click();
    EXPECT_EQ(screen->calls.size(), 4u);
    EXPECT_EQ(started, std::vector<int>{2});

    button->onClick.RemoveAllListeners();
    screen->calls.clear();
    started.clear();
    button->Click();
    EXPECT_EQ(screen->calls.size(), 4u) << "authored listeners stay";
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(button->onClick.GetRuntimeListenerCount(), 0);
    // ASSERT ends the test on a wrong count, so the index 0 lookups below run only when entries
    // exist.
    ASSERT_EQ(button->onClick.GetPersistentEventCount(), 4);
    EXPECT_EQ(button->onClick.GetPersistentMethodName(0), "SwitchTab");
    EXPECT_EQ(std::get<int>(button->onClick.GetPersistentListener(0).argument), 2);

    // A cell re-set-up replaces its run-time listener each time.
    int day = -1;
    // d is captured by value because the click comes after the loop, when the loop variable no
    // longer exists; day is captured by reference to carry the result out.
    for (int d : {3, 5}) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([&day, d] { day = d; });
    }
    button->Click();
    EXPECT_EQ(day, 5);
}

TEST_F(ButtonTest, HoldListenersPassTheirBoundFlag) {
    button->onPointerDown.AddPersistentListener(screen, "VirtualFireInput", &Screen::VirtualFireInput, true);
    button->onPointerUp.AddPersistentListener(screen, "VirtualFireInput", &Screen::VirtualFireInput, false);
    Step();
    input().Press(0, Vec2(50.0f));
    Step();
    EXPECT_EQ(screen->calls, std::vector<std::string>{"Fire on"});
    // Both (50, 50) and (60, 60) lie in the 100 x 100 box, so lifting finger 0 leaves finger 1
    // holding and no "Fire off" is logged yet.
    input().Press(1, Vec2(60.0f));  // a second finger on the same button
    input().Release(0);
    Step();
    EXPECT_EQ(screen->calls, std::vector<std::string>{"Fire on"}) << "held while any finger holds it";
    input().Release(1);
    Step();
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"Fire on", "Fire off"}));
}

TEST_F(ButtonTest, NotInteractableRunsNothingAndShowsDisabled) {
    int clicks = 0, downs = 0;
    button->onClick.AddListener([&] { clicks++; });
    button->onPointerDown.AddListener([&] { downs++; });
    button->interactable = false;
    Step();
    EXPECT_EQ(button->state(), Button::State::Disabled);
    EXPECT_EQ(button->tint(), button->disabledColor);
    EXPECT_FALSE(button->Click());
    // The tap lands inside the box, so the zero counts come from interactable being false and not
    // from a miss.
    input().Tap(Vec2(50.0f));
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(downs, 0);

    // Made interactable again so that the inactive object is the one remaining reason for Click()
    // to return false.
    button->interactable = true;
    button->gameObject()->SetActive(false);
    EXPECT_FALSE(button->Click()) << "a hidden button cannot be clicked";
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, AuthoredListenerOfADestroyedComponentIsSkipped) {
    button->onClick.AddPersistentListener(screen, "Close", &Screen::Close);
    int ran = 0;
    button->onClick.AddListener([&] { ran++; });
    world.Destroy(screen->gameObject());
    // Step lets the destruction take effect before the click; screen must not be read from here
    // on.
    Step();
    button->Click();
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace uitest
