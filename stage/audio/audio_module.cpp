/*
 * Owns the audio system and drives it once per frame from the engine, while Find looks the module
 * up anew through the current engine on each call, keeping no pointer.
 */
#include "stage/audio/audio_module.h"

#include "stage/core/engine.h"

namespace stage {

AudioModule::AudioModule(Engine& engine, std::string soundDir, AudioOutput output)
    : engine_(engine),
      audio_(std::make_unique<AudioSystem>(engine.Store(), std::move(soundDir), output)) {}

void AudioModule::AfterLateUpdate() {
    audio_->Update(engine_.Time().deltaTime);
}

AudioSystem* AudioModule::Find() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    AudioModule* module = engine->Module<AudioModule>();
    return module ? &module->Audio() : nullptr;
}

}  // namespace stage
