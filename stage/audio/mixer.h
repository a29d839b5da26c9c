#pragma once
// The software mixer: voices playing mono clips, summed into one mono output. The audio
// device's thread calls Mix(); the game thread starts, stops and re-gains voices. Every call
// takes the mixer's lock, so both sides may call at any time.
//
// A voice's gain glides to its target at a fixed rate per sample (a full swing takes
// kGainGlideFrames), so gain changes made once per frame do not click. Given the same calls
// and the same Mix() sizes, the output is the same on every run.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "stage/audio/synth.h"

namespace stage {

using VoiceId = uint64_t;

class Mixer {
public:
    static constexpr int kGainGlideFrames = 256;

    explicit Mixer(int rate) : rate_(rate) {}
    int Rate() const { return rate_; }

    // Starts `clip` from its first sample; `tag` groups voices for StopTag and CountTag.
    // A null or empty clip starts nothing and gives 0.
    VoiceId Start(std::shared_ptr<const PcmClip> clip, float gain, bool loop, int tag);
    // The gain the voice glides to; `immediate` jumps there.
    void SetGain(VoiceId id, float gain, bool immediate = false);
    void Stop(VoiceId id);
    void StopTag(int tag);
    void StopAll();

    bool IsPlaying(VoiceId id) const;
    int CountTag(int tag) const;
    int VoiceCount() const;
    // Current (gliding) gain of a voice; 0 when it is not playing.
    float Gain(VoiceId id) const;

    // Adds every voice into `out` (overwritten) and advances them by `frames` samples.
    // Finished voices go; the sum is clamped to [-1, 1].
    void Mix(float* out, int frames);

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const PcmClip> clip;
        size_t position;
        float gain;
        float target;
        bool loop;
        int tag;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;

    const int rate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
};

}  // namespace stage
