/*
 * Builds the game's sound effects and music in memory from filtered noise and decaying tones, so
 * no audio files are read here. Each clip is layered by adding parts at sample offsets and is then
 * scaled to its own peak, which sets how loud clips are relative to each other. All noise draws
 * from one seeded generator, so the order of the calls is part of the result. The finished map is
 * then searched by id, with a keyword fallback for ids that have no clip of their own.
 */
#include "desktop/Synth.h"

#include <cmath>

#include "engine/core/Random.h"

namespace desktop {

namespace {

constexpr float kTau = 6.28318530718f;

// White noise through a one-pole low-pass under an exponential fade. A lowpass near 1 keeps the
// hiss, while a small one such as 0.08 leaves a dull rumble. Decay is per second: 14 leaves about
// a quarter of the level after 0.1 s.
std::vector<float> Noise(engine::Random& r, float seconds, float decay, float lowpass) {
    size_t n = static_cast<size_t>(seconds * kSampleRate);
    std::vector<float> s(n);
    float lp = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float white = r.Range(-1.0f, 1.0f);
        lp += lowpass * (white - lp);
        s[i] = lp * std::exp(-t * decay);
    }
    return s;
}

// Adds rather than overwrites, and lengthens the target with silence when the added part runs past
// its end. An empty target works too. Sums may exceed 1 until Normalize runs.
void Mix(std::vector<float>& into, const std::vector<float>& add, float gain, size_t at = 0) {
    if (into.size() < at + add.size()) into.resize(at + add.size(), 0.0f);
    for (size_t i = 0; i < add.size(); ++i) into[at + i] += add[i] * gain;
}

// Vibrato is a fraction of the pitch, swinging five times a second: 85 Hz with 0.08 moves between
// 78.2 and 91.8 Hz.
std::vector<float> Tone(float freq, float seconds, float decay, float vibrato = 0.0f, bool saw = false) {
    size_t n = static_cast<size_t>(seconds * kSampleRate);
    std::vector<float> s(n);
    float phase = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float f = freq * (1.0f + vibrato * std::sin(kTau * 5.0f * t));
        // Phase is summed in cycles instead of computed from t, so the wave stays continuous while
        // the frequency changes.
        phase += f / kSampleRate;
        // Keeping phase within 0 to 1 preserves float precision and is what the saw formula relies
        // on.
        phase -= std::floor(phase);
        float v = saw ? (2.0f * phase - 1.0f) : std::sin(kTau * phase);
        // Rises to full level within 5 ms, because the saw starts at a jump that would click.
        float attack = std::min(1.0f, t * 200.0f);
        s[i] = v * attack * std::exp(-t * decay);
    }
    return s;
}

void Normalize(std::vector<float>& s, float peak) {
    float m = 1e-6f;
    for (float v : s) m = std::max(m, std::fabs(v));
    for (float& v : s) v *= peak / m;
}

// Each bar holds a minor chord on its root (220 gives 220, 264 and 330 Hz) over four short bass
// notes an octave below. The roots array must hold at least as many entries as bars.
std::vector<float> Music(const float* roots, int bars, float barSeconds) {
    std::vector<float> out;
    for (int b = 0; b < bars; ++b) {
        float root = roots[b];
        // Computed from the bar number, so rounding does not add up over the bars.
        size_t at = static_cast<size_t>(static_cast<float>(b) * barSeconds * kSampleRate);
        for (float ratio : {1.0f, 1.2f, 1.5f}) Mix(out, Tone(root * ratio, barSeconds, 0.6f), 0.25f, at);
        for (int beat = 0; beat < 4; ++beat)
            Mix(out, Tone(root * 0.5f, barSeconds / 4.0f, 6.0f), 0.35f,
                at + static_cast<size_t>(static_cast<float>(beat) * barSeconds / 4.0f * kSampleRate));
    }
    Normalize(out, 0.5f);
    return out;
}

}  // namespace

std::map<std::string, SynthClip> SynthesizeClips() {
    // The fixed seed gives the same sounds on each run. Inserting, removing or resizing a Noise
    // call changes the noise in all clips built after it.
    engine::Random r(0x5EED);
    std::map<std::string, SynthClip> clips;
    auto& gun = clips["gunshot"].samples;
    // The base layer is assigned, further layers are mixed in, and Normalize comes last because
    // mixing changes the peak.
    gun = Noise(r, 0.35f, 14.0f, 0.6f);
    Mix(gun, Tone(90.0f, 0.2f, 20.0f), 0.8f);
    Normalize(gun, 0.9f);
    auto& shotgun = clips["shotgun"].samples;
    shotgun = Noise(r, 0.6f, 7.0f, 0.35f);
    Mix(shotgun, Tone(60.0f, 0.3f, 10.0f), 0.9f);
    Normalize(shotgun, 0.95f);
    auto& reload = clips["reload"].samples;
    // Starts from an empty clip that Mix extends: three short clicks, ending at 0.6 s.
    for (float at : {0.0f, 0.25f, 0.55f}) Mix(reload, Noise(r, 0.05f, 80.0f, 0.9f), 1.0f, static_cast<size_t>(at * kSampleRate));
    Normalize(reload, 0.6f);
    auto& boom = clips["explosion"].samples;
    boom = Noise(r, 1.8f, 2.5f, 0.08f);
    Mix(boom, Tone(45.0f, 1.2f, 3.0f), 0.7f);
    Normalize(boom, 1.0f);
    auto& groan = clips["zombie_groan"].samples;
    groan = Tone(85.0f, 1.4f, 1.2f, 0.08f, true);
    Mix(groan, Noise(r, 1.4f, 1.5f, 0.05f), 0.4f);
    Normalize(groan, 0.55f);
    auto& zhit = clips["zombie_hit"].samples;
    zhit = Noise(r, 0.2f, 25.0f, 0.2f);
    Mix(zhit, Tone(120.0f, 0.2f, 18.0f), 0.6f);
    Normalize(zhit, 0.7f);
    auto& hit = clips["hit"].samples;
    hit = Tone(70.0f, 0.25f, 16.0f);
    Mix(hit, Noise(r, 0.1f, 40.0f, 0.3f), 0.5f);
    Normalize(hit, 0.7f);
    auto& step = clips["footstep"].samples;
    step = Noise(r, 0.12f, 35.0f, 0.15f);
    Normalize(step, 0.35f);
    auto& click = clips["ui_click"].samples;
    click = Tone(1400.0f, 0.05f, 60.0f);
    Normalize(click, 0.4f);
    auto& pickup = clips["pickup"].samples;
    pickup = Tone(880.0f, 0.12f, 12.0f);
    // The second note enters at 0.08 s, before the first ends at 0.12 s, so the two overlap.
    Mix(pickup, Tone(1320.0f, 0.12f, 12.0f), 0.8f, static_cast<size_t>(0.08f * kSampleRate));
    Normalize(pickup, 0.45f);
    // The zombies' own sounds, by the ids their kinds name.
    const float hitPitch[] = {120.0f, 100.0f, 140.0f};
    for (int i = 0; i < 3; ++i) {
        auto& h = clips["zombie_hit_" + std::to_string(i + 1)].samples;
        h = Noise(r, 0.22f + 0.04f * static_cast<float>(i), 22.0f, 0.2f);
        Mix(h, Tone(hitPitch[i], 0.25f, 14.0f, 0.04f, true), 0.6f);
        Normalize(h, 0.7f);
    }
    for (int i = 0; i < 2; ++i) {
        auto& d = clips["zombie_death_" + std::to_string(i + 1)].samples;
        // The first variant is 95 Hz for 1.5 s, the second 80 Hz for 1.8 s.
        d = Tone(95.0f - 15.0f * static_cast<float>(i), 1.5f + 0.3f * static_cast<float>(i), 1.8f, 0.12f, true);
        Mix(d, Noise(r, 0.3f, 12.0f, 0.1f), 0.6f, static_cast<size_t>(1.1f * kSampleRate));  // the body lands
        Normalize(d, 0.65f);
    }
    auto& eat = clips["zombie_eating_1"].samples;
    // Uneven gaps keep the bites from sounding mechanical. The last ends at 1.95 s, so the 2.2 s
    // tone below sets the clip's length.
    for (float at : {0.0f, 0.45f, 0.8f, 1.3f, 1.7f}) Mix(eat, Noise(r, 0.25f, 14.0f, 0.12f), 0.8f, static_cast<size_t>(at * kSampleRate));
    Mix(eat, Tone(70.0f, 2.2f, 0.8f, 0.06f, true), 0.3f);
    Normalize(eat, 0.45f);
    auto& burn = clips["zombie_burning_1"].samples;
    burn = Noise(r, 2.5f, 0.3f, 0.6f);
    // Seven crackles, from 0.1 s to 2.32 s, all inside the 2.5 s of noise.
    for (float at = 0.1f; at < 2.4f; at += 0.37f) Mix(burn, Noise(r, 0.04f, 90.0f, 0.95f), 0.8f, static_cast<size_t>(at * kSampleRate));
    Normalize(burn, 0.5f);
    struct Chime {
        const char* id;
        float from, to;  // pitch of the first and the last note
        int notes;
        bool buzz;
    };
    const Chime chimes[] = {{"ability_heal_1", 523.0f, 784.0f, 3, false},   {"ability_shield_1", 330.0f, 330.0f, 2, true},
                            {"ability_howl_1", 180.0f, 260.0f, 1, true},    {"ability_shock_1", 900.0f, 700.0f, 4, true},
                            {"ability_antidote_1", 440.0f, 660.0f, 3, false}, {"ability_quench_1", 392.0f, 294.0f, 2, false},
                            {"ability_cleanse_1", 660.0f, 990.0f, 3, false}, {"ability_steal_1", 1200.0f, 1600.0f, 3, false},
                            {"ability_vanish_1", 700.0f, 250.0f, 3, false},  {"ability_disguise_1", 300.0f, 450.0f, 2, false}};
    for (const Chime& c : chimes) {
        auto& a = clips[c.id].samples;
        // Notes ring 0.3 s past their step and overlap the next one; whatever the count, the clip
        // lasts 0.9 + 0.3 = 1.2 s.
        const float step = 0.9f / static_cast<float>(c.notes);
        for (int n = 0; n < c.notes; ++n) {
            // Spreads the pitches evenly: 523 to 784 in three notes plays 523, 653.5 and 784. A
            // single note stays at the first pitch, which also avoids dividing by zero.
            const float t = c.notes > 1 ? static_cast<float>(n) / static_cast<float>(c.notes - 1) : 0.0f;
            Mix(a, Tone(c.from + (c.to - c.from) * t, step + 0.3f, 5.0f, c.buzz ? 0.1f : 0.0f, c.buzz), 0.7f,
                static_cast<size_t>(static_cast<float>(n) * step * kSampleRate));
        }
        if (c.buzz) Mix(a, Noise(r, 0.9f, 4.0f, 0.7f), 0.25f);
        Normalize(a, 0.5f);
    }

    const float home[] = {220.0f, 174.6f, 196.0f, 164.8f};
    const float day[] = {146.8f, 146.8f, 174.6f, 130.8f};
    const float tension[] = {110.0f, 116.5f, 110.0f, 103.8f};
    // Four bars each, lasting 8, 6.4 and 4.8 s.
    clips["music_home"].samples = Music(home, 4, 2.0f);
    clips["music_day"].samples = Music(day, 4, 1.6f);
    clips["music_tension"].samples = Music(tension, 4, 1.2f);
    return clips;
}

// An exact id wins; otherwise the first rule whose word occurs in the id, case-sensitively,
// decides. The result is never null and points into the map, so the map must outlive it.
const SynthClip* FindClip(const std::map<std::string, SynthClip>& clips, const std::string& id) {
    auto it = clips.find(id);
    if (it != clips.end()) return &it->second;
    struct Rule {
        const char* word;
        const char* clip;
    };
    // Order matters: "shotgun" must precede "shot", which it contains, and "zombie_hit_9" reaches
    // "zombie" before "hit". Each clip named here must be in the map, or at() throws.
    static const Rule rules[] = {{"shotgun", "shotgun"}, {"shot", "gunshot"},     {"fire", "gunshot"},
                                 {"reload", "reload"},   {"explo", "explosion"},  {"grenade", "explosion"},
                                 {"groan", "zombie_groan"}, {"zombie", "zombie_hit"}, {"hit", "hit"},
                                 {"step", "footstep"},   {"pick", "pickup"},      {"coin", "pickup"},
                                 {"music", "music_day"}, {"home", "music_home"},  {"click", "ui_click"}};
    for (const Rule& rule : rules)
        if (id.find(rule.word) != std::string::npos) return &clips.at(rule.clip);
    // Unknown ids get the click, so this clip has to exist too.
    return &clips.at("ui_click");
}

}  // namespace desktop
