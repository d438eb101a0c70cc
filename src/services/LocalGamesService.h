#pragma once
// The offline stand-in for the platform's games service and saved games.
// Sign-in is answered by a setting; saved games live in a SavedGameStore (files
// under the data folder in the game, memory in tests). Requests are carried out
// in the order they are made and each answer is posted to the main thread, so
// it arrives in the next frame.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "services/GamesService.h"
#include "services/SavedGameClient.h"
#include "services/SavedGameStore.h"

namespace engine {
class World;
}

namespace services {

class LocalGamesService final : public IGamesService, public ISavedGameClient {
public:
    struct Options {
        SignInOutcome silentSignIn = SignInOutcome::Ok;
        SignInOutcome manualSignIn = SignInOutcome::Ok;
        // Faults a real platform shows; tests switch them on.
        bool throwOnActivate = false;
        bool throwOnSignIn = false;
        std::optional<SavedGameRequestStatus> failOpen;
        std::optional<SavedGameRequestStatus> failRead;
        std::optional<SavedGameRequestStatus> failCommit;
    };

    LocalGamesService(engine::World& world, std::shared_ptr<SavedGameStore> store, Options options);
    LocalGamesService(engine::World& world, std::shared_ptr<SavedGameStore> store)
        : LocalGamesService(world, std::move(store), Options{}) {}
    // The game's stand-in: files under dataDir, both sign-ins answered by outcome.
    static std::shared_ptr<LocalGamesService> ForDataDir(engine::World& world, const std::string& dataDir,
                                                         SignInOutcome outcome);

    // IGamesService
    void Activate() override;
    void Authenticate(SignInCallback callback) override;
    void ManuallyAuthenticate(SignInCallback callback) override;
    bool IsAuthenticated() const override { return state_->signedIn; }
    ISavedGameClient* SavedGame() override;

    // ISavedGameClient
    void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                             ConflictResolutionStrategy resolution, OpenCallback callback) override;
    void ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) override;
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update, std::string bytes,
                      CommitCallback callback) override;
    std::string PutAside(const SavedGameMetadata& game, const std::string& bytes) override;

    Options options;
    void SignOut() { state_->signedIn = false; }
    bool activated() const { return activated_; }
    SavedGameStore& store() { return *store_; }
    // What the last open asked for, so tests can check the options passed.
    DataSource lastOpenSource() const { return lastSource_; }
    ConflictResolutionStrategy lastOpenResolution() const { return lastResolution_; }
    int openCount() const { return opens_; }
    int commitCount() const { return commits_; }

private:
    struct State {
        bool signedIn = false;
    };
    void SignIn(SignInOutcome outcome, const char* kind, SignInCallback callback);
    template <class Fn>
    void Answer(Fn&& fn);

    std::weak_ptr<engine::World* const> world_;
    std::shared_ptr<SavedGameStore> store_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    bool activated_ = false;
    DataSource lastSource_ = DataSource::ReadCacheOrNetwork;
    ConflictResolutionStrategy lastResolution_ = ConflictResolutionStrategy::UseLongestPlaytime;
    int opens_ = 0;
    int commits_ = 0;
};

}  // namespace services
