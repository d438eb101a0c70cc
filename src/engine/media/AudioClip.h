#pragma once
// A sound as the game refers to it: an id the audio output maps to a file,
// and its length in seconds. Clips are shared by reference.

#include <memory>
#include <string>

namespace engine {

struct AudioClip {
    std::string id;
    float length = 0.0f;  // seconds at pitch 1
    int frequency = 44100;
    int channels = 2;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

inline AudioClipRef MakeAudioClip(std::string id, float length) {
    auto c = std::make_shared<AudioClip>();
    c->id = std::move(id);
    c->length = length;
    return c;
}

}  // namespace engine
