/*
 * Drives a joystick with simulated fingers and checks the direction it reports, the handle it
 * moves and the notifications it sends. A finger's offset from the pad's centre, divided by the
 * radius, becomes the direction, cut to unit length. Each test queues presses, moves or releases
 * and then calls Step(), after which the direction, the handle and the recorded callbacks can be
 * compared.
 */
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Joystick.h"

namespace uitest {
namespace {

using engine::Joystick;

// Member order matters: knob and stick are initialised from pad, and the constructor body then
// wires up all three.
class JoystickTest : public UiFixture {
protected:
    // Background 200 x 200 at (100, 100): centre (200, 200), radius 100.
    engine::RectTransform* pad = Box("Stick", nullptr, Vec2(100.0f), Vec2(200.0f));
    engine::RectTransform* knob = Box("Handle", &pad->transform(), Vec2(0.0f), Vec2(60.0f), false);
    Joystick* stick = pad->gameObject()->AddComponent<Joystick>();
    std::vector<Vec2> values;
    int releases = 0;
    JoystickTest() {
        stick->handle.Reset(knob);
        stick->onValueChanged.AddListener([this](Vec2 v) { values.push_back(v); });
        stick->onReleased.AddListener([this] { releases++; });
        Step();
    }
};

TEST_F(JoystickTest, DragGivesADirectionClampedToUnitLength) {
    struct Case {
        Vec2 finger;
        Vec2 direction;
    };
    // Fingers are in screen units and directions in radii from (200, 200): a finger at (200, 120)
    // is 80 below the centre, so y is -80 / 100 = -0.8. At (400, 400) the offset is (2, 2) radii,
    // which is scaled back to length 1, about 0.7071 on each axis.
    const Case cases[] = {
        {Vec2(250.0f, 200.0f), Vec2(0.5f, 0.0f)},     // half a radius right
        {Vec2(203.0f, 200.0f), Vec2(0.03f, 0.0f)},    // tiny moves count at once
        {Vec2(200.0f, 120.0f), Vec2(0.0f, -0.8f)},
        {Vec2(500.0f, 200.0f), Vec2(1.0f, 0.0f)},     // beyond the rim: clamped
        {Vec2(400.0f, 400.0f), Vec2(0.70710678f, 0.70710678f)},
        {Vec2(900.0f, 900.0f), Vec2(0.70710678f, 0.70710678f)},  // outside the stick, still its finger
    };
    // Pressing exactly on the centre takes hold of the stick while the direction is still zero.
    input().Press(0, Vec2(200.0f, 200.0f));
    Step();
    EXPECT_TRUE(stick->isHeld());
    EXPECT_EQ(stick->direction(), Vec2(0.0f));
    for (const Case& c : cases) {
        input().Move(0, c.finger);
        Step();
        EXPECT_NEAR(stick->direction().x, c.direction.x, 1e-5f) << c.finger.x << ", " << c.finger.y;
        EXPECT_NEAR(stick->direction().y, c.direction.y, 1e-5f) << c.finger.x << ", " << c.finger.y;
        EXPECT_LE(engine::Length(stick->direction()), 1.0f + 1e-6f);
    }
    // The last case leaves the direction at 0.7071 per axis, and times the radius of 100 that puts
    // the handle 70.71 from its rest position.
    EXPECT_NEAR(knob->anchoredPosition().x, 70.710678f, 1e-3f) << "the handle shows the direction";
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), stick->direction());
}

class Controls final : public engine::Behaviour {
public:
    Vec2 move{0.0f};
    bool released = false;
    void VirtualMoveInput(const Vec2& direction) { move = direction; }
    void OnMoveReleased() { released = true; }
};

TEST_F(JoystickTest, AuthoredOperationsReceiveTheDirection) {
    auto* controls = world.CreateObject("Controls")->AddComponent<Controls>();
    // No argument is bound here, so the method receives the event's own Vec2 value.
    stick->onValueChanged.AddPersistentListener(controls, "VirtualMoveInput", &Controls::VirtualMoveInput);
    stick->onReleased.AddPersistentListener(controls, "OnMoveReleased", &Controls::OnMoveReleased);
    input().Press(0, Vec2(200.0f, 250.0f));
    Step();
    EXPECT_EQ(controls->move, Vec2(0.0f, 0.5f));
    input().Release(0);
    Step();
    // The release also sends a zero value through onValueChanged; without it the receiver would
    // keep moving at (0, 0.5).
    EXPECT_EQ(controls->move, Vec2(0.0f));
    EXPECT_TRUE(controls->released);
}

TEST_F(JoystickTest, ReleaseGivesZeroAndOneNotification) {
    input().Press(0, Vec2(250.0f, 250.0f));
    Step();
    input().Press(1, Vec2(150.0f, 150.0f));  // a second finger is ignored
    input().Release(1);
    Step();
    EXPECT_TRUE(stick->isHeld());
    // Finger 1 sits left of the centre, so a positive value shows that finger 0 still steers.
    EXPECT_GT(stick->Horizontal(), 0.0f);
    EXPECT_EQ(releases, 0);
    input().Release(0);
    Step();
    EXPECT_EQ(stick->direction(), Vec2(0.0f));
    EXPECT_EQ(values.back(), Vec2(0.0f));
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(knob->anchoredPosition(), Vec2(0.0f));
    EXPECT_FALSE(stick->isHeld());
}

TEST_F(JoystickTest, HidingAHeldStickReleasesIt) {
    stick->deadZone = 0.1f;
    // An offset of 5 over a radius of 100 gives 0.05, below the dead zone of 0.1.
    input().Press(0, Vec2(205.0f, 200.0f));
    Step();
    EXPECT_EQ(stick->direction(), Vec2(0.0f)) << "inside the dead zone";
    input().Move(0, Vec2(260.0f, 200.0f));
    Step();
    EXPECT_GT(stick->Horizontal(), 0.5f);
    pad->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(stick->direction(), Vec2(0.0f));
    EXPECT_EQ(releases, 1);
    pad->gameObject()->SetActive(true);
    // The finger lifts after hiding has already ended the hold, so the count stays at one.
    input().Release(0);
    Step();
    EXPECT_EQ(releases, 1);
}

}  // namespace
}  // namespace uitest
