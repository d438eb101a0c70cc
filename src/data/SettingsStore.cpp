#include "data/SettingsStore.h"

#include "data/GameUtils.h"
#include "services/KeyValueStore.h"

namespace Quellmarch {

namespace {
services::KeyValueStore& Store() { return services::KeyValueStore::Default(); }
void MaybeFlush(bool save) {
    if (save) Store().Flush();
}
}  // namespace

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
    return "";
}

void SettingsStore::SetFloat(SettingKey key, float value, bool save) {
    Store().SetFloat(SettingKeyName(key), value);
    MaybeFlush(save);
}
float SettingsStore::GetFloat(SettingKey key, float defaultValue) {
    return Store().GetFloat(SettingKeyName(key), defaultValue);
}
void SettingsStore::SetInt(SettingKey key, int value, bool save) {
    Store().SetInt(SettingKeyName(key), value);
    MaybeFlush(save);
}
int SettingsStore::GetInt(SettingKey key, int defaultValue) { return Store().GetInt(SettingKeyName(key), defaultValue); }
void SettingsStore::SetBool(SettingKey key, bool value, bool save) { SetInt(key, GameUtils::BoolToInt(value), save); }
bool SettingsStore::GetBool(SettingKey key, bool defaultValue) {
    return GameUtils::IntToBool(GetInt(key, GameUtils::BoolToInt(defaultValue)));
}
void SettingsStore::SetString(SettingKey key, const std::string& value, bool save) {
    Store().SetString(SettingKeyName(key), value);
    MaybeFlush(save);
}
std::string SettingsStore::GetString(SettingKey key, const std::string& defaultValue) {
    return Store().GetString(SettingKeyName(key), defaultValue);
}
bool SettingsStore::HasKey(SettingKey key) { return Store().HasKey(SettingKeyName(key)); }

int SettingsStore::DefaultQualityForMemory(int m) {
    if (m < 1900) return 1;
    if (m < 2900) return 2;
    if (m < 3900) return 3;
    if (m > 4899) return 5;
    return 4;
}

}  // namespace Quellmarch
