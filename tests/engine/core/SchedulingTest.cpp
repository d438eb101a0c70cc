/*
 * Checks in which frame delays, routines and work posted from another thread run, and what ends
 * them early. Tests move time only by calling World::Step with 0.1 s, so each expected frame can
 * be worked out by hand. Delays and routines belong to the component that started them and end
 * when its object is deactivated.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/World.h"

using engine::GameObject;
using engine::World;

namespace {

struct Owner : engine::Behaviour {};

// The world comes first because the other two members are built from it, in declaration order.
struct Fixture {
    World world;
    GameObject* object = world.CreateObject("owner");
    Owner* owner = object->AddComponent<Owner>();
};

// Frame (counting from 1) in which a delay of `seconds` fires at the given
// time scale with 0.1 s frames, or -1 when it never fires within 40 frames.
int FiringFrame(float timeScale, float seconds) {
    Fixture f;
    f.world.time.timeScale = timeScale;
    int fired = -1;
    int frame = 0;
    // The callback reads the loop counter when it fires, not now, so it records the number of the
    // Step in progress; a call made at once would record 0.
    f.owner->Delay([&] { fired = frame; }, seconds);
    for (frame = 1; frame <= 40 && fired < 0; ++frame) f.world.Step(0.1f);
    return fired;
}

TEST(Delays, FollowGameTime) {
    struct Case { float scale; float seconds; int frame; };
    // At scale 0.5 a frame adds 0.05 s of game time, so 0.5 s takes 10 frames. At scale 0 game
    // time stands still and the delay never fires.
    for (auto c : {Case{1.0f, 0.5f, 5}, Case{0.5f, 0.5f, 10}, Case{0.0f, 0.5f, -1}, Case{1.0f, 0.0f, 1}}) {
        EXPECT_EQ(FiringFrame(c.scale, c.seconds), c.frame) << "scale " << c.scale << " seconds " << c.seconds;
    }
}

TEST(Delays, ZeroSecondsRunsOnALaterFrameNotAtOnce) {
    Fixture f;
    bool ran = false;
    f.owner->Delay([&] { ran = true; }, 0.0f);
    EXPECT_FALSE(ran);
    f.world.Step(0.1f);
    EXPECT_TRUE(ran);
}

TEST(Delays, CancelledOrOrphanedNeverRun) {
    // Runs once the delay has been started and before any frame has passed.
    struct Case { const char* what; std::function<void(Fixture&, engine::DelayHandle&)> act; };
    const Case cases[] = {
        {"cancelled", [](Fixture&, engine::DelayHandle& h) { h.Cancel(); }},
        {"owner deactivated", [](Fixture& f, engine::DelayHandle&) { f.object->SetActive(false); }},
        {"owner deactivated and reactivated", [](Fixture& f, engine::DelayHandle&) {
             // Deactivation ends the delay for good and does not pause it, so switching the object
             // back on before the next frame must not revive it.
             f.object->SetActive(false);
             f.object->SetActive(true);
         }},
        {"parent deactivated", [](Fixture& f, engine::DelayHandle&) {
             GameObject* p = f.world.CreateObject("parent");
             f.object->transform().SetParent(&p->transform());
             p->SetActive(false);
         }},
        {"owner destroyed", [](Fixture& f, engine::DelayHandle&) { f.world.Destroy(f.object); }},
        {"component destroyed", [](Fixture& f, engine::DelayHandle&) { f.world.Destroy(f.owner); }},
    };
    for (const Case& c : cases) {
        Fixture f;
        bool ran = false;
        engine::DelayHandle h = f.owner->Delay([&] { ran = true; }, 0.2f);
        EXPECT_TRUE(h.IsRunning()) << c.what;
        c.act(f, h);
        // Five frames make 0.5 s, well past the 0.2 s delay.
        for (int i = 0; i < 5; ++i) f.world.Step(0.1f);
        EXPECT_FALSE(ran) << c.what;
        EXPECT_FALSE(h.IsRunning()) << c.what;
    }
}

TEST(Delays, DisablingTheComponentKeepsItsDelays) {
    Fixture f;
    bool ran = false;
    f.owner->Delay([&] { ran = true; }, 0.1f);
    // The object itself stays active, and that is what a delay depends on, not the component's
    // enabled flag.
    f.owner->SetEnabled(false);
    f.world.Step(0.1f);
    EXPECT_TRUE(ran);
}

// The log must be set before either routine starts, since both write to it without a check.
struct Scripted : engine::Behaviour {
    std::vector<std::string>* log = nullptr;
    bool flag = false;

    engine::Routine Child() {
        log->push_back("child begins");
        co_await engine::NextFrame{};
        log->push_back("child ends");
    }

    // Passes through each kind of wait in turn and stamps its lines with the frame count, so the
    // log shows when each wait let go.
    engine::Routine Script() {
        log->push_back("f" + std::to_string(world().time.frameCount) + " start");
        co_await engine::NextFrame{};
        log->push_back("f" + std::to_string(world().time.frameCount) + " after next frame");
        co_await engine::WaitSeconds{0.25f};
        log->push_back("f" + std::to_string(world().time.frameCount) + " after 0.25 s");
        co_await engine::WaitUntil{[this] { return flag; }};
        log->push_back("f" + std::to_string(world().time.frameCount) + " after flag");
        // The script goes on only after the child has run to its end, including the child's own
        // wait.
        co_await Child();
        log->push_back("f" + std::to_string(world().time.frameCount) + " after child");
        co_await engine::EndOfFrame{};
        log->push_back("f" + std::to_string(world().time.frameCount) + " at end of frame");
    }
};

TEST(Routines, ResumeInTheirPhasesAndFrames) {
    World w;
    std::vector<std::string> log;
    auto* s = w.CreateObject("s")->AddComponent<Scripted>();
    s->log = &log;
    w.Step(0.1f);  // frame 1
    // The body runs at once up to its first wait, which is why the first line carries f1 and not
    // f2.
    s->StartRoutine(s->Script());
    for (int i = 0; i < 4; ++i) w.Step(0.1f);  // frames 2..5
    s->flag = true;
    for (int i = 0; i < 4; ++i) w.Step(0.1f);  // frames 6..9
    // The 0.25 s wait begins in frame 2 and needs three more frames of 0.1 s, so it ends in frame
    // 5. The flag set after that is seen in frame 6, the script passes the child in frame 8, and
    // the end-of-frame wait finishes within that same frame.
    const std::vector<std::string> expected = {
        "f1 start",         "f2 after next frame", "f5 after 0.25 s", "f6 after flag", "child begins",
        "child ends",       "f8 after child",      "f8 at end of frame"};
    EXPECT_EQ(log, expected);
}

TEST(Routines, DieWithTheirOwnerMidWait) {
    World w;
    std::vector<std::string> log;
    GameObject* o = w.CreateObject("s");
    auto* s = o->AddComponent<Scripted>();
    s->log = &log;
    engine::RoutineHandle h = s->StartRoutine(s->Script());
    EXPECT_TRUE(h.IsRunning());
    o->SetActive(false);
    w.Step(0.1f);
    EXPECT_FALSE(h.IsRunning());
    // Reactivating the object must not resume the script where it stopped.
    o->SetActive(true);
    for (int i = 0; i < 5; ++i) w.Step(0.1f);
    // No frame had run when the routine started, hence f0.
    EXPECT_EQ(log, std::vector<std::string>{"f0 start"});
    EXPECT_EQ(w.pendingRoutineCount(), 0u);
}

TEST(MainThreadQueue, DeliversWorkPostedFromAnotherThreadAtTheNextFrame) {
    World w;
    std::thread::id ranOn;
    bool ran = false;
    std::thread worker([&] { w.Post([&] { ran = true; ranOn = std::this_thread::get_id(); }); });
    // Joining first means the work is already queued when ran is read, so the check shows that
    // posting alone does not run it.
    worker.join();
    EXPECT_FALSE(ran);
    w.Step(0.1f);
    EXPECT_TRUE(ran);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
