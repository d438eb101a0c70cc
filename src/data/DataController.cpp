/*
 * Takes the player from sign-in through the load to a usable home screen, and holds the record
 * that later saves write. Start asks for a sign-in; success leads to a load, whose result either
 * becomes the live record or brings the login button back. Answers arrive through a handle to this
 * component and are dropped when it no longer resolves. A loaded record passes through
 * CorrectStoredValues before the home screen opens, and hasPlayerData_ bars saving until a record
 * is in place. Each Show method keeps the wanted state in a flag, so that controls registered
 * later can be brought up to date.
 */
#include "data/DataController.h"

#include <algorithm>
#include <climits>

#include "data/AdsService.h"
#include "data/GameUtils.h"
#include "data/HomePointers.h"
#include "data/IEquipmentData.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/Device.h"

namespace Quellmarch::Controllers {

using services::SignInStatus;

namespace {
constexpr const char* kStored = "Stored progress: ";

// A control may be unset or gone with its scene; then nothing happens here, and the caller's flag
// keeps the state for the next registration.
void SetShown(const engine::Handle<engine::GameObject>& view, bool shown) {
    if (engine::GameObject* o = view.Get()) o->SetActive(shown);
}
}  // namespace

// The order matters: SignIn uses cloudSave without a test, and its answer can arrive during the
// call, so the controls are set and cloudSave is made first.
void DataController::Start() {
    // 1. The screen stays on for the whole run.
    world().screen.neverSleep = true;
    // 2.
    FindSceneServices();
    // 3.
    ShowLogin(false);
    // These stay hidden until BecomeReady, since no progress is loaded yet.
    ShowProgressButtons(false);
    // 4.
    cloudSave = std::make_unique<CloudSaveService>(world(), gamesService);
    // 5.
    SignIn();
}

void DataController::FindSceneServices() {
    adsService = GetComponent<AdsService>();
    homeTutorial = world().FindObjectOfType<HomePointers>();
}

void DataController::RefreshHomeTutorial() {
    // The tutorial lives in the home scene, which loads after this component
    // started, so look again here.
    if (!homeTutorial) homeTutorial = world().FindObjectOfType<HomePointers>();
    if (HomePointers* t = homeTutorial.Get()) t->RefreshPointers();
}

void DataController::SignIn() {
    state_ = HomeState::SigningIn;
    ShowLoading(true);
    // Set before the call because a sign-in that cannot be started answers at once. Set
    // afterwards, the flag would stay true with nothing running, and ManualAuth would ignore every
    // press.
    signInRunning_ = true;
    engine::Handle<DataController> self(this);
    cloudSave->Authenticate([self](SignInStatus status) {
        if (DataController* dc = self.Get()) dc->OnSignedIn(status);
    });
}

void DataController::OnSignedIn(SignInStatus status) {
    signInRunning_ = false;
    ShowLoading(false);
    // A failed automatic sign-in only offers the login button; the store page is opened after a
    // failure of the sign-in the player asked for.
    if (status != SignInStatus::Success) {
        state_ = HomeState::WaitingForLogin;
        ShowLogin(true);
        return;
    }
    LoadPlayerData();
}

void DataController::ManualAuth() {
    // cloudSave is null until Start has run. Ready is refused as well, because another load would
    // replace the live record and lose changes not yet saved.
    if (!cloudSave || signInRunning_ || loadRunning_ || state_ == HomeState::Ready) {
        // A second sign-in or load on top of a running one would race it.
        engine::Log::Info("Login pressed while signing in or loading; ignored");
        return;
    }
    state_ = HomeState::SigningInByHand;
    ShowLoading(true);
    signInRunning_ = true;
    engine::Handle<DataController> self(this);
    cloudSave->ManualAuthenticate([self](SignInStatus status) {
        if (DataController* dc = self.Get()) dc->OnManualSignIn(status);
    });
}

void DataController::OnManualSignIn(SignInStatus status) {
    signInRunning_ = false;
    ShowLoading(false);
    if (status != SignInStatus::Success) {
        // ManualAuth does not hide the login button, so it needs no showing here and the player
        // can press it again.
        state_ = HomeState::WaitingForLogin;
        // The platform's games application may be missing or outdated.
        services::Device::OpenUrl(world(), "market://details?id=" + gamesApplicationId);
        return;
    }
    LoadPlayerData();
}

void DataController::LoadPlayerData() {
    state_ = HomeState::Loading;
    ShowLoading(true);
    // Set before the call, as for the sign-in: without a saved-game client the answer comes before
    // Load returns.
    loadRunning_ = true;
    engine::Handle<DataController> self(this);
    cloudSave->Load<PlayerData>([self](SavedGameLoad<PlayerData> load) {
        if (DataController* dc = self.Get()) dc->OnPlayerDataLoaded(std::move(load));
    });
}

// A loaded or newly made record goes on to BecomeReady. The two failure cases return early and
// leave hasPlayerData_ false, so that SavePlayerData refuses to write over what is stored.
void DataController::OnPlayerDataLoaded(SavedGameLoad<PlayerData> load) {
    loadRunning_ = false;
    switch (load.status) {
        case SavedGameLoadStatus::Loaded: {
            playerData = std::move(*load.record);
            bool replaced = false;
            // The number of authored levels is the highest gameLevel allowed, as gameLevel counts
            // from 1 while selectedLevel is a zero-based index.
            const auto lines = CorrectStoredValues(playerData, static_cast<int>(levels.size()), &load.report,
                                                   equipmentScriptable.get(), &replaced);
            for (const std::string& line : lines) engine::Log::Warning(line);
            if (replaced) {
                // The next save writes the corrected record; the values as stored stay readable beside it.
                const std::string where = load.putAside ? load.putAside() : "";
                if (where.empty()) {
                    engine::Log::Error(std::string(kStored) + "no copy of the document as read could be kept");
                } else {
                    engine::Log::Warning(std::string(kStored) + "the document as read is kept at " + where);
                }
            }
            hasPlayerData_ = true;
            break;
        }
        case SavedGameLoadStatus::NoSavedGame:
            engine::Log::Info("No saved game yet; starting from the initial progress");
            // The authored record is cloned so that changes made during play do not reach the
            // shared original.
            playerData = initialPlayerData ? GameUtils::DeepClone(initialPlayerData->playerData) : PlayerData{};
            // Must come before SavePlayerData, which refuses to write while this is false.
            hasPlayerData_ = true;
            SavePlayerData();
            break;
        case SavedGameLoadStatus::ReadFailed:
        case SavedGameLoadStatus::NotReadable: {
            // Starting afresh here would write over the stored progress at the first save.
            engine::Log::Error("Progress could not be loaded; nothing was written. Press login to try again");
            // Compared before the next line overwrites unreadable_. The first unreadable load
            // finds it unset and gives false; a second with the same bytes gives true, while
            // different bytes give false again. A failed request leaves unreadable_ alone, so it
            // does not interrupt the comparison.
            const bool again = load.status == SavedGameLoadStatus::NotReadable && unreadable_ == load.bytes;
            if (load.status == SavedGameLoadStatus::NotReadable) unreadable_ = load.bytes;
            if (again) {
                // Retrying reads the same bytes for ever: only the player may let them go.
                engine::Log::Error("The saved game still cannot be read" +
                                   (load.aside.empty() ? std::string() : "; its copy is at " + load.aside) +
                                   ". Start a new game to replace it, or press login to try again");
            }
            state_ = HomeState::WaitingForLogin;
            ShowLoading(false);
            ShowLogin(true);
            // An offer once made stays through later failed retries, even one that ends in
            // ReadFailed; BecomeReady withdraws it.
            ShowStartAfresh(again || startAfreshShown_);
            return;
        }
    }
    BecomeReady();
}

// The common end of a usable load and of StartAfresh. The caller must have filled playerData and
// set hasPlayerData_ first, because the home buttons open here.
void DataController::BecomeReady() {
    state_ = HomeState::Ready;
    ShowStartAfresh(false);
    ShowProgressButtons(true);
    ShowLogin(false);
    RefreshHomeTutorial();
    ShowLoading(false);
}

void DataController::StartAfresh() {
    // The offer stays on screen while a login retry runs, so the running flags are tested too.
    // Otherwise a press could save the initial record over progress that the retry is just about
    // to load.
    if (!startAfreshShown_ || signInRunning_ || loadRunning_ || state_ != HomeState::WaitingForLogin) {
        engine::Log::Info("Start afresh pressed with nothing to replace; ignored");
        return;
    }
    engine::Log::Warning("Starting from the initial progress; it replaces the unreadable saved game");
    playerData = initialPlayerData ? GameUtils::DeepClone(initialPlayerData->playerData) : PlayerData{};
    hasPlayerData_ = true;
    // The outcome is not awaited: the home screen opens on the record in memory, and a failed
    // write is only logged.
    SavePlayerData();
    BecomeReady();
}

void DataController::SavePlayerData() {
    if (!hasPlayerData_) {
        // Before the load the record is a blank one; writing it would replace the real progress.
        engine::Log::Error("Data failed to saved: the progress has not been loaded");
        return;
    }
    if (!cloudSave) {
        engine::Log::Error("Data failed to saved: not signed in");
        return;
    }
    cloudSave->Save(playerData);
}

// Changes data in place and returns the log lines. Each pointer may be null: without a report or
// equipment the checks that need it are skipped.
std::vector<std::string> DataController::CorrectStoredValues(PlayerData& data, int dayCount,
                                                             const engine::json::ReadReport* report,
                                                             const EquipmentScriptable* equipment,
                                                             bool* valuesReplaced) {
    std::vector<std::string> lines;
    // These members count as replaced values, since the next save writes the default over what was
    // stored.
    if (report)
        for (const std::string& field : report->wrongType)
            lines.push_back(kStored + field + " could not be read; using the default");
    // With 20 days a stored 25 becomes 20 and a stored 0 becomes 1. With no days known there is no
    // upper limit, so 25 stays.
    int maxDay = dayCount > 0 ? dayCount : INT_MAX;
    if (data.gameLevel < 1 || data.gameLevel > maxDay) {
        int fixed = data.gameLevel < 1 ? 1 : maxDay;
        lines.push_back(kStored + std::string("gameLevel ") + std::to_string(data.gameLevel) + " is outside 1 to " +
                        (dayCount > 0 ? std::to_string(dayCount) : std::string("the last day")) + "; using " +
                        std::to_string(fixed));
        data.gameLevel = fixed;
    }
    if (data.playerLevel < 1) {
        lines.push_back(kStored + std::string("playerLevel ") + std::to_string(data.playerLevel) + " is below 1; using 1");
        data.playerLevel = 1;
    }
    if (data.levelProgress < 0) {
        lines.push_back(kStored + std::string("levelProgress ") + std::to_string(data.levelProgress) +
                        " is negative; using 0");
        data.levelProgress = 0;
    }
    if (data.coins < 0) {
        lines.push_back(kStored + std::string("coins ") + std::to_string(data.coins) + " is negative; using 0");
        data.coins = 0;
    }
    // Counted before the playerSet line is added, because filling in an absent choice loses
    // nothing. A record whose only correction is a null playerSet gives one line but leaves
    // valuesReplaced false, so no copy of the document is put aside for it.
    const size_t replaced = lines.size();
    if (!data.playerSet) {
        lines.push_back(kStored + std::string("playerSet is null; nothing is chosen"));
        data.playerSet.emplace();
    }
    bool levelsReplaced = false;
    if (equipment && data.equipmentSetData) {
        // A level outside its track prices upgrades wrongly (below the start
        // even negatively); levels of unknown items or tracks are left alone.
        for (EquipmentSetData& e : *data.equipmentSetData) {
            const IEquipmentData* item = equipment->FindItem(e.name);
            if (!item) continue;
            const auto tracks = item->updateData();
            for (UpdateSetData& u : e.updateData) {
                if (!u.name) continue;
                auto track = std::find_if(tracks.begin(), tracks.end(), [&](const UpdateData& t) { return t.name == *u.name; });
                if (track == tracks.end()) continue;
                const int low = track->level;
                // Keeps high from falling below low, which std::clamp requires. A track with level
                // 3 and maxLevel 0 gives the range 3 to 3, so a stored 5 becomes 3.
                const int high = std::max(track->level, track->maxLevel);
                if (u.level >= low && u.level <= high) continue;
                const int fixed = std::clamp(u.level, low, high);
                lines.push_back(kStored + e.name + " " + *u.name + " level " + std::to_string(u.level) +
                                " is outside " + std::to_string(low) + " to " + std::to_string(high) + "; using " +
                                std::to_string(fixed));
                u.level = fixed;
                // Needs its own flag, as the count in replaced was taken before this loop.
                levelsReplaced = true;
            }
        }
    }
    bool slotsEmptied = false;
    if (equipment) {
        // Runs after playerSet has been filled in. Emptying a slot discards a stored name, so it
        // counts as a replaced value.
        std::vector<std::string> emptied = CorrectChosenEquipment(data, *equipment);
        slotsEmptied = !emptied.empty();
        lines.insert(lines.end(), emptied.begin(), emptied.end());
    }
    if (valuesReplaced) *valuesReplaced = replaced > 0 || levelsReplaced || slotsEmptied;
    return lines;
}

std::vector<std::string> DataController::CorrectChosenEquipment(PlayerData& data, const EquipmentScriptable& equipment) {
    std::vector<std::string> lines;
    if (!data.playerSet) return lines;
    PlayerSetData& set = *data.playerSet;
    // An empty name means that nothing is chosen and is left alone. The line is built before the
    // reset because name may refer to the slot's own text.
    auto check = [&](std::optional<std::string>& slot, const char* field, const char* kind, bool found) {
        const std::string& name = PlayerSetData::Name(slot);
        if (name.empty() || found) return;
        lines.push_back(kStored + std::string("playerSet.") + field + " \"" + name + "\" is no " + kind +
                        " of the game; the slot is empty");
        slot.reset();
    };
    // Both slots use the same lookup, so finding a weapon is not enough: isPrimary must match the
    // slot. A weapon with isPrimary 0 stored as the primary one is found, yet its slot is emptied.
    const WeaponData* primary = equipment.FindWeapon(PlayerSetData::Name(set.primaryWeaponName));
    const WeaponData* secondary = equipment.FindWeapon(PlayerSetData::Name(set.secondaryWeaponName));
    check(set.primaryWeaponName, "primaryWeaponName", "primary weapon", primary && primary->isPrimary == 1);
    check(set.secondaryWeaponName, "secondaryWeaponName", "secondary weapon", secondary && secondary->isPrimary == 0);
    check(set.meleeWeaponName, "meleeWeaponName", "melee weapon",
          equipment.FindMeleeWeapon(PlayerSetData::Name(set.meleeWeaponName)));
    check(set.grenadeName, "grenadeName", "grenade", equipment.FindGrenade(PlayerSetData::Name(set.grenadeName)));
    return lines;
}

// Replaces the handles to the previous home scene's controls, then applies the kept flags at once.
// The new controls therefore show the right state even when sign-in or load finished before they
// existed.
void DataController::RegisterHomeControls(engine::GameObject* loading, engine::GameObject* login,
                                          engine::GameObject* home, engine::GameObject* equipment,
                                          engine::GameObject* startAfresh) {
    startAfreshView.Reset(startAfresh);
    loadingView.Reset(loading);
    loginButton.Reset(login);
    homeButton.Reset(home);
    equipmentButton.Reset(equipment);
    ApplyControls();
}

// The flag is kept even when no view is registered; ApplyControls uses it once there is one. The
// other Show methods work the same way.
void DataController::ShowLoading(bool shown) {
    loadingShown_ = shown;
    SetShown(loadingView, shown);
}

void DataController::ShowLogin(bool shown) {
    loginShown_ = shown;
    SetShown(loginButton, shown);
}

void DataController::ShowProgressButtons(bool shown) {
    progressButtonsShown_ = shown;
    SetShown(homeButton, shown);
    SetShown(equipmentButton, shown);
}

void DataController::ShowStartAfresh(bool shown) {
    startAfreshShown_ = shown;
    SetShown(startAfreshView, shown);
}

// Must cover each control that a Show method drives; one left out would keep its scene's own state
// after a reload until its next Show call.
void DataController::ApplyControls() {
    SetShown(startAfreshView, startAfreshShown_);
    SetShown(loadingView, loadingShown_);
    SetShown(loginButton, loginShown_);
    SetShown(homeButton, progressButtonsShown_);
    SetShown(equipmentButton, progressButtonsShown_);
}

}  // namespace Quellmarch::Controllers
