// The game played from start-up by a bot that only touches the screen: the
// move stick, a finger dragged on the look pad, the on-screen buttons and the
// menus' buttons pressed where they are drawn. It may read where things are
// to decide where to steer, never call the game.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "combat/player/Character.h"
#include "combat/player/PlayerInputs.h"
#include "combat/weapons/Weapon.h"
#include "engine/ik/AimIK.h"
#include "combat/zombies/Zombie.h"
#include "data/DataController.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Touch.h"
#include "level/GamePathObject.h"
#include "level/LevelController.h"
#include "level/LevelScriptable.h"
#include "ui/LevelCellView.h"
#include "scenes/Scenes.h"
#include "services/Files.h"
#include "services/KeyValueStore.h"
#include "services/ServiceContext.h"

namespace Quellmarch::testing {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int64_t kFreshCoins = 50;  // what a new player starts with
constexpr float kChest = 1.2f;     // where the bot aims, above a zombie's feet
constexpr float kLookGain = 0.15f;  // look-pad pixels dragged per pixel off the crosshair
// As the desktop's keys and mouse: held controls on key fingers, which the
// look pad leaves alone, and the look finger below them.
constexpr int kMoveFinger = engine::kFirstKeyFinger, kFireFinger = engine::kFirstKeyFinger + 1,
              kAimFinger = engine::kFirstKeyFinger + 2, kLookFinger = engine::kFirstKeyFinger - 9, kTapFinger = 0;

struct BotRun {
    bool reachedDay = false;
    bool ended = false;
    bool won = false;
    int frames = 0;
    float gameSeconds = 0.0f;
    int kills = 0;
    int64_t coinTally = 0;  // the character's at the end of the day
    uint64_t hash = 0;
    int tutorialPresses = -1;
    int sceneAfter = -1;  // where leaving the end view led
    int selectedAfter = -1;
    std::string saved;  // saves/Data.json at the end
};

uint64_t StateHash(const engine::World& w) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* p, size_t n) {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    for (const auto& o : w.objects()) {
        if (!o) continue;
        mix(o->name().data(), o->name().size());
        engine::Vec3 p = o->transform().position();
        engine::Quat q = o->transform().rotation();
        mix(&p, sizeof p);
        mix(&q, sizeof q);
    }
    return h;
}

float Yaw(const engine::Vec3& dir) { return std::atan2(dir.x, dir.z) * 57.29578f; }
float WrapDegrees(float a) {
    while (a > 180.0f) a -= 360.0f;
    while (a < -180.0f) a += 360.0f;
    return a;
}

class Bot {
public:
    Bot(uint64_t seed, const std::string& dir) : world_(seed), dir_(dir) {
        services::CurrentPaths(world_) = services::Paths::UnderDataDir(dir);
        services::KeyValueStore::ResetDefault(world_, dir + "/config/settings.json");
        Scenes::SceneSetup setup;
        setup.assetDir = Scenes::DefaultAssetDir();
        Scenes::RegisterAll(world_, setup);
    }

    engine::World& world() { return world_; }
    void Step() {
        world_.Step(kDt);
        ++frames_;
    }
    bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    engine::UiInput& ui() { return engine::UiInput::Get(world_); }

    // An active element by name, anywhere.
    engine::GameObject* Shown(const std::string& name) {
        for (const auto& o : world_.objects())
            if (o && o->name() == name && o->activeInHierarchy() && o->GetComponent<engine::RectTransform>())
                return o.get();
        return nullptr;
    }
    static engine::Vec2 Centre(engine::GameObject* o) {
        return o->GetComponent<engine::RectTransform>()->screenRect().center();
    }
    // As the mouse does: press, a frame, release, a frame.
    bool PressOn(const std::string& name) {
        engine::GameObject* o = Shown(name);
        if (!o) return false;
        ui().Press(kTapFinger, Centre(o));
        Step();
        ui().Release(kTapFinger);
        Step();
        return true;
    }
    void Hold(int finger, const std::string& name, bool held, bool& state) {
        if (held == state) return;
        if (held) {
            engine::GameObject* o = Shown(name);
            if (!o) return;
            ui().Press(finger, Centre(o));
        } else {
            ui().Release(finger);
        }
        state = held;
    }

    Controllers::LevelController* Day() { return world_.FindObjectOfType<Controllers::LevelController>(); }

    // From start-up to day 1 playing: home, DAYS, the first day's cell.
    bool OpenFirstDay() {
        if (!world_.LoadScene(Scenes::kStart)) return false;
        if (!StepUntil([&] { return Shown("DaysButton") != nullptr; }, 600)) return false;
        Step();
        if (!PressOn("DaysButton")) return false;
        for (int i = 0; i < 60; ++i) Step();
        // The first day's cell, pressed where it is drawn.
        engine::GameObject* cell = FirstDayCell();
        if (!cell) return false;
        ui().Press(kTapFinger, Centre(cell));
        Step();
        ui().Release(kTapFinger);
        Step();
        return StepUntil([&] { return world_.activeSceneIndex() == Scenes::kDay && Day() && Day()->isLevelReady; },
                         1200);
    }

    engine::GameObject* FirstDayCell();

    // Next through the day-1 story until the controls are back; the presses it took, -1 if it never ended.
    int PassTutorial() {
        for (int presses = 0; presses < 40; ++presses) {
            for (int f = 0; f < 10; ++f) Step();
            if (!Shown("NextButton")) return presses;
            PressOn("NextButton");
        }
        return -1;
    }

    // Plays until the day ends or the bound runs out.
    void Play(bool fight, int maxFrames, BotRun& out);

    int frames_ = 0;

private:
    engine::World world_;
    std::string dir_;
    bool moving_ = false, looking_ = false, firing_ = false, aiming_ = false;
    engine::Vec2 lookAt_{0.0f};
};

engine::GameObject* Bot::FirstDayCell() {
    auto* dc = Controllers::DataController::Instance(world_);
    if (!dc || dc->levels.empty()) return nullptr;
    for (LevelCellView* cell : world_.FindObjectsOfType<LevelCellView>()) {
        if (!cell->gameObject()->activeInHierarchy() || !cell->nameText.Get()) continue;
        if (cell->nameText.Get()->text != dc->levels[0]->name) continue;
        if (engine::Image* bg = cell->backgroundImage.Get(); bg && bg->gameObject()->activeInHierarchy())
            return bg->gameObject();
    }
    return nullptr;
}

void Bot::Play(bool fight, int maxFrames, BotRun& out) {
    Controllers::LevelController* day = Day();
    engine::GameObject* cam = world_.Find("Main Camera");
    std::set<const engine::GameObject*> dead;
    for (int f = 0; f < maxFrames; ++f) {
        for (const auto& e : day->enemies)
            if (engine::GameObject* o = e.Get())
                if (auto* z = o->GetComponentInChildren<Character_Controller::Zombie>(true); z && z->IsDead())
                    dead.insert(o);
        if (day->HasDayEnded()) break;
        Character_Controller::Character* me = day->character.Get();
        if (!me || !cam) {
            Step();
            continue;
        }
        const engine::Vec3 pos = me->transform().position();
        const engine::Vec3 eye = cam->transform().position();
        // The nearest live zombie, else the glowing point.
        std::optional<engine::Vec3> zombie;
        float best = 1e9f;
        for (const auto& e : day->enemies) {
            engine::GameObject* o = e.Get();
            if (!o) continue;
            auto* z = o->GetComponentInChildren<Character_Controller::Zombie>(true);
            if (!z || z->IsDead()) continue;
            engine::Vec3 d = z->transform().position() - pos;
            d.y = 0.0f;
            float len = engine::Length(d);
            if (len < best) best = len, zombie = z->transform().position();
        }
        engine::Vec3 target = pos;
        if (auto* mark = day->FindPathObject(day->GetCurrentPointIndex())) target = mark->transform().position();
        const bool engage = fight && zombie && best < 25.0f;
        // Without a fight: walk up to the area, then stand still among its zombies.
        const bool standStill = !fight && zombie && best < 12.0f;
        if (engage) target = *zombie;
        engine::Vec3 to = target - pos;
        to.y = 0.0f;
        const float dist = engine::Length(to);
        engine::Vec3 camFwd = cam->transform().forward();
        camFwd.y = 0.0f;
        // Turned as seen from the camera, which looks over the shoulder.
        engine::Vec3 seen = target - eye;
        seen.y = 0.0f;
        const float yawError = dist > 0.01f ? WrapDegrees(Yaw(engage ? seen : to) - Yaw(camFwd)) : 0.0f;

        // Walk: towards the point; against zombies, hold still once close enough to shoot.
        const bool walk = !standStill && (engage ? dist > 9.0f : dist > 2.0f);
        engine::GameObject* stick = Shown("MoveJoystick");
        if (walk && stick) {
            const float rad = yawError / 57.29578f;
            engine::Vec2 dir(std::sin(rad), std::cos(rad));
            engine::Vec2 c = Centre(stick);
            if (!moving_) ui().Press(kMoveFinger, c);
            moving_ = true;
            ui().Move(kMoveFinger, c + dir * 120.0f);
        } else if (moving_) {
            ui().Release(kMoveFinger);
            moving_ = false;
        }
        // Turn: a finger on the right half, dragged by how far the target
        // is from the middle of the screen (the crosshair), or by the yaw
        // error while it is behind.
        engine::Vec2 drag(std::clamp(yawError * 0.6f, -30.0f, 30.0f), 0.0f);
        const engine::Vec2 middle(0.5f * static_cast<float>(world_.screen.width),
                                  0.5f * static_cast<float>(world_.screen.height));
        engine::Vec2 offCentre(1e9f);
        if (engage && std::abs(yawError) < 45.0f) {
            if (auto* camera = cam->GetComponent<engine::Camera>()) {
                const engine::Vec3 s = camera->WorldToScreenPoint(target + engine::Vec3(0.0f, kChest, 0.0f));
                if (s.z > 0.0f) {
                    offCentre = engine::Vec2(s.x, s.y) - middle;
                    drag = engine::Vec2(std::clamp(offCentre.x * kLookGain, -30.0f, 30.0f),
                                        std::clamp(offCentre.y * kLookGain, -30.0f, 30.0f));
                }
            }
        }
        if (std::abs(drag.x) > 0.3f || std::abs(drag.y) > 0.3f) {
            const engine::Vec2 home(0.75f * static_cast<float>(world_.screen.width),
                                    0.58f * static_cast<float>(world_.screen.height));
            if (looking_ && engine::Length(lookAt_ - home) > 200.0f) {
                // Lift the finger for a frame before putting it back, or the pad reads the jump.
                ui().Release(kLookFinger);
                looking_ = false;
            } else if (!looking_) {
                lookAt_ = home;
                ui().Press(kLookFinger, lookAt_);
                looking_ = true;
            } else {
                lookAt_ += drag;
                ui().Move(kLookFinger, lookAt_);
            }
        } else if (looking_) {
            ui().Release(kLookFinger);
            looking_ = false;
        }
        const bool shoot = engage && dist < 20.0f && engine::Length(offCentre) < 60.0f;
        Hold(kAimFinger, "AimButton", engage && dist < 20.0f, aiming_);
        Hold(kFireFinger, "FireButton", shoot && aiming_, firing_);
        if (std::getenv("QM_BOT_TRACE") && f % 30 == 0)
            std::printf("f=%d area=%d pos=(%.1f,%.1f) tgt=(%.1f,%.1f) dist=%.1f yawErr=%.1f engage=%d walk=%d aim=%d fire=%d zombies=%zu hp=%.0f in.aim=%d in.fire=%d ik=%d ammo=%d off=(%.0f,%.0f)\n",
                        f, day->currentArea, pos.x, pos.z, target.x, target.z, dist, yawError, engage, walk, aiming_,
                        firing_, day->enemies.size(), static_cast<double>(me->health), me->input.Get() ? me->input.Get()->aim : -1,
                        me->input.Get() ? me->input.Get()->fire : -1, me->aimIK.Get() ? me->aimIK.Get()->enabled() : -1,
                        me->currentWeapon.Get() ? me->currentWeapon.Get()->currentProjectile : -1,
                        static_cast<double>(offCentre.x), static_cast<double>(offCentre.y));
        Step();
    }
    if (moving_) ui().Release(kMoveFinger);
    if (looking_) ui().Release(kLookFinger);
    Hold(kFireFinger, "FireButton", false, firing_);
    Hold(kAimFinger, "AimButton", false, aiming_);
    moving_ = looking_ = false;
    out.kills = static_cast<int>(dead.size());
    if (Character_Controller::Character* me = day->character.Get()) out.coinTally = me->coinTally();
    out.ended = day->HasDayEnded();
    out.won = day->dayWon();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

BotRun PlayFirstDay(uint64_t seed, bool fight, const std::string& dir) {
    std::filesystem::remove_all(dir);
    BotRun out;
    Bot bot(seed, dir);
    if (!bot.OpenFirstDay()) return out;
    out.reachedDay = true;
    out.tutorialPresses = bot.PassTutorial();
    const int start = bot.frames_;
    bot.Play(fight, 60 * 60 * 8, out);
    out.frames = bot.frames_ - start;
    out.gameSeconds = static_cast<float>(out.frames) * kDt;
    out.hash = StateHash(bot.world());
    // Leave the end view the way a player would.
    for (int i = 0; i < 240; ++i) bot.Step();
    const Controllers::LevelController* ended = bot.Day();
    if (out.won) {
        EXPECT_TRUE(bot.PressOn("NextDayButton")) << "the victory view offers the next day";
    } else {
        EXPECT_TRUE(bot.PressOn("HomeButton")) << "the defeat view leads home";
    }
    // The loading screen takes its time; the home scene, or the next day ready.
    bot.StepUntil(
        [&] {
            auto* dc = Controllers::DataController::Instance(bot.world());
            if (out.won)
                return dc && bot.world().activeSceneIndex() == Scenes::kDay && bot.Day() && bot.Day() != ended &&
                       bot.Day()->isLevelReady;
            return bot.world().activeSceneIndex() == Scenes::kHome;
        },
        1800);
    out.sceneAfter = bot.world().activeSceneIndex();
    if (auto* dc = Controllers::DataController::Instance(bot.world())) out.selectedAfter = dc->selectedLevel;
    out.saved = ReadFile(dir + "/saves/Data.json");
    return out;
}

std::string Scratch(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

nlohmann::json Saved(const BotRun& run) { return nlohmann::json::parse(run.saved, nullptr, false); }

TEST(DayBot, WinsTheFirstDayThroughTheScreenAndMovesOn) {
    const std::string dir = Scratch("quellmarch-daybot-win");
    const BotRun run = PlayFirstDay(7, true, dir);
    ASSERT_TRUE(run.reachedDay) << "start-up, home and the day list led into day 1";
    EXPECT_GT(run.tutorialPresses, 0) << "day 1 opens on its story, passed with NEXT";
    std::printf("bot: tutorial presses=%d won=%d game time=%.1f s frames=%d kills=%d coins=%lld\n", run.tutorialPresses, run.won, run.gameSeconds,
                run.frames, run.kills, static_cast<long long>(run.coinTally));
    ASSERT_TRUE(run.ended) << "the day did not end within the bound";
    EXPECT_TRUE(run.won);
    EXPECT_GT(run.kills, 0);
    EXPECT_EQ(run.sceneAfter, Scenes::kDay);
    EXPECT_EQ(run.selectedAfter, 1) << "NEXT DAY starts day 2";
    const nlohmann::json doc = Saved(run);
    ASSERT_TRUE(doc.is_object()) << run.saved;
    std::printf("bot: saved %s\n", run.saved.c_str());
    EXPECT_EQ(doc.value("gameLevel", 0), 2) << "the next day is open";
    EXPECT_EQ(doc.value("coins", int64_t{-1}), run.coinTally) << "the day's coins are kept";
    EXPECT_GT(run.coinTally, kFreshCoins) << "the day paid";
    EXPECT_GT(doc.value("levelProgress", 0), 0) << "the day's experience is kept";

    // The same seed plays the same day: the same world and the same save.
    const BotRun again = PlayFirstDay(7, true, dir);
    EXPECT_EQ(again.hash, run.hash);
    EXPECT_EQ(again.frames, run.frames);
    EXPECT_EQ(again.saved, run.saved);
    std::filesystem::remove_all(dir);
}

TEST(DayBot, StandingStillLosesTheDayAndUnlocksNothing) {
    const std::string dir = Scratch("quellmarch-daybot-lose");
    const BotRun run = PlayFirstDay(11, false, dir);
    ASSERT_TRUE(run.reachedDay);
    std::printf("bot: lost after %.1f s (%d frames)\n", run.gameSeconds, run.frames);
    ASSERT_TRUE(run.ended) << "the zombies did not end the day within the bound";
    EXPECT_FALSE(run.won);
    EXPECT_EQ(run.sceneAfter, Scenes::kHome);
    const nlohmann::json doc = Saved(run);
    ASSERT_TRUE(doc.is_object()) << run.saved;
    EXPECT_EQ(doc.value("gameLevel", 0), 1) << "a lost day opens nothing";
    EXPECT_EQ(doc.value("levelProgress", -1), 0);
    EXPECT_EQ(doc.value("coins", int64_t{-1}), kFreshCoins);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Quellmarch::testing
