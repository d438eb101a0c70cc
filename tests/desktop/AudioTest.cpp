/*
 * Checks the synthesized sound clips and the mixer that plays them, with no audio device opened.
 * The clip tests build the whole set with SynthesizeClips, look sounds up by name and measure
 * their peaks. The mixer tests hand voices to an AudioOutput through Sync or PlayOneShot, pull
 * interleaved stereo blocks with MixInto, and judge the result by the active voice count or the
 * mixed samples. Voices hold plain pointers into the test's clip map, so the map must outlive the
 * mixing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "desktop/AudioOutput.h"
#include "desktop/Synth.h"

namespace {

TEST(Synth, ClipsAreDeterministicAndAudible) {
    auto a = desktop::SynthesizeClips();
    auto b = desktop::SynthesizeClips();
    for (const char* id : {"gunshot", "shotgun", "reload", "explosion", "zombie_groan", "zombie_hit", "hit", "footstep",
                           "ui_click", "pickup", "music_home", "music_day", "music_tension"}) {
        // Stops the test on a missing name, because operator[] below would insert an empty clip
        // for it.
        ASSERT_TRUE(a.count(id)) << id;
        // Exact equality, so noise that differed from one call to the next would fail here.
        EXPECT_EQ(a[id].samples, b[id].samples) << id;
        float peak = 0;
        for (float s : a[id].samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.2f) << id;
        EXPECT_LE(peak, 1.0f) << id;
    }
    EXPECT_EQ(desktop::FindClip(a, "ak_shot"), &a["gunshot"]);
    EXPECT_EQ(desktop::FindClip(a, "zombie_attack"), &a["zombie_hit"]);
    EXPECT_EQ(desktop::FindClip(a, "nothing-like-it"), &a["ui_click"]);
}

TEST(Synth, EveryZombieSoundHasItsOwnClip) {
    std::ifstream in(std::string(QM_ASSET_DIR) + "/audio/zombies.json");
    ASSERT_TRUE(in) << "the zombies' sound catalog";
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    auto clips = desktop::SynthesizeClips();
    const std::regex id("\"id\"\\s*:\\s*\"([^\"]+)\"");
    int count = 0;
    // The iterators point into doc, which therefore has to be a named string that outlives the
    // loop.
    for (auto it = std::sregex_iterator(doc.begin(), doc.end(), id); it != std::sregex_iterator(); ++it, ++count) {
        const std::string name = (*it)[1];
        ASSERT_TRUE(clips.count(name)) << name << " falls back to another sound";
        float peak = 0;
        for (float s : clips[name].samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.2f) << name;
        EXPECT_LE(peak, 1.0f) << name;
    }
    // Without a lower bound, a pattern that matched nothing would let the loop pass unchecked.
    EXPECT_GE(count, 17);
    EXPECT_NE(clips["zombie_hit_1"].samples, clips["zombie_hit_2"].samples);
}

// Mixes in blocks until the voices end or the budget runs out; returns blocks used.
int BlocksUntilSilent(desktop::AudioOutput& out, int budget) {
    std::vector<float> buf(2 * 1024);
    for (int k = 0; k < budget; ++k) {
        if (out.activeVoices() == 0) return k;
        out.MixInto(buf.data(), 1024);
    }
    return budget;
}

TEST(Mixer, OneShotsEndLoopsKeepPlayingAndPitchChangesLength) {
    auto clips = desktop::SynthesizeClips();
    const desktop::SynthClip& click = clips["ui_click"];  // 0.05 s: 2205 samples
    struct Case { float pitch; bool loop; int blocks; };
    // At 1024 frames a block, 2205 samples need three blocks; at double pitch they shrink to about
    // 1103 frames, which take two. The looping voice does not end and uses up the budget of 50.
    for (auto c : {Case{1.0f, false, 3}, Case{2.0f, false, 2}, Case{1.0f, true, 50}}) {
        desktop::AudioOutput out;  // never opened: mixing works without a device
        desktop::Voice v;
        v.key = 7;
        v.clip = &click;
        v.pitch = c.pitch;
        v.loop = c.loop;
        out.Sync({v});
        EXPECT_EQ(BlocksUntilSilent(out, 50), c.blocks) << "pitch " << c.pitch << " loop " << c.loop;
    }
}

TEST(Mixer, SyncKeepsThePlayPositionOfAKnownSource) {
    auto clips = desktop::SynthesizeClips();
    desktop::AudioOutput out;
    desktop::Voice v;
    v.key = 1;
    v.clip = &clips["music_day"];
    v.loop = true;
    out.Sync({v});
    std::vector<float> buf(2 * 512);
    out.MixInto(buf.data(), 512);
    out.Sync({v});  // same source again: must not restart
    out.MixInto(buf.data(), 512);
    // Centred, at volume 1: each channel is the clip's sample at 512 + k.
    const auto& samples = clips["music_day"].samples;
    // Index 2 * k picks the first channel of frame k: for k = 100, buf[200] must equal
    // samples[612].
    for (int k : {0, 100, 511}) EXPECT_FLOAT_EQ(buf[2 * static_cast<size_t>(k)], samples[512 + static_cast<size_t>(k)]) << k;
    out.Sync({});  // the source stopped
    EXPECT_EQ(out.activeVoices(), 0u);
    desktop::Voice shot;
    shot.clip = &clips["gunshot"];
    out.PlayOneShot(shot);
    out.Sync({});  // a one-shot survives its source going quiet
    EXPECT_EQ(out.activeVoices(), 1u);
}

}  // namespace
