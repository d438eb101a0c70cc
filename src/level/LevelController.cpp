/*
 * Runs one day from the city build to victory or defeat. Start schedules BuildLevel, and the build
 * raises the path builder's signal; DungeonBuilderCompleted then puts the player on the starting
 * point and schedules BeginDay, which sets isLevelReady and so lets LateUpdate check the progress.
 * CheckDayProgress moves the day from area to area: once no zombie in enemies is alive it raises
 * currentArea, highlights that path point and fills the area with zombies and objects. Areas are
 * counted from 1, so their data is read at currentArea - 1, and dayEnded_ stops the checks.
 */
#include "level/LevelController.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "combat/definitions/ZombieScriptable.h"
#include "combat/effects/ExplosionAffectedArea.h"
#include "combat/player/Character.h"
#include "combat/player/PlayerInputs.h"
#include "combat/zombies/Zombie.h"
#include "data/AnalyticsEvents.h"
#include "data/DataController.h"
#include "data/EquipmentScriptable.h"
#include "data/GameUtils.h"
#include "data/PlayerData.h"
#include "data/SettingsStore.h"
#include "engine/citygen/CityConfig.h"
#include "engine/citygen/CityGenerator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/AudioListener.h"
#include "engine/media/AudioSource.h"
#include "engine/media/PostProcessLayer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "level/ArrowIndicator.h"
#include "level/GamePathBuilder.h"
#include "level/GamePathObject.h"
#include "level/LevelScriptable.h"
#include "level/RandomSky.h"
#include "services/Device.h"

namespace Quellmarch::Controllers {

using Character_Controller::Zombie;

namespace {

// Draws per area object before giving it up: the spot beside the path point
// may be crowded by zombies and blast areas.
constexpr int kMaxPlacementDraws = 32;

void Show(const LevelController::View& view, bool shown) {
    if (engine::GameObject* o = view.Get()) o->SetActive(shown);
}
bool IsShown(const LevelController::View& view) {
    engine::GameObject* o = view.Get();
    return o && o->activeSelf();
}
void SetLabel(const LevelController::Label& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->text = text;
}
Zombie* ZombieOf(const engine::Handle<engine::GameObject>& entry) {
    engine::GameObject* o = entry.Get();
    return o ? o->GetComponentInChildren<Zombie>(true) : nullptr;
}
// Gives the smallest visibleAfterLevel() of the items that count, or INT_MAX when none does, which
// callers must test before comparing. The primary filter is compiled only for item types with an
// isPrimary member, so lists without one can be passed too.
int SmallestVisibleAfter(const auto& items, bool primaryOnly) {
    int m = INT_MAX;
    for (const auto& item : items) {
        if constexpr (requires { item.isPrimary; })
            if (primaryOnly && item.isPrimary != 1) continue;
        m = std::min(m, item.visibleAfterLevel());
    }
    return m;
}
bool Empty(const std::optional<std::string>& s) { return !s || s->empty(); }
// No zombie (its limbs carry the colliders) and no blast area within 1 m.
bool IsSpotFree(engine::World& w, const engine::Vec3& at) {
    for (engine::Collider* c : engine::PhysicsWorld::Of(w).OverlapSphere(at, 1.0f, engine::Layers::kAll)) {
        engine::GameObject* o = c->gameObject();
        if (o->GetComponentInParent<Zombie>() || o->GetComponent<Character_Controller::ExplosionAffectedArea>()) return false;
    }
    return true;
}

}  // namespace

LevelController::~LevelController() = default;

// ---- Set-up tables ----

int LevelController::DefaultQualityLevel(int mb) {
    // The tests run from small to large, and 4 is what remains for 3900 to 4899 MB: 3899 gives 3,
    // 4096 gives 4 and 4900 gives 5.
    if (mb < 1900) return 1;
    if (mb < 2900) return 2;
    if (mb < 3900) return 3;
    if (mb > 4899) return 5;
    return 4;
}

bool LevelController::DefaultSpecialEffect(int mb) { return mb > 4000; }

std::string LevelController::FormatDayTime(float seconds) {
    const long long total = seconds > 0.0f ? static_cast<long long>(seconds) : 0;  // truncates
    char text[8];
    // Minutes wrap after an hour, so 3725 seconds show as 02:05. The wrap also keeps the text at
    // five characters, which fits the buffer.
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>((total / 60) % 60), static_cast<int>(total % 60));
    return text;
}

int LevelController::MusicIndex(int selectedLevel, int clipCount) {
    if (clipCount <= 0) return -1;
    // The remainder keeps the sign of selectedLevel, so a negative one is shifted back into range:
    // with 5 clips, 7 gives 2, and -2 gives -2 and then 3.
    const int i = selectedLevel % clipCount;
    return i < 0 ? i + clipCount : i;
}

// ---- Lookups ----

const LevelScriptable* LevelController::GetSelectedLevel() const {
    auto* dc = DataController::Instance(const_cast<LevelController*>(this)->world());
    if (!dc || dc->selectedLevel < 0 || dc->selectedLevel >= static_cast<int>(dc->levels.size())) return nullptr;
    return dc->levels[static_cast<size_t>(dc->selectedLevel)].get();
}

int LevelController::GetCurrentPointIndex() const {
    const LevelScriptable* level = GetSelectedLevel();
    // The player starts on startingPoint and each area lies one path point further on. With
    // startingPoint 2, area 1 is fought at point 3, while its data is areas[0]. Without a selected
    // level the offset is 0.
    return currentArea + (level ? level->startingPoint : 0);
}

bool LevelController::AreMoveControlsShown() const {
    const engine::GameObject* stick = moveJoystick.Get();
    const engine::GameObject* ui = controlUI.Get();
    return stick && ui && stick->activeInHierarchy() && ui->activeInHierarchy();
}

engine::CityGenerator* LevelController::generator() const {
    engine::GameObject* o = levelGenerator.Get();
    return o ? o->GetComponent<engine::CityGenerator>() : nullptr;
}

bool LevelController::ShouldSuggestEquipmentSet() const {
    auto* dc = DataController::Instance(const_cast<LevelController*>(this)->world());
    if (!dc) return false;
    const PlayerData& d = dc->playerData;
    // Missing set data and empty set data both count as having no equipment set.
    return d.gameLevel >= 3 && (!d.equipmentSetData || d.equipmentSetData->empty());
}

bool LevelController::ShouldSuggestWeapon() const {
    auto* dc = DataController::Instance(const_cast<LevelController*>(this)->world());
    if (!dc || !dc->equipmentScriptable) return false;
    const int m = SmallestVisibleAfter(dc->equipmentScriptable->weapons, true);
    if (m == INT_MAX) return false;  // no primary weapon to suggest
    const PlayerData& d = dc->playerData;
    // The suggestion holds from game level m onwards for as long as the player's set names no
    // primary weapon; a missing set counts as one without a name.
    return d.gameLevel >= m && (!d.playerSet || Empty(d.playerSet->primaryWeaponName));
}

bool LevelController::ShouldSuggestGrenade() const {
    auto* dc = DataController::Instance(const_cast<LevelController*>(this)->world());
    if (!dc || !dc->equipmentScriptable) return false;
    const int m = SmallestVisibleAfter(dc->equipmentScriptable->grenades, false);
    if (m == INT_MAX) return false;
    const PlayerData& d = dc->playerData;
    return d.gameLevel >= m && (!d.playerSet || Empty(d.playerSet->grenadeName));
}

// ---- Lifecycle ----

void LevelController::Awake() {
    engine::World& w = world();
    if (auto* gen = w.FindObjectOfType<engine::CityGenerator>(true)) {
        levelGenerator.Reset(gen->gameObject());
        generatorConfig.Reset(gen->GetComponent<engine::CityConfig>());
        gen->DestroyLevel();
        gamePathBuilder.Reset(gen->GetComponent<GamePathBuilder>());
        // The listener must be in place before BuildLevel runs, because the signal is raised
        // inside the build and the day goes on from there.
        if (GamePathBuilder* path = gamePathBuilder.Get())
            builtListener_ = path->dungeonBuilderCompleted.AddListener([this] { DungeonBuilderCompleted(); });
    } else {
        engine::Log::Error("Day: the scene has no level generator");
    }
    // The player stays inactive until DungeonBuilderCompleted has put it on its starting point.
    if (engine::GameObject* player = mainCharacter.Get()) {
        player->SetActive(false);
        arrowIndicator.Reset(player->GetComponentInChildren<ArrowIndicator>(true));
    }
    randomSky.Reset(w.FindObjectOfType<RandomSky>(true));
}

void LevelController::Start() {
    engine::World& w = world();
    w.time.timeScale = 1.0f;
    // The build is put off, so the views set below are in place before DungeonBuilderCompleted or
    // OfferWayHome carries the day further.
    GameUtils::Delay(this, [this] { BuildLevel(); }, 0.1f);
    auto* dc = DataController::Instance(w);
    const int gameLevel = dc ? dc->playerData.gameLevel : 1;
    // The story and its hint belong to a new player's first day; a later day
    // opened on a new record (a day chosen from the command line) goes without.
    const bool firstDay = gameLevel == 1 && (dc ? dc->selectedLevel : 0) == 0;
    Show(goNextLevelTutorial, firstDay);
    Show(goHomeTutorial, ShouldSuggestEquipmentSet() || ShouldSuggestWeapon() || ShouldSuggestGrenade());
    if (firstDay)
        ShowTutorialStep(TutorialStep::Story);
    else if (ShouldRunGrenadeTutorial())
        ShowTutorialStep(TutorialStep::PickGrenade);
    else
        Show(tutorialView, false);
    if (dc)
        if (AdsService* ads = dc->adsService.Get())
            ads->AddAdFinishedListener(this, [this](AdType t, AdResult r, AdReward rw, const std::string& m) {
                OnAdFinished(t, r, rw, m);
            });
}

void LevelController::OnDestroy() {
    // Both listeners capture this object and must not outlive it. Each owner is looked up again
    // and checked, since it may be missing by now.
    if (GamePathBuilder* path = gamePathBuilder.Get()) path->dungeonBuilderCompleted.RemoveListener(builtListener_);
    if (auto* dc = DataController::Instance(world()))
        if (AdsService* ads = dc->adsService.Get()) ads->RemoveAdFinishedListener(this);
}

void LevelController::Update() {
    // The clock does not wait for isLevelReady, so the time spent building the city and waiting
    // for BeginDay is part of the day's time.
    dayTime += world().time.deltaTime;
    SetLabel(timeText, FormatDayTime(dayTime));
}

void LevelController::LateUpdate() {
    // Before BeginDay the enemies list is still empty, and an empty list reads as a cleared area;
    // the flag keeps the day from moving on while the city is not ready.
    if (isLevelReady) CheckDayProgress();
}

// ---- Building the day ----

void LevelController::BuildLevel() {
    const LevelScriptable* level = GetSelectedLevel();
    engine::CityGenerator* gen = generator();
    engine::CityConfig* config = generatorConfig.Get();
    if (!level || !gen || !config) {
        engine::Log::Error("Day: no day or no level generator to build it");
        OfferWayHome();
        return;
    }
    level->Configure(*config);
    // Only failure is handled here. On success the path builder's signal has already called
    // DungeonBuilderCompleted by the time Build returns.
    if (!gen->Build()) {
        engine::Log::Error("Day: the city could not be built");
        OfferWayHome();
    }
}

void LevelController::OfferWayHome() {
    pathMissing_ = true;
    dayEnded_ = true;  // nothing of the day runs; the failed view's buttons lead home
    Show(menuView, false);
    Show(failedView, true);
}

void LevelController::DungeonBuilderCompleted() {
    GamePathBuilder* path = gamePathBuilder.Get();
    const int start = GetCurrentPointIndex();
    const int length = path ? path->GetPathLength() : 0;
    // The start must be an existing point, but the one after it may be missing: on a path of 5
    // points a start at 4 is accepted, next is nullptr and the player keeps the identity rotation
    // set below.
    if (start < 0 || start >= length) {
        engine::Log::Error("Day: the path has " + std::to_string(length) + " points, none for the start at " +
                           std::to_string(start));
        OfferWayHome();
        return;
    }
    const GamePath* here = path->GetPathNode(start);
    const GamePath* next = start + 1 < length ? path->GetPathNode(start + 1) : nullptr;
    if (engine::GameObject* player = mainCharacter.Get()) {
        const engine::Vec3 p = here && here->marker ? here->marker->position() : engine::Vec3(0.0f);
        player->transform().SetPosition({p.x, 1.0f, p.z});
        player->transform().SetRotation(engine::Identity());
        if (next && next->marker) {
            const engine::Vec3 q = next->marker->position();
            // The player is turned towards the next point, with yaw measured from +z towards +x: a
            // next point along +z gives atan2(0, 1), 0 degrees, and one along +x gives atan2(1,
            // 0), 90 degrees. Two points in the same place give no direction, so the length test
            // leaves the rotation alone.
            const float dx = q.x - p.x, dz = q.z - p.z;
            if (dx * dx + dz * dz > 1e-10f)
                player->transform().SetRotation(engine::Euler(0.0f, std::atan2(dx, dz) * engine::kRad2Deg, 0.0f));
        }
        player->SetActive(true);
        character.Reset(player->GetComponentInChildren<Character_Controller::Character>(true));
    }
    const int mb = services::Device::SystemMemoryMB(world());
    if (engine::PostProcessLayer* post = postProcessLayer.Get())
        post->SetEnabled(SettingsStore::GetBool(world(), SettingKey::SpecialEffect, DefaultSpecialEffect(mb)));
    // The signal arrives while the city is still building, before it has placed the objects for
    // the path's markers. BeginDay needs those cell objects, so it has to run later.
    GameUtils::Delay(this, [this] { BeginDay(); }, 0.5f);
}

void LevelController::BeginDay() {
    engine::World& w = world();
    // FindPathObject searches this list for a point's marker object, so it is filled before
    // isLevelReady lets the first area start. Handles are kept because a cell object may be
    // destroyed during the day.
    generatedCells.clear();
    if (engine::CityGenerator* gen = generator())
        for (engine::GameObject* cell : gen->cellObjects()) generatedCells.emplace_back(cell);
    isLevelReady = true;
    const LevelScriptable* level = GetSelectedLevel();
    auto* dc = DataController::Instance(w);
    const int selected = dc ? dc->selectedLevel : 0;

    if (engine::AudioSource* s = backgroundSounds.Get()) s->Play();
    if (engine::AudioSource* m = music.Get()) {
        const int i = MusicIndex(selected, static_cast<int>(musicClips.size()));
        // Without any clips the index is -1, and the source plays whatever clip it already holds.
        if (i >= 0) m->clip = musicClips[static_cast<size_t>(i)];
        m->Play();
    }
    Show(menuView, false);
    Show(settingsView, false);
    Show(victoryView, false);
    Show(failedView, false);
    if (level) {
        SetLabel(victoryDayText, level->name);
        SetLabel(totalAreasText, std::to_string(level->areas.size()));
    }
    engine::AudioListener::SetVolume(w, SettingsStore::GetFloat(w, SettingKey::GameSound, 1.0f));
    if (engine::AudioSource* m = music.Get()) m->SetVolume(SettingsStore::GetFloat(w, SettingKey::GameMusic, 1.0f));
    RefreshSettingToggles();
    const int mb = services::Device::SystemMemoryMB(w);
    w.quality.SetQualityLevel(SettingsStore::GetInt(w, SettingKey::ManualQualitySwitcherValue, DefaultQualityLevel(mb)),
                              false);
    if (engine::Slider* s = graphicSlider.Get()) s->SetValue(static_cast<float>(w.quality.GetQualityLevel()));
    if (RandomSky* sky = randomSky.Get()) sky->RefreshSky();
    AnalyticsEvents::Send(w, AnalyticsEvent::DayStarted, {selected + 1});
    engine::Log::Info("systemMemorySize: " + std::to_string(mb));
}

// ---- The day's flow ----

bool LevelController::IsAlive(const engine::Handle<engine::GameObject>& entry) const {
    const Zombie* z = ZombieOf(entry);
    // An entry whose object or zombie is gone counts as not alive, so a removed body cannot hold
    // up the area.
    return z && !z->IsDead();
}

bool LevelController::IsCharacterDead() const {
    const Character_Controller::Character* c = character.Get();
    // A character that has not been found counts as living, so its absence alone never ends the
    // day in defeat.
    return c && c->IsDead();
}

bool LevelController::IsEndViewShown() const {
    auto* dc = DataController::Instance(const_cast<LevelController*>(this)->world());
    const int days = dc ? static_cast<int>(dc->levels.size()) : 0;
    const int gameLevel = dc ? dc->playerData.gameLevel : 1;
    // The finished view stands in for the victory view when no day follows gameLevel: with 10
    // days, a gameLevel of 9 looks at victoryView and one of 10 at finishedView.
    return gameLevel + 1 <= days ? IsShown(victoryView) : IsShown(finishedView);
}

void LevelController::CheckDayProgress() {
    if (dayEnded_) return;  // one end per day; nothing starts after it
    const LevelScriptable* level = GetSelectedLevel();
    if (!level) return;
    const bool anyAlive = std::any_of(enemies.begin(), enemies.end(), [this](const auto& e) { return IsAlive(e); });
    // While startingArea is set, an empty or half-filled enemies list does not count as a victory
    // over the area.
    const bool cleared = !anyAlive && !startingArea;
    // With 3 areas, currentArea 2 gives 3 >= 3, so one more is to come; at currentArea 3 the test
    // 3 >= 4 fails, and clearing that area wins the day.
    const bool areaRemains = static_cast<int>(level->areas.size()) >= currentArea + 1;
    // In one frame victory wins over defeat: the last zombie fell first.
    if (cleared && !areaRemains) {
        dayEnded_ = true;
        dayWon_ = true;
        if (!IsEndViewShown()) RunVictorySequence();
        return;
    }
    if (IsCharacterDead() && !IsShown(failedView)) {
        dayEnded_ = true;
        RunDefeatSequence();
        return;
    }
    if (cleared) {
        // The old entries go first, because spawning appends to this list and the drop items are
        // dealt out over its whole length. startingArea stays set until StartCurrentArea has
        // filled the new area.
        enemies.clear();
        startingArea = true;
        SetCurrentArea(currentArea + 1);
        ActivateCurrentArea();
        GameUtils::Delay(this, [this] { ReleaseAim(); }, 0.5f);
    }
}

void LevelController::SetCurrentArea(int32_t area) {
    currentArea = area;
    // The area being entered is not completed yet, so entering area 3 shows 2.
    SetLabel(completedAreasText, std::to_string(currentArea - 1));
}

void LevelController::ActivateCurrentArea() {
    // GetCurrentPointIndex reads currentArea, so SetCurrentArea must have run before this. A point
    // without a marker object only loses its highlight; the area starts all the same.
    if (GamePathObject* o = FindPathObject(GetCurrentPointIndex())) o->SetHighlighted(true);
    StartCurrentArea();
}

void LevelController::StartCurrentArea() {
    // Zombies come before the objects, because PlaceAreaObjects turns down spots close to a
    // zombie. startingArea is cleared after both, so the next progress check sees the filled list.
    // If nothing could be spawned, that check finds the area cleared and moves on.
    SpawnAreaZombies();
    PlaceAreaObjects();
    startingArea = false;
    auto* dc = DataController::Instance(world());
    const int day = (dc ? dc->selectedLevel : 0) + 1;
    for (const auto& e : enemies) {
        Zombie* z = ZombieOf(e);
        if (!z || !z->zombieScriptable) continue;
        // visibleInLevel is compared with the day counted from 1, so a selectedLevel of 4 matches
        // 5. The loop stops at the first specialist that fits, which allows one showcase per area.
        if (z->zombieScriptable->visibleInLevel == day &&
            z->zombieScriptable->specialist != Character_Controller::SpecialistKind::None) {
            // The zombie may be destroyed during the wait, so the delayed call holds a handle and
            // looks the zombie up again instead of keeping the raw pointer.
            engine::Handle<Zombie> first(z);
            GameUtils::Delay(this, [this, first] { if (Zombie* f = first.Get()) ShowZombieShowcaseView(f); }, 0.5f);
            break;
        }
    }
}

void LevelController::SpawnAreaZombies() {
    const LevelScriptable* level = GetSelectedLevel();
    GamePathBuilder* path = gamePathBuilder.Get();
    const int areaIndex = currentArea - 1;
    const int point = GetCurrentPointIndex();
    // The point read below must exist: a path shorter than the day leaves its last areas empty.
    if (!level || !path || areaIndex < 0 || areaIndex >= static_cast<int>(level->areas.size()) || point < 0 ||
        point >= path->GetPathLength())
        return;
    const GamePath* node = path->GetPathNode(point);
    if (!node || !node->marker) return;
    const engine::Vec3 at = node->marker->position();
    for (const Enemies& entry : level->areas[static_cast<size_t>(areaIndex)].enemies)
        for (int i = 0; i < entry.numberOfZombiesInArea; ++i) SpawnZombie(at, entry.zombie);
    // Dealing out the drop items depends on the number of zombies in the area, so it waits until
    // every entry has spawned.
    DistributeDropItems();
}

void LevelController::DistributeDropItems() {
    const LevelScriptable* level = GetSelectedLevel();
    const int areaIndex = currentArea - 1;
    if (!level || areaIndex < 0 || areaIndex >= static_cast<int>(level->areas.size())) return;
    for (const DropItems& d : level->areas[static_cast<size_t>(areaIndex)].dropItems) {
        int n = d.itemDropInArea;
        const int c = static_cast<int>(enemies.size());
        // An item is dealt out only when the zombies outnumber it: 3 items need at least 4
        // zombies, and with 3 or fewer the entry is skipped altogether.
        if (n < 1 || c <= n) continue;
        engine::Template item = findTemplate ? findTemplate(d.item) : engine::Template();
        if (!item) {
            engine::Log::Error("Day: no drop item named \"" + d.item + "\"");
            continue;
        }
        int placed = 0;
        for (int k = 0; k < n; ++k) {
            // Past k = c every candidate is 0 again: nothing untried is left.
            if (k > c) {
                engine::Log::Warning("Day: no zombie left to carry \"" + d.item + "\"; " +
                                     std::to_string(d.itemDropInArea - placed) + " not dropped");
                break;
            }
            // The candidate may lie outside the list; the test against c turns that into a failed
            // try instead of a read past the end.
            const int i = DropCandidate(k, c);
            Zombie* z = i < c ? ZombieOf(enemies[static_cast<size_t>(i)]) : nullptr;
            // A zombie carries at most one of these items, so one already served is passed over,
            // even if an earlier entry of the area served it. Every failed try raises n, which
            // keeps the number of placements aimed at unchanged: with 2 items and a failure at k =
            // 0, n becomes 3 and k = 1 and 2 can still place both. The check on k above ends the
            // loop when the tries run out.
            if (!z || !z->dropItems.empty()) {
                ++n;  // one more try
                continue;
            }
            z->dropItems.push_back(item);
            ++placed;
        }
    }
}

Zombie* LevelController::SpawnZombie(const engine::Vec3& position, const std::string& kind) {
    if (!enemyObject) {
        engine::Log::Error("Day: no zombie template");
        return nullptr;
    }
    std::shared_ptr<const Character_Controller::ZombieScriptable> def = findZombieKind ? findZombieKind(kind) : nullptr;
    if (!def) {
        engine::Log::Error("Day: no zombie kind \"" + kind + "\"");
        return nullptr;
    }
    // Each draw is a statement of its own, which fixes the order x, z, yaw. Written as arguments
    // of one call, the draws could be evaluated in any order and the same random sequence could
    // give different positions.
    engine::Random& r = world().gameplayRandom();
    const float x = r.Range(position.x - kZombieSpread, position.x + kZombieSpread);
    const float z = r.Range(position.z - kZombieSpread, position.z + kZombieSpread);
    const float yaw = r.Range(0.0f, 360.0f);
    engine::GameObject* copy = world().Instantiate(enemyObject, {x, position.y, z}, engine::Euler(0.0f, yaw, 0.0f));
    if (!copy) return nullptr;
    Zombie* zombie = copy->GetComponentInChildren<Zombie>(true);
    if (zombie) zombie->zombieScriptable = std::move(def);
    // The copy is listed even when it holds no Zombie; IsAlive then counts it as not alive, so it
    // does not block the area, though it does count towards the total used for drop items.
    enemies.emplace_back(copy);
    return zombie;
}

void LevelController::PlaceAreaObjects() {
    const LevelScriptable* level = GetSelectedLevel();
    GamePathBuilder* path = gamePathBuilder.Get();
    const int areaIndex = currentArea - 1;
    const int point = GetCurrentPointIndex();
    if (!level || !path || areaIndex < 0 || areaIndex >= static_cast<int>(level->areas.size()) || point < 0 ||
        point >= path->GetPathLength())
        return;
    const Area& area = level->areas[static_cast<size_t>(areaIndex)];
    const GamePath* node = path->GetPathNode(point);
    if (area.environments.empty() || !node || !node->marker) return;
    const engine::Vec3 p = node->marker->position();
    engine::World& w = world();
    engine::Random& r = w.gameplayRandom();
    for (const Environments& v : area.environments) {
        if (v.itemPlacedInArea <= 0) continue;
        engine::Template item = findTemplate ? findTemplate(v.item) : engine::Template();
        if (!item) {
            engine::Log::Error("Day: no area object named \"" + v.item + "\"");
            continue;
        }
        for (int i = 0; i < v.itemPlacedInArea; ++i) {
            const float y = p.y + 0.55f;
            bool found = false;
            engine::Vec3 at;
            for (int draw = 0; draw < kMaxPlacementDraws && !found; ++draw) {
                // Values in braces are evaluated from left to right, so x is drawn before z. A
                // rejected spot uses up two draws, which shifts the later results of the shared
                // random sequence.
                at = {r.Range(p.x - kObjectSpread, p.x + kObjectSpread), y,
                      r.Range(p.z - kObjectSpread, p.z + kObjectSpread)};
                found = IsSpotFree(w, at);
            }
            if (!found) {
                engine::Log::Warning("Day: no free spot for \"" + v.item + "\" near path point " +
                                     std::to_string(point) + "; " + std::to_string(v.itemPlacedInArea - i) +
                                     " not placed");
                // The other copies would be drawn from the same crowded square, so the rest of
                // this entry is given up and the next entry goes on. If the third of 5 finds no
                // spot, i is 2 and 3 are reported as not placed.
                break;
            }
            w.Instantiate(item, at, engine::Euler(-90.0f, 0.0f, 0.0f));
        }
    }
}

GamePathObject* LevelController::FindPathObject(int point) const {
    const GamePathBuilder* path = gamePathBuilder.Get();
    if (!path || point < 0 || point >= path->GetPathLength()) return nullptr;
    const GamePath* node = path->GetPathNode(point);
    if (!node || !node->gamePathMarker) return nullptr;
    // The cell id links a path point to its object: the builder marks point 3 with 1003, and the
    // generated cell carrying 1003 in userData holds that point's GamePathObject. Before BeginDay
    // has filled generatedCells the search finds nothing.
    const int32_t cellId = node->gamePathMarker->cellId;
    for (const auto& cell : generatedCells) {
        engine::GameObject* o = cell.Get();
        if (o && o->userData == cellId) return o->GetComponentInChildren<GamePathObject>(true);
    }
    return nullptr;
}

void LevelController::AlertCurrentArea() {
    // The highlight goes off first, which also stops the marker's own check for the player, so the
    // same area is not woken a second time when the player walks up to it.
    if (GamePathObject* o = FindPathObject(GetCurrentPointIndex())) o->SetHighlighted(false);
    WakeAllZombies();
}

void LevelController::WakeAllZombies() {
    // This counts wake-up calls, not zombies, and it rises even when the list is empty.
    ++zombiesWoken_;
    for (const auto& e : enemies)
        if (Zombie* z = ZombieOf(e)) z->StartChasing();
}

Zombie* LevelController::TryFindRobber() {
    // The list holds the zombies of the current area only, so the result is the first living
    // robber in spawn order there, or nullptr if there is none.
    for (const auto& e : enemies) {
        Zombie* z = ZombieOf(e);
        if (z && z->zombieScriptable && z->zombieScriptable->specialist == Character_Controller::SpecialistKind::Robber &&
            !z->IsDead())
            return z;
    }
    return nullptr;
}

void LevelController::ReleaseAim() {
    if (Character_Controller::Character* c = character.Get())
        if (Character_Controller::PlayerInputs* in = c->input.Get()) in->aim = false;
}

}  // namespace Quellmarch::Controllers
