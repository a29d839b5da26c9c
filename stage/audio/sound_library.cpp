/*
 * Turns JSON groups of recipes into clips and starts them on a mixer, at once or after a delay
 * that Update counts down. A group keeps one mixer tag, through which its voices are stopped and
 * counted together. Delayed plays are stored by group name and looked up again when due. Both
 * paths end in Start, which asks the sound switch, picks a clip and records the play. Without
 * calls to Update, delayed plays stay pending.
 */
#include "stage/audio/sound_library.h"

#include <algorithm>

#include "stage/audio/recipe_check.h"
#include "stage/core/json_read.h"
#include "stage/core/log.h"
#include "stage/core/random.h"

namespace stage {
namespace {
// Delays are summed from float frame deltas; this much early counts as due.
constexpr double kDueTolerance = 1e-4;
}  // namespace

SoundLibrary::SoundLibrary(Mixer& mixer) : mixer_(mixer) {}

// The mixer is held by reference and used here, so it must outlive the library.
SoundLibrary::~SoundLibrary() {
    for (const auto& [name, group] : groups_) mixer_.StopTag(group.tag);
}

int SoundLibrary::Load(const std::string& path) {
    Json doc;
    std::string error;
    if (!ReadJsonFile(path, doc, error)) {
        Log::Error("sound: " + path + ": " + error + "; no sound groups loaded from it");
        return 0;
    }
    return LoadJson(doc, path);
}

int SoundLibrary::LoadJson(const nlohmann::json& groups, const std::string& source) {
    if (!groups.is_object()) {
        Log::Error("sound: " + source + " must map group names to clip recipes");
        return 0;
    }
    std::vector<const nlohmann::json*> all;
    for (const auto& [name, value] : groups.items()) {
        if (!value.is_array()) all.push_back(&value);
        if (value.is_array())
            for (const auto& r : value) all.push_back(&r);
    }
    if (renderClips_) PrepareClips(all, mixer_.Rate(), false);
    int added = 0;
    for (const auto& [name, value] : groups.items()) {
        const nlohmann::json* recipes = &value;
        // Wraps a lone recipe in a one-element array so that the loop below handles both forms. It
        // is declared outside the `if` because `recipes` may point at it.
        nlohmann::json single;
        if (!value.is_array()) {
            single = nlohmann::json::array({value});
            recipes = &single;
        }
        Group group;
        for (size_t i = 0; i < recipes->size(); ++i) {
            std::string error;
            std::shared_ptr<const PcmClip> clip;
            bool ok = CheckRecipe((*recipes)[i], false, &error);
            if (ok && renderClips_) {
                clip = SynthesizeCached((*recipes)[i], mixer_.Rate(), false, &error);
                ok = clip != nullptr;
            }
            // With rendering off `clip` is null here and is stored all the same, so ClipCount and
            // the choice in Start work as they do with rendered clips.
            if (ok)
                group.clips.push_back(std::move(clip));
            else
                Log::Warning("sound: " + source + ": group \"" + name + "\" clip " +
                             std::to_string(i) + ": " + error);
        }
        // Dropped before the lookup below, so a broken redefinition leaves an earlier group of
        // that name in place.
        if (group.clips.empty()) {
            Log::Warning("sound: " + source + ": group \"" + name + "\" has no playable clip");
            continue;
        }
        auto it = groups_.find(name);
        if (it != groups_.end()) {
            // Voices of the old clips stop and the new group takes over the tag. Delayed plays
            // waiting under this name stay in pending_ and will use the new clips.
            mixer_.StopTag(it->second.tag);
            group.tag = it->second.tag;
            it->second = std::move(group);
        } else {
            group.tag = nextTag_++;
            groups_.emplace(name, std::move(group));
        }
        ++added;
    }
    return added;
}

const SoundLibrary::Group* SoundLibrary::FindGroup(const std::string& name) const {
    auto it = groups_.find(name);
    return it == groups_.end() ? nullptr : &it->second;
}

bool SoundLibrary::HasGroup(const std::string& name) const {
    return FindGroup(name) != nullptr;
}

std::vector<std::string> SoundLibrary::GroupNames() const {
    std::vector<std::string> names;
    for (const auto& [name, group] : groups_) names.push_back(name);
    return names;
}

int SoundLibrary::ClipCount(const std::string& name) const {
    const Group* g = FindGroup(name);
    return g ? int(g->clips.size()) : 0;
}

std::shared_ptr<const PcmClip> SoundLibrary::Clip(const std::string& name, int index) const {
    const Group* g = FindGroup(name);
    if (!g || index < 0 || index >= int(g->clips.size())) return nullptr;
    return g->clips[size_t(index)];
}

void SoundLibrary::Play(const std::string& group, float delay, float volume) {
    const Group* g = FindGroup(group);
    if (!g) {
        if (warned_.insert(group).second)
            Log::Warning("sound: unknown sound group \"" + group + "\"; it plays nothing");
        return;
    }
    volume = std::max(0.0f, volume);
    if (delay > 0)
        pending_.push_back({group, double(delay), volume});
    else
        Start(group, *g, volume);
}

void SoundLibrary::Start(const std::string& name, const Group& group, float volume) {
    if (soundOn_ && !soundOn_()) {
        Log::Debug("sound: sound is off, skipped \"" + name + "\"");
        return;
    }
    size_t index = 0;
    const int n = int(group.clips.size());
    if (n > 1) {
        int picked = pick_ ? pick_(n) : Random::UniformInt(random_, 0, n - 1);
        // Clamped because a picker set from outside may return any number: with 3 clips, 7 becomes
        // 2 and -1 becomes 0.
        index = size_t(std::clamp(picked, 0, n - 1));
    }
    mixer_.Start(group.clips[index], volume, false, group.tag);
    played_.push_back(name);
}

void SoundLibrary::Stop(const std::string& group) {
    if (const Group* g = FindGroup(group)) mixer_.StopTag(g->tag);
    // Plays still waiting have no voice in the mixer yet, so StopTag cannot reach them.
    std::erase_if(pending_, [&](const Pending& p) { return p.group == group; });
}

void SoundLibrary::StopAll() {
    for (const auto& [name, group] : groups_) mixer_.StopTag(group.tag);
    pending_.clear();
}

void SoundLibrary::Update(float dt) {
    if (pending_.empty()) return;
    // Due plays are copied out and removed from pending_ before the first one starts. Start calls
    // the switch and the picker, and a callback that calls Play or Stop would otherwise change the
    // vector while it is being walked.
    std::vector<Pending> due;
    for (auto& p : pending_) {
        p.remaining -= double(dt);
        // `remaining` may fall below zero and then tells how overdue a play is: with dt 0.5,
        // delays of 0.1 and 0.3 end at -0.4 and -0.2, so the first one starts first.
        if (p.remaining <= kDueTolerance) due.push_back(p);
    }
    if (due.empty()) return;
    // Has to use the same test as the loop above, or a play would start twice or get lost.
    std::erase_if(pending_, [](const Pending& p) { return p.remaining <= kDueTolerance; });
    // The most overdue first; equal delays keep the order they were asked in.
    std::stable_sort(due.begin(), due.end(),
                     [](const Pending& a, const Pending& b) { return a.remaining < b.remaining; });
    for (const auto& p : due)
        if (const Group* g = FindGroup(p.group)) Start(p.group, *g, p.volume);
}

int SoundLibrary::PlayingCount(const std::string& group) const {
    const Group* g = FindGroup(group);
    return g ? mixer_.CountTag(g->tag) : 0;
}

int SoundLibrary::PendingCount(const std::string& group) const {
    return int(std::count_if(pending_.begin(), pending_.end(),
                             [&](const Pending& p) { return p.group == group; }));
}

void SoundLibrary::SetPicker(std::function<int(int)> pick) {
    pick_ = std::move(pick);
}

void SoundLibrary::SetSeed(uint32_t seed) {
    random_.seed(seed);
}

void SoundLibrary::SetSoundSwitch(std::function<bool()> isOn) {
    soundOn_ = std::move(isOn);
}

}  // namespace stage
