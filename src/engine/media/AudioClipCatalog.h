#pragma once
// The clips known to a world, by id, loaded from a JSON list:
//   {"clips": [{"id": "zombie_hit_1", "length": 0.8, "frequency": 44100, "channels": 1}, ...]}
// "frequency" and "channels" may be left out.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetError.h"
#include "engine/media/AudioClip.h"

namespace engine {

class AudioClipCatalog {
public:
    // False, with errors naming the file and the field, when the file
    // cannot be read or an entry is bad; the catalog is then unchanged.
    bool LoadFile(const std::filesystem::path& file, std::vector<AssetError>& errors);
    bool LoadText(std::string_view text, const std::string& sourceName, std::vector<AssetError>& errors);

    // Replaces a clip of the same id.
    AudioClipRef Add(std::string id, float length);
    AudioClipRef Find(std::string_view id) const;
    size_t size() const { return clips_.size(); }

private:
    std::map<std::string, AudioClipRef, std::less<>> clips_;
};

}  // namespace engine
