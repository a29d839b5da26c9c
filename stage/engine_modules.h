#pragma once
// Installs the engine's modules once, at start-up: the app and the test harness call this
// right after constructing the Engine. The renderer is installed apart (it needs a window
// or a size), and an input script installs its runner when it starts.
#include <string>

#include "stage/audio/audio_system.h"

namespace stage {

class Engine;

struct ModuleOptions {
    // Pump the desktop's window, pointer and key events (a window is open).
    bool desktopEvents = false;
    AudioOutput audioOutput = AudioOutput::Device;
    // Sound groups and music; empty: content/sound.
    std::string soundDir;
};

// Platform events, the plug-in channel (the desktop simulator, or the Java plug-in in a build
// with WANDLIGHT_PLUGIN=jni), input, the UI event system, tweens, 2D physics and audio.
// The engine runs them in phase order (engine_module.h).
void InstallModules(Engine& engine, const ModuleOptions& options = {});

}  // namespace stage
