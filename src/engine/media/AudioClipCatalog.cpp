#include "engine/media/AudioClipCatalog.h"

#include <cmath>
#include <optional>

#include "engine/core/AssetReader.h"

namespace engine {

namespace {

struct ClipEntry {
    std::string id;
    double length = -1.0;  // absent reads as out of range
    std::optional<int> frequency;
    std::optional<int> channels;
    template <class V>
    void Reflect(V& v) {
        v("id", id);
        v("length", length);
        v("frequency", frequency);
        v("channels", channels);
    }
};

struct ClipFile {
    std::vector<ClipEntry> clips;
    template <class V>
    void Reflect(V& v) {
        v("clips", clips);
    }
};

}  // namespace

bool AudioClipCatalog::LoadFile(const std::filesystem::path& file, std::vector<AssetError>& errors) {
    std::string text;
    if (!ReadAssetText(file, text, errors)) return false;
    return LoadText(text, file.string(), errors);
}

bool AudioClipCatalog::LoadText(std::string_view text, const std::string& source, std::vector<AssetError>& errors) {
    ClipFile read;
    if (!ParseAsset(text, source, read, errors, {"clips"})) return false;
    const size_t before = errors.size();
    std::map<std::string, AudioClipRef, std::less<>> loaded;
    for (size_t i = 0; i < read.clips.size(); ++i) {
        const ClipEntry& e = read.clips[i];
        const std::string at = "clips[" + std::to_string(i) + "]";
        const size_t faults = errors.size();
        auto bad = [&](const char* field, std::string message) {
            errors.push_back({source, at + "." + field, std::move(message)});
        };
        if (e.id.empty()) bad("id", "must be a non-empty text");
        if (!std::isfinite(e.length) || e.length < 0.0 || e.length > 1e7)
            bad("length", "must be a number of seconds, 0 or more");
        if (e.frequency && (*e.frequency <= 0 || *e.frequency > 1000000))
            bad("frequency", "must be a whole number of hertz above 0");
        if (e.channels && (*e.channels < 1 || *e.channels > 8)) bad("channels", "must be a whole number from 1 to 8");
        if (errors.size() != faults) continue;
        auto clip = std::make_shared<AudioClip>();
        clip->id = e.id;
        clip->length = static_cast<float>(e.length);
        if (e.frequency) clip->frequency = *e.frequency;
        if (e.channels) clip->channels = *e.channels;
        if (!loaded.emplace(e.id, std::move(clip)).second) bad("id", "\"" + e.id + "\" is listed twice");
    }
    if (errors.size() != before) return false;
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
