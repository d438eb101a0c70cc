/*
 * Signs the player in and carries one saved game's bytes to and from the games service, while the
 * header's templates turn those bytes into records. Loading and saving follow the same path: fetch
 * the saved-game client, open the saved game by name, then read or commit inside the open
 * callback. A failed status is logged, and a load also hands it to its caller. The request
 * callbacks hold the shared games service instead of this object, so a request under way can
 * finish after this object is gone.
 */
#include "data/CloudSaveService.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/Calendar.h"
#include "services/SavedGameClient.h"

namespace Quellmarch {

using services::SavedGameRequestStatus;

namespace {
constexpr const char* kLoadFailed = "Data failed to Load: ";
constexpr const char* kSaveFailed = "Data failed to saved: ";
constexpr const char* kNotSignedIn = "not signed in";
}  // namespace

CloudSaveService::CloudSaveService(engine::World& world, std::shared_ptr<services::IGamesService> games)
    : world_(world.ref()), games_(std::move(games)) {
    if (!games_) {
        engine::Log::Error("No games service to activate");
        // games_ stays null from here on; SignIn, LoadBytes and SaveText each test for that and
        // report a failure instead of using it.
        return;
    }
    engine::GuardedCall("Games service failed to start", [&] { games_->Activate(); });
}

void CloudSaveService::Authenticate(SignInCallback callback) { SignIn(false, std::move(callback)); }

void CloudSaveService::ManualAuthenticate(SignInCallback callback) { SignIn(true, std::move(callback)); }

void CloudSaveService::SignIn(bool manual, SignInCallback callback) {
    // Captures a copy of the callback, so the original is still there for the failure path below.
    // An empty callback is accepted and simply not called.
    auto adapter = [callback](services::SignInStatus status) {
        if (callback) callback(status);
    };
    bool asked = engine::GuardedCall("Games service sign-in failed", [&] {
        // Thrown inside the guarded call so that a missing service ends like a failing sign-in
        // call: asked is false and the caller gets InternalError.
        if (!games_) throw std::runtime_error("No games service to sign in with");
        if (manual) {
            games_->ManuallyAuthenticate(adapter);
        } else {
            games_->Authenticate(adapter);
        }
    });
    // The caller would otherwise wait for an answer that never comes.
    if (!asked && callback) callback(services::SignInStatus::InternalError);
}

std::string CloudSaveService::SaveDescription(engine::World& world) {
    return "Game updated at:" + services::Calendar::LongDate(services::Calendar::Today(world));
}

// Builds the detail that Load passes on. With why as "not valid JSON" it reads "the saved game is
// not valid JSON; it is kept unchanged", followed by where the copy is. An empty place from
// putAside means that no copy was made.
std::string CloudSaveService::KeepUnreadable(const std::string& why, const Bytes& result, std::string* aside) {
    std::string where = result.putAside ? result.putAside(result.bytes) : "";
    if (aside) *aside = where;
    std::string detail = std::string("the saved game is ") + why + "; it is kept unchanged";
    detail += where.empty() ? " (no copy could be put aside)" : " and a copy is at " + where;
    engine::Log::Error(kLoadFailed + detail);
    return detail;
}

void CloudSaveService::LoadBytes(std::function<void(const Bytes&)> onBytes) {
    services::ISavedGameClient* client = games_ ? games_->SavedGame() : nullptr;
    if (!client) {
        // Here the answer comes before LoadBytes returns, so a caller must set its own "load
        // running" state before it asks for a load.
        onBytes(Bytes{false, "", kNotSignedIn, {}});
        engine::Log::Error(std::string(kLoadFailed) + kNotSignedIn);
        return;
    }
    auto games = games_;
    client->OpenWithAutomaticConflictResolution(
        kSavedGameName, services::DataSource::ReadCacheOrNetwork,
        services::ConflictResolutionStrategy::UseLongestPlaytime,
        [games, onBytes](SavedGameRequestStatus status, services::SavedGameMetadata game) {
            // Fetched again because the open may answer much later, when the client can be gone. A
            // success without a client is turned into AuthenticationError, so the null pointer is
            // never used below.
            services::ISavedGameClient* client = games->SavedGame();
            if (status == SavedGameRequestStatus::Success && !client) status = SavedGameRequestStatus::AuthenticationError;
            if (status != SavedGameRequestStatus::Success) {
                std::string name = services::SavedGameRequestStatusName(status);
                onBytes(Bytes{false, "", name, {}});
                engine::Log::Error(kLoadFailed + name);
                return;
            }
            client->ReadBinaryData(game, [games, game, onBytes](SavedGameRequestStatus status, std::string bytes) {
                if (status != SavedGameRequestStatus::Success) {
                    std::string name = services::SavedGameRequestStatusName(status);
                    onBytes(Bytes{false, "", name, {}});
                    engine::Log::Error(kLoadFailed + name);
                    return;
                }
                // A successful read of zero bytes is still ok; Parse then takes it as no saved
                // game, not as a failed read.
                Bytes result{true, std::move(bytes), "", {}};
                // Holds the service and the opened game's metadata, so the copy can still be made
                // after this callback has returned.
                result.putAside = [games, game](const std::string& b) -> std::string {
                    services::ISavedGameClient* c = games->SavedGame();
                    return c ? c->PutAside(game, b) : "";
                };
                onBytes(result);
            });
        });
}

void CloudSaveService::SaveText(std::string text) {
    services::ISavedGameClient* client = games_ ? games_->SavedGame() : nullptr;
    if (!client) {
        // Not silently: the record stays in memory and goes with the next save.
        engine::Log::Error(std::string(kSaveFailed) + kNotSignedIn);
        return;
    }
    auto games = games_;
    client->OpenWithAutomaticConflictResolution(
        kSavedGameName, services::DataSource::ReadCacheOrNetwork,
        services::ConflictResolutionStrategy::UseLongestPlaytime,
        [games, world = world_, text = std::move(text)](SavedGameRequestStatus status,
                                                        services::SavedGameMetadata game) mutable {
            services::ISavedGameClient* client = games->SavedGame();
            if (status == SavedGameRequestStatus::Success && !client) status = SavedGameRequestStatus::AuthenticationError;
            if (status != SavedGameRequestStatus::Success) {
                engine::Log::Error(kSaveFailed + std::string(services::SavedGameRequestStatusName(status)));
                return;
            }
            services::SavedGameMetadataUpdate update;
            // The world is held weakly, so a save does not keep it alive. If it is gone, the
            // commit goes ahead without a description set here.
            if (auto w = world.lock()) update.description = SaveDescription(**w);
            // Moving the text out is why the enclosing lambda is mutable; it also means that the
            // lambda can commit the text only once.
            client->CommitUpdate(game, update, std::move(text),
                                 [](SavedGameRequestStatus status, const services::SavedGameMetadata&) {
                                     if (status == SavedGameRequestStatus::Success) {
                                         engine::Log::Info("Data saved");
                                     } else {
                                         engine::Log::Error(kSaveFailed +
                                                            std::string(services::SavedGameRequestStatusName(status)));
                                     }
                                 });
        });
}

}  // namespace Quellmarch
