#pragma once
// The clips known to a world, by id, loaded from a JSON list:
//   {"clips": [{"id": "zombie_hit_1", "length": 0.8, "frequency": 44100, "channels": 1}, ...]}
// "frequency" and "channels" may be left out.

#include <map>
#include <string>
#include <string_view>

#include "engine/media/AudioClip.h"

namespace engine {

class AudioClipCatalog {
public:
    // False, with an error naming the file and the field, when the file
    // cannot be read or an entry is bad; the catalog is then unchanged.
    bool LoadFile(const std::string& path, std::string* error = nullptr);
    bool LoadText(std::string_view text, const std::string& sourceName, std::string* error = nullptr);

    // Replaces a clip of the same id.
    AudioClipRef Add(std::string id, float length);
    AudioClipRef Find(std::string_view id) const;
    size_t size() const { return clips_.size(); }

private:
    std::map<std::string, AudioClipRef, std::less<>> clips_;
};

}  // namespace engine
