#include "desktop/Synth.h"

#include <cmath>

#include "engine/core/Random.h"

namespace desktop {

namespace {

constexpr float kTau = 6.28318530718f;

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

void Mix(std::vector<float>& into, const std::vector<float>& add, float gain, size_t at = 0) {
    if (into.size() < at + add.size()) into.resize(at + add.size(), 0.0f);
    for (size_t i = 0; i < add.size(); ++i) into[at + i] += add[i] * gain;
}

std::vector<float> Tone(float freq, float seconds, float decay, float vibrato = 0.0f, bool saw = false) {
    size_t n = static_cast<size_t>(seconds * kSampleRate);
    std::vector<float> s(n);
    float phase = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float f = freq * (1.0f + vibrato * std::sin(kTau * 5.0f * t));
        phase += f / kSampleRate;
        phase -= std::floor(phase);
        float v = saw ? (2.0f * phase - 1.0f) : std::sin(kTau * phase);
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

std::vector<float> Music(const float* roots, int bars, float barSeconds) {
    std::vector<float> out;
    for (int b = 0; b < bars; ++b) {
        float root = roots[b];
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
    engine::Random r(0x5EED);
    std::map<std::string, SynthClip> clips;
    auto& gun = clips["gunshot"].samples;
    gun = Noise(r, 0.35f, 14.0f, 0.6f);
    Mix(gun, Tone(90.0f, 0.2f, 20.0f), 0.8f);
    Normalize(gun, 0.9f);
    auto& shotgun = clips["shotgun"].samples;
    shotgun = Noise(r, 0.6f, 7.0f, 0.35f);
    Mix(shotgun, Tone(60.0f, 0.3f, 10.0f), 0.9f);
    Normalize(shotgun, 0.95f);
    auto& reload = clips["reload"].samples;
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
    Mix(pickup, Tone(1320.0f, 0.12f, 12.0f), 0.8f, static_cast<size_t>(0.08f * kSampleRate));
    Normalize(pickup, 0.45f);
    const float home[] = {220.0f, 174.6f, 196.0f, 164.8f};
    const float day[] = {146.8f, 146.8f, 174.6f, 130.8f};
    const float tension[] = {110.0f, 116.5f, 110.0f, 103.8f};
    clips["music_home"].samples = Music(home, 4, 2.0f);
    clips["music_day"].samples = Music(day, 4, 1.6f);
    clips["music_tension"].samples = Music(tension, 4, 1.2f);
    return clips;
}

const SynthClip* FindClip(const std::map<std::string, SynthClip>& clips, const std::string& id) {
    auto it = clips.find(id);
    if (it != clips.end()) return &it->second;
    struct Rule {
        const char* word;
        const char* clip;
    };
    static const Rule rules[] = {{"shotgun", "shotgun"}, {"shot", "gunshot"},     {"fire", "gunshot"},
                                 {"reload", "reload"},   {"explo", "explosion"},  {"grenade", "explosion"},
                                 {"groan", "zombie_groan"}, {"zombie", "zombie_hit"}, {"hit", "hit"},
                                 {"step", "footstep"},   {"pick", "pickup"},      {"coin", "pickup"},
                                 {"music", "music_day"}, {"home", "music_home"},  {"click", "ui_click"}};
    for (const Rule& rule : rules)
        if (id.find(rule.word) != std::string::npos) return &clips.at(rule.clip);
    return &clips.at("ui_click");
}

}  // namespace desktop
