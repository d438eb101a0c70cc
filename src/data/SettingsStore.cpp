/*
 * Maps each setting key to a fixed text name and reads or writes the world's default key-value
 * store under it. Nothing is held here, so every call goes to the store. Bools travel through the
 * int calls, and each setter flushes only when asked.
 */
#include "data/SettingsStore.h"

#include "data/GameUtils.h"
#include "services/KeyValueStore.h"

namespace Quellmarch {

namespace {
services::KeyValueStore& Store(engine::World& world) { return services::KeyValueStore::Default(world); }
// Lets a caller change several settings and pass save on the last one, which saves a flush per
// value.
void MaybeFlush(engine::World& world, bool save) {
    if (save) Store(world).Flush();
}
}  // namespace

// These texts are the stored keys: changing one makes values saved under the old text unreachable.
const char* SettingKeyName(SettingKey key) {
    switch (key) {
        case SettingKey::GameSound: return "GameSound";
        case SettingKey::GameMusic: return "GameMusic";
        case SettingKey::AutoGraphic: return "AutoGraphic";
        case SettingKey::AutoQualitySwitcherValue: return "AutoQualitySwitcherValue";
        case SettingKey::ManualQualitySwitcherValue: return "ManualQualitySwitcherValue";
        case SettingKey::Vibration: return "Vibration";
        case SettingKey::CameraSpeed: return "CameraSpeed";
        case SettingKey::SpecialEffect: return "SpecialEffect";
        case SettingKey::GetMoreCoins: return "GetMoreCoins";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "";
}

void SettingsStore::SetFloat(engine::World& world, SettingKey key, float value, bool save) {
    Store(world).SetFloat(SettingKeyName(key), value);
    MaybeFlush(world, save);
}
float SettingsStore::GetFloat(engine::World& world, SettingKey key, float defaultValue) {
    return Store(world).GetFloat(SettingKeyName(key), defaultValue);
}
void SettingsStore::SetInt(engine::World& world, SettingKey key, int value, bool save) {
    Store(world).SetInt(SettingKeyName(key), value);
    MaybeFlush(world, save);
}
int SettingsStore::GetInt(engine::World& world, SettingKey key, int defaultValue) { return Store(world).GetInt(SettingKeyName(key), defaultValue); }
// Shares its entry with SetInt, so GetInt on the same key sees the converted number.
void SettingsStore::SetBool(engine::World& world, SettingKey key, bool value, bool save) { SetInt(world, key, GameUtils::BoolToInt(value), save); }
bool SettingsStore::GetBool(engine::World& world, SettingKey key, bool defaultValue) {
    return GameUtils::IntToBool(GetInt(world, key, GameUtils::BoolToInt(defaultValue)));
}
void SettingsStore::SetString(engine::World& world, SettingKey key, const std::string& value, bool save) {
    Store(world).SetString(SettingKeyName(key), value);
    MaybeFlush(world, save);
}
std::string SettingsStore::GetString(engine::World& world, SettingKey key, const std::string& defaultValue) {
    return Store(world).GetString(SettingKeyName(key), defaultValue);
}
bool SettingsStore::HasKey(engine::World& world, SettingKey key) { return Store(world).HasKey(SettingKeyName(key)); }

// The tests run upwards, so each one relies on those before it having failed. 1899 gives 1, 1900
// gives 2, 3900 to 4899 gives 4, and 4900 gives 5. Zero or a negative size gives 1.
int SettingsStore::DefaultQualityForMemory(int m) {
    if (m < 1900) return 1;
    if (m < 2900) return 2;
    if (m < 3900) return 3;
    if (m > 4899) return 5;
    return 4;
}

}  // namespace Quellmarch
