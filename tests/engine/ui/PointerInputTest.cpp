/*
 * Feeds fingers into the UI input and checks which element answers. The tests build boxes and
 * buttons on a canvas, call Step so the layout is in place, queue presses, moves and releases on
 * input(), and Step again before they look at the outcome. Buttons made by ButtonBox append their
 * name to the shared clicks list, so comparing that list shows who was clicked, how often and in
 * what order.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

using engine::Button;
using engine::RectTransform;
using engine::TouchPhase;

class PointerInputTest : public UiFixture {
protected:
    // Names of the clicked buttons in click order. It is not emptied by a tap, so a test that taps
    // again clears it first.
    std::vector<std::string> clicks;

    // Adds a Button to a box and records its clicks under the given name. The listener copies
    // name, because the parameter is a reference that may be gone when the click comes. It also
    // keeps this, so the button must not be clicked after the fixture is gone.
    Button* ButtonBox(const std::string& name, engine::Transform* parent, Vec2 at, Vec2 size) {
        RectTransform* rt = Box(name, parent, at, size);
        auto* b = rt->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    // One Step is enough for the click to arrive, although the raw touch of the same tap reports
    // Ended only a frame later.
    void TapAt(Vec2 p) {
        input().Tap(p);
        Step();
    }
};

TEST_F(PointerInputTest, PressOnOverlappingElementsReachesTheTopmostActiveOne) {
    Button* a = ButtonBox("A", nullptr, Vec2(0.0f), Vec2(200.0f));
    // A covers 0 to 200 and B 100 to 300 on both axes, so they share the square from 100 to 200.
    Button* b = ButtonBox("B", nullptr, Vec2(100.0f), Vec2(200.0f));  // later sibling: on top
    Step();

    struct Case {
        const char* what;
        std::function<void()> arrange;
        Vec2 at;
        const char* expected;  // nullptr: nothing clicked
    };
    // The point (150, 150) lies in both buttons, (50, 50) only in A, and (250, 50) in neither,
    // being right of A and below B. Hiding B or its image lets the press through to A, while
    // switching off interactable does not: B still takes the press and nobody is clicked.
    const Case cases[] = {
        {"overlap goes to the later sibling", [] {}, Vec2(150.0f), "B"},
        {"outside the top one", [] {}, Vec2(50.0f), "A"},
        {"outside both", [] {}, Vec2(250.0f, 50.0f), nullptr},
        {"top one inactive", [&] { b->gameObject()->SetActive(false); }, Vec2(150.0f), "A"},
        {"top image not a raycast target", [&] { b->GetComponent<engine::Image>()->raycastTarget = false; },
         Vec2(150.0f), "A"},
        {"top image disabled", [&] { b->GetComponent<engine::Image>()->SetEnabled(false); }, Vec2(150.0f), "A"},
        {"top one moved under by sibling order", [&] { b->transform().SetAsFirstSibling(); }, Vec2(150.0f), "A"},
        {"top one not interactable still blocks", [&] { b->interactable = false; }, Vec2(150.0f), nullptr},
    };
    for (const Case& c : cases) {
        // The cases share the same two buttons, so whatever an earlier arrange changed is put back
        // first. Without this, B would stay inactive for the rest of the table after the fourth
        // case.
        b->gameObject()->SetActive(true);
        b->GetComponent<engine::Image>()->raycastTarget = true;
        b->GetComponent<engine::Image>()->SetEnabled(true);
        b->interactable = true;
        b->transform().SetAsLastSibling();
        c.arrange();
        clicks.clear();
        TapAt(c.at);
        if (c.expected) {
            // An assertion that ends the test, since the next line reads clicks[0].
            ASSERT_EQ(clicks.size(), 1u) << c.what;
            EXPECT_EQ(clicks[0], c.expected) << c.what;
        } else {
            EXPECT_TRUE(clicks.empty()) << c.what;
        }
    }
    EXPECT_TRUE(a->isActiveAndEnabled());
}

TEST_F(PointerInputTest, InactiveParentHidesItsChildrenFromInput) {
    ButtonBox("Under", nullptr, Vec2(0.0f), Vec2(300.0f));
    // Made after "Under", so it lies on top of it, but without an image it takes no press itself.
    // Only its child, from 50 to 150, does.
    RectTransform* view = Box("View", nullptr, Vec2(0.0f), Vec2(300.0f), /*image=*/false);
    ButtonBox("Child", &view->transform(), Vec2(50.0f), Vec2(100.0f));
    Step();
    TapAt(Vec2(100.0f));
    ASSERT_EQ(clicks, std::vector<std::string>{"Child"});

    // Only the parent is switched off. The child's own flag is untouched, yet the press at (100,
    // 100) must now fall through to the button below.
    view->gameObject()->SetActive(false);
    clicks.clear();
    TapAt(Vec2(100.0f));
    EXPECT_EQ(clicks, std::vector<std::string>{"Under"});
    EXPECT_EQ(input().Raycast(Vec2(100.0f))->name(), "Under");
}

TEST_F(PointerInputTest, CanvasesTakeInputBySortingOrderThenHierarchyOrder) {
    // With order -1 this canvas lies under the fixture's own, although it was created after it.
    engine::Canvas* later = MakeCanvas("Later", -1);
    ButtonBox("OnLater", &later->transform(), Vec2(0.0f), Vec2(100.0f));
    ButtonBox("OnEarlier", nullptr, Vec2(0.0f), Vec2(100.0f));
    Step();
    TapAt(Vec2(50.0f));
    EXPECT_EQ(clicks, std::vector<std::string>{"OnEarlier"}) << "the higher sorting order wins";
    // Now level with the fixture's canvas, so creation order decides. The elements themselves stay
    // as they were.
    later->sortingOrder = 0;
    clicks.clear();
    TapAt(Vec2(50.0f));
    EXPECT_EQ(clicks, std::vector<std::string>{"OnLater"}) << "equal orders: the later canvas is on top";
}

TEST_F(PointerInputTest, ElementsAreHitWhereTheyAreDrawn) {
    engine::Canvas* scaled = MakeCanvas("Scaled", 1, 2.0f);  // 2 pixels per unit
    // At 2 pixels per unit the panel spans pixels 200 to 400 on both axes. The positions of its
    // children below count from its lower left corner.
    RectTransform* panel = Box("Panel", &scaled->transform(), Vec2(100.0f, 100.0f), Vec2(100.0f), false);
    Button* grown = ButtonBox("Grown", &panel->transform(), Vec2(0.0f), Vec2(20.0f));
    grown->transform().SetLocalScale(Vec3(2.0f, 2.0f, 1.0f));  // pixels (200, 200) to (280, 280)
    Button* turned = ButtonBox("Turned", &panel->transform(), Vec2(50.0f, 0.0f), Vec2(40.0f, 10.0f));
    // The turn is about the lower left corner at pixel (300, 200). The rectangle goes from x 300
    // to 380, y 200 to 220 over to x 280 to 300, y 200 to 280, which is why (295, 250) hits and
    // (305, 250) misses.
    turned->transform().SetLocalRotation(engine::Euler(0.0f, 0.0f, 90.0f));  // now 10 wide, 40 tall
    Button* flat = ButtonBox("Flat", &panel->transform(), Vec2(0.0f, 60.0f), Vec2(40.0f));
    // Height zero leaves only a line at pixel y 320. The tap at (210, 320) lands exactly on it and
    // must still find nothing.
    flat->transform().SetLocalScale(Vec3(1.0f, 0.0f, 1.0f));
    RectTransform* clip = Box("Viewport", &panel->transform(), Vec2(60.0f, 60.0f), Vec2(30.0f), false);
    // The viewport spans pixels 320 to 380, while its child reaches to 520. A tap at (390, 390) is
    // inside the child but outside the viewport, so clipping has to count for hits as well as for
    // drawing.
    clip->clipChildren = true;
    ButtonBox("Clipped", &clip->transform(), Vec2(0.0f), Vec2(100.0f));  // reaches out of its viewport
    Step();

    struct Case {
        Vec2 at;
        const char* expected;
    };
    const Case cases[] = {
        {Vec2(270.0f, 270.0f), "Grown"},    // inside only because it is scaled up
        {Vec2(305.0f, 250.0f), nullptr},
        {Vec2(295.0f, 250.0f), "Turned"},   // above its unturned rectangle
        {Vec2(370.0f, 205.0f), nullptr},    // where it lay before the turn
        {Vec2(210.0f, 320.0f), nullptr},    // flattened to nothing
        {Vec2(330.0f, 330.0f), "Clipped"},
        {Vec2(390.0f, 390.0f), nullptr},    // the clipped part
    };
    for (const Case& c : cases) {
        clicks.clear();
        TapAt(c.at);
        if (c.expected) {
            EXPECT_EQ(clicks, std::vector<std::string>{c.expected}) << c.at.x << ", " << c.at.y;
        } else {
            EXPECT_TRUE(clicks.empty()) << c.at.x << ", " << c.at.y << " hit " << (clicks.empty() ? "" : clicks[0]);
        }
    }
}

TEST_F(PointerInputTest, LabelPassesItsPressToTheButtonAroundIt) {
    Button* b = ButtonBox("Button", nullptr, Vec2(0.0f), Vec2(200.0f, 80.0f));
    RectTransform* label = Box("Label", &b->transform(), Vec2(10.0f), Vec2(100.0f, 40.0f), false);
    // There is no image on this box, so the text itself has to be the raycast target that covers
    // the button.
    label->gameObject()->AddComponent<engine::Text>()->raycastTarget = true;
    Step();
    // The raycast names the label, the topmost element. The click further down still reaches the
    // button, so the press is handed up to the parent when the element hit has no use for it.
    EXPECT_EQ(input().Raycast(Vec2(20.0f))->name(), "Label");
    TapAt(Vec2(20.0f));
    EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
}

TEST_F(PointerInputTest, ClickNeedsTheReleaseOverThePressedElement) {
    Button* b = ButtonBox("Fire", nullptr, Vec2(0.0f), Vec2(100.0f));
    int downs = 0, ups = 0;
    b->onPointerDown.AddListener([&] { downs++; });
    b->onPointerUp.AddListener([&] { ups++; });
    Step();

    input().Press(0, Vec2(50.0f));
    Step();
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(b->state(), Button::State::Pressed);
    input().Move(0, Vec2(400.0f));  // no drag receiver: the press holds
    Step();
    EXPECT_TRUE(b->isPressed());
    input().Release(0);
    Step();
    // The up event follows the finger wherever it is lifted. Only the click depends on where that
    // happens.
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(clicks.empty()) << "released elsewhere";
    EXPECT_FALSE(b->isPressed());

    // Press, move and release are queued within one frame and must be handled in that order. The
    // finger moves 10 pixels and stays on the button, so this one is a click.
    input().Press(0, Vec2(50.0f));
    input().Move(0, Vec2(60.0f));
    input().Release(0);
    Step();
    EXPECT_EQ(clicks, std::vector<std::string>{"Fire"});
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 2);
}

TEST_F(PointerInputTest, HeldButtonHiddenWhileHeldIsReleasedOnce) {
    RectTransform* controls = Box("Controls", nullptr, Vec2(0.0f), Vec2(400.0f), false);
    Button* fire = ButtonBox("Fire", &controls->transform(), Vec2(0.0f), Vec2(100.0f));
    bool firing = false;
    int ups = 0;
    // A hold-to-fire control: firing stays true until an up event arrives, so losing that event
    // would leave it stuck.
    fire->onPointerDown.AddListener([&] { firing = true; });
    fire->onPointerUp.AddListener([&] {
        firing = false;
        ups++;
    });
    Step();
    input().Press(0, Vec2(50.0f));
    Step();
    ASSERT_TRUE(firing);

    // The button's parent is hidden, not the button, and the finger is still down. The button has
    // to get its up event anyway.
    controls->gameObject()->SetActive(false);  // the showcase hides the controls
    Step();
    EXPECT_FALSE(firing);
    EXPECT_EQ(ups, 1);
    // Shown again before the finger lifts, so the release happens right over the button. The press
    // has already ended, so it may bring neither a second up nor a click.
    controls->gameObject()->SetActive(true);
    input().Release(0);
    Step();
    EXPECT_EQ(ups, 1) << "the real release comes after the forced one";
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerInputTest, RawTouchesShowEachFingersPhaseFrameByFrame) {
    Box("Panel", nullptr, Vec2(0.0f), Vec2(100.0f));
    Step();
    engine::UiInput& in = input();

    // Finger 3 goes down before finger 0, which shows that GetTouch counts in press order and not
    // by finger id.
    in.Press(3, Vec2(500.0f, 400.0f));
    in.Press(0, Vec2(50.0f));
    Step();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).fingerId, 3);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FALSE(in.IsPointerOverUi(3));
    EXPECT_TRUE(in.IsPointerOverUi(0));

    in.Move(3, Vec2(520.0f, 390.0f));
    Step();
    EXPECT_EQ(in.FindTouch(3)->phase, TouchPhase::Moved);
    EXPECT_EQ(in.FindTouch(3)->deltaPosition, Vec2(20.0f, -10.0f));
    // Finger 0 was not moved in this frame, so it reports Stationary with a zero delta instead of
    // repeating Began.
    EXPECT_EQ(in.FindTouch(0)->phase, TouchPhase::Stationary);
    EXPECT_EQ(in.FindTouch(0)->deltaPosition, Vec2(0.0f));

    // Lifted and cancelled touches stay readable for one more frame, the lifted one at its last
    // position. The Step after that removes them, and FindTouch then returns null.
    in.Release(3);
    in.Cancel(0);
    Step();
    EXPECT_EQ(in.FindTouch(3)->phase, TouchPhase::Ended);
    EXPECT_EQ(in.FindTouch(3)->position, Vec2(520.0f, 390.0f));
    EXPECT_EQ(in.FindTouch(0)->phase, TouchPhase::Canceled);
    Step();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_EQ(in.FindTouch(3), nullptr);

    // Down and up within one frame: Began now, Ended next frame.
    in.Tap(Vec2(700.0f, 100.0f), 1);
    Step();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    Step();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(PointerInputTest, ThrowingListenerIsLoggedAndInputGoesOn) {
    Button* b = ButtonBox("B", nullptr, Vec2(0.0f), Vec2(100.0f));
    // ButtonBox has already added the listener that records the name, so this one runs second and
    // the counter below third. The counter shows that a throw does not stop the listeners after
    // it.
    b->onClick.AddListener([] { throw std::runtime_error("boom"); });
    int after = 0;
    b->onClick.AddListener([&] { after++; });
    std::vector<std::string> errors;
    // The listener writes to the local errors list by reference, so it is disconnected before that
    // list goes out of scope.
    auto sub = engine::Log::Subscribe([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    // The error is expected here, so it is kept out of the test output. It is switched on again
    // before any check that could leave the test early.
    engine::Log::SetStderr(false);
    Step();
    TapAt(Vec2(50.0f));
    engine::Log::SetStderr(true);
    sub.Disconnect();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

}  // namespace
}  // namespace uitest
