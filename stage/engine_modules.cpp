/*
 * Builds the modules and hands them to the engine, with the options and the build flag deciding
 * which ones and how they are set up. It has no check for modules already added, so a second call
 * on the same engine would add them again.
 */
#include "stage/engine_modules.h"

#include <memory>

#include "stage/audio/audio_module.h"
#include "stage/core/engine.h"
#include "stage/input/desktop_events.h"
#include "stage/input/event_system.h"
#include "stage/input/input.h"
#include "stage/net/http_client.h"
#include "stage/physics2d/physics2d_world.h"
#include "stage/platform/paths.h"
#include "stage/platform/plugin_channel.h"
#include "stage/tween/tween_manager.h"
#ifdef WANDLIGHT_PLUGIN_JNI
#include "stage/android/jni_plugin.h"
#endif

namespace stage {

void InstallModules(Engine& engine, const ModuleOptions& options) {
    if (options.desktopEvents) engine.AddModule(std::make_unique<DesktopEvents>());
    engine.AddModule(std::make_unique<Input>());
    engine.AddModule(std::make_unique<EventSystem>());
#ifdef WANDLIGHT_PLUGIN_JNI
    engine.AddModule(JniPlugin::Channel());
#else
    // Exactly one plug-in channel is added per build, chosen at compile time.
    engine.AddModule(PluginChannel::WithSimulator());
#endif
    engine.AddModule(std::make_unique<HttpClient>());
    engine.AddModule(std::make_unique<TweenManager>());
    engine.AddModule(std::make_unique<Physics2DWorld>());
    // With a content directory of "/app" an empty option gives "/app/sound"; a given directory is
    // used as it stands.
    std::string sounds =
        options.soundDir.empty() ? Paths::ContentDir() + "/sound" : options.soundDir;
    engine.AddModule(std::make_unique<AudioModule>(engine, sounds, options.audioOutput));
}

}  // namespace stage
