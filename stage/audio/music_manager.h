#pragma once
// Background music: one looping piece at a time, changed with a linear crossfade, plus the
// game's music switch and sound switch. The manager reads both switches from the settings
// store when it is made ("MusicOn", "SoundOn": int 1 or 0, missing means on) and writes a
// switch back whenever it changes.
//
// The music switch mutes the music without stopping it: pieces keep their place and changes
// of piece still happen, so switching on again plays what the game last asked for.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

#include "stage/audio/mixer.h"

namespace stage {

class SettingsStore;

class MusicManager {
public:
    static constexpr int kMusicTag = 1;
    static constexpr const char* kMusicOnKey = "MusicOn";
    static constexpr const char* kSoundOnKey = "SoundOn";

    MusicManager(SettingsStore& store, Mixer& mixer);
    ~MusicManager();
    MusicManager(const MusicManager&) = delete;
    MusicManager& operator=(const MusicManager&) = delete;

    // Reads music loops: {"piece name": loop recipe} (see synth.h). Problems are logged and
    // the piece skipped. Returns the number of pieces added.
    int Load(const std::string& path);
    // Off: loads check each recipe but render none; pieces play as silent (null) clips.
    // Set before Load.
    void SetClipRendering(bool on) { renderClips_ = on; }
    int LoadJson(const nlohmann::json& pieces, const std::string& source);
    bool HasClip(const std::string& name) const;
    std::vector<std::string> ClipNames() const;
    // Null for an unknown piece, or when clips are not rendered.
    std::shared_ptr<const PcmClip> Clip(const std::string& name) const;

    // Crossfades from the current piece to `clip`, which starts from its beginning, over
    // `transitionSeconds` (<= 0 switches at once). Asking for the piece already playing
    // changes nothing; an unknown name is logged once and leaves the music as it is.
    void Play(const std::string& clip, float transitionSeconds = 1.0f);
    // Fades the music out over `fadeSeconds` (<= 0 stops at once).
    void Stop(float fadeSeconds = 1.0f);
    // The piece last asked for; empty after Stop().
    const std::string& Current() const { return current_; }

    void SetMusicOn(bool on);
    bool IsMusicOn() const { return musicOn_; }
    void SetSoundOn(bool on);
    bool IsSoundOn() const { return soundOn_; }
    // Called with the new state whenever the sound switch changes.
    void SetSoundSwitchListener(std::function<void(bool)> listener);

    // Music volume, 0..1, applied on top of fades and the switch (not stored).
    void SetVolume(float volume);
    float Volume() const { return volume_; }

    // Advances fades by `dt` seconds of game time.
    void Update(float dt);

    // Fade level 0..1 of a piece (the loudest of its voices); 0 when it is not playing.
    float FadeLevel(const std::string& clip) const;
    // Voices currently sounding or fading.
    int VoiceCount() const { return int(tracks_.size()); }

private:
    struct Track {
        std::string name;
        VoiceId voice;
        float level;
        float rate;  // level change per second
        bool outgoing;
    };
    void FadeOutAll(float seconds);
    void ApplyGains();

    SettingsStore& store_;
    Mixer& mixer_;
    std::map<std::string, std::shared_ptr<const PcmClip>> clips_;
    std::vector<Track> tracks_;
    std::string current_;
    bool musicOn_ = true;
    bool soundOn_ = true;
    float volume_ = 1.0f;
    std::function<void(bool)> soundListener_;
    std::set<std::string> warned_;
    bool renderClips_ = true;
};

}  // namespace stage
