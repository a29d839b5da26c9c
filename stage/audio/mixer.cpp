/*
 * Keeps a list of voices and adds them sample by sample into a mono buffer. Start() appends a
 * voice and hands out its id; the other calls look voices up by id or tag under the same lock.
 * Mix() alone moves positions and glides gains, so without it a one-shot voice stays in the list
 * until it is stopped.
 */
#include "stage/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace stage {

VoiceId Mixer::Start(std::shared_ptr<const PcmClip> clip, float gain, bool loop, int tag) {
    // Ids count up from 1, so 0 matches no voice and may be passed to the other calls without
    // effect.
    if (!clip || clip->samples.empty()) return 0;
    std::lock_guard lock(mutex_);
    VoiceId id = nextId_++;
    gain = std::max(0.0f, gain);
    voices_.push_back({id, std::move(clip), 0, gain, gain, loop, tag});
    return id;
}

// Call with mutex_ held. The pointer is good only until voices_ changes.
Mixer::Voice* Mixer::Find(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    for (const auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void Mixer::SetGain(VoiceId id, float gain, bool immediate) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) {
        v->target = std::max(0.0f, gain);
        if (immediate) v->gain = v->target;
    }
}

void Mixer::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void Mixer::StopTag(int tag) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [tag](const Voice& v) { return v.tag == tag; });
}

void Mixer::StopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

bool Mixer::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return Find(id) != nullptr;
}

int Mixer::CountTag(int tag) const {
    std::lock_guard lock(mutex_);
    return int(std::count_if(voices_.begin(), voices_.end(),
                             [tag](const Voice& v) { return v.tag == tag; }));
}

int Mixer::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return int(voices_.size());
}

float Mixer::Gain(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v ? v->gain : 0.0f;
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + frames, 0.0f);
    // One step per sample: going from 0.25 to 0.5 takes 64 samples.
    constexpr float kGlide = 1.0f / float(kGainGlideFrames);
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) {
        const std::vector<float>& s = v.clip->samples;
        const size_t size = s.size();
        for (int i = 0; i < frames; ++i) {
            if (v.position >= size) {
                if (!v.loop) break;
                v.position = 0;
            }
            if (v.gain != v.target) {
                float d = v.target - v.gain;
                // Snapping within one step keeps the gain from swinging around the target.
                v.gain = std::abs(d) <= kGlide ? v.target : v.gain + (d > 0 ? kGlide : -kGlide);
            }
            out[i] += s[v.position++] * v.gain;
        }
    }
    // Erased after the loop, which must not lose elements under its iterator. A looping voice at
    // its end stays and wraps on the next sample.
    std::erase_if(voices_,
                  [](const Voice& v) { return !v.loop && v.position >= v.clip->samples.size(); });
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace stage
