#include "support/DayBot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "combat/player/Character.h"
#include "combat/player/PlayerInputs.h"
#include "combat/weapons/ExplosiveBarrelScript.h"
#include "combat/weapons/GasTankScript.h"
#include "combat/weapons/Weapon.h"
#include "combat/zombies/Zombie.h"
#include "data/DataController.h"
#include "data/EquipmentScriptable.h"
#include "data/PlayerDataScriptable.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/ui/Crosshair.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Touch.h"
#include "engine/ui/UiInput.h"
#include "level/GamePathObject.h"
#include "level/LevelController.h"
#include "level/LevelScriptable.h"
#include "scenes/Scenes.h"
#include "services/FileSavedGameStore.h"
#include "services/Files.h"
#include "services/KeyValueStore.h"
#include "services/ServiceContext.h"
#include "ui/LevelCellView.h"

namespace Quellmarch::testing {

namespace {

constexpr float kAimHeight = 1.7f;  // where the bot aims, above a zombie's feet: the head, over car bonnets
constexpr float kLookGain = 0.25f;  // look-pad pixels dragged per pixel off the crosshair
constexpr float kEngageRange = 25.0f;
constexpr float kShootRange = 20.0f;
constexpr float kBackOffRange = 8.0f;
constexpr float kKnifeRange = 1.8f;
constexpr float kApproachRange = 14.0f;  // nearer, the bot stands and shoots
constexpr float kBlastClearance = 5.0f;  // no shooting with a barrel or a gas tank this near
// As the desktop's keys and mouse: held controls on key fingers, which the
// look pad leaves alone, and the look finger below them.
constexpr int kMoveFinger = engine::kFirstKeyFinger, kFireFinger = engine::kFirstKeyFinger + 1,
              kButtonFinger = engine::kFirstKeyFinger + 2, kLookFinger = engine::kFirstKeyFinger - 9, kTapFinger = 0;

float Yaw(const engine::Vec3& dir) { return std::atan2(dir.x, dir.z) * 57.29578f; }
float WrapDegrees(float a) {
    while (a > 180.0f) a -= 360.0f;
    while (a < -180.0f) a += 360.0f;
    return a;
}

Character_Controller::Zombie* ZombieOf(const engine::Handle<engine::GameObject>& entry) {
    engine::GameObject* o = entry.Get();
    return o ? o->GetComponentInChildren<Character_Controller::Zombie>(true) : nullptr;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

uint64_t StateHash(const engine::World& w) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* p, size_t n) {
        const unsigned char* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    for (const auto& o : w.objects()) {
        if (!o) continue;
        mix(o->name().data(), o->name().size());
        mix(&o->userData, sizeof o->userData);
        engine::Vec3 p = o->transform().position();
        engine::Quat q = o->transform().rotation();
        mix(&p, sizeof p);
        mix(&q, sizeof q);
    }
    return h;
}

std::string PrepareSavedProgress(const std::string& dataDir, int gameLevel) {
    std::string error;
    const std::string assets = Scenes::DefaultAssetDir();
    auto equipment = EquipmentScriptable::LoadFromFile(services::JoinPath(assets, "data/EquipmentScriptable.json"), &error);
    if (!equipment) return error;
    auto start = PlayerDataScriptable::LoadFromFile(services::JoinPath(assets, "data/PlayerDataScriptable.json"),
                                                    *equipment, &error);
    if (!start) return error;
    PlayerData player = start->playerData;
    player.gameLevel = gameLevel;
    // As a player who followed the home screen's pointers: the newest item of
    // each slot that is open by now in hand, each upgraded a level every few days.
    PlayerSetData set = player.playerSet.value_or(PlayerSetData{});
    std::vector<EquipmentSetData> bought;
    const int level = 1 + (gameLevel - 1) / 3;
    auto choose = [&](const IEquipmentData& item, std::optional<std::string>& slot, int& newest) {
        if (!EquipmentScriptable::IsUnlocked(item, gameLevel) || item.visibleAfterLevel() < newest) return;
        newest = item.visibleAfterLevel();
        slot = item.name();
    };
    int primary = -1, secondary = -1, melee = -1, grenade = -1;
    for (const WeaponData& w : equipment->weapons)
        choose(w, w.isPrimary == 1 ? set.primaryWeaponName : set.secondaryWeaponName, w.isPrimary == 1 ? primary : secondary);
    for (const MeleeWeaponData& m : equipment->meleeWeapons) choose(m, set.meleeWeaponName, melee);
    for (const GrenadeDate& g : equipment->grenades) choose(g, set.grenadeName, grenade);
    auto upgrade = [&](const IEquipmentData& item) {
        if (level <= 1) return;
        EquipmentSetData e{item.name(), {}};
        for (const UpdateData& u : item.updateData())
            if (!u.name.empty()) e.updateData.push_back(UpdateSetData{u.name, std::min(level, std::max(1, u.maxLevel))});
        bought.push_back(std::move(e));
    };
    for (const WeaponData& w : equipment->weapons)
        if (w.name() == PlayerSetData::Name(set.primaryWeaponName) || w.name() == PlayerSetData::Name(set.secondaryWeaponName))
            upgrade(w);
    for (const MeleeWeaponData& m : equipment->meleeWeapons)
        if (m.name() == PlayerSetData::Name(set.meleeWeaponName)) upgrade(m);
    for (const GrenadeDate& g : equipment->grenades)
        if (g.name() == PlayerSetData::Name(set.grenadeName)) upgrade(g);
    player.playerSet = set;
    if (!bought.empty()) player.equipmentSetData = std::move(bought);
    services::FileSavedGameStore store(dataDir);
    if (!store.Write("Data", engine::json::ToJson(player), "", &error)) return error;
    return "";
}

std::string ReadSavedDocument(const std::string& dataDir) {
    return ReadText(services::FileSavedGameStore(dataDir).DataPath("Data"));
}

DayBot::DayBot(uint64_t seed, const std::string& dir) : world_(seed), dir_(dir) {
    services::CurrentPaths(world_) = services::Paths::UnderDataDir(dir);
    services::KeyValueStore::ResetDefault(world_, dir + "/config/settings.json");
    Scenes::SceneSetup setup;
    setup.assetDir = Scenes::DefaultAssetDir();
    Scenes::RegisterAll(world_, setup);
}

DayBot::~DayBot() = default;

engine::UiInput& DayBot::ui() { return engine::UiInput::Get(world_); }

void DayBot::Step() {
    if (!timing_) {
        world_.Step(kBotDt);
    } else {
        const auto start = std::chrono::steady_clock::now();
        world_.Step(kBotDt);
        frameMs_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    ++frames_;
}

bool DayBot::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

engine::GameObject* DayBot::Shown(const std::string& name, engine::GameObject* under) {
    for (const auto& o : world_.objects()) {
        if (!o || o->name() != name || !o->activeInHierarchy() || !o->GetComponent<engine::RectTransform>()) continue;
        if (under && !o->transform().IsChildOf(&under->transform())) continue;
        return o.get();
    }
    return nullptr;
}

engine::Vec2 DayBot::Centre(engine::GameObject* o) {
    return o->GetComponent<engine::RectTransform>()->screenRect().center();
}

bool DayBot::TapOn(const std::string& name) {
    engine::GameObject* o = Shown(name);
    if (!o) return false;
    ui().Press(kButtonFinger, Centre(o));
    Step();
    ui().Release(kButtonFinger);
    Step();
    return true;
}

bool DayBot::PressOn(const std::string& name, engine::GameObject* under) {
    engine::GameObject* o = Shown(name, under);
    if (!o) return false;
    ui().Press(kTapFinger, Centre(o));
    Step();
    ui().Release(kTapFinger);
    Step();
    return true;
}

void DayBot::Hold(int finger, const std::string& name, bool held, bool& state) {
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

Controllers::LevelController* DayBot::Day() { return world_.FindObjectOfType<Controllers::LevelController>(); }

engine::GameObject* DayBot::DayCell(int index) {
    auto* dc = Controllers::DataController::Instance(world_);
    if (!dc || index < 0 || index >= static_cast<int>(dc->levels.size())) return nullptr;
    const std::string& name = dc->levels[static_cast<size_t>(index)]->name;
    // A cell holds one day, or an upper and a lower one; the day's picture carries its button.
    for (LevelCellView* cell : world_.FindObjectsOfType<LevelCellView>()) {
        if (!cell->gameObject()->activeInHierarchy()) continue;
        const std::pair<engine::Text*, engine::Image*> days[] = {
            {cell->nameText.Get(), cell->backgroundImage.Get()},
            {cell->upperNameText.Get(), cell->upperBackgroundImage.Get()},
            {cell->lowerNameText.Get(), cell->lowerBackgroundImage.Get()}};
        for (auto [text, picture] : days)
            if (text && picture && text->gameObject()->activeInHierarchy() && text->text == name &&
                picture->gameObject()->activeInHierarchy())
                return picture->gameObject();
    }
    return nullptr;
}

bool DayBot::OpenDay(int index) {
    if (!world_.LoadScene(Scenes::kStart)) return false;
    if (!StepUntil([&] { return Shown("DaysButton") != nullptr; }, 600)) return false;
    Step();
    if (!PressOn("DaysButton")) return false;
    // The list scrolls to the latest open day.
    for (int i = 0; i < 60; ++i) Step();
    engine::GameObject* cell = DayCell(index);
    if (!cell) return false;
    ui().Press(kTapFinger, Centre(cell));
    Step();
    ui().Release(kTapFinger);
    Step();
    return StepUntil([&] { return world_.activeSceneIndex() == Scenes::kDay && Day() && Day()->isLevelReady; }, 1800);
}

int DayBot::PassTutorial() {
    for (int presses = 0; presses < 40; ++presses) {
        for (int f = 0; f < 10; ++f) Step();
        if (!Shown("NextButton")) return presses;
        PressOn("NextButton");
    }
    return -1;
}

bool DayBot::CloseShowcase() {
    engine::GameObject* card = Shown("ZombieShowcaseView");
    if (!card) return false;
    LetGo();
    return PressOn("CloseButton", card);
}

void DayBot::LetGo() {
    if (moving_) ui().Release(kMoveFinger);
    if (looking_) ui().Release(kLookFinger);
    Hold(kFireFinger, "FireButton", false, firing_);
    moving_ = looking_ = false;
}

void DayBot::Play(bool fight, int maxFrames, DayRun& out) {
    Controllers::LevelController* day = Day();
    engine::GameObject* cam = world_.Find("Main Camera");
    std::vector<engine::Handle<engine::GameObject>> counted;  // zombies seen dead
    auto countDead = [&] {
        for (const auto& e : day->enemies) {
            Character_Controller::Zombie* z = ZombieOf(e);
            if (!z || !z->IsDead()) continue;
            engine::GameObject* o = e.Get();
            if (std::none_of(counted.begin(), counted.end(), [o](const auto& h) { return h.Get() == o; }))
                counted.emplace_back(o);
        }
    };
    bool startCounted = false;
    frameMs_.clear();
    timing_ = true;
    const int start = frames_;
    const bool trace = std::getenv("QM_BOT_TRACE") != nullptr;
    for (int f = 0; f < maxFrames; ++f) {
        countDead();
        if (day->HasDayEnded()) break;
        Character_Controller::Character* me = day->character.Get();
        if (me && !startCounted) {
            out.coinsAtStart = me->coinTally();
            startCounted = true;
        }
        if (CloseShowcase()) {
            ++out.showcasesClosed;
            continue;
        }
        if (!me || !cam) {
            Step();
            continue;
        }
        std::vector<engine::Behaviour*> blasts;
        for (auto* b : world_.FindObjectsOfType<ExplosiveBarrelScript>()) blasts.push_back(b);
        for (auto* t : world_.FindObjectsOfType<GasTankScript>()) blasts.push_back(t);
        const engine::Vec3 pos = me->transform().position();
        const engine::Vec3 eye = cam->transform().position();
        // The nearest live zombie, else the glowing point.
        std::optional<engine::Vec3> zombie;
        Character_Controller::Zombie* nearest = nullptr;
        float best = 1e9f;
        for (const auto& e : day->enemies) {
            Character_Controller::Zombie* z = ZombieOf(e);
            if (!z || z->IsDead()) continue;
            engine::Vec3 d = z->transform().position() - pos;
            d.y = 0.0f;
            const float len = engine::Length(d);
            if (len < best) best = len, zombie = z->transform().position(), nearest = z;
        }
        engine::Vec3 target = pos;
        if (auto* mark = day->FindPathObject(day->GetCurrentPointIndex())) target = mark->transform().position();
        const bool engage = fight && zombie && best < kEngageRange;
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
        // Walked along the streets: the next corner of a path over the
        // navigation mesh, as a player follows the road rather than the crow.
        if (f % 20 == 0 || engine::Length(target - pathTarget_) > 2.0f) {
            pathTarget_ = target;
            path_.corners.clear();
            if (auto* nav = world_.GetSystem<engine::NavigationSystem>()) nav->CalculatePath(pos, target, path_);
        }
        engine::Vec3 walkTo = target;
        for (const engine::Vec3& c : path_.corners) {
            engine::Vec3 d = c - pos;
            d.y = 0.0f;
            if (engine::Length(d) > 1.0f) {
                walkTo = c;
                break;
            }
        }
        engine::Vec3 toCorner = walkTo - pos;
        toCorner.y = 0.0f;
        const float walkYaw = engine::Length(toCorner) > 0.01f ? WrapDegrees(Yaw(toCorner) - Yaw(camFwd)) : 0.0f;
        const float aimYaw = dist > 0.01f ? WrapDegrees(Yaw(seen) - Yaw(camFwd)) : 0.0f;
        // The camera looks where the player walks, or at the zombie fought.
        float yawError = engage ? aimYaw : walkYaw;

        // Fighting that hurts nothing for a while (shots striking a car or a
        // wall between): a while walking round the zombie, a side at a time.
        Character_Controller::Weapon* gun = me->currentWeapon.Get();
        int64_t zombieHealth = 0;
        for (const auto& e : day->enemies)
            if (Character_Controller::Zombie* z = ZombieOf(e); z && !z->IsDead()) zombieHealth += z->health;
        if (zombieHealth < lastZombieHealth_ || !engage || dist >= kShootRange) lastShotFrame_ = f;
        lastZombieHealth_ = zombieHealth;
        if (f - lastShotFrame_ > 100 && flankFrames_ == 0) {
            flankFrames_ = 90;
            flankSide_ = -flankSide_;
            lastShotFrame_ = f;
        }
        if (flankFrames_ > 0) --flankFrames_;
        // Every bullet spent: the knife is all there is, so in close.
        int rounds = 0;
        for (Character_Controller::Weapon* w : {me->primaryWeapon.Get(), me->secondaryWeapon.Get()})
            if (w) rounds += w->infinityProjectile ? 1 : w->currentProjectile + w->totalProjectile;
        const bool dry = rounds == 0;
        // Walk: towards the point; against zombies, hold still once close
        // enough to shoot, and back off from one that comes too near: the
        // camera cannot look down at a zombie at the player's feet.
        const bool backOff = engage && !dry && dist < kBackOffRange && flankFrames_ == 0;
        bool walk = !standStill && (engage ? (dry ? dist > 1.2f : dist > kApproachRange || backOff || flankFrames_ > 0)
                                           : dist > 2.0f);
        // Caught on a wall or a car: a while walking off at an angle.
        if (walk) {
            engine::Vec3 moved = pos - lastPos_;
            moved.y = 0.0f;
            if (f % 30 == 0) {
                stuckFrames_ = engine::Length(moved) < 0.3f ? stuckFrames_ + 30 : 0;
                lastPos_ = pos;
            }
            if (stuckFrames_ >= 90 && unstickFrames_ == 0) {
                unstickFrames_ = 60;
                unstickTurn_ = (f / 90) % 2 ? 80.0f : -80.0f;
                stuckFrames_ = 0;
            }
        }
        if (unstickFrames_ > 0) {
            --unstickFrames_;
            walk = true;
        }
        engine::GameObject* stick = Shown("MoveJoystick");
        if (walk && stick) {
            // Backing off and walking round go by the zombie's bearing, the rest along the path.
            const float heading = backOff ? aimYaw + 180.0f : flankFrames_ > 0 ? aimYaw + 60.0f * flankSide_ : walkYaw;
            const float rad = (heading + (unstickFrames_ > 0 ? unstickTurn_ : 0.0f)) / 57.29578f;
            engine::Vec2 dir(std::sin(rad), std::cos(rad));
            engine::Vec2 c = Centre(stick);
            if (!moving_) ui().Press(kMoveFinger, c);
            moving_ = true;
            ui().Move(kMoveFinger, c + dir * 120.0f);
        } else if (moving_) {
            ui().Release(kMoveFinger);
            moving_ = false;
        }
        // Turn: a finger on the right half, dragged by how far the target is
        // from the middle of the screen (the crosshair), or by the yaw error
        // while it is behind.
        engine::Vec2 drag(std::clamp(yawError * 0.6f, -30.0f, 30.0f), 0.0f);
        // Where the crosshair is drawn (the middle of the screen when none shows).
        engine::Vec2 middle(0.5f * static_cast<float>(world_.screen.width),
                            0.5f * static_cast<float>(world_.screen.height));
        if (auto* cross = world_.FindObjectOfType<engine::Crosshair>(); cross && cross->isActiveAndEnabled())
            middle = cross->screenPosition();
        engine::Vec2 offCentre(1e9f);
        if (engage && std::abs(yawError) < 45.0f) {
            if (auto* camera = cam->GetComponent<engine::Camera>()) {
                const engine::Vec3 s = camera->WorldToScreenPoint(target + engine::Vec3(0.0f, kAimHeight, 0.0f));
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
        // The firearm in hand: an empty magazine is reloaded, an empty gun
        // swapped for the other one.
        Character_Controller::PlayerInputs* in = me->input.Get();
        if (cooldown_ > 0) --cooldown_;
        if (gun && !dry && !gun->infinityProjectile && gun->currentProjectile == 0 && cooldown_ == 0) {
            Hold(kFireFinger, "FireButton", false, firing_);
            // A control not shown (mid-switch, say) is tried again next frame, the world stepped meanwhile.
            if (TapOn(gun->totalProjectile == 0 ? "SwitchWeaponButton" : "ReloadButton")) {
                cooldown_ = 90;
                continue;
            }
        }
        // Within arm's reach the knife; else aim (AIM toggles, so it is
        // tapped only when the aim is not as wanted) and fire once the
        // crosshair is on the zombie.
        const bool close = engage && dist < (dry ? 2.0f : kKnifeRange);
        // A barrel at the player's side would take the player with it.
        bool blastNear = false;
        for (engine::Behaviour* b : blasts)
            if (b && engine::Length(b->transform().position() - pos) < kBlastClearance) blastNear = true;
        const bool wantAim = engage && !dry && dist < kShootRange && !close && !blastNear;
        const bool shoot = wantAim && engine::Length(offCentre) < 60.0f;
        Hold(kFireFinger, "FireButton", shoot, firing_);
        if (cooldown_ == 0 && in && !firing_ && in->aim != wantAim) {
            if (TapOn("AimButton")) {
                cooldown_ = 20;
                continue;
            }
        }
        if (cooldown_ == 0 && close) {
            if (TapOn("KnifeButton")) {
                cooldown_ = 30;
                continue;
            }
        }
        if (trace && f % 30 == 0)
            std::printf("f=%d area=%d pos=(%.1f,%.1f) target=(%.1f,%.1f) dist=%.1f yaw=%.1f engage=%d walk=%d aim=%d "
                        "fire=%d hp=%d ammo=%d/%d off=(%.0f,%.0f) zombie hp=%d\n",
                        f, day->currentArea, pos.x, pos.z, target.x, target.z, dist, yawError, engage, walk,
                        in ? in->aim : -1, firing_, me->health, gun ? gun->currentProjectile : -1,
                        gun ? gun->totalProjectile : -1, static_cast<double>(offCentre.x),
                        static_cast<double>(offCentre.y), nearest ? nearest->health : -1);
        Step();
    }
    LetGo();
    timing_ = false;
    countDead();
    out.frames = frames_ - start;
    out.gameSeconds = static_cast<float>(out.frames) * kBotDt;
    out.kills = static_cast<int>(counted.size());
    if (Character_Controller::Character* me = day->character.Get()) out.coinTally = me->coinTally();
    out.ended = day->HasDayEnded();
    out.won = day->dayWon();
    if (!frameMs_.empty()) {
        double sum = 0.0;
        for (double ms : frameMs_) sum += ms;
        out.meanFrameMs = sum / static_cast<double>(frameMs_.size());
        out.worstFrameMs = *std::max_element(frameMs_.begin(), frameMs_.end());
    }
}

bool DayBot::LeaveEndView(std::string button, std::string* pressed) {
    // The end view comes after its tunes and counting; unlock cards lie over it.
    for (int i = 0; i < 240; ++i) Step();
    for (int i = 0; i < 3; ++i) {
        if (!PressOn("OkButton")) break;
        for (int f = 0; f < 30; ++f) Step();
    }
    Controllers::LevelController* day = Day();
    if (!day) return false;
    // Where the hints point: the first day's at NEXT DAY, which holds HOME back.
    if (button.empty()) button = Shown("GoNextLevelTutorial") ? "NextDayButton" : "HomeButton";
    if (pressed) *pressed = button;
    for (engine::GameObject* view : {day->victoryView.Get(), day->finishedView.Get(), day->failedView.Get()})
        if (view && view->activeInHierarchy()) return PressOn(button, view);
    return false;
}

}  // namespace Quellmarch::testing
