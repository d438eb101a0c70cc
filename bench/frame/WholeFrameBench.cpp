// One whole headless frame of a crowded day, in the largest authored city:
//   - the player, a character controller walking the streets, casting one
//     ray and one sphere ahead of it each frame;
//   - N zombie stand-ins, each a navigation agent chasing the player with a
//     kinematic body, a capsule and six limb colliders on bones that an
//     animated pose moves every frame, an animator whose root-motion speed
//     drives the agent, two overlap checks a frame (attack reach, crowding)
//     and a look-at IK pass; at attack reach a zombie holds its agent and
//     faces the player.
// N = 25, 50, 100, 200. Reports the mean and 95th-percentile time of
// World::Step per frame and the path searches per second of game time.
// Goal: 100 zombies at most 1 ms mean and 1.5 ms at the 95th percentile.
// Each repetition builds its world afresh and steps the same frames, so
// repetitions do identical work; the median repetition is the figure.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../city/LargestDay.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/citygen/CityGenerator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ik/LookAtIK.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 240;
constexpr int kFrames = 900;
constexpr int kPlayerLayer = 8, kZombieLayer = 9, kLimbLayer = 10;
constexpr float kHoldAt = 1.4f, kReleaseAt = 1.9f;

class PlayerStandIn final : public Behaviour {
public:
    Vec3 heading{1.0f, 0.0f, 0.0f};
    int rayHits = 0, sphereHits = 0;

protected:
    void Update() override {
        auto* cc = GetComponent<CharacterController>();
        const float dt = world().time.deltaTime;
        fall_ = cc->isGrounded() ? -1.0f : fall_ - 9.81f * dt;
        if (Any(cc->Move(heading * (1.2f * dt) + Vec3(0.0f, fall_ * dt, 0.0f)) & CollisionFlags::Sides))
            heading = Vec3(-heading.z, 0.0f, heading.x);  // a wall: turn left
        PhysicsWorld& physics = PhysicsWorld::Of(world());
        const Vec3 eye = transform().position() + Vec3(0.0f, 0.6f, 0.0f);
        RaycastHit hit;
        const uint32_t shootable = ~((1u << kPlayerLayer) | (1u << Layers::IgnoreRaycast));
        if (physics.Raycast(eye, heading, hit, 100.0f, shootable)) ++rayHits;
        if (physics.SphereCast(eye, 0.25f, heading, hit, 30.0f, shootable)) ++sphereHits;
    }

private:
    float fall_ = 0.0f;
};

class ZombieStandIn final : public Behaviour {
public:
    Transform* player = nullptr;
    std::vector<Transform*> bones;  // spine, head, arms, legs
    int attacks = 0, bumps = 0, events = 0, heldFrames = 0, holds = 0;

protected:
    void Awake() override {
        agent_ = GetComponent<NavMeshAgent>();
        animator_ = GetComponent<Animator>();
        for (const char* name : {"Breathe", "Footstep", "AttackStart", "AttackHit", "AttackEnd", "DropMagazine",
                                 "PickMagazine", "Step"})
            animator_->AddEventReceiver(this, name, [this](const AnimationEvent&) { ++events; });
    }
    void Update() override {
        PhysicsWorld& physics = PhysicsWorld::Of(world());
        const Vec3 at = transform().position();
        const Vec3 target = player->position();
        const float distance = Length(Vec3(target.x - at.x, 0.0f, target.z - at.z));
        if (!holding_ && distance < kHoldAt) {
            holding_ = true;
            ++holds;
        }
        else if (holding_ && distance > kReleaseAt) holding_ = false;

        // Attack reach, and a neighbour in the way.
        physics.OverlapSphereNonAlloc(at + Vec3(0.0f, 1.0f, 0.0f), 1.2f, found_, 1u << kPlayerLayer);
        if (!found_.empty()) ++attacks;
        if (physics.CheckSphere(at + transform().forward() * 0.9f + Vec3(0.0f, 1.0f, 0.0f), 0.3f,
                                1u << kZombieLayer))
            ++bumps;

        animator_->SetFloat("Speed", holding_ ? 0.0f : 1.0f);
        agent_->isHeld = holding_;
        if (holding_) {
            ++heldFrames;
            Vec3 face = target - at;
            face.y = 0.0f;
            if (SqrLength(face) > 1e-4f) transform().SetRotation(LookRotation(face, vec3::up, Identity()));
        } else {
            agent_->SetDestination(target);
        }
    }
    void LateUpdate() override {
        // The animated pose: limbs swing, the spine sways.
        phase_ += world().time.deltaTime * 6.0f;
        const float s = std::sin(phase_), c = std::cos(phase_ * 0.5f);
        bones[0]->SetLocalRotation(Euler(0.0f, c * 8.0f, s * 3.0f));
        bones[1]->SetLocalRotation(Euler(s * 5.0f, 0.0f, 0.0f));
        bones[2]->SetLocalRotation(Euler(s * 35.0f, 0.0f, 0.0f));
        bones[3]->SetLocalRotation(Euler(-s * 35.0f, 0.0f, 0.0f));
        bones[4]->SetLocalRotation(Euler(-s * 30.0f, 0.0f, 0.0f));
        bones[5]->SetLocalRotation(Euler(s * 30.0f, 0.0f, 0.0f));
    }

private:
    NavMeshAgent* agent_ = nullptr;
    Animator* animator_ = nullptr;
    std::vector<Collider*> found_;
    bool holding_ = false;
    float phase_ = 0.0f;
};

Transform* Bone(World& world, const char* name, Transform* parent, const Vec3& at) {
    GameObject* o = world.CreateObject(name, parent);
    o->SetLayer(kLimbLayer);
    o->transform().SetLocalPosition(at);
    return &o->transform();
}

template <class C>
C* Limb(Transform* bone) {
    return bone->gameObject()->AddComponent<C>();
}

struct Day {
    std::unique_ptr<World> world;
    PlayerStandIn* player = nullptr;
    std::vector<NavMeshAgent*> agents;
    std::vector<ZombieStandIn*> zombies;
    size_t components = 0, colliders = 0;
    std::string error;

    int searches() const {
        int n = 0;
        for (const NavMeshAgent* a : agents) n += a->pathRequestCount();
        return n;
    }
};

void BuildDay(Day& day, int zombies) {
    const auto& largest = citybench::TheLargestDay();
    day.world = std::make_unique<World>(7);
    World& world = *day.world;
    GameObject* generatorObject = Quellmarch::CreateLevelGenerator(world);
    largest.day.Configure(*generatorObject->GetComponent<CityConfig>());
    auto* generator = generatorObject->GetComponent<CityGenerator>();
    if (!generator->Build()) {
        day.error = "city build failed";
        return;
    }
    NavigationSystem& nav = world.GetOrCreateSystem<NavigationSystem>();
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    for (int layer : {kZombieLayer, kLimbLayer}) physics.IgnoreLayerCollision(layer, kLimbLayer);

    auto base = AnimatorController::Load(std::string(QM_ASSET_DIR) + "/animation/test_controller.json", &day.error);
    if (!base) return;
    // A brisk walk: 2.4 m/s, twice the player's pace.
    AnimationClip brisk;
    brisk.name = "Walk_Brisk";
    brisk.length = 1.0f;
    brisk.loop = true;
    brisk.rootMotionSpeed = 2.4f;
    auto controller = AnimatorOverrideController::Create(base, {{"Walk", brisk}}, &day.error);
    if (!controller) return;

    // The player on a street near the middle of the city.
    const float cell = generatorObject->GetComponent<CityConfig>()->cellSize;
    const Vec3 middle(largest.width * cell * 0.5f, 0.0f, largest.depth * cell * 0.5f);
    NavMeshHit hit;
    if (!nav.SamplePosition(middle, hit, 40.0f)) {
        day.error = "no street near the middle";
        return;
    }
    GameObject* player = world.CreateObject("Player");
    player->SetLayer(kPlayerLayer);
    player->transform().SetPosition(hit.position + Vec3(0.0f, 1.05f, 0.0f));
    player->AddComponent<CharacterController>();
    day.player = player->AddComponent<PlayerStandIn>();

    const Vec3 centre = hit.position;
    Random random(11);
    for (int i = 0; i < zombies; ++i) {
        Vec3 at;
        for (;;) {
            const Vec2 ring = random.InsideUnitCircle() * 25.0f;
            if (Length(ring) < 5.0f || Length(ring) > 25.0f) continue;
            if (nav.SamplePosition(centre + Vec3(ring.x, 0.0f, ring.y), hit, 4.0f)) break;
        }
        at = hit.position;
        GameObject* z = world.CreateObject("Zombie " + std::to_string(i));
        z->SetLayer(kZombieLayer);
        z->transform().SetPosition(at);
        auto* body = z->AddComponent<CapsuleCollider>();
        body->SetHeight(1.8f);
        body->SetRadius(0.3f);
        body->SetCenter(Vec3(0.0f, 0.9f, 0.0f));
        auto* rb = z->AddComponent<Rigidbody>();
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        auto* agent = z->AddComponent<NavMeshAgent>();
        agent->radius = 0.35f;
        agent->stoppingDistance = 1.0f;
        agent->speedFromRootMotion = true;
        agent->obstacleAvoidanceType = ObstacleAvoidanceType::LowQualityObstacleAvoidance;  // as the zombie template
        auto* animator = z->AddComponent<Animator>();
        animator->SetController(controller);

        Transform* hips = Bone(world, "Hips", &z->transform(), Vec3(0.0f, 1.0f, 0.0f));
        Transform* spine = Bone(world, "Spine", hips, Vec3(0.0f, 0.15f, 0.0f));
        Transform* head = Bone(world, "Head", spine, Vec3(0.0f, 0.5f, 0.0f));
        Transform* armL = Bone(world, "ArmL", spine, Vec3(-0.22f, 0.4f, 0.0f));
        Transform* armR = Bone(world, "ArmR", spine, Vec3(0.22f, 0.4f, 0.0f));
        Transform* legL = Bone(world, "LegL", hips, Vec3(-0.12f, -0.05f, 0.0f));
        Transform* legR = Bone(world, "LegR", hips, Vec3(0.12f, -0.05f, 0.0f));
        Limb<BoxCollider>(spine)->SetSize(Vec3(0.35f, 0.45f, 0.2f));
        Limb<SphereCollider>(head)->SetRadius(0.13f);
        for (Transform* limb : {armL, armR, legL, legR}) {
            auto* c = Limb<CapsuleCollider>(limb);
            c->SetRadius(0.07f);
            c->SetHeight(0.6f);
            c->SetCenter(Vec3(0.0f, -0.3f, 0.0f));
        }
        auto* ik = z->AddComponent<LookAtIK>();
        ik->SetHead(head);
        ik->SetSpine({spine});
        ik->SetTarget(&player->transform());

        auto* brain = z->AddComponent<ZombieStandIn>();
        brain->player = &player->transform();
        brain->bones = {spine, head, armL, armR, legL, legR};
        day.agents.push_back(agent);
        day.zombies.push_back(brain);
    }
    for (const auto& o : world.objects())
        if (o) day.components += o->components().size();
    day.colliders = physics.colliderCount();
}

using Clock = std::chrono::steady_clock;

// This thread's CPU time: what a frame costs whatever else the machine runs.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void WholeFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Day day;
    BuildDay(day, n);
    if (!day.error.empty()) {
        state.SkipWithError(day.error.c_str());
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) day.world->Step(kDt);
    const int searchesBefore = day.searches();
    std::vector<double> frames;
    frames.reserve(kFrames);
    double cpu = 0.0;
    for (auto _ : state) {
        const double c0 = ThreadCpuSeconds();
        const auto t0 = Clock::now();
        day.world->Step(kDt);
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        cpu += ThreadCpuSeconds() - c0;
        frames.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0.0;
    for (double f : frames) sum += f;
    const size_t p95 = std::min(sorted.size() - 1, static_cast<size_t>(static_cast<double>(sorted.size()) * 0.95));
    int heldFrames = 0, holds = 0;
    for (const ZombieStandIn* z : day.zombies) {
        heldFrames += z->heldFrames;
        holds += z->holds;
    }
    state.counters["mean_ms"] = sum / static_cast<double>(frames.size()) * 1e3;
    state.counters["cpu_mean_ms"] = cpu / static_cast<double>(frames.size()) * 1e3;
    state.counters["p95_ms"] = sorted[p95] * 1e3;
    state.counters["searches_per_s"] =
        static_cast<double>(day.searches() - searchesBefore) / (static_cast<double>(frames.size()) * kDt);
    // Zombies held at attack reach in a mean frame, and holds begun a second.
    state.counters["held"] = static_cast<double>(heldFrames) / (kWarmUpFrames + static_cast<double>(frames.size()));
    state.counters["holds_per_s"] = holds / ((kWarmUpFrames + static_cast<double>(frames.size())) * kDt);
    state.counters["components"] = static_cast<double>(day.components);
    state.counters["colliders"] = static_cast<double>(day.colliders);
    int attacks = 0;
    for (const ZombieStandIn* z : day.zombies) attacks += z->attacks;
    state.counters["attack_frames"] = attacks;
    state.counters["player_ray_hits"] = day.player->rayHits;
}

// Keeps every repetition's counters, to print each case's median.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<int, std::vector<std::map<std::string, double>>> runs;
    void ReportRuns(const std::vector<Run>& rs) override {
        for (const Run& r : rs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            std::map<std::string, double> c;
            for (const auto& [k, v] : r.counters) c[k] = v.value;
            runs[std::stoi(r.run_name.args)].push_back(c);
        }
        ConsoleReporter::ReportRuns(rs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    for (int n : {25, 50, 100, 200})
        benchmark::RegisterBenchmark("whole_frame", WholeFrame)
            ->Arg(n)
            ->Iterations(kFrames)
            ->Repetitions(3)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const auto& largest = citybench::TheLargestDay();
    std::printf("City of %s: %d x %d cells\n", largest.day.name.c_str(), largest.width, largest.depth);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nWhole frame, median of repetitions (%d frames each after %d warm-up):\n", kFrames, kWarmUpFrames);
    std::printf("%8s %10s %10s %12s %14s %6s\n", "zombies", "mean ms", "p95 ms", "cpu mean ms", "searches/s", "held");
    for (auto& [args, list] : reporter.runs) {
        std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.at("mean_ms") < b.at("mean_ms"); });
        auto& m = list[list.size() / 2];
        std::printf("%8d %10.3f %10.3f %12.3f %14.1f %6.1f", args, m["mean_ms"], m["p95_ms"], m["cpu_mean_ms"], m["searches_per_s"],
                    m["held"]);
        if (args == 100)
            std::printf("  (goal 1 ms mean, 1.5 ms p95: %s)",
                        m["mean_ms"] <= 1.0 && m["p95_ms"] <= 1.5 ? "met" : "MISSED");
        std::printf("\n");
    }
    return 0;
}
