#pragma once
// SDL2 audio output: mixes the voices the front end keeps in step with the
// engine's audio sources.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "desktop/Synth.h"

namespace desktop {

struct Voice {
    uint64_t key = 0;         // the audio source it plays for; 0 for a one-shot
    const SynthClip* clip = nullptr;
    double position = 0.0;    // in samples
    float pitch = 1.0f;
    float volume = 1.0f;      // after listener volume and distance
    float pan = 0.0f;         // -1 left .. 1 right
    bool loop = false;
    bool paused = false;
};

class AudioOutput {
public:
    AudioOutput() = default;
    ~AudioOutput();
    // False (and the game plays silent) when no audio device opens.
    bool Open(std::string* error);
    bool isOpen() const { return device_ != 0; }

    // Called each frame with the voices that should sound; keeps the play
    // position of voices whose key it already knows.
    void Sync(std::vector<Voice> voices);
    void PlayOneShot(Voice voice);
    // Mixes into interleaved stereo; public so tests can mix without a device.
    void MixInto(float* stereo, int frames);
    size_t activeVoices();

private:
    static void Callback(void* self, uint8_t* stream, int len);
    uint32_t device_ = 0;
    std::mutex mutex_;
    std::vector<Voice> voices_;
};

}  // namespace desktop
