#pragma once
// Saved games of the signed-in player: open by name, read the bytes, commit
// new bytes with a metadata update. Results arrive on the main thread in a
// later frame, in the order the requests were made.

#include <functional>
#include <optional>
#include <string>

namespace services {

enum class SavedGameRequestStatus { Success, TimeoutError, InternalError, AuthenticationError, BadInputError };
const char* SavedGameRequestStatusName(SavedGameRequestStatus status);

enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
enum class ConflictResolutionStrategy { UseLongestPlaytime, UseMostRecentlySaved, UseOriginal };

struct SavedGameMetadata {
    std::string filename;
    std::string description;
    bool isOpen = false;
};

// Only what is set changes; play time and cover image are never touched here.
struct SavedGameMetadataUpdate {
    std::optional<std::string> description;
};

class ISavedGameClient {
public:
    using OpenCallback = std::function<void(SavedGameRequestStatus, SavedGameMetadata)>;
    using ReadCallback = std::function<void(SavedGameRequestStatus, std::string bytes)>;
    using CommitCallback = std::function<void(SavedGameRequestStatus, SavedGameMetadata)>;

    virtual ~ISavedGameClient() = default;
    virtual void OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                                     ConflictResolutionStrategy resolution, OpenCallback callback) = 0;
    // A saved game that was never written reads as success with no bytes.
    virtual void ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) = 0;
    virtual void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update, std::string bytes,
                              CommitCallback callback) = 0;
    // Keeps a copy of bytes the game could not understand, leaving the saved
    // game itself untouched. Says where the copy went, or "" when it failed.
    virtual std::string PutAside(const SavedGameMetadata& game, const std::string& bytes) = 0;
};

}  // namespace services
