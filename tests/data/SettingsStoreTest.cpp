// The device settings under their fixed keys.

#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/SettingsStore.h"
#include "engine/core/World.h"
#include "services/KeyValueStore.h"

namespace Quellmarch {
namespace {

using testing::ScratchDir;

struct SettingsFixture {
    SettingsFixture() { services::KeyValueStore::ResetDefault(path()); }
    ~SettingsFixture() { services::KeyValueStore::ResetDefault(""); }
    void Reopen() { services::KeyValueStore::ResetDefault(path()); }
    std::string path() const { return dir / "config/settings.json"; }
    ScratchDir dir;
};

TEST(SettingsStore, FreshInstallReadsTheReadersDefaults) {
    SettingsFixture s;
    EXPECT_EQ(SettingsStore::GetFloat(SettingKey::GameSound, 1.0f), 1.0f);
    EXPECT_EQ(SettingsStore::GetFloat(SettingKey::GameMusic, 1.0f), 1.0f);
    EXPECT_EQ(SettingsStore::GetFloat(SettingKey::CameraSpeed, 0.5f), 0.5f);
    EXPECT_TRUE(SettingsStore::GetBool(SettingKey::Vibration, true));
    EXPECT_FALSE(SettingsStore::GetBool(SettingKey::SpecialEffect, false));
    EXPECT_TRUE(SettingsStore::GetBool(SettingKey::AutoGraphic, true));   // the automatic switcher
    EXPECT_FALSE(SettingsStore::GetBool(SettingKey::AutoGraphic, false)); // the settings panel
    EXPECT_EQ(SettingsStore::GetString(SettingKey::GetMoreCoins), "");
    EXPECT_EQ(SettingsStore::GetInt(SettingKey::AutoQualitySwitcherValue), 0);
    for (int k = 0; k <= 8; ++k) EXPECT_FALSE(SettingsStore::HasKey(static_cast<SettingKey>(k))) << k;
}

TEST(SettingsStore, KeysAreStoredUnderTheirMemberNames) {
    const char* names[] = {"GameSound",  "GameMusic",   "AutoGraphic",   "AutoQualitySwitcherValue",
                           "ManualQualitySwitcherValue", "Vibration", "CameraSpeed", "SpecialEffect", "GetMoreCoins"};
    for (int k = 0; k <= 8; ++k) EXPECT_STREQ(SettingKeyName(static_cast<SettingKey>(k)), names[k]);
}

TEST(SettingsStore, DefaultQualityFollowsTheDevicesMemory) {
    struct Case {
        int memoryMB;
        int level;
    };
    for (Case c : {Case{512, 1}, Case{1899, 1}, Case{1900, 2}, Case{2899, 2}, Case{2900, 3}, Case{3899, 3},
                   Case{3900, 4}, Case{4899, 4}, Case{4900, 5}, Case{16000, 5}})
        EXPECT_EQ(SettingsStore::DefaultQualityForMemory(c.memoryMB), c.level) << c.memoryMB << " MB";
}

TEST(SettingsStore, BoolsAreStoredAsIntegersAndAnyNonZeroReadsTrue) {
    SettingsFixture s;
    SettingsStore::SetBool(SettingKey::Vibration, true);
    EXPECT_TRUE(SettingsStore::GetBool(SettingKey::Vibration, false));
    EXPECT_TRUE(SettingsStore::GetBool(SettingKey::Vibration, true));
    EXPECT_EQ(SettingsStore::GetInt(SettingKey::Vibration), 1);
    SettingsStore::SetInt(SettingKey::Vibration, 2);
    EXPECT_TRUE(SettingsStore::GetBool(SettingKey::Vibration, false));
    SettingsStore::SetBool(SettingKey::Vibration, false);
    EXPECT_FALSE(SettingsStore::GetBool(SettingKey::Vibration, true));
    EXPECT_TRUE(SettingsStore::HasKey(SettingKey::Vibration));
}

TEST(SettingsStore, AValueStoredWithAnotherTypeReadsAsTheDefault) {
    SettingsFixture s;
    SettingsStore::SetInt(SettingKey::GameSound, 3);
    EXPECT_EQ(SettingsStore::GetFloat(SettingKey::GameSound, 0.25f), 0.25f);
    SettingsStore::SetFloat(SettingKey::ManualQualitySwitcherValue, 2.0f);
    EXPECT_EQ(SettingsStore::GetInt(SettingKey::ManualQualitySwitcherValue, 4), 4);
    SettingsStore::SetString(SettingKey::SpecialEffect, "yes");
    EXPECT_FALSE(SettingsStore::GetBool(SettingKey::SpecialEffect, false));
    SettingsStore::SetInt(SettingKey::GetMoreCoins, 20240603);
    EXPECT_EQ(SettingsStore::GetString(SettingKey::GetMoreCoins, "none"), "none");
}

TEST(SettingsStore, FlushedValuesSurviveAReopenAndUnflushedOnesDoNot) {
    SettingsFixture s;
    SettingsStore::SetString(SettingKey::GetMoreCoins, "2024-06-03", /*save=*/true);
    SettingsStore::SetFloat(SettingKey::CameraSpeed, 0.8f);  // written back at the store's own time
    s.Reopen();
    EXPECT_EQ(SettingsStore::GetString(SettingKey::GetMoreCoins), "2024-06-03");
    EXPECT_EQ(SettingsStore::GetFloat(SettingKey::CameraSpeed, 0.5f), 0.5f);
}

TEST(SettingsStore, UnflushedValuesAreWrittenAtQuitAndOnFocusLoss) {
    struct Case {
        const char* what;
        std::function<void(engine::World&)> end;
    };
    const Case cases[] = {
        {"quit",
         [](engine::World& w) {
             w.Quit();
             w.Step(0.016f);
         }},
        {"focus lost", [](engine::World& w) { w.SetApplicationFocus(false); }},
        {"paused", [](engine::World& w) { w.SetApplicationPause(true); }},
    };
    for (const Case& c : cases) {
        SettingsFixture s;
        engine::World world;
        world.CreateObject("Settings")->AddComponent<services::KeyValueStoreFlusher>();
        world.Step(0.016f);
        SettingsStore::SetFloat(SettingKey::GameMusic, 0.3f);
        SettingsStore::SetInt(SettingKey::ManualQualitySwitcherValue, 3);
        c.end(world);
        s.Reopen();
        EXPECT_EQ(SettingsStore::GetFloat(SettingKey::GameMusic, 1.0f), 0.3f) << c.what;
        EXPECT_EQ(SettingsStore::GetInt(SettingKey::ManualQualitySwitcherValue, 1), 3) << c.what;
    }
}

}  // namespace
}  // namespace Quellmarch
