/*
 * Holds named loops and a list of tracks, each one mixer voice with a fade level. Play() turns the
 * present tracks into outgoing ones and adds a new track; Update() moves the levels and drops
 * outgoing tracks that reach zero. ApplyGains() then combines level, volume and the music switch
 * into the gain each voice glides to. The sound switch is only stored and announced here and does
 * not affect these tracks.
 */
#include "stage/audio/music_manager.h"

#include <algorithm>

#include "stage/audio/recipe_check.h"
#include "stage/core/json_read.h"
#include "stage/core/log.h"
#include "stage/core/settings_store.h"

namespace stage {

MusicManager::MusicManager(SettingsStore& store, Mixer& mixer)
    : store_(store),
      mixer_(mixer),
      musicOn_(store.GetInt(kMusicOnKey, 1) != 0),
      soundOn_(store.GetInt(kSoundOnKey, 1) != 0) {}

MusicManager::~MusicManager() {
    // The mixer is held by reference and must outlive this object.
    for (const auto& t : tracks_) mixer_.Stop(t.voice);
}

int MusicManager::Load(const std::string& path) {
    Json doc;
    std::string error;
    if (!ReadJsonFile(path, doc, error)) {
        Log::Error("music: " + path + ": " + error + "; no music loaded from it");
        return 0;
    }
    return LoadJson(doc, path);
}

int MusicManager::LoadJson(const nlohmann::json& pieces, const std::string& source) {
    if (!pieces.is_object()) {
        Log::Error("music: " + source + " must map piece names to loop recipes");
        return 0;
    }
    std::vector<const nlohmann::json*> all;
    for (const auto& [name, recipe] : pieces.items()) all.push_back(&recipe);
    if (renderClips_) PrepareClips(all, mixer_.Rate(), true);
    int added = 0;
    for (const auto& [name, recipe] : pieces.items()) {
        std::string error;
        std::shared_ptr<const PcmClip> clip;
        bool ok = CheckRecipe(recipe, true, &error);
        if (ok && renderClips_) {
            clip = SynthesizeCached(recipe, mixer_.Rate(), true, &error);
            ok = clip != nullptr;
        }
        if (!ok) {
            Log::Warning("music: " + source + ": piece \"" + name + "\": " + error);
            continue;
        }
        // With rendering off the stored clip is null, but the name still counts as known to
        // HasClip() and Play(). A voice already playing an earlier clip of this name keeps it
        // through its own shared_ptr.
        clips_[name] = std::move(clip);
        ++added;
    }
    return added;
}

bool MusicManager::HasClip(const std::string& name) const {
    return clips_.count(name) > 0;
}

std::vector<std::string> MusicManager::ClipNames() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

std::shared_ptr<const PcmClip> MusicManager::Clip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

// Every track is retimed from its present level, so all reach zero together: level 0.5 over 2 s
// gives a rate of -0.25 per second. Tracks already fading out get the new duration too.
void MusicManager::FadeOutAll(float seconds) {
    for (auto& t : tracks_) {
        t.outgoing = true;
        t.rate = seconds > 0 ? -t.level / seconds : 0.0f;
        if (seconds <= 0) t.level = 0;
    }
    // Tracks at level 0 go at once, including one whose fade-in has not advanced yet.
    std::erase_if(tracks_, [this](const Track& t) {
        if (t.level > 0) return false;
        mixer_.Stop(t.voice);
        return true;
    });
}

void MusicManager::Play(const std::string& clip, float transitionSeconds) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) {
        if (warned_.insert(clip).second)
            Log::Warning("music: unknown music \"" + clip + "\"; the music stays as it is");
        return;
    }
    // A piece that is fading out does not count as playing. Asking for it again starts a second
    // voice from the beginning while the old one fades, so one name can have several tracks.
    bool playing = std::any_of(tracks_.begin(), tracks_.end(),
                               [&](const Track& t) { return !t.outgoing && t.name == clip; });
    if (playing && current_ == clip) return;
    FadeOutAll(transitionSeconds);
    Track track{clip, 0, 1.0f, 0.0f, false};
    if (transitionSeconds > 0) {
        track.level = 0.0f;
        track.rate = 1.0f / transitionSeconds;
    }
    // A null clip gives voice 0, which the mixer ignores; the track still fades and counts as
    // usual.
    track.voice = mixer_.Start(it->second, 0.0f, true, kMusicTag);
    tracks_.push_back(track);
    current_ = clip;
    ApplyGains();
    // A new voice starts at its gain rather than gliding up from silence.
    mixer_.SetGain(track.voice, musicOn_ ? track.level * volume_ : 0.0f, true);
}

void MusicManager::Stop(float fadeSeconds) {
    FadeOutAll(fadeSeconds);
    current_.clear();
}

void MusicManager::SetMusicOn(bool on) {
    musicOn_ = on;
    store_.SetInt(kMusicOnKey, on ? 1 : 0);
    ApplyGains();
}

void MusicManager::SetSoundOn(bool on) {
    bool changed = on != soundOn_;
    soundOn_ = on;
    store_.SetInt(kSoundOnKey, on ? 1 : 0);
    // The listener runs last, so it already sees the new state in IsSoundOn() and in the store.
    if (changed && soundListener_) soundListener_(on);
}

void MusicManager::SetSoundSwitchListener(std::function<void(bool)> listener) {
    soundListener_ = std::move(listener);
}

void MusicManager::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyGains();
}

void MusicManager::Update(float dt) {
    for (auto& t : tracks_) {
        if (t.rate == 0) continue;
        // One update of 0.25 s in a 1 s crossfade brings the new piece to 0.25 and takes the old
        // one from 1 to 0.75. The clamp absorbs a large dt that overshoots.
        t.level = std::clamp(t.level + t.rate * dt, 0.0f, 1.0f);
        if (!t.outgoing && t.level >= 1.0f) t.rate = 0;
    }
    std::erase_if(tracks_, [this](const Track& t) {
        if (!t.outgoing || t.level > 0) return false;
        mixer_.Stop(t.voice);
        return true;
    });
    ApplyGains();
}

// Level 0.5 at volume 0.8 gives gain 0.4. With the switch off the gain is 0 while the levels keep
// moving, so switching on picks up the fade where it has got to.
void MusicManager::ApplyGains() {
    for (const auto& t : tracks_) mixer_.SetGain(t.voice, musicOn_ ? t.level * volume_ : 0.0f);
}

// The maximum matters when a piece was asked for again during its own fade-out and has two tracks.
float MusicManager::FadeLevel(const std::string& clip) const {
    float level = 0;
    for (const auto& t : tracks_)
        if (t.name == clip) level = std::max(level, t.level);
    return level;
}

}  // namespace stage
