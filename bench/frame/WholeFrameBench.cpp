// One whole headless frame of a crowded day, in the largest authored city:
//   - the player, a character controller walking the streets, casting one
//     ray and one sphere ahead of it each frame;
//   - N zombie stand-ins, each a navigation agent chasing the player with a
//     kinematic body, a capsule and six limb colliders on bones that an
//     animated pose moves every frame, an animator whose root-motion speed
//     drives the agent, two overlap checks a frame (attack reach, crowding)
//     and a look-at IK pass; at attack reach a zombie holds its agent and
//     faces the player.
// The second family runs the same measure on the real day: the game's day
// scene for day 30 (its city, the player from the player template at the
// day's start, walking down the street by its input record, healed back
// after each hit so the chase lasts) and N zombies from the zombie template
// in day 30's mix of kinds, set off behind it and all chasing it.
// Error lines logged during a case are counted (they should be none).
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
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "combat/player/Character.h"
#include "combat/player/PlayerInputs.h"
#include "combat/zombies/IZombieDay.h"
#include "combat/zombies/Zombie.h"
#include "data/DataController.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "level/GamePathBuilder.h"
#include "level/LevelContent.h"
#include "scenes/Scenes.h"
#include "scenes/TemplateLibrary.h"
#include "scenes/ZombieTemplate.h"
#include "services/Files.h"
#include "services/KeyValueStore.h"

#include <unistd.h>

#include <filesystem>

namespace {

using namespace engine;
using namespace Quellmarch;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 240;
constexpr int kFrames = 900;
constexpr int kPlayerLayer = 8, kZombieLayer = 9, kLimbLayer = 10;
constexpr float kHoldAt = 1.4f, kReleaseAt = 1.9f;

// Walks the streets at 1.2 m/s from one far point to the next along the
// navigation mesh's path (the crowd follows a player on the move; a player
// who stood in a corner would let every zombie stop re-planning).
class PlayerStandIn final : public Behaviour {
public:
    Vec3 heading{1.0f, 0.0f, 0.0f};
    int rayHits = 0, sphereHits = 0, routes = 0;
    float walked = 0.0f;  // ground covered, measured once a second (pushes back and forth left out)

    // A street point about kLeg metres off, and the path to it.
    bool PlanRoute() {
        NavigationSystem& nav = world().GetOrCreateSystem<NavigationSystem>();
        const Vec3 at = transform().position();
        for (int tries = 0; tries < 32; ++tries) {
            const Vec2 d = random_.InsideUnitCircle();
            if (Length(d) < 0.5f) continue;
            NavMeshHit hit;
            const Vec2 far = d / Length(d) * kLeg;
            if (!nav.SamplePosition(at + Vec3(far.x, 0.0f, far.y), hit, 8.0f)) continue;
            NavMeshPath path;
            if (!nav.CalculatePath(at, hit.position, path) || path.status != NavMeshPathStatus::PathComplete ||
                path.corners.size() < 2 || path.Length() < kLeg * 0.5f)
                continue;
            route_ = path.corners;
            next_ = 1;
            ++routes;
            return true;
        }
        return false;
    }
    Vec3 FirstLeg() const { return route_.size() >= 2 ? route_[1] - route_[0] : heading; }

protected:
    void Update() override {
        auto* cc = GetComponent<CharacterController>();
        const float dt = world().time.deltaTime;
        const Vec3 at = transform().position();
        while (next_ < route_.size() && Length(Vec2(route_[next_].x - at.x, route_[next_].z - at.z)) < 0.5f) ++next_;
        if (next_ >= route_.size()) PlanRoute();
        if (next_ < route_.size()) {
            const Vec3 to(route_[next_].x - at.x, 0.0f, route_[next_].z - at.z);
            if (SqrLength(to) > 1e-6f) heading = Normalized(to);
        }
        fall_ = cc->isGrounded() ? -1.0f : fall_ - 9.81f * dt;
        cc->Move(heading * (1.2f * dt) + Vec3(0.0f, fall_ * dt, 0.0f));
        if (++frames_ % 60 == 0) {
            const Vec3 now = transform().position();
            walked += Length(Vec3(now.x - mark_.x, 0.0f, now.z - mark_.z));
            mark_ = now;
        }
        PhysicsWorld& physics = PhysicsWorld::Of(world());
        const Vec3 eye = transform().position() + Vec3(0.0f, 0.6f, 0.0f);
        RaycastHit hit;
        const uint32_t shootable = ~((1u << kPlayerLayer) | (1u << Layers::IgnoreRaycast));
        if (physics.Raycast(eye, heading, hit, 100.0f, shootable)) ++rayHits;
        if (physics.SphereCast(eye, 0.25f, heading, hit, 30.0f, shootable)) ++sphereHits;
    }
    void Start() override { mark_ = transform().position(); }

private:
    static constexpr float kLeg = 60.0f;
    float fall_ = 0.0f;
    Random random_{5};
    std::vector<Vec3> route_;
    size_t next_ = 0;
    int frames_ = 0;
    Vec3 mark_{0.0f};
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
    if (!day.player->PlanRoute()) {
        day.error = "no route for the player";
        return;
    }

    // Behind and beside the player, 5 to 25 m off, as the real day sets them:
    // they come after it as it walks away (a ring all round walls it in at
    // once, and a target that stands still asks for no new paths).
    const Vec3 centre = hit.position;
    const Vec3 leg = day.player->FirstLeg();
    const Vec2 forward = Vec2(leg.x, leg.z) / std::max(1e-4f, Length(Vec2(leg.x, leg.z)));
    Random random(11);
    for (int i = 0; i < zombies; ++i) {
        Vec3 at;
        for (;;) {
            const Vec2 ring = random.InsideUnitCircle() * 25.0f;
            if (Length(ring) < 5.0f || ring.x * forward.x + ring.y * forward.y > 0.0f) continue;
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

// Counts the error and warning lines logged while it lives.
struct LogTally {
    LogTally() = default;
    LogTally(const LogTally&) = delete;
    LogTally& operator=(const LogTally&) = delete;
    int errors = 0, warnings = 0;
    std::string firstError;
    Connection connection = Log::Subscribe([this](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) {
            if (errors++ == 0) firstError = std::string(line);
        } else if (level == LogLevel::Warning) {
            ++warnings;
        }
    });
    void Report(benchmark::State& state, const char* family, int n) const {
        state.counters["error_lines"] = errors;
        state.counters["warning_lines"] = warnings;
        if (errors > 0)
            std::fprintf(stderr, "%s, %d zombies: %d error lines, the first: %s\n", family, n, errors, firstError.c_str());
    }
};

// Steps the warmed-up day frame by frame, timing each World::Step; fills the
// frame-time and path-search counters both families share.
template <class Searches>
void MeasureFrames(benchmark::State& state, World& world, int zombies, Searches&& searches) {
    for (int i = 0; i < kWarmUpFrames; ++i) world.Step(kDt);
    const int searchesBefore = searches();
    std::vector<double> frames;
    frames.reserve(kFrames);
    double cpu = 0.0;
    for (auto _ : state) {
        const double c0 = ThreadCpuSeconds();
        const auto t0 = Clock::now();
        world.Step(kDt);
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
    const double gameSeconds = static_cast<double>(frames.size()) * kDt;
    state.counters["mean_ms"] = sum / static_cast<double>(frames.size()) * 1e3;
    state.counters["cpu_mean_ms"] = cpu / static_cast<double>(frames.size()) * 1e3;
    state.counters["p95_ms"] = sorted[p95] * 1e3;
    state.counters["searches_per_s"] = static_cast<double>(searches() - searchesBefore) / gameSeconds;
    state.counters["searches_per_zombie_s"] =
        static_cast<double>(searches() - searchesBefore) / gameSeconds / std::max(1, zombies);
}

void WholeFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    LogTally log;
    Day day;
    BuildDay(day, n);
    if (!day.error.empty()) {
        state.SkipWithError(day.error.c_str());
        return;
    }
    MeasureFrames(state, *day.world, n, [&] { return day.searches(); });
    const double frames = static_cast<double>(kFrames);
    int heldFrames = 0, holds = 0;
    for (const ZombieStandIn* z : day.zombies) {
        heldFrames += z->heldFrames;
        holds += z->holds;
    }
    // Zombies held at attack reach in a mean frame, and holds begun a second.
    state.counters["held"] = static_cast<double>(heldFrames) / (kWarmUpFrames + frames);
    state.counters["holds_per_s"] = holds / ((kWarmUpFrames + frames) * kDt);
    state.counters["components"] = static_cast<double>(day.components);
    state.counters["colliders"] = static_cast<double>(day.colliders);
    int attacks = 0;
    for (const ZombieStandIn* z : day.zombies) attacks += z->attacks;
    state.counters["attack_frames"] = attacks;
    state.counters["player_ray_hits"] = day.player->rayHits;
    state.counters["player_walked_m"] = day.player->walked;
    state.counters["player_routes"] = day.player->routes;
    log.Report(state, "stand-ins", n);
}

// ---- The real day: the game's day scene, player and zombie templates ----

constexpr int kRealDay = 30;

// The day controller's part the zombies ask for: the day's zombies and its Robber.
class BenchZombieDay final : public Behaviour, public Character_Controller::IZombieDay {
public:
    std::vector<Handle<GameObject>> list;
    void AlertCurrentArea() override {
        for (auto& h : list)
            if (auto* o = h.Get())
                if (auto* z = o->GetComponent<Character_Controller::Zombie>()) z->StartChasing();
    }
    Character_Controller::Zombie* TryFindRobber() override {
        for (auto& h : list)
            if (auto* o = h.Get())
                if (auto* z = o->GetComponent<Character_Controller::Zombie>())
                    if (z->specialist() == Character_Controller::SpecialistKind::Robber && !z->IsDead()) return z;
        return nullptr;
    }
    const std::vector<Handle<GameObject>>& GetEnemies() const override { return list; }
};

// Walks the player down the day's path by its input record: forward, turned
// towards the next path point relative to the camera's heading. The player
// takes every hit, but is healed back each frame so the chase lasts the run.
class PathWalker final : public Behaviour {
public:
    Character_Controller::Character* player = nullptr;
    Character_Controller::PlayerInputs* input = nullptr;
    std::vector<Vec3> points;
    size_t next = 0;
    float walked = 0.0f;
    int64_t damageTaken = 0;
    int hitFrames = 0;
    static constexpr float kPush = 0.3f;

protected:
    void Update() override {
        if (player->health < player->maxHealth) {
            damageTaken += player->maxHealth - player->health;
            ++hitFrames;
            player->health = player->maxHealth;
        }
        const Vec3 at = transform().position();
        walked += Length(at - last_);
        last_ = at;
        Vec3 to = next < points.size() ? points[next] - at : Vec3(0.0f);
        to.y = 0.0f;
        if (next < points.size() && SqrLength(to) < 9.0f) ++next;
        if (next >= points.size() || SqrLength(to) < 1e-4f) {
            input->move = Vec2(0.0f);
            input->look = Vec2(0.0f);
            return;
        }
        Camera* cam = Camera::Main(world());
        const float heading = cam ? cam->transform().eulerAngles().y * kDeg2Rad : 0.0f;
        const float relative = std::atan2(to.x, to.z) - heading;
        // An analogue push of 0.3: a walk of about 1.3 m/s, the stand-in's pace.
        input->analogMovement = true;
        input->move = Vec2(std::sin(relative), std::cos(relative)) * kPush;
        input->look = Vec2(0.0f);
    }
    void Start() override { last_ = transform().position(); }

private:
    Vec3 last_{0.0f};
};

struct RealDay {
    std::unique_ptr<World> world;
    std::string folder;
    std::shared_ptr<LevelContent> content;
    Character_Controller::Character* player = nullptr;
    PathWalker* walker = nullptr;
    // Zombies die on the day (a Detonator's blast takes its neighbours) and
    // their objects go: held by handle, each agent's searches kept as last seen.
    std::vector<Handle<NavMeshAgent>> agents;
    mutable std::vector<int> agentSearches;
    std::vector<Handle<Character_Controller::Zombie>> zombies;
    std::map<std::string, int> kinds;
    std::string error;

    int searches() const {
        int n = 0;
        for (size_t i = 0; i < agents.size(); ++i) {
            if (const NavMeshAgent* a = agents[i].Get()) agentSearches[i] = a->pathRequestCount();
            n += agentSearches[i];
        }
        return n;
    }
    ~RealDay() {
        world.reset();
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
};

void BuildRealDay(RealDay& day, int zombies) {
    static int runs = 0;
    day.folder = (std::filesystem::temp_directory_path() /
                  ("qm-frame-bench-" + std::to_string(::getpid()) + "-" + std::to_string(runs++)))
                     .string();
    day.world = std::make_unique<World>(7);
    World& world = *day.world;
    // Progress and settings in a scratch folder and in memory, never the player's own.
    services::CurrentPaths(world) = services::Paths::UnderDataDir(day.folder);
    services::KeyValueStore::ResetDefault(world, "");
    Scenes::SceneSetup setup;
    setup.assetDir = QM_ASSET_DIR;
    Scenes::RegisterAll(world, setup);
    if (!world.LoadScene(Scenes::kStart)) {
        day.error = "the start scene did not load";
        return;
    }
    auto* dc = Controllers::DataController::Instance(world);
    if (!dc) {
        day.error = "no progress holder";
        return;
    }
    // A player who has reached day 30: its saved progress first, then the
    // unlocked days, so no first-day tutorial holds the controls back.
    for (int i = 0; i < 600 && !dc->HasPlayerData(); ++i) world.Step(kDt);
    if (!dc->HasPlayerData()) {
        day.error = "the progress did not load";
        return;
    }
    dc->playerData.gameLevel = kRealDay;
    dc->selectedLevel = kRealDay - 1;
    world.LoadScene(Scenes::kDay);
    // The day controller builds the city and places the player at the day's start.
    Character_Controller::Character* player = nullptr;
    GamePathBuilder* path = nullptr;
    for (int i = 0; i < 600 && !(player && path); ++i) {
        world.Step(kDt);
        player = world.FindObjectOfType<Character_Controller::Character>();
        path = world.FindObjectOfType<GamePathBuilder>();
    }
    day.player = player;
    if (!day.player || !path) {
        day.error = "the day scene has no player or no path";
        return;
    }

    day.content = std::make_shared<LevelContent>();
    if (!day.content->Load(QM_ASSET_DIR)) {
        day.error = "the authored content did not load";
        return;
    }
    const auto& levels = day.content->levels.levels();
    if (static_cast<int>(levels.size()) < kRealDay) {
        day.error = "fewer than 30 days";
        return;
    }
    const LevelScriptable& level = levels[kRealDay - 1];

    // Down the street: the path points after the start.
    day.walker = day.player->gameObject()->AddComponent<PathWalker>();
    day.walker->player = day.player;
    day.walker->input = day.player->GetComponent<Character_Controller::PlayerInputs>();
    for (int32_t i = std::max<int32_t>(0, level.startingPoint) + 1; i < path->GetPathLength(); ++i)
        if (const GamePath* node = path->GetPathNode(i); node && node->marker)
            day.walker->points.push_back(node->marker->position());

    // Day 30's mix: each kind as often as the day's areas hold it.
    std::vector<std::shared_ptr<const Character_Controller::ZombieScriptable>> mix;
    for (const Area& area : level.areas)
        for (const Enemies& e : area.enemies) {
            const auto* kind = day.content->characters.FindZombie(e.zombie);
            if (!kind) {
                day.error = "day 30 names an unknown kind " + e.zombie;
                return;
            }
            for (int i = 0; i < e.numberOfZombiesInArea; ++i)
                mix.emplace_back(day.content, kind);
        }
    if (mix.empty()) {
        day.error = "day 30 has no zombies";
        return;
    }

    auto library = std::make_shared<Scenes::TemplateLibrary>(day.content);
    const Template tpl = Scenes::ZombieTemplate(*library, std::string(QM_ASSET_DIR) + "/animation");
    auto* zombieDay = world.CreateObject("ZombieDay")->AddComponent<BenchZombieDay>();
    NavigationSystem& nav = world.GetOrCreateSystem<NavigationSystem>();
    NavMeshHit hit;
    // Behind and beside the player, 8 to 30 m off: they come after it as it
    // walks away down the street (a crowd ahead would only wall it in).
    const Vec3 centre = day.player->transform().position();
    const Vec3 ahead = day.walker->points.empty() ? day.player->transform().forward() : day.walker->points[0] - centre;
    const Vec2 forward = Normalized(Vec2(ahead.x, ahead.z));
    Random random(11);
    for (int i = 0; i < zombies; ++i) {
        for (;;) {
            const Vec2 ring = random.InsideUnitCircle() * 30.0f;
            if (Length(ring) < 8.0f || ring.x * forward.x + ring.y * forward.y > 0.0f) continue;
            if (nav.SamplePosition(centre + Vec3(ring.x, 0.0f, ring.y), hit, 4.0f)) break;
        }
        GameObject* o = world.Instantiate(tpl, hit.position, Identity());
        auto* z = o->GetComponent<Character_Controller::Zombie>();
        z->zombieScriptable = mix[static_cast<size_t>(random.Range(0, static_cast<int>(mix.size())))];
        ++day.kinds[z->zombieScriptable->name];
        zombieDay->list.emplace_back(o);
        day.zombies.emplace_back(z);
        if (auto* agent = o->GetComponent<NavMeshAgent>()) day.agents.emplace_back(agent);
    }
    day.agentSearches.assign(day.agents.size(), 0);
    world.Step(kDt);
    world.Step(kDt);  // each zombie's first frame sets up its kind
    for (auto& h : day.zombies)
        if (auto* z = h.Get()) z->StartChasing();
}

void RealFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    LogTally log;
    RealDay day;
    BuildRealDay(day, n);
    if (!day.error.empty()) {
        state.SkipWithError(day.error.c_str());
        return;
    }
    MeasureFrames(state, *day.world, n, [&] { return day.searches(); });
    int dead = 0;
    double distance = 0.0;
    int alive = 0;
    for (const auto& h : day.zombies) {
        const auto* z = h.Get();
        if (!z || z->IsDead()) {
            ++dead;
            continue;
        }
        ++alive;
        Vec3 d = z->transform().position() - day.player->transform().position();
        distance += Length(Vec3(d.x, 0.0f, d.z));
    }
    log.Report(state, "real day", n);
    state.counters["agents"] = static_cast<double>(day.agents.size());
    state.counters["kinds"] = static_cast<double>(day.kinds.size());
    state.counters["zombies_dead"] = dead;
    state.counters["player_walked_m"] = day.walker->walked;
    state.counters["player_alive"] = day.player->health > 0 ? 1 : 0;
    state.counters["player_hit_frames"] = day.walker->hitFrames;
    state.counters["player_damage_per_s"] =
        static_cast<double>(day.walker->damageTaken) / ((kWarmUpFrames + kFrames) * kDt);
    state.counters["zombie_mean_distance_m"] = distance / std::max(1, alive);
    state.counters["path_points_reached"] = static_cast<double>(day.walker->next);
    size_t components = 0;
    for (const auto& o : day.world->objects())
        if (o) components += o->components().size();
    state.counters["components"] = static_cast<double>(components);
    state.counters["colliders"] = static_cast<double>(PhysicsWorld::Of(*day.world).colliderCount());
}

// Keeps every repetition's counters, to print each case's median.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::pair<std::string, int>, std::vector<std::map<std::string, double>>> runs;
    void ReportRuns(const std::vector<Run>& rs) override {
        for (const Run& r : rs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            std::map<std::string, double> c;
            for (const auto& [k, v] : r.counters) c[k] = v.value;
            runs[{r.run_name.function_name, std::stoi(r.run_name.args)}].push_back(c);
        }
        ConsoleReporter::ReportRuns(rs);
    }
    // The repetition with the median mean frame time.
    std::map<std::string, double>* Median(const std::string& family, int n) {
        auto it = runs.find({family, n});
        if (it == runs.end() || it->second.empty()) return nullptr;
        auto& list = it->second;
        std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.at("mean_ms") < b.at("mean_ms"); });
        return &list[list.size() / 2];
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Stand-ins first, then the real day, each at every crowd size.
    for (const char* family : {"whole_frame", "whole_frame_real"})
        for (int n : {25, 50, 100, 200})
            benchmark::RegisterBenchmark(family, family == std::string("whole_frame") ? WholeFrame : RealFrame)
                ->Arg(n)
                ->Iterations(kFrames)
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond);
    // Three repetitions unless --benchmark_repetitions says otherwise (a later flag wins).
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=3";
    args.insert(args.begin() + 1, repetitions.data());
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    argv = args.data();
    argc = count;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The game's scenes log their progress; only warnings and errors reach the terminal.
    Log::SetMinimumStderrLevel(LogLevel::Warning);
    const auto& largest = citybench::TheLargestDay();
    std::printf("Stand-ins in the city of %s: %d x %d cells; the real day is day %d\n", largest.day.name.c_str(),
                largest.width, largest.depth, kRealDay);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nWhole frame, median of repetitions (%d frames each after %d warm-up):\n", kFrames, kWarmUpFrames);
    std::printf("%-10s %8s %9s %9s %11s %12s %11s %7s\n", "case", "zombies", "mean ms", "p95 ms", "cpu mean ms",
                "searches/z/s", "error lines", "ratio");
    for (int n : {25, 50, 100, 200}) {
        auto* standIn = reporter.Median("whole_frame", n);
        auto* real = reporter.Median("whole_frame_real", n);
        for (auto [label, m] : {std::pair{"stand-in", standIn}, std::pair{"real", real}}) {
            if (!m) continue;
            std::printf("%-10s %8d %9.3f %9.3f %11.3f %12.3f %11.0f", label, n, (*m)["mean_ms"], (*m)["p95_ms"],
                        (*m)["cpu_mean_ms"], (*m)["searches_per_zombie_s"], (*m)["error_lines"]);
            if (m == real && standIn)
                std::printf(" %7.2f", (*real)["mean_ms"] / std::max(1e-9, (*standIn)["mean_ms"]));
            else
                std::printf(" %7s", "");
            if (n == 100)
                std::printf("  (goal 1 ms mean, 1.5 ms p95: %s)",
                            (*m)["mean_ms"] <= 1.0 && (*m)["p95_ms"] <= 1.5 ? "met" : "MISSED");
            std::printf("\n");
        }
    }
    std::printf("ratio: real mean / stand-in mean at the same crowd size\n");
    return 0;
}
