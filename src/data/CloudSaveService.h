#pragma once
// The thin layer between the progress holder and the platform's games
// service: sign-in, and one saved game named "Data" holding a record as UTF-8
// JSON. Generic over the record type.
//
// A load tells four outcomes apart, so that only a saved game that is really
// absent ever makes way for a fresh record: the record, no saved game (no
// bytes, or the literal null), a failed request, and bytes that are not a
// document of the record (kept as they are; a copy is put aside).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "services/GamesService.h"

namespace engine {
class World;
}

namespace Quellmarch {

enum class SavedGameLoadStatus { Loaded, NoSavedGame, ReadFailed, NotReadable };

template <class T>
struct SavedGameLoad {
    SavedGameLoadStatus status = SavedGameLoadStatus::NoSavedGame;
    std::optional<T> record;           // only when Loaded
    engine::json::ReadReport report;   // members that could not be used, when Loaded
    std::string detail;                // why, when not Loaded
    std::string bytes;                 // the document as read, when there were bytes to read
    std::string aside;                 // where a copy of them was put, when NotReadable
    // Keeps a copy of the bytes beside the saved game and says where ("" when
    // it could not); set whenever bytes were read.
    std::function<std::string()> putAside;
};

class CloudSaveService {
public:
    static constexpr const char* kSavedGameName = "Data";

    using SignInCallback = std::function<void(services::SignInStatus)>;
    template <class T>
    using LoadCallback = std::function<void(SavedGameLoad<T>)>;

    // Activates the games service; an error there is logged and the service is still made.
    CloudSaveService(engine::World& world, std::shared_ptr<services::IGamesService> games);

    // The callback is called exactly once, with an error status when the sign-in call itself fails.
    void Authenticate(SignInCallback callback);
    void ManualAuthenticate(SignInCallback callback);

    template <class T>
    void Load(LoadCallback<T> callback) {
        LoadBytes([callback = std::move(callback)](const Bytes& result) {
            SavedGameLoad<T> load;
            if (result.ok) {
                load = Parse<T>(result.bytes);
                load.bytes = result.bytes;
                if (result.putAside) load.putAside = [put = result.putAside, bytes = result.bytes] { return put(bytes); };
                if (load.status == SavedGameLoadStatus::NotReadable)
                    load.detail = KeepUnreadable(load.detail, result, &load.aside);
            } else {
                load.status = SavedGameLoadStatus::ReadFailed;
                load.detail = result.detail;
            }
            if (callback) callback(std::move(load));
        });
    }

    // Takes the record's text now; later changes to the record do not change this save.
    template <class T>
    void Save(const T& record) {
        SaveText(engine::json::ToJson(record));
    }

    // The reading rules of the stored document, on its bytes.
    template <class T>
    static SavedGameLoad<T> Parse(std::string_view bytes) {
        SavedGameLoad<T> load;
        if (bytes.empty()) return load;
        auto parsed = engine::json::Parse(bytes);
        if (!parsed) {
            load.status = SavedGameLoadStatus::NotReadable;
            load.detail = "not valid JSON";
            return load;
        }
        if (parsed->is_null()) return load;
        T record{};
        if (!engine::json::FromValue(*parsed, record, &load.report)) {
            load.status = SavedGameLoadStatus::NotReadable;
            load.detail = "not a JSON object";
            return load;
        }
        load.status = SavedGameLoadStatus::Loaded;
        load.record = std::move(record);
        return load;
    }

    // "Game updated at:" and the world's today in the device's long form.
    static std::string SaveDescription(engine::World& world);

    services::IGamesService* games() const { return games_.get(); }

private:
    struct Bytes {
        bool ok = false;
        std::string bytes;
        std::string detail;
        // Keeps a copy of the bytes beside the saved game; says where.
        std::function<std::string(const std::string& bytes)> putAside;
    };
    // Leaves the saved game as it is, puts a copy aside and logs it; returns the detail.
    static std::string KeepUnreadable(const std::string& why, const Bytes& result, std::string* where);
    void LoadBytes(std::function<void(const Bytes&)> onBytes);
    void SaveText(std::string text);
    void SignIn(bool manual, SignInCallback callback);

    std::weak_ptr<engine::World* const> world_;
    std::shared_ptr<services::IGamesService> games_;
};

}  // namespace Quellmarch
