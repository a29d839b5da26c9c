#pragma once
// Placeholder clips rendered from small declarative recipes (JSON), until recorded audio
// replaces them. The recipe format is described in content/sound/README.md.
//
// A clip recipe is one layer or {"layers": [...], "volume": v}. A layer is a waveform
// (sine, square, triangle, saw, noise) that plays a note sequence ("C5 E5 G5:2 -") or one
// frequency sweep, shaped by an ADSR envelope, optional bend, vibrato, tremolo and
// low/high-pass sweeps. A loop recipe adds "bpm" and lists its "tracks" (layers whose step
// is counted in beats); the loop's tail wraps round to its start so it repeats seamlessly.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace stage {

// Mono samples in [-1, 1].
struct PcmClip {
    std::vector<float> samples;
    int rate = 44100;
    float Seconds() const { return rate > 0 ? float(samples.size()) / float(rate) : 0.0f; }
};

// Renders a clip recipe at `rate`. A broken recipe gives null and a reason in `error`.
std::shared_ptr<const PcmClip> SynthesizeClip(const nlohmann::json& recipe, int rate,
                                              std::string* error);
// Renders a music loop recipe at `rate`.
std::shared_ptr<const PcmClip> SynthesizeLoop(const nlohmann::json& recipe, int rate,
                                              std::string* error);

// As above, but a recipe already rendered at this rate during this run is shared rather than
// rendered again, and one rendered by an earlier run of this build is read from the cache
// folder.
std::shared_ptr<const PcmClip> SynthesizeCached(const nlohmann::json& recipe, int rate, bool loop,
                                                std::string* error);
// The key SynthesizeCached files a recipe under (this build, rate, kind and recipe).
std::string ClipKey(const nlohmann::json& recipe, int rate, bool loop);
// The folder SynthesizeCached keeps this build's clips in.
std::string ClipFolder();
// Renders (or reads) the recipes on several threads into SynthesizeCached's cache, so the
// calls that follow find them ready. Broken recipes are left for those calls to report.
void PrepareClips(const std::vector<const nlohmann::json*>& recipes, int rate, bool loop);

// Length in seconds of what a recipe would render (clip, or one pass of a loop), read without
// rendering; negative with a reason in `error` when the recipe is broken. `work` receives the
// seconds of sound rendered on the way: every note with its release, in every layer and repeat.
double RecipeSeconds(const nlohmann::json& recipe, bool loop, std::string* error,
                     double* work = nullptr);

// Frequency in Hz of a note name ("A4" = 440, "C#5", "Eb3") or of a number ("880");
// 0 for a rest ("-") or a noise hit ("x"); a negative value when the text is neither.
double NoteFrequency(std::string_view name);

}  // namespace stage
