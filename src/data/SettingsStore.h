#pragma once
// The player's device settings under their fixed keys. No other game code
// touches the key-value store.

#include <string>

#include "data/SettingKey.h"

namespace Quellmarch {

class SettingsStore {
public:
    static void SetFloat(SettingKey key, float value, bool save = false);
    static float GetFloat(SettingKey key, float defaultValue);
    static void SetInt(SettingKey key, int value, bool save = false);
    static int GetInt(SettingKey key, int defaultValue);
    static int GetInt(SettingKey key) { return GetInt(key, 0); }
    static void SetBool(SettingKey key, bool value, bool save = false);
    static bool GetBool(SettingKey key, bool defaultValue);
    static void SetString(SettingKey key, const std::string& value, bool save = false);
    static std::string GetString(SettingKey key, const std::string& defaultValue);
    static std::string GetString(SettingKey key) { return GetString(key, ""); }
    static bool HasKey(SettingKey key);

    // Default graphics level for a device with this much memory (MB).
    static int DefaultQualityForMemory(int memoryMB);
};

}  // namespace Quellmarch
