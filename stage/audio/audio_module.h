#pragma once
// The audio system as an engine module: it advances delayed plays and fades after the
// frame's late updates, by the frame's game-time delta. Add it once the engine's settings store
// is final (the music manager keeps a reference to that store).
#include <memory>
#include <string>

#include "stage/audio/audio_system.h"
#include "stage/core/engine_module.h"

namespace stage {

class Engine;

class AudioModule : public EngineModule {
public:
    AudioModule(Engine& engine, std::string soundDir, AudioOutput output = AudioOutput::Device);

    AudioSystem& Audio() { return *audio_; }
    ModulePhase Phase() const override { return ModulePhase::Audio; }
    void AfterLateUpdate() override;

    // The audio of the running engine; null without an engine or without the module.
    static AudioSystem* Find();

private:
    Engine& engine_;
    std::unique_ptr<AudioSystem> audio_;
};

}  // namespace stage
