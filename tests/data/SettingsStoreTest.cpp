// The device settings under their fixed keys.

#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/SettingsStore.h"
#include "engine/core/World.h"
#include "services/KeyValueStore.h"

namespace Quellmarch {
namespace {

using testing::ScratchDir;

// A world whose settings store is a file in a scratch folder.
struct SettingsFixture {
    // Opens the store through the same call that tests use later to imitate a restart.
    SettingsFixture() { Reopen(); }
    // Puts a new store on the same file in place of the world's current one. Values held only in
    // memory are lost, so later reads show what reached the file.
    void Reopen() { services::KeyValueStore::ResetDefault(world, path()); }
    std::string path() const { return dir / "config/settings.json"; }
    // Declared before world, so it is constructed first and destroyed last; the world's store has
    // its file in this folder.
    ScratchDir dir;
    engine::World world;
};

TEST(SettingsStore, FreshInstallReadsTheReadersDefaults) {
    SettingsFixture s;
    engine::World& world = s.world;
    // Nothing is stored yet, so each read gives the fallback its caller passes. One key can
    // therefore read differently for two callers, as AutoGraphic does below.
    EXPECT_EQ(SettingsStore::GetFloat(world, SettingKey::GameSound, 1.0f), 1.0f);
    EXPECT_EQ(SettingsStore::GetFloat(world, SettingKey::GameMusic, 1.0f), 1.0f);
    EXPECT_EQ(SettingsStore::GetFloat(world, SettingKey::CameraSpeed, 0.5f), 0.5f);
    EXPECT_TRUE(SettingsStore::GetBool(world, SettingKey::Vibration, true));
    EXPECT_FALSE(SettingsStore::GetBool(world, SettingKey::SpecialEffect, false));
    EXPECT_TRUE(SettingsStore::GetBool(world, SettingKey::AutoGraphic, true));   // the automatic switcher
    EXPECT_FALSE(SettingsStore::GetBool(world, SettingKey::AutoGraphic, false)); // the settings panel
    EXPECT_EQ(SettingsStore::GetString(world, SettingKey::GetMoreCoins), "");
    EXPECT_EQ(SettingsStore::GetInt(world, SettingKey::AutoQualitySwitcherValue), 0);
    // Reading must not store the fallback it returns: after the calls above, none of the nine keys
    // exists.
    for (int k = 0; k <= 8; ++k) EXPECT_FALSE(SettingsStore::HasKey(world, static_cast<SettingKey>(k))) << k;
}

TEST(SettingsStore, KeysAreStoredUnderTheirMemberNames) {
    // The order matters, since names[k] is compared with the key whose enum value is k. Renaming a
    // key would leave values already stored under the old name unread.
    const char* names[] = {"GameSound",  "GameMusic",   "AutoGraphic",   "AutoQualitySwitcherValue",
                           "ManualQualitySwitcherValue", "Vibration", "CameraSpeed", "SpecialEffect", "GetMoreCoins"};
    for (int k = 0; k <= 8; ++k) EXPECT_STREQ(SettingKeyName(static_cast<SettingKey>(k)), names[k]);
}

TEST(SettingsStore, DefaultQualityFollowsTheDevicesMemory) {
    struct Case {
        int memoryMB;
        int level;
    };
    // Neighbouring values sit on both sides of each limit: 1899 MB still gives level 1, 1900 MB
    // gives 2. 512 and 16000 check the far ends.
    for (Case c : {Case{512, 1}, Case{1899, 1}, Case{1900, 2}, Case{2899, 2}, Case{2900, 3}, Case{3899, 3},
                   Case{3900, 4}, Case{4899, 4}, Case{4900, 5}, Case{16000, 5}})
        EXPECT_EQ(SettingsStore::DefaultQualityForMemory(c.memoryMB), c.level) << c.memoryMB << " MB";
}

TEST(SettingsStore, BoolsAreStoredAsIntegersAndAnyNonZeroReadsTrue) {
    SettingsFixture s;
    engine::World& world = s.world;
    SettingsStore::SetBool(world, SettingKey::Vibration, true);
    // The fallback is the opposite of the stored value, so true can only come from the store.
    EXPECT_TRUE(SettingsStore::GetBool(world, SettingKey::Vibration, false));
    EXPECT_TRUE(SettingsStore::GetBool(world, SettingKey::Vibration, true));
    EXPECT_EQ(SettingsStore::GetInt(world, SettingKey::Vibration), 1);
    // Writes 2 past the bool setter to show that reading tests for non-zero, not for 1.
    SettingsStore::SetInt(world, SettingKey::Vibration, 2);
    EXPECT_TRUE(SettingsStore::GetBool(world, SettingKey::Vibration, false));
    SettingsStore::SetBool(world, SettingKey::Vibration, false);
    EXPECT_FALSE(SettingsStore::GetBool(world, SettingKey::Vibration, true));
    // Setting false stores a value and does not remove the key.
    EXPECT_TRUE(SettingsStore::HasKey(world, SettingKey::Vibration));
}

TEST(SettingsStore, AValueStoredWithAnotherTypeReadsAsTheDefault) {
    SettingsFixture s;
    engine::World& world = s.world;
    // Reads do not convert between types: the stored integer 3 gives the caller's 0.25, not 3.0.
    SettingsStore::SetInt(world, SettingKey::GameSound, 3);
    EXPECT_EQ(SettingsStore::GetFloat(world, SettingKey::GameSound, 0.25f), 0.25f);
    // Even 2.0, which has an exact integer value, reads as the fallback 4.
    SettingsStore::SetFloat(world, SettingKey::ManualQualitySwitcherValue, 2.0f);
    EXPECT_EQ(SettingsStore::GetInt(world, SettingKey::ManualQualitySwitcherValue, 4), 4);
    SettingsStore::SetString(world, SettingKey::SpecialEffect, "yes");
    EXPECT_FALSE(SettingsStore::GetBool(world, SettingKey::SpecialEffect, false));
    SettingsStore::SetInt(world, SettingKey::GetMoreCoins, 20240603);
    EXPECT_EQ(SettingsStore::GetString(world, SettingKey::GetMoreCoins, "none"), "none");
}

TEST(SettingsStore, FlushedValuesSurviveAReopenAndUnflushedOnesDoNot) {
    SettingsFixture s;
    engine::World& world = s.world;
    // The saved call comes first. A flush after SetFloat could carry the camera speed into the
    // file as well and hide the difference.
    SettingsStore::SetString(world, SettingKey::GetMoreCoins, "2024-06-03", /*save=*/true);
    SettingsStore::SetFloat(world, SettingKey::CameraSpeed, 0.8f);  // written back at the store's own time
    s.Reopen();
    EXPECT_EQ(SettingsStore::GetString(world, SettingKey::GetMoreCoins), "2024-06-03");
    EXPECT_EQ(SettingsStore::GetFloat(world, SettingKey::CameraSpeed, 0.5f), 0.5f);
}

TEST(SettingsStore, UnflushedValuesAreWrittenAtQuitAndOnFocusLoss) {
    struct Case {
        const char* what;
        std::function<void(engine::World&)> end;
    };
    const Case cases[] = {
        {"quit",
         [](engine::World& w) {
             // The quit gets a frame to take effect; the focus and pause cases must write within
             // the call itself.
             w.Quit();
             w.Step(0.016f);
         }},
        {"focus lost", [](engine::World& w) { w.SetApplicationFocus(false); }},
        {"paused", [](engine::World& w) { w.SetApplicationPause(true); }},
    };
    for (const Case& c : cases) {
        SettingsFixture s;
        engine::World& world = s.world;
        // Without this component unsaved values are lost on Reopen, as the test above shows.
        world.CreateObject("Settings")->AddComponent<services::KeyValueStoreFlusher>();
        world.Step(0.016f);
        SettingsStore::SetFloat(world, SettingKey::GameMusic, 0.3f);
        SettingsStore::SetInt(world, SettingKey::ManualQualitySwitcherValue, 3);
        c.end(world);
        s.Reopen();
        // The fallbacks 1.0 and 1 differ from the stored 0.3 and 3, so a lost write cannot pass
        // for a kept one.
        EXPECT_EQ(SettingsStore::GetFloat(world, SettingKey::GameMusic, 1.0f), 0.3f) << c.what;
        EXPECT_EQ(SettingsStore::GetInt(world, SettingKey::ManualQualitySwitcherValue, 1), 3) << c.what;
    }
}

}  // namespace
}  // namespace Quellmarch
