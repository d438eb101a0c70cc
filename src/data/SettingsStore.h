#pragma once
// The player's device settings under their fixed keys, in the world's
// key-value store. No other game code touches the key-value store.

#include <string>

#include "data/SettingKey.h"

namespace engine {
class World;
}

namespace Quellmarch {

class SettingsStore {
public:
    static void SetFloat(engine::World& world, SettingKey key, float value, bool save = false);
    static float GetFloat(engine::World& world, SettingKey key, float defaultValue);
    static void SetInt(engine::World& world, SettingKey key, int value, bool save = false);
    static int GetInt(engine::World& world, SettingKey key, int defaultValue);
    static int GetInt(engine::World& world, SettingKey key) { return GetInt(world, key, 0); }
    static void SetBool(engine::World& world, SettingKey key, bool value, bool save = false);
    static bool GetBool(engine::World& world, SettingKey key, bool defaultValue);
    static void SetString(engine::World& world, SettingKey key, const std::string& value, bool save = false);
    static std::string GetString(engine::World& world, SettingKey key, const std::string& defaultValue);
    static std::string GetString(engine::World& world, SettingKey key) { return GetString(world, key, ""); }
    static bool HasKey(engine::World& world, SettingKey key);

    // Default graphics level for a device with this much memory (MB).
    static int DefaultQualityForMemory(int memoryMB);
};

}  // namespace Quellmarch
