/*
 * Checks that a World runs its systems by their order() value and not by when they were created.
 * Systems with set order numbers log the hooks of a single step, which shows that one hook goes
 * through all of them before the next hook begins. The other tests create engine systems in an
 * awkward sequence, through components or directly, and compare their places in the world's system
 * list.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/camera/CameraRigSystem.h"
#include "engine/camera/FollowCamera.h"
#include "engine/core/World.h"
#include "engine/ik/IKSystem.h"
#include "engine/media/MediaSystem.h"
#include "engine/media/Sky.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/InputState.h"
#include "engine/ui/UiInput.h"

namespace engine {
namespace {

// Finds T by comparing addresses with the list's entries. The size of the list stands for not
// found, which is larger than a real index.
template <class T>
size_t IndexOf(const World& world) {
    const auto& systems = world.systems();
    for (size_t i = 0; i < systems.size(); ++i)
        if (systems[i].get() == world.GetSystem<T>()) return i;
    return systems.size();
}

// Two systems that write each hook they get into a shared log.
struct HookLog {
    std::vector<std::string> calls;
};
// The order is a template argument so that each number makes a type of its own; the world looks
// systems up by type and could not hold three of the same one.
template <int Order>
struct Hooked : System {
    explicit Hooked(World&) {}
    // Not owned. It must be set before the first Step, because Add uses it without a check.
    HookLog* log = nullptr;
    int order() const override { return Order; }
    void Add(const char* hook) { log->calls.push_back(std::string(hook) + ":" + std::to_string(Order)); }
    void Input(World&) override { Add("Input"); }
    void FixedStep(World&, float) override { Add("Fixed"); }
    void Camera(World&, float) override { Add("Camera"); }
    void Render(World&) override { Add("Render"); }
};

TEST(SystemOrder, HooksRunByOrderNotByWhichSystemCameFirst) {
    HookLog log;
    World world;
    world.GetOrCreateSystem<Hooked<900>>().log = &log;
    world.GetOrCreateSystem<Hooked<100>>().log = &log;
    world.GetOrCreateSystem<Hooked<500>>().log = &log;
    // A step of exactly one fixed interval gives one fixed step, so Fixed appears once for each
    // system in the log.
    world.Step(world.time.fixedDeltaTime);
    std::string joined;
    for (const auto& c : log.calls) joined += c + " ";
    EXPECT_EQ(joined,
              "Input:100 Input:500 Input:900 Fixed:100 Fixed:500 Fixed:900 Camera:100 Camera:500 Camera:900 "
              "Render:100 Render:500 Render:900 ");
}

TEST(SystemOrder, TheCameraRigRunsBeforeTheMediaWhenTheSkyWokeFirst) {
    World world;
    world.CreateObject("Sky")->AddComponent<Sky>();
    world.CreateObject("Main Camera")->AddComponent<FollowCamera>();
    world.Step(1.0f / 60.0f);
    // Both systems must exist before their places are compared, since the components alone are
    // relied on to create them.
    ASSERT_NE(world.GetSystem<MediaSystem>(), nullptr);
    ASSERT_NE(world.GetSystem<CameraRigSystem>(), nullptr);
    EXPECT_LT(IndexOf<CameraRigSystem>(world), IndexOf<MediaSystem>(world));
}

TEST(SystemOrder, EngineSystemsFollowTheFrameLoopWhateverTheCreationOrder) {
    World world;
    // Backwards on purpose.
    world.GetOrCreateSystem<MediaSystem>();
    world.GetOrCreateSystem<CameraRigSystem>();
    world.GetOrCreateSystem<IKSystem>();
    world.GetOrCreateSystem<AnimatorSystem>();
    world.GetOrCreateSystem<NavigationSystem>();
    world.GetOrCreateSystem<PhysicsWorld>();
    world.GetOrCreateSystem<UiInput>();
    world.GetOrCreateSystem<InputState>();
    const std::vector<size_t> at = {IndexOf<InputState>(world),   IndexOf<UiInput>(world),
                                    IndexOf<PhysicsWorld>(world), IndexOf<NavigationSystem>(world),
                                    IndexOf<AnimatorSystem>(world), IndexOf<IKSystem>(world),
                                    IndexOf<CameraRigSystem>(world), IndexOf<MediaSystem>(world)};
    // Equality with i asks for more than rising order: these eight fill places 0 to 7 with nothing
    // between them.
    for (size_t i = 0; i < at.size(); ++i) EXPECT_EQ(at[i], i) << "system " << i << " of the frame order";
}

}  // namespace
}  // namespace engine
