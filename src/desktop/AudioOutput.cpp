/*
 * Mixes a list of voices into stereo on SDL's audio thread while the game replaces that list from
 * its own. Sync, PlayOneShot and MixInto share voices_ and each take mutex_ before touching it.
 * The mixer advances the play positions, and Sync carries them over from one list to the next.
 */
#include "desktop/AudioOutput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace desktop {

AudioOutput::~AudioOutput() {
    if (device_) {
        // Closing the device ends the callbacks, which use this object's members, before those are
        // destroyed.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool AudioOutput::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The last 0 allows no change of format, so SDL converts where needed and the callback can
    // count on stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens a device paused.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOutput::Sync(std::vector<Voice> voices) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& v : voices) {
        auto it = std::find_if(voices_.begin(), voices_.end(),
                               [&](const Voice& old) { return old.key == v.key && old.clip == v.clip; });
        // The mixer's position wins over the engine's, so a running sound does not jump at each
        // frame. A changed clip starts from the given position.
        if (it != voices_.end()) v.position = it->position;
    }
    // One-shots play to their end whatever their source does next.
    for (const Voice& old : voices_)
        if (old.key == 0) voices.push_back(old);
    voices_ = std::move(voices);
}

void AudioOutput::PlayOneShot(Voice v) {
    v.key = 0;
    v.loop = false;
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.push_back(v);
}

size_t AudioOutput::activeVoices() {
    std::lock_guard<std::mutex> lock(mutex_);
    return voices_.size();
}

void AudioOutput::MixInto(float* out, int frames) {
    // The voices are added up, so the buffer must start silent.
    std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * 2);
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& v : voices_) {
        if (v.paused || !v.clip || v.clip->samples.empty()) continue;
        const auto& s = v.clip->samples;
        // Pan only lowers the far side: 0.5 gives left half and right full volume.
        float left = v.volume * std::min(1.0f, 1.0f - v.pan), right = v.volume * std::min(1.0f, 1.0f + v.pan);
        for (int f = 0; f < frames; ++f) {
            size_t i = static_cast<size_t>(v.position);
            if (i >= s.size()) {
                if (!v.loop) break;
                // Keeps the overshoot: position 1003.5 in a clip of 1000 samples goes on at 3.5.
                v.position = std::fmod(v.position, static_cast<double>(s.size()));
                i = static_cast<size_t>(v.position);
            }
            out[2 * f] += s[i] * left;
            out[2 * f + 1] += s[i] * right;
            // Pitch is the step through the samples, so 2 plays twice as fast and an octave
            // higher.
            v.position += v.pitch;
        }
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) {
                                     return !v.loop && v.clip && v.position >= static_cast<double>(v.clip->samples.size());
                                 }),
                  voices_.end());
    // Several loud voices can add up to more than the -1 to 1 range.
    for (int k = 0; k < frames * 2; ++k) out[k] = std::clamp(out[k], -1.0f, 1.0f);
}

void AudioOutput::Callback(void* self, uint8_t* stream, int len) {
    // len is in bytes and a frame is two floats: 8192 bytes are 1024 frames.
    static_cast<AudioOutput*>(self)->MixInto(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * 2));
}

}  // namespace desktop
