#pragma once
// Animator state script: plays a sound each time its state is entered, on
// the audio source of the animator's object. Controllers name it
// "PlaySoundScript" with settings {"soundClip": "<clip id>"}; the id is
// looked up in the world's clip catalog when the state is first entered.

#include <memory>
#include <string>

namespace engine {
class World;
}

#include "engine/anim/StateScript.h"
#include "engine/core/Json.h"
#include "engine/media/AudioClip.h"

class PlaySoundScript final : public engine::StateScript {
public:
    static constexpr const char* kName = "PlaySoundScript";

    engine::AudioClipRef soundClip;
    std::string soundClipId;  // from the state's settings, resolved on first entry

    // Makes controllers' states able to name this script.
    static void Register(engine::World& world);
    // nullptr, with an error naming the source and the field, for bad settings.
    static std::unique_ptr<engine::StateScript> Create(const engine::json::Value& settings);

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layerIndex) override;
};
