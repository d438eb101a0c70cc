#pragma once
// The game ships no recordings: its sounds are synthesised at start-up,
// deterministically, as mono float samples.

#include <map>
#include <string>
#include <vector>

namespace desktop {

inline constexpr int kSampleRate = 44100;

struct SynthClip {
    std::vector<float> samples;
    float seconds() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

// Clip ids: "gunshot", "shotgun", "reload", "explosion", "zombie_groan",
// "zombie_hit", "hit", "footstep", "ui_click", "pickup", "music_home",
// "music_day", "music_tension", and every sound of the zombies' catalog
// (assets/audio/zombies.json) under its own id.
std::map<std::string, SynthClip> SynthesizeClips();

// The clip that best fits an id the game uses: exact, else by a word in it
// ("ak_shot" -> gunshot, "zombie_attack" -> zombie_hit), else the click.
const SynthClip* FindClip(const std::map<std::string, SynthClip>& clips, const std::string& id);

}  // namespace desktop
