// Per-frame cost of the IK pass, the camera rig and the media advance with
// crowd-sized scenes.

#include <benchmark/benchmark.h>

#include "engine/camera/Camera.h"
#include "engine/camera/FollowCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ik/AimIK.h"
#include "engine/ik/HitReaction.h"
#include "engine/ik/IKSystem.h"
#include "engine/media/AudioSource.h"
#include "engine/media/MediaSystem.h"
#include "engine/media/ParticleSystem.h"

namespace {

using namespace engine;

// Each benchmark builds a small world, steps it once, then calls a single system or component
// directly, so the rest of the frame stays out of the figure. All of them advance by this same
// fixed time step. Inputs change from frame to frame where a still scene would leave the code with
// nothing new to work out.
constexpr float kDt = 1.0f / 60.0f;

// Zombies with a three-bone spine and a hit reaction struck every 10 frames,
// and one aiming player; nanoseconds per character per frame.
void BM_IKPass(benchmark::State& state) {
    World world(1);
    const int count = static_cast<int>(state.range(0));
    std::vector<HitReaction*> reactions;
    std::vector<Transform*> chests;
    for (int i = 0; i < count; ++i) {
        GameObject* z = world.CreateObject("Zombie");
        // Rows of twenty, one metre apart: zombie 45 stands at x 5, z 2.
        z->transform().SetPosition(Vec3(static_cast<float>(i % 20), 0, static_cast<float>(i / 20)));
        GameObject* hips = world.CreateObject("Hips", &z->transform());
        hips->transform().SetLocalPosition(Vec3(0, 1, 0));
        GameObject* spine = world.CreateObject("Spine_01", &hips->transform());
        spine->transform().SetLocalPosition(Vec3(0, 0.2f, 0));
        GameObject* chest = world.CreateObject("Spine_02", &spine->transform());
        chest->transform().SetLocalPosition(Vec3(0, 0.2f, 0));
        reactions.push_back(z->AddComponent<HitReaction>());
        chests.push_back(&chest->transform());
    }
    GameObject* player = world.CreateObject("Player");
    GameObject* pivot = world.CreateObject("Spine_03", &player->transform());
    GameObject* muzzle = world.CreateObject("Muzzle", &pivot->transform());
    // The muzzle sits to the side and ahead of the pivot, so turning the pivot moves the muzzle as
    // well as turning it.
    muzzle->transform().SetLocalPosition(Vec3(0.2f, 0, 0.6f));
    auto* aim = player->AddComponent<AimIK>();
    aim->SetPivot(&pivot->transform());
    aim->SetAimTransform(&muzzle->transform());
    aim->IKPosition = Vec3(3, 1, 10);
    IKSystem& ik = world.GetOrCreateSystem<IKSystem>();

    world.Step(kDt);
    int frame = 0;
    for (auto _ : state) {
        // All zombies are struck on the same frame, and the Hit calls are inside the timed loop.
        // One frame in ten carries that cost, and the mean spreads it over the ten.
        if (frame % 10 == 0)
            for (size_t i = 0; i < reactions.size(); ++i)
                reactions[i]->Hit(chests[i], Vec3(0, 0, -20), chests[i]->position() + Vec3(0, 0.1f, 0.1f));
        // The target steps from x 0 to 6 and jumps back, so the aim has to be solved afresh each
        // frame.
        aim->IKPosition.x = static_cast<float>(frame % 7);
        ik.AfterLateUpdate(world, kDt);
        frame++;
    }
    // The extra one is the player: with 400 zombies a frame counts 401 characters. The time per
    // character is the inverse of the reported item rate.
    state.SetItemsProcessed(state.iterations() * (count + 1));
}
BENCHMARK(BM_IKPass)->Arg(100)->Arg(400);

// Looping particle systems and playing audio sources advanced by the media
// system; nanoseconds per component per frame.
void BM_MediaAdvance(benchmark::State& state) {
    World world(2);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* o = world.CreateObject("Effect");
        auto* p = o->AddComponent<ParticleSystem>();
        // Thirty particles a second, each living one second, settle at about 30 live particles per
        // system, or some 6000 for 200 systems.
        p->rateOverTime = 30.0f;
        p->startLifetime = 1.0f;
        auto* a = o->AddComponent<AudioSource>();
        a->clip = MakeAudioClip("loop", 3.0f);
        // The clip lasts 3 seconds, or 180 frames; without looping, the sources would run out
        // early in the measurement.
        a->loop = true;
    }
    world.Step(kDt);
    MediaSystem& media = world.GetOrCreateSystem<MediaSystem>();
    // 120 frames are 2 seconds, twice a particle's lifetime, so births and deaths balance before
    // timing begins.
    for (int i = 0; i < 120; ++i) media.Camera(world, kDt);  // fill to the steady particle count
    for (auto _ : state) media.Camera(world, kDt);
    // Each object holds two components, a particle system and an audio source, so 200 objects
    // count as 400 items a frame.
    state.SetItemsProcessed(state.iterations() * count * 2);
}
BENCHMARK(BM_MediaAdvance)->Arg(200);

// One follow camera with noise and a main camera: the rig's frame cost.
void BM_CameraRig(benchmark::State& state) {
    World world(3);
    GameObject* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    GameObject* target = world.CreateObject("CameraTarget");
    auto* rig = world.CreateObject("Follow Camera")->AddComponent<FollowCamera>();
    rig->SetFollow(&target->transform());
    rig->noise.amplitudeGain = 1.0f;
    world.Step(kDt);
    float yaw = 0.0f;
    for (auto _ : state) {
        // Half a degree more each frame, a full turn in 720 frames, so the rig always has a moving
        // target to follow.
        target->transform().SetRotation(Euler(5.0f, yaw += 0.5f, 0.0f));
        rig->Evaluate(kDt);
    }
}
BENCHMARK(BM_CameraRig);

}  // namespace

BENCHMARK_MAIN();
