#pragma once
// Named sound groups for effects. A group holds one or more clips; playing it starts one of
// them, picked at random, now or after a delay of game time. Fire and forget: no handle.
//
// The sound switch: while it is off a play is skipped (a debug log line says so), nothing is
// mixed and nothing is added to PlayedGroups(). A delayed play looks at the switch when it
// comes due. PlayedGroups() lists the plays that started, in order: a delayed play when its
// delay has run out, never one that Stop() cancelled.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "stage/audio/mixer.h"

namespace stage {

class SoundLibrary {
public:
    // Group voices use mixer tags from kFirstGroupTag up; lower tags are free for others.
    static constexpr int kFirstGroupTag = 1000;

    explicit SoundLibrary(Mixer& mixer);
    ~SoundLibrary();
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    // Reads group definitions: {"group name": recipe or [recipe, ...]} (see synth.h).
    // Broken files, groups and clips are logged with the file and group name and skipped;
    // a group defined again replaces the earlier one. Returns the number of groups added.
    int Load(const std::string& path);
    // Off: loads check each recipe but render none; a group keeps its clip count and its
    // plays start silent (null) clips. Set before Load.
    void SetClipRendering(bool on) { renderClips_ = on; }
    int LoadJson(const nlohmann::json& groups, const std::string& source);

    bool HasGroup(const std::string& name) const;
    std::vector<std::string> GroupNames() const;
    int ClipCount(const std::string& name) const;
    // Null when the index is out of range, or clips are not rendered.
    std::shared_ptr<const PcmClip> Clip(const std::string& name, int index) const;

    // Plays one clip of `group` at `volume` after `delay` seconds of game time (at once when
    // delay <= 0). An unknown group plays nothing; the first such play of a name logs a
    // warning with the name.
    void Play(const std::string& group, float delay = 0.0f, float volume = 1.0f);
    // Stops every playing clip of the group and cancels its pending delayed plays.
    void Stop(const std::string& group);
    // Stops and cancels everything of every group.
    void StopAll();
    // Advances delayed plays by `dt` seconds of game time.
    void Update(float dt);

    int PlayingCount(const std::string& group) const;
    int PendingCount(const std::string& group) const;

    // Chooses which clip of an n-clip group (n > 1) plays: returns an index in [0, n).
    // The default is a generator seeded with 1, so runs repeat.
    void SetPicker(std::function<int(int)> pick);
    void SetSeed(uint32_t seed);
    // Reads the sound switch; without one, sound is on.
    void SetSoundSwitch(std::function<bool()> isOn);

    const std::vector<std::string>& PlayedGroups() const { return played_; }
    void ClearPlayed() { played_.clear(); }

private:
    struct Group {
        int tag = 0;
        std::vector<std::shared_ptr<const PcmClip>> clips;
    };
    struct Pending {
        std::string group;
        double remaining;
        float volume;
    };
    const Group* FindGroup(const std::string& name) const;
    void Start(const std::string& name, const Group& group, float volume);

    Mixer& mixer_;
    std::map<std::string, Group> groups_;
    int nextTag_ = kFirstGroupTag;
    std::vector<Pending> pending_;
    std::vector<std::string> played_;
    std::set<std::string> warned_;
    std::function<int(int)> pick_;
    std::mt19937 random_{1};
    std::function<bool()> soundOn_;
    bool renderClips_ = true;
};

}  // namespace stage
