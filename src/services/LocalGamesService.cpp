/*
 * Plays the games service on top of a local SavedGameStore, with options that choose the sign-in
 * outcomes and force failures. Calls have an order: Activate, then a sign-in whose answer has
 * arrived, and only then does SavedGame hand out this same object as the client. Saved-game
 * requests settle their status and use the store at once, while their callbacks are posted to the
 * world through Answer. Store results are therefore fixed in request order, whenever the callbacks
 * run.
 */
#include "services/LocalGamesService.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/FileSavedGameStore.h"

namespace services {

LocalGamesService::LocalGamesService(engine::World& world, std::shared_ptr<SavedGameStore> store, Options opts)
    : options(opts), world_(world.ref()), store_(std::move(store)) {}

std::shared_ptr<LocalGamesService> LocalGamesService::ForDataDir(engine::World& world, const std::string& dataDir,
                                                                 SignInOutcome outcome) {
    // One outcome serves both ways of signing in: with Cancel, the silent and the interactive
    // attempt both end as Canceled.
    Options o;
    o.silentSignIn = outcome;
    o.manualSignIn = outcome;
    return std::make_shared<LocalGamesService>(world, std::make_shared<FileSavedGameStore>(dataDir), o);
}

// Handing the reply to the world instead of calling it here means a caller's callback does not run
// inside its own request.
template <class Fn>
void LocalGamesService::Answer(Fn&& fn) {
    // A world that is gone has nobody left to answer.
    if (auto w = world_.lock()) (*w)->Post(std::forward<Fn>(fn));
}

void LocalGamesService::Activate() {
    // Throws before activated_ is set, so a failed activation leaves the service as it was.
    if (options.throwOnActivate) throw std::runtime_error("Games service could not be activated");
    activated_ = true;
}

void LocalGamesService::Authenticate(SignInCallback callback) {
    SignIn(options.silentSignIn, "silent", std::move(callback));
}

void LocalGamesService::ManuallyAuthenticate(SignInCallback callback) {
    SignIn(options.manualSignIn, "interactive", std::move(callback));
}

void LocalGamesService::SignIn(SignInOutcome outcome, const char* kind, SignInCallback callback) {
    // Both checks come before anything is posted, so a caller gets either an exception or a later
    // callback, not both.
    if (options.throwOnSignIn) throw std::runtime_error("Games service sign-in is not available");
    if (!activated_) throw std::runtime_error("Games service is not activated");
    SignInStatus status = StatusFor(outcome);
    std::string what = kind;
    // Captures state_ and not this, so the posted answer does not touch the service object itself.
    Answer([state = state_, status, what, callback = std::move(callback)] {
        // The player counts as signed in when the answer runs, not when it is requested. The flag
        // is set before the callback, which can therefore call SavedGame straight away. A failed
        // or canceled attempt does not undo an earlier sign-in.
        if (status == SignInStatus::Success) state->signedIn = true;
        engine::Log::Info("Games service: " + what + " sign-in " + SignInStatusName(status));
        if (callback) callback(status);
    });
}

// The pointer is this service itself, so it must not be deleted or used after the service is gone.
ISavedGameClient* LocalGamesService::SavedGame() { return activated_ && state_->signedIn ? this : nullptr; }

void LocalGamesService::OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                                            ConflictResolutionStrategy resolution,
                                                            OpenCallback callback) {
    // Counted and recorded before any check, so refused requests show up here too.
    opens_++;
    lastSource_ = source;
    lastResolution_ = resolution;
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    SavedGameMetadata game;
    // The order of checks decides which status wins: an empty filename answers BadInputError even
    // when failOpen is set. On any refusal the metadata sent back stays at its defaults.
    if (!state_->signedIn) {
        status = SavedGameRequestStatus::AuthenticationError;
    } else if (filename.empty()) {
        status = SavedGameRequestStatus::BadInputError;
    } else if (options.failOpen) {
        status = *options.failOpen;
    } else {
        game.filename = filename;
        game.description = store_->Description(filename);
        // ReadBinaryData and CommitUpdate refuse metadata without this mark, so a game has to be
        // opened first. Opening does not need the game to exist: a new name succeeds with an empty
        // description.
        game.isOpen = true;
    }
    Answer([status, game, callback = std::move(callback)] {
        if (callback) callback(status, game);
    });
}

void LocalGamesService::ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) {
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    std::string bytes;
    if (!state_->signedIn) {
        status = SavedGameRequestStatus::AuthenticationError;
    } else if (!game.isOpen || game.filename.empty()) {
        status = SavedGameRequestStatus::BadInputError;
    } else if (options.failRead) {
        status = *options.failRead;
    } else {
        // Read now, answer later: reads and writes happen in request order.
        ReadResult r = store_->Read(game.filename);
        if (r.status == ReadStatus::Error) {
            status = SavedGameRequestStatus::InternalError;
            engine::Log::Error("Saved game \"" + game.filename + "\" could not be read: " + r.error);
        } else {
            bytes = std::move(r.bytes);  // a saved game never written has no bytes
        }
    }
    // The lambda is mutable so that the bytes can be moved on to the callback and not copied.
    Answer([status, bytes = std::move(bytes), callback = std::move(callback)]() mutable {
        if (callback) callback(status, std::move(bytes));
    });
}

void LocalGamesService::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                                     std::string bytes, CommitCallback callback) {
    commits_++;
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    SavedGameMetadata result = game;
    if (!state_->signedIn) {
        status = SavedGameRequestStatus::AuthenticationError;
    } else if (!game.isOpen || game.filename.empty()) {
        status = SavedGameRequestStatus::BadInputError;
    } else if (options.failCommit) {
        status = *options.failCommit;
    } else {
        // Write replaces the description every time, so an update without one must fetch the
        // stored text and pass it back, or it would be lost.
        std::string description = update.description ? *update.description : store_->Description(game.filename);
        std::string error;
        if (store_->Write(game.filename, bytes, description, &error)) {
            // Set only after a successful write; on failure the callback gets the metadata as the
            // caller passed it in.
            result.description = description;
        } else {
            status = SavedGameRequestStatus::InternalError;
            engine::Log::Error("Saved game \"" + game.filename + "\" could not be written: " + error);
        }
    }
    Answer([status, result, callback = std::move(callback)] {
        if (callback) callback(status, result);
    });
}

// Unlike the requests above, this works at once, without a sign-in check or a callback: the copy's
// path is returned, or an empty text once the reason has been logged.
std::string LocalGamesService::PutAside(const SavedGameMetadata& game, const std::string& bytes) {
    std::string error;
    std::string where = store_->PutAside(game.filename, bytes, &error);
    if (where.empty()) engine::Log::Error("A copy of saved game \"" + game.filename + "\" could not be kept: " + error);
    return where;
}

}  // namespace services
