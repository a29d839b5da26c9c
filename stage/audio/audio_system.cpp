/*
 * Joins the sound groups, the music and one mixer to an SDL output device. Update advances sounds
 * and music on the caller's thread, while SDL pulls samples from the mixer on its own audio thread
 * through Device::Callback. Without a device the system keeps running silently, and tests can take
 * over the mixing through MixForTest.
 */
#include "stage/audio/audio_system.h"

#include <SDL.h>

#include <atomic>
#include <cstring>

#include "stage/core/log.h"

namespace stage {
namespace {
std::atomic<bool> g_deviceFailureLogged{false};

void LogDeviceFailureOnce(const std::string& what) {
    // exchange returns the old value, so only the first failure in the process is logged, even
    // with several audio systems.
    if (!g_deviceFailureLogged.exchange(true))
        Log::Warning("audio: " + what + "; running without sound output");
}
}  // namespace

struct AudioSystem::Device {
    Mixer* mixer = nullptr;
    SDL_AudioDeviceID id = 0;
    bool subsystem = false;
    // Set once tests render the mix themselves; the callback then only writes silence.
    std::atomic<bool> detached{false};

    static void Callback(void* user, Uint8* stream, int length) {
        auto* self = static_cast<Device*>(user);
        // The output is mono, so one frame is one float: 4096 bytes make 1024 frames.
        const int frames = length / int(sizeof(float));
        if (self->detached.load(std::memory_order_acquire)) {
            std::memset(stream, 0, size_t(length));
            return;
        }
        self->mixer->Mix(reinterpret_cast<float*>(stream), frames);
    }

    void Open(Mixer& m) {
        mixer = &m;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            LogDeviceFailureOnce(std::string("cannot start SDL audio: ") + SDL_GetError());
            return;
        }
        // Remembered separately from id, because opening the device can fail after the subsystem
        // has started and Close must still quit it.
        subsystem = true;
        SDL_AudioSpec want{};
        want.freq = m.Rate();
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 1024;
        want.callback = &Device::Callback;
        want.userdata = this;
        SDL_AudioSpec got{};
        // No allowed changes: SDL converts to whatever the hardware takes.
        id = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
        if (id == 0) {
            LogDeviceFailureOnce(std::string("cannot open an audio device: ") + SDL_GetError());
            return;
        }
        // SDL opens devices paused; the callback starts only now.
        SDL_PauseAudioDevice(id, 0);
    }

    // Resetting id and subsystem makes a second call harmless, as when the destructor follows an
    // explicit Shutdown.
    void Close() {
        if (id != 0) {
            SDL_CloseAudioDevice(id);  // waits for a running callback to return
            id = 0;
        }
        if (subsystem) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            subsystem = false;
        }
    }
};

AudioSystem::AudioSystem(SettingsStore& store, std::string soundDir, AudioOutput output)
    : music_(store, mixer_), device_(std::make_unique<Device>()) {
    // "sounds" becomes "sounds/", while an empty directory stays empty and leaves bare file names.
    if (!soundDir.empty() && soundDir.back() != '/') soundDir += '/';
    const bool render = output != AudioOutput::Discard;
    sounds_.SetClipRendering(render);
    music_.SetClipRendering(render);
    sounds_.Load(soundDir + "groups.json");
    music_.Load(soundDir + "music.json");
    // The music manager holds the sound switch: sounds ask it for the state, and turning it off
    // also stops those already playing.
    sounds_.SetSoundSwitch([this] { return music_.IsSoundOn(); });
    music_.SetSoundSwitchListener([this](bool on) {
        if (!on) sounds_.StopAll();
    });
    // Opened last, since the audio thread may call the mixer as soon as this returns.
    if (output == AudioOutput::Device) device_->Open(mixer_);
}

AudioSystem::~AudioSystem() {
    Shutdown();
}

void AudioSystem::Update(float dt) {
    sounds_.Update(dt);
    music_.Update(dt);
}

void AudioSystem::Shutdown() {
    // Closed first, so no callback is mixing while the players and the mixer are stopped.
    device_->Close();
    sounds_.StopAll();
    music_.Stop(0.0f);
    mixer_.StopAll();
}

bool AudioSystem::HasDevice() const {
    return device_->id != 0 && !device_->detached.load(std::memory_order_acquire);
}

void AudioSystem::MixForTest(float* out, int frames) {
    // Only the first call waits; after it the callback writes silence and HasDevice reports false.
    if (!device_->detached.exchange(true) && device_->id != 0) {
        // Wait for a callback that may still be mixing before the caller takes over.
        SDL_LockAudioDevice(device_->id);
        SDL_UnlockAudioDevice(device_->id);
    }
    mixer_.Mix(out, frames);
}

}  // namespace stage
