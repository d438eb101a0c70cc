#pragma once
// Owns the player's progress for the whole run: signs the player in, loads the
// saved game or starts a new player from the authored record, opens the home
// screen's buttons, and saves whenever another part of the game asks. Created
// in the start scene; survives every scene change.
//
// The home screen's four controls belong to the home scene, which hands them
// over with RegisterHomeControls each time it loads and is shown the state the
// sign-in and load have reached.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/CloudSaveService.h"
#include "data/EquipmentScriptable.h"
#include "data/PlayerData.h"
#include "data/PlayerDataScriptable.h"
#include "data/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "services/GamesService.h"

namespace Character_Controller {
struct ZombieScriptable;
}

namespace Quellmarch {

class AdsService;
class HomePointers;
struct LevelScriptable;

namespace Controllers {

class DataController final : public PersistentSingleton<DataController> {
public:
    // The home screen as this component drives it.
    enum class HomeState { Starting, SigningIn, WaitingForLogin, SigningInByHand, Loading, Ready };

    PlayerData playerData;  // the live record; read HasPlayerData first
    int selectedLevel = 0;  // zero-based index into levels of the day chosen for play
    engine::Handle<AdsService> adsService;  // the one on this object, taken at start
    std::shared_ptr<const PlayerDataScriptable> initialPlayerData;   // authored
    std::shared_ptr<const EquipmentScriptable> equipmentScriptable;  // authored
    std::vector<std::shared_ptr<const LevelScriptable>> levels;      // authored, in play order
    std::vector<std::shared_ptr<const Character_Controller::ZombieScriptable>> zombies;    // authored
    engine::Handle<engine::GameObject> loadingView;
    engine::Handle<engine::GameObject> loginButton;  // pressing it calls ManualAuth
    engine::Handle<engine::GameObject> homeButton;
    engine::Handle<engine::GameObject> equipmentButton;
    // Offered beside loginButton once a retry read the same unreadable saved
    // game again; pressing its button calls StartAfresh.
    engine::Handle<engine::GameObject> startAfreshView;
    std::unique_ptr<CloudSaveService> cloudSave;  // made at start
    engine::Handle<HomePointers> homeTutorial;  // the home scene's tutorial, while it is loaded

    // Set by whoever places the component, before it starts.
    std::shared_ptr<services::IGamesService> gamesService;
    std::string gamesApplicationId = "com.google.android.play.games";  // store page offered when sign-in fails

    // Writes the live record to the saved game; the outcome is only logged.
    void SavePlayerData();
    // The login button: an interactive sign-in, then the load. Ignored while a
    // sign-in or load runs and once the progress is in.
    void ManualAuth();
    // Only while the start-afresh offer is shown: a new player's record, saved
    // over the unreadable saved game, whose copy stays aside.
    void StartAfresh();
    void RegisterHomeControls(engine::GameObject* loading, engine::GameObject* login, engine::GameObject* home,
                              engine::GameObject* equipment, engine::GameObject* startAfresh = nullptr);

    // True once the progress has been loaded or created; the record is not stored before.
    bool HasPlayerData() const { return hasPlayerData_; }
    HomeState homeState() const { return state_; }
    bool signInRunning() const { return signInRunning_; }
    bool loadRunning() const { return loadRunning_; }
    bool startAfreshOffered() const { return startAfreshShown_; }

    // Stored values are outside input: brings them into the ranges the game
    // relies on and says what was changed, one line per correction. With the
    // definitions, each stored upgrade level is also kept within its track.
    // valuesReplaced tells whether a stored value was replaced, as opposed to
    // an absent equipment choice filled in, which loses nothing.
    static std::vector<std::string> CorrectStoredValues(PlayerData& data, int dayCount,
                                                        const engine::json::ReadReport* report = nullptr,
                                                        const EquipmentScriptable* equipment = nullptr,
                                                        bool* valuesReplaced = nullptr);
    // A chosen slot that names no item of the game, or an item of another
    // slot's kind, reads as empty; one line per slot emptied. Part of the
    // correction above when it is given the equipment.
    static std::vector<std::string> CorrectChosenEquipment(PlayerData& data, const EquipmentScriptable& equipment);

protected:
    void Start() override;

private:
    void SignIn();
    void OnSignedIn(services::SignInStatus status);
    void OnManualSignIn(services::SignInStatus status);
    void LoadPlayerData();
    void OnPlayerDataLoaded(SavedGameLoad<PlayerData> load);
    void FindSceneServices();
    void RefreshHomeTutorial();

    void ShowLoading(bool shown);
    void ShowLogin(bool shown);
    void ShowProgressButtons(bool shown);
    void ShowStartAfresh(bool shown);
    void BecomeReady();
    void ApplyControls();

    HomeState state_ = HomeState::Starting;
    bool loadingShown_ = false;
    bool loginShown_ = false;
    bool progressButtonsShown_ = false;
    bool signInRunning_ = false;
    bool loadRunning_ = false;
    bool startAfreshShown_ = false;
    bool hasPlayerData_ = false;
    std::optional<std::string> unreadable_;  // the unreadable document the last load found
};

}  // namespace Controllers
}  // namespace Quellmarch
