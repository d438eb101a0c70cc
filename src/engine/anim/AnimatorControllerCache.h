#pragma once
// Controllers loaded from files, shared by the animators of one world. A file
// edited since it was read (other size or modification time) is read again.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"

namespace engine {

class World;

class AnimatorControllerCache {
public:
    // The world's cache (a context of the world).
    static AnimatorControllerCache& Of(World& world);

    // As AnimatorController::Load, but one controller per file while the file
    // stays as it was.
    std::shared_ptr<const AnimatorController> Get(const std::string& path, std::string* error = nullptr);
    void Clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::shared_ptr<const AnimatorController> controller;
        std::filesystem::file_time_type modified;
        uintmax_t bytes = 0;
    };
    std::map<std::string, Entry> entries_;
};

}  // namespace engine
