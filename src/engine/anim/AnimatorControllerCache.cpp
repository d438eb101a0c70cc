/*
 * Finds a controller by its canonical path and hands out the stored one while the file's
 * modification time and size still match; otherwise it loads the file again and replaces the
 * entry, or drops it when the load fails.
 */
#include "engine/anim/AnimatorControllerCache.h"

#include "engine/core/World.h"

namespace engine {

AnimatorControllerCache& AnimatorControllerCache::Of(World& world) { return world.Context<AnimatorControllerCache>(); }

std::shared_ptr<const AnimatorController> AnimatorControllerCache::Get(const std::string& path, std::string* error) {
    std::error_code ec;
    std::string key = std::filesystem::weakly_canonical(path, ec).string();
    if (ec || key.empty()) key = path;
    // Time and size are taken before the load, so a write that lands in between makes the next
    // call read the file again.
    std::filesystem::file_time_type modified = std::filesystem::last_write_time(key, ec);
    if (ec) modified = {};
    uintmax_t bytes = std::filesystem::file_size(key, ec);
    if (ec) bytes = 0;
    auto it = entries_.find(key);
    if (it != entries_.end() && it->second.modified == modified && it->second.bytes == bytes) return it->second.controller;
    auto c = AnimatorController::Load(path, error);
    if (c)
        entries_[key] = Entry{c, modified, bytes};
    else if (it != entries_.end())
        entries_.erase(it);
    return c;
}

}  // namespace engine
