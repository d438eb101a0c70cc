/*
 * Tests for audio sources, the listener volume and the clip catalogue. A source's voices advance
 * with the world's steps, so the source tests play something, step a known stretch of time and
 * then ask what still sounds and how far it has got. The catalogue test feeds in JSON text and
 * checks which clips load, or which field the error names.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/AudioClipCatalog.h"
#include "engine/media/AudioListener.h"
#include "engine/media/AudioSource.h"
#include "engine/media/MediaSystem.h"

namespace engine {
namespace {

constexpr float kDt = 0.05f;

struct AudioFixture {
    World world{5};
    AudioSource* source = nullptr;

    AudioFixture() {
        GameObject* o = world.CreateObject("Speaker");
        source = o->AddComponent<AudioSource>();
        // Switched off before the first step, because that step starts the component, and starting
        // would otherwise make it play.
        source->playOnStart = false;
        world.Step(kDt);  // started
    }
    // Steps until just past the given real time.
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest step: 0.75 s is 15 steps even if the division comes out
        // slightly below 15.
        for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) world.Step(kDt);
    }
};

TEST(AudioSource, OneShotEndsAfterItsClipLengthOnRealTime) {
    struct Case {
        float length, pitch, timeScale;
    };
    // A pitch of 2 halves the 1 s clip to 0.5 s, and -1 keeps 0.6 s, since only the size of the
    // pitch counts. The time scales of 0 and 0.2 must not change when the sound ends.
    for (Case c : {Case{1.0f, 1.0f, 1.0f}, Case{0.5f, 1.0f, 0.0f}, Case{1.0f, 2.0f, 1.0f}, Case{0.6f, -1.0f, 0.2f}}) {
        AudioFixture f;
        f.world.time.timeScale = c.timeScale;
        f.source->SetPitch(c.pitch);
        f.source->PlayOneShot(MakeAudioClip("hit", c.length));
        EXPECT_FALSE(f.source->clip) << "a one-shot leaves the clip alone";
        float heard = c.length / std::fabs(c.pitch);
        // Look two steps before the end and then one step past it, which leaves a step of slack
        // for the exact frame of the ending.
        f.Seconds(heard - 2 * kDt);
        EXPECT_TRUE(f.source->isPlaying()) << "length " << c.length << " pitch " << c.pitch;
        f.Seconds(3 * kDt);
        EXPECT_FALSE(f.source->isPlaying()) << "length " << c.length << " pitch " << c.pitch;
        EXPECT_EQ(f.source->oneShotCount(), 0);
    }
}

TEST(AudioSource, OneShotsOverlapTheMainClip) {
    AudioFixture f;
    f.source->clip = MakeAudioClip("music", 10.0f);
    f.source->Play();
    f.source->PlayOneShot(MakeAudioClip("a", 0.5f));
    f.source->PlayOneShot(MakeAudioClip("b", 1.0f), 0.5f);
    // The main clip and both one-shots hold a voice each. After 0.75 s the 0.5 s one-shot is gone,
    // the 1 s one still sounds, and time() follows the main clip.
    EXPECT_EQ(f.source->voices().size(), 3u);
    f.Seconds(0.75f);
    EXPECT_EQ(f.source->voices().size(), 2u);
    EXPECT_NEAR(f.source->time(), 0.75f, 1e-4f);
    f.source->Stop();
    EXPECT_FALSE(f.source->isPlaying());
    EXPECT_TRUE(f.source->voices().empty());
}

TEST(AudioSource, PlayPauseUnPauseAndLoop) {
    AudioFixture f;
    f.source->clip = MakeAudioClip("ambience", 1.0f);
    f.source->Play();
    f.Seconds(0.5f);
    f.source->Pause();
    EXPECT_FALSE(f.source->isPlaying());
    f.Seconds(3.0f);
    EXPECT_NEAR(f.source->time(), 0.5f, 1e-4f);
    f.source->UnPause();
    // Only 0.5 s of the clip was left, so it runs out within this stretch and its time goes back
    // to zero.
    f.Seconds(0.75f);
    EXPECT_FALSE(f.source->isPlaying()) << "a clip that does not loop ends";
    EXPECT_EQ(f.source->time(), 0.0f);

    f.source->loop = true;
    f.source->Play();
    // Two full rounds of the 1 s clip and half of the third, hence a time of 0.5.
    f.Seconds(2.5f);
    EXPECT_TRUE(f.source->isPlaying());
    EXPECT_NEAR(f.source->time(), 0.5f, 1e-3f);
    // The serial goes up with a new Play, which tells a restart from a clip that simply runs on.
    uint64_t serial = f.source->playSerial();
    f.source->Play();  // restarts
    EXPECT_EQ(f.source->time(), 0.0f);
    EXPECT_EQ(f.source->playSerial(), serial + 1);
}

TEST(AudioSource, DisablingStopsAndPlayOnStartPlaysAgain) {
    World world;
    GameObject* o = world.CreateObject("Music");
    auto* s = o->AddComponent<AudioSource>();
    s->clip = MakeAudioClip("theme", 30.0f);
    s->loop = true;
    EXPECT_FALSE(s->isPlaying()) << "plays when it starts, not when it is created";
    world.Step(kDt);
    EXPECT_TRUE(s->isPlaying());
    o->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // refused on an inactive object
    EXPECT_FALSE(s->isPlaying());
    // Activating again plays at once, without the step that the first start needed.
    o->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST(AudioSource, LoudnessFollowsVolumeMuteAndTheListener) {
    AudioFixture f;
    struct Case {
        float volume, listener;
        bool mute;
        float expected;
    };
    // Loudness is the source volume times the listener volume, both held to 0..1: 2.0 counts as 1,
    // -1 as 0, and 0.8 under a listener of 3.0 stays 0.8. Mute gives zero whatever the volumes
    // are.
    for (Case c : {Case{0.5f, 1.0f, false, 0.5f}, Case{2.0f, 1.0f, false, 1.0f}, Case{-1.0f, 1.0f, false, 0.0f},
                   Case{0.8f, 0.5f, false, 0.4f}, Case{0.8f, 3.0f, false, 0.8f}, Case{1.0f, 1.0f, true, 0.0f}}) {
        f.source->SetVolume(c.volume);
        AudioListener::SetVolume(f.world, c.listener);
        f.source->mute = c.mute;
        EXPECT_NEAR(f.source->EffectiveVolume(), c.expected, 1e-6f)
            << "volume " << c.volume << " listener " << c.listener << " mute " << c.mute;
    }
    EXPECT_EQ(AudioListener::volume(f.world), 1.0f);
}

TEST(AudioClipCatalog, LoadsClipsAndNamesTheBadField) {
    AudioClipCatalog catalog;
    std::vector<AssetError> errors;
    // The first clip has just an id and a length, so the other fields are optional.
    ASSERT_TRUE(catalog.LoadText(R"({"clips":[{"id":"shot","length":0.4},{"id":"music","length":120,"channels":2}]})",
                                 "clips.json", errors))
        << FirstAssetError(errors);
    ASSERT_TRUE(catalog.Find("shot"));
    EXPECT_FLOAT_EQ(catalog.Find("shot")->length, 0.4f);
    EXPECT_EQ(catalog.Find("music")->channels, 2);
    EXPECT_FALSE(catalog.Find("missing"));

    struct Case {
        const char* text;
        const char* field;  // "" for the whole file
    };
    // The path names the entry by its index, as in clips[1].id. For a repeated id the later entry
    // is blamed, and text that does not parse has no field to name.
    const Case cases[] = {
        {"{", ""},
        {R"({"sounds":[]})", "clips"},
        {R"({"clips":{"id":"a"}})", "clips"},
        {R"({"clips":[{"id":"a","length":1},{"length":1}]})", "clips[1].id"},
        {R"({"clips":[{"id":"a","length":-1}]})", "clips[0].length"},
        {R"({"clips":[{"id":"a"}]})", "clips[0].length"},
        {R"({"clips":[{"id":"a","length":"long"}]})", "clips[0].length"},
        {R"({"clips":[{"id":"a","length":1,"channels":0}]})", "clips[0].channels"},
        {R"({"clips":[{"id":"a","length":1,"frequency":44100.5}]})", "clips[0].frequency"},
        {R"({"clips":[{"id":"a","length":1},{"id":"a","length":2}]})", "clips[1].id"},
    };
    for (const Case& c : cases) {
        std::vector<AssetError> e;
        EXPECT_FALSE(catalog.LoadText(c.text, "clips.json", e)) << c.text;
        // An ASSERT, because the lines below read e[0].
        ASSERT_EQ(e.size(), 1u) << c.text << "\n" << FirstAssetError(e);
        EXPECT_EQ(e[0].file, "clips.json") << c.text;
        EXPECT_EQ(e[0].field, c.field) << c.text;
        EXPECT_FALSE(e[0].message.empty()) << c.text;
    }
    // Two of the bad texts open with a valid clip "a", yet the catalogue still holds just the two
    // clips from before: a load counts as a whole or not at all.
    EXPECT_EQ(catalog.size(), 2u) << "a bad file loses nothing";

    std::vector<AssetError> missing;
    EXPECT_FALSE(catalog.LoadFile("/nonexistent/clips.json", missing));
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].file, "/nonexistent/clips.json");
    EXPECT_EQ(missing[0].field, "");
}

}  // namespace
}  // namespace engine
