#pragma once

namespace Quellmarch {

// The player actions the game reports; values 0 to 18 in this order.
enum class AnalyticsEvent {
    DaysButton,
    EquipmentButton,
    EquipmentWeaponsTabs,
    EquipmentWeaponSelected,
    EquipmentWeaponUpdated,
    DayStarted,
    DayComplete,
    DayFailed,
    DayGiveUp,
    DayReplay,
    OutOfAmmo,
    LevelUp,
    OpenSettings,
    SettingsMusic,
    SettingsSound,
    SettingsGraphics,
    SettingsSpecialGraphics,
    SettingsVibration,
    SettingsCameraSpeed,
};

}  // namespace Quellmarch
