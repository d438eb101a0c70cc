#include "engine/media/AudioClipCatalog.h"

#include <cmath>

#include "engine/core/FileRead.h"
#include "engine/core/Json.h"

namespace engine {

namespace {

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

}  // namespace

bool AudioClipCatalog::LoadFile(const std::string& path, std::string* error) {
    FileRead f = ReadRegularFile(path);
    if (f.status == FileReadStatus::Missing) return Fail(error, path + ": cannot be read");
    if (f.status != FileReadStatus::Ok) return Fail(error, path + ": cannot be read: " + f.error.substr(path.size() + 2));
    return LoadText(f.bytes, path, error);
}

bool AudioClipCatalog::LoadText(std::string_view text, const std::string& source, std::string* error) {
    auto parsed = json::Parse(text);
    if (!parsed) return Fail(error, source + ": not valid JSON");
    const json::Value& doc = *parsed;
    if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_array())
        return Fail(error, source + ": clips: must be an array of clips");

    std::map<std::string, AudioClipRef, std::less<>> loaded;
    const auto& list = doc["clips"];
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        std::string at = source + ": clips[" + std::to_string(i) + "]";
        if (!e.is_object()) return Fail(error, at + ": must be an object");
        if (!e.contains("id") || !e["id"].is_string() || e["id"].get<std::string>().empty())
            return Fail(error, at + ".id: must be a non-empty text");
        std::string id = e["id"].get<std::string>();
        if (!e.contains("length") || !e["length"].is_number() || !std::isfinite(e["length"].get<double>()) ||
            e["length"].get<double>() < 0.0 || e["length"].get<double>() > 1e7)
            return Fail(error, at + ".length: must be a number of seconds, 0 or more");
        auto clip = std::make_shared<AudioClip>();
        clip->id = id;
        clip->length = static_cast<float>(e["length"].get<double>());
        if (e.contains("frequency")) {
            if (!e["frequency"].is_number_integer() || e["frequency"].get<int64_t>() <= 0 ||
                e["frequency"].get<int64_t>() > 1000000)
                return Fail(error, at + ".frequency: must be a whole number of hertz above 0");
            clip->frequency = static_cast<int>(e["frequency"].get<int64_t>());
        }
        if (e.contains("channels")) {
            if (!e["channels"].is_number_integer() || e["channels"].get<int64_t>() < 1 ||
                e["channels"].get<int64_t>() > 8)
                return Fail(error, at + ".channels: must be a whole number from 1 to 8");
            clip->channels = static_cast<int>(e["channels"].get<int64_t>());
        }
        if (loaded.count(id)) return Fail(error, at + ".id: \"" + id + "\" is listed twice");
        loaded[id] = std::move(clip);
    }
    for (auto& [id, clip] : loaded) clips_[id] = std::move(clip);
    return true;
}

AudioClipRef AudioClipCatalog::Add(std::string id, float length) {
    auto clip = MakeAudioClip(id, length);
    clips_[std::move(id)] = clip;
    return clip;
}

AudioClipRef AudioClipCatalog::Find(std::string_view id) const {
    auto it = clips_.find(id);
    return it == clips_.end() ? nullptr : it->second;
}

}  // namespace engine
