#include "combat/effects/PlaySoundScript.h"

#include "engine/anim/Animator.h"
#include "engine/anim/StateScriptRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/media/MediaSystem.h"

void PlaySoundScript::Register(engine::World& world) {
    engine::StateScriptRegistry::Of(world).Register(kName, &PlaySoundScript::Create);
}

std::unique_ptr<engine::StateScript> PlaySoundScript::Create(const engine::json::Value& settings) {
    auto script = std::make_unique<PlaySoundScript>();
    if (settings.is_null()) return script;
    if (!settings.is_object() || !settings.contains("soundClip") || !settings["soundClip"].is_string()) {
        engine::Log::Error(std::string(kName) + ": settings field \"soundClip\" must be a clip id");
        return nullptr;
    }
    script->soundClipId = settings["soundClip"].get<std::string>();
    return script;
}

void PlaySoundScript::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int) {
    if (!soundClip && !soundClipId.empty()) {
        soundClip = animator.world().GetOrCreateSystem<engine::MediaSystem>().clips().Find(soundClipId);
        if (!soundClip) {
            engine::Log::Error(std::string(kName) + " in state \"" + state.name + "\": field \"soundClip\": no clip \"" +
                               soundClipId + "\"");
            soundClipId.clear();  // report once
        }
    }
    engine::AudioSource* source = animator.GetComponent<engine::AudioSource>();
    if (!source) {
        engine::Log::Warning(std::string(kName) + " in state \"" + state.name + "\": no audio source on \"" +
                             animator.gameObject()->name() + "\"");
        return;
    }
    // Play restarts the main voice, so a state entered again sounds from the start.
    source->clip = soundClip;
    source->Play();
}
