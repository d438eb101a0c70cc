#pragma once

namespace Quellmarch {

// Stored under the member's name; values 0 to 8 in this order.
enum class SettingKey {
    GameSound,
    GameMusic,
    AutoGraphic,
    AutoQualitySwitcherValue,
    ManualQualitySwitcherValue,
    Vibration,
    CameraSpeed,
    SpecialEffect,
    GetMoreCoins,
};

const char* SettingKeyName(SettingKey key);

}  // namespace Quellmarch
