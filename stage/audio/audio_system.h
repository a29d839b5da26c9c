#pragma once
// The sound of the game: effect groups, music and the audio output they share.
//
// The output is an SDL audio device whose callback mixes every voice. Without a working
// device (no audio hardware, or SDL_AUDIODRIVER=dummy) the system runs on silently: plays,
// delays, fades and switches behave the same. Needs no display.
//
// Delayed plays and fades advance by the game-time delta given to Update(), so headless
// fixed-step runs are deterministic; MixForTest() renders what the device would receive.
#include <memory>
#include <string>

#include "stage/audio/mixer.h"
#include "stage/audio/music_manager.h"
#include "stage/audio/sound_library.h"

namespace stage {

class SettingsStore;

enum class AudioOutput {
    Device,   // open the default output device (falls back to silence)
    None,     // open nothing; the mix is rendered only by MixForTest()
    Discard,  // open nothing and render no clips (runs without sound): plays, delays, fades
              // and switches behave the same, every voice is silent
};

class AudioSystem {
public:
    static constexpr int kSampleRate = 44100;

    // Loads soundDir/groups.json and soundDir/music.json.
    AudioSystem(SettingsStore& store, std::string soundDir,
                AudioOutput output = AudioOutput::Device);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    SoundLibrary& Sounds() { return sounds_; }
    MusicManager& Music() { return music_; }
    Mixer& Output() { return mixer_; }

    // Once per frame with the game-time delta.
    void Update(float dt);
    // Closes the device and stops every voice; later calls still work, silently.
    void Shutdown();

    // True while an audio device is open and fed by the mixer.
    bool HasDevice() const;
    // Renders `frames` mono samples of the mix. The device (if any) is detached for good on
    // the first call, so only these calls advance the voices from then on.
    void MixForTest(float* out, int frames);

private:
    struct Device;

    Mixer mixer_{kSampleRate};
    SoundLibrary sounds_{mixer_};
    MusicManager music_;
    std::unique_ptr<Device> device_;
};

}  // namespace stage
