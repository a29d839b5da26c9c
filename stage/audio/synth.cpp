/*
 * Turns JSON recipes into sample buffers, either clips or music loops. ReadLayer converts one JSON
 * object into a Layer of notes timed in seconds, RenderLayer adds those notes into a buffer and
 * filters it, and SynthesizeClip or SynthesizeLoop mixes the layers and has Finish set the level.
 * RecipeSeconds uses the same reader but only adds up times. SynthesizeCached looks in memory and
 * in a folder before rendering, and PrepareClips fills those caches from several threads. Errors
 * travel in a string that must be empty when a layer is read.
 */
#include "stage/audio/synth.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "stage/audio/clip_cache.h"
#include "stage/core/number_text.h"

namespace stage {
namespace {

using nlohmann::json;
constexpr double kTwoPi = 6.283185307179586;
// Samples between updates of moving pitches and filter cutoffs.
constexpr size_t kControlStep = 16;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// A value that moves from `from` to `to` over some span (exponentially when both are > 0).
struct Sweep {
    double from = 0;
    double to = 0;
    bool Active() const { return from > 0 || to > 0; }
    double At(double p) const {
        // Equal ratios in equal times, which the ear hears as an even glide: 200 to 800 Hz passes
        // 400 halfway, not 500. A sweep that touches 0 has no such ratio and takes the straight
        // line below.
        if (from > 0 && to > 0 && from != to) return from * std::pow(to / from, p);
        return from + (to - from) * p;
    }
};

struct Note {
    double start = 0;   // seconds
    double length = 0;  // seconds of the steps it takes; it sounds for length * gate
    Sweep freq;
};

struct Layer {
    Wave wave = Wave::Sine;
    std::vector<Note> notes;
    double gate = 1.0;
    double attack = 0.005, decay = 0.05, sustain = 0.7, release = 0.08;
    double volume = 0.5;
    double duty = 0.5;
    double bend = 0;  // semitones over each note
    double vibratoRate = 0, vibratoDepth = 0;
    double tremoloRate = 0, tremoloDepth = 0;
    Sweep lowpass, highpass;
    uint32_t seed = 1;

    double End() const {
        double end = 0;
        // The gate may exceed 1, so an earlier note can outlast the last one; hence the maximum
        // over the notes.
        for (const auto& n : notes) end = std::max(end, n.start + n.length * gate + release);
        return end;
    }
};

// Reads the layer keys of one JSON object; every problem goes to `error`.
class LayerReader {
public:
    LayerReader(const json& j, std::string* error) : j_(j), error_(error) {}

    bool Ok() const { return error_->empty(); }
    // Keeps the first problem, so a caller can read several keys with fallback values and test
    // Ok() once. Text left in `*error` from before would make Ok() false.
    void Fail(const std::string& why) {
        if (error_->empty()) *error_ = why;
    }

    double Number(const char* key, double fallback, double lo, double hi) {
        auto it = j_.find(key);
        if (it == j_.end()) return fallback;
        if (!it->is_number()) {
            Fail(std::string("'") + key + "' must be a number");
            return fallback;
        }
        double v = it->get<double>();
        if (!(v >= lo && v <= hi)) {
            Fail(std::string("'") + key + "' is out of range");
            return fallback;
        }
        return v;
    }

    // A number or a [from, to] pair.
    Sweep Range(const char* key, Sweep fallback, double lo, double hi) {
        auto it = j_.find(key);
        if (it == j_.end()) return fallback;
        auto in = [&](const json& v) { return v.is_number() && v >= lo && v <= hi; };
        if (in(*it)) return {it->get<double>(), it->get<double>()};
        if (it->is_array() && it->size() == 2 && in((*it)[0]) && in((*it)[1]))
            return {(*it)[0].get<double>(), (*it)[1].get<double>()};
        Fail(std::string("'") + key + "' must be a number or a [from, to] pair in range");
        return fallback;
    }

    // A pair of numbers such as [rate, depth].
    std::pair<double, double> Pair(const char* key, double hiFirst, double hiSecond) {
        if (auto it = j_.find(key); it != j_.end() && !it->is_array()) {
            Fail(std::string("'") + key + "' must be a pair");
            return {0, 0};
        }
        // Range applies one limit to both numbers, so the larger one is used here and the exact
        // limits are checked below: vibrato [20, 15] passes against 100 and then fails because 15
        // is above 12.
        Sweep s = Range(key, {}, 0, std::max(hiFirst, hiSecond));
        if (s.from > hiFirst || s.to > hiSecond) Fail(std::string("'") + key + "' out of range");
        return {s.from, s.to};
    }

private:
    const json& j_;
    std::string* error_;
};

const char* const kLayerKeys[] = {"wave",    "notes",   "step",     "gate", "freq", "duration",
                                  "start",   "adsr",    "volume",   "duty", "bend", "vibrato",
                                  "tremolo", "lowpass", "highpass", "seed"};

std::optional<Wave> ParseWave(const std::string& name) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    if (name == "noise") return Wave::Noise;
    return std::nullopt;
}

// Notes of a sequence such as "C5 E5 G5:2 - x": each token lasts `step` seconds times its
// ":n" factor; a rest only moves time on. Returns the sequence's length in seconds.
double ParseNotes(const std::string& text, double start, double step, std::vector<Note>& out,
                  std::string* error) {
    // With start 0 and step 0.1, "C5 E5 G5:2 - x" gives notes at 0, 0.1, 0.2 (0.2 long) and 0.5,
    // and returns 0.6. Rests at the end count too, so a pattern can be padded to its full length.
    double t = start;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
        if (j == i) break;
        std::string_view token(text.data() + i, j - i);
        i = j;
        double factor = 1.0;
        if (auto colon = token.find(':'); colon != std::string_view::npos) {
            std::string_view f = token.substr(colon + 1);
            if (!stage::ParseWholeNumber(f, factor) || !(factor > 0)) {
                *error = "bad length in note '" + std::string(token) + "'";
                return 0;
            }
            token = token.substr(0, colon);
        }
        double f = NoteFrequency(token);
        if (f < 0) {
            *error = "unknown note '" + std::string(token) + "'";
            return 0;
        }
        // NoteFrequency gives 0 for "x" as well as for rests, so the token itself decides: "x"
        // becomes a note without pitch, which the noise wave plays as unpitched noise.
        bool rest = token == "-" || token == "_";
        if (!rest) out.push_back({t, step * factor, {f, f}});
        t += step * factor;
    }
    return t - start;
}

// Reads one layer; `stepScale` turns its step, start and duration into seconds (1 for clips, one
// beat for loops). `patternLength` receives the length of its note sequence.
bool ReadLayer(const json& j, double stepScale, double defaultStep, size_t index, Layer& layer,
               double* patternLength, std::string* error) {
    if (!j.is_object()) {
        *error = "a layer must be an object";
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        (void)value;
        // Refused instead of ignored, since a misspelled key would otherwise silently leave the
        // default in force.
        if (std::find(std::begin(kLayerKeys), std::end(kLayerKeys), key) == std::end(kLayerKeys)) {
            *error = "unknown key '" + key + "'";
            return false;
        }
    }
    LayerReader r(j, error);
    if (auto it = j.find("wave"); it != j.end()) {
        auto wave = it->is_string() ? ParseWave(it->get<std::string>()) : std::nullopt;
        if (!wave) r.Fail("unknown wave " + it->dump());
        layer.wave = wave.value_or(Wave::Sine);
    }
    // Ranges are checked in the recipe's own unit and scaled afterwards. At 120 bpm a beat is 0.5
    // s, so step 1 becomes 0.5 s. The adsr times and the vibrato and tremolo rates are not scaled
    // and stay in seconds and cycles per second, in loops too.
    double start = r.Number("start", 0, 0, 240) * stepScale;
    double step = r.Number("step", defaultStep, 0.001, 10) * stepScale;
    layer.gate = r.Number("gate", 1, 0.01, 8);
    layer.volume = r.Number("volume", 0.5, 0, 4);
    layer.duty = r.Number("duty", 0.5, 0.01, 0.99);
    layer.bend = r.Number("bend", 0, -48, 48);
    // The layer's position supplies the default seed, so two noise layers without a seed do not
    // run through identical samples.
    layer.seed = uint32_t(r.Number("seed", double(index + 1), 0, 4294967295.0));
    std::tie(layer.vibratoRate, layer.vibratoDepth) = r.Pair("vibrato", 100, 12);
    std::tie(layer.tremoloRate, layer.tremoloDepth) = r.Pair("tremolo", 100, 1);
    layer.lowpass = r.Range("lowpass", {}, 1, 22000);
    layer.highpass = r.Range("highpass", {}, 1, 22000);
    if (auto it = j.find("adsr"); it != j.end()) {
        bool ok = it->is_array() && it->size() == 4;
        for (size_t k = 0; ok && k < 4; ++k) ok = (*it)[k].is_number() && (*it)[k] >= 0;
        if (ok && (*it)[2] > 1) ok = false;
        if (!ok) r.Fail("'adsr' must be [attack, decay, sustain 0..1, release]");
        if (ok) {
            layer.attack = (*it)[0];
            layer.decay = (*it)[1];
            layer.sustain = (*it)[2];
            layer.release = (*it)[3];
        }
    }
    if (!r.Ok()) return false;

    auto notes = j.find("notes");
    auto freq = j.find("freq");
    if (notes != j.end() && freq != j.end()) {
        *error = "a layer has either 'notes' or 'freq'";
        return false;
    }
    if (notes != j.end()) {
        if (!notes->is_string()) {
            *error = "'notes' must be a string such as \"C5 E5 G5:2\"";
            return false;
        }
        *patternLength = ParseNotes(notes->get<std::string>(), start, step, layer.notes, error);
        // ParseNotes reports failure through the text, because its result of 0 also arises for an
        // empty string.
        if (!error->empty()) return false;
    } else {
        double duration = r.Number("duration", 0.3, 0.001, 240) * stepScale;
        Sweep f = r.Range("freq", {440, 440}, 0, 22000);
        if (!r.Ok()) return false;
        layer.notes.push_back({start, duration, f});
        *patternLength = duration;
    }
    if (layer.notes.empty()) {
        *error = "a layer has no notes";
        return false;
    }
    return true;
}

class Noise {
public:
    // With a state of 0 the shifts and xors below would yield 0 forever, so seed 0 is replaced.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x6d2b79f5u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

double Envelope(const Layer& l, double t, double gateTime) {
    auto held = [&](double u) {
        // A zero attack or decay skips its branch, so neither division sees a zero.
        if (u < l.attack) return u / l.attack;
        u -= l.attack;
        if (u < l.decay) return 1.0 - (1.0 - l.sustain) * u / l.decay;
        return l.sustain;
    };
    if (t < gateTime) return held(t);
    if (l.release <= 0) return 0.0;
    double r = (t - gateTime) / l.release;
    // Fades from the level reached when the gate closed, not from sustain, so a short note does
    // not jump: with attack 0.1 and a gate time of 0.05 s the release starts at 0.5.
    return r >= 1 ? 0.0 : held(gateTime) * (1.0 - r);
}

// Adds one note to the buffer, so overlapping notes sum. The layer's notes share one noise
// generator that runs on from note to note: repeated notes get different noise, and changing their
// order changes the result.
void RenderNote(const Layer& l, const Note& n, int rate, Noise& noise, std::vector<float>& buf) {
    const double gateTime = n.length * l.gate;
    const size_t first = size_t(std::llround(n.start * rate));
    const size_t count = size_t(std::ceil((gateTime + l.release) * rate));
    const bool moving = n.freq.from != n.freq.to || l.bend != 0 || l.vibratoDepth > 0;
    double phase = 0;
    float held = noise.Next();
    double f = n.freq.from;
    for (size_t k = 0; k < count && first + k < buf.size(); ++k) {
        double t = double(k) / rate;
        // A moving pitch is worked out every kControlStep samples: far below what is heard.
        if (moving && k % kControlStep == 0) {
            // Sweep and bend finish when the gate closes and hold their end value through the
            // release. A bend of 12 therefore ends at twice the pitch the sweep gives.
            double p = gateTime > 0 ? std::min(1.0, t / gateTime) : 1.0;
            f = n.freq.At(p);
            double semis = l.bend * p;
            if (l.vibratoDepth > 0) semis += l.vibratoDepth * std::sin(kTwoPi * l.vibratoRate * t);
            if (semis != 0) f *= std::exp2(semis / 12.0);
        }
        double s = 0;
        switch (l.wave) {
            case Wave::Sine:
                s = std::sin(kTwoPi * phase);
                break;
            case Wave::Square:
                s = phase < l.duty ? 1.0 : -1.0;
                break;
            case Wave::Triangle:
                s = 4.0 * std::abs(phase - 0.5) - 1.0;
                break;
            case Wave::Saw:
                s = 2.0 * phase - 1.0;
                break;
            case Wave::Noise:
                // With a pitch, one random value is held per cycle, so 1000 Hz gives 1000 steps a
                // second. At 0 Hz the phase stands still and would never renew `held`, so a fresh
                // value is drawn for the sample.
                s = f > 0 ? held : noise.Next();
                break;
        }
        phase += f / rate;
        if (phase >= 1.0) {
            // Keeps the fraction, so cycles join without a phase jump. A pitch bent upwards can
            // exceed the sample rate and step over more than one cycle, which subtracting 1 would
            // not cover.
            phase -= std::floor(phase);
            held = noise.Next();
        }
        double amp = Envelope(l, t, gateTime) * l.volume;
        // Dips from full volume and back: depth 0.4 swings between 1 and 0.6, starting at 1.
        if (l.tremoloDepth > 0)
            amp *= 1.0 - l.tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * l.tremoloRate * t));
        buf[first + k] += float(s * amp);
    }
}

// The share of the distance to its input that a filter stage moves per sample. It lies between 0
// and 1 for cutoffs above 0; 1000 Hz at a rate of 44100 gives about 0.13.
double FilterCoefficient(double cutoff, int rate) {
    return 1.0 - std::exp(-kTwoPi * cutoff / rate);
}

// Runs over the finished layer, so a cutoff sweep spans the whole buffer with its release tail,
// not a single note. In a loop it spans the repeats of the pattern together.
void Filter(const Layer& l, int rate, std::vector<float>& buf) {
    if (buf.empty()) return;
    const double n = double(buf.size());
    if (l.lowpass.Active()) {
        double y1 = 0, y2 = 0, a = 0;
        for (size_t i = 0; i < buf.size(); ++i) {
            if (i % kControlStep == 0) a = FilterCoefficient(l.lowpass.At(double(i) / n), rate);
            // Two equal stages in a row cut more steeply than one would.
            y1 += a * (buf[i] - y1);
            y2 += a * (y1 - y2);
            buf[i] = float(y2);
        }
    }
    if (l.highpass.Active()) {
        double low = 0, a = 0;
        for (size_t i = 0; i < buf.size(); ++i) {
            if (i % kControlStep == 0) a = FilterCoefficient(l.highpass.At(double(i) / n), rate);
            // `low` follows the slow part of the signal; subtracting it leaves the high part.
            low += a * (buf[i] - low);
            buf[i] = float(buf[i] - low);
        }
    }
}

std::vector<float> RenderLayer(const Layer& l, int rate) {
    // The extra sample leaves room for the rounding of note starts and lengths. A layer without
    // notes yields one silent sample.
    std::vector<float> buf(size_t(std::ceil(l.End() * rate)) + 1, 0.0f);
    // Scatters neighbouring seeds over the 32-bit range; the unsigned arithmetic wraps, which is
    // well defined.
    Noise noise(l.seed * 2654435761u + 12345u);
    for (const auto& n : l.notes) RenderNote(l, n, rate, noise, buf);
    Filter(l, rate, buf);
    return buf;
}

void Finish(std::vector<float>& out, double volume) {
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::abs(s));
    double gain = volume;
    // Lowers the gain only when the mix would pass 0.95: peak 2 at volume 1 gets 0.475, while peak
    // 0.5 at volume 1 stays as it is. Silence has peak 0 and does not reach the division.
    if (peak * volume > 0.95) gain = 0.95 / peak;
    for (float& s : out) s = float(s * gain);
}

bool ReadVolume(const json& j, double* volume, std::string* error) {
    auto it = j.find("volume");
    if (it == j.end()) return true;
    if (!it->is_number() || *it < 0 || *it > 4) {
        *error = "'volume' must be a number in 0..4";
        return false;
    }
    *volume = it->get<double>();
    return true;
}

}  // namespace

// Returns hertz, 0 for rests and "x", and -1 for text that is not a note.
double NoteFrequency(std::string_view name) {
    if (name == "-" || name == "_" || name == "x") return 0;
    if (name.empty()) return -1;
    if (std::isdigit(static_cast<unsigned char>(name[0]))) {
        double hz = 0;
        return stage::ParseWholeNumber(name, hz) && hz <= 22000 ? hz : -1;
    }
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = char(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
        semitone += name[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    int octave = name[i] - '0';
    // A4 gives 5 * 12 + 9 = 69, which is 440 Hz; C5 gives 72, three semitones higher, about 523.25
    // Hz. Cb4 has semitone -1 and lands on 59, the B below.
    int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

std::shared_ptr<const PcmClip> SynthesizeClip(const json& recipe, int rate, std::string* error) {
    error->clear();
    if (!recipe.is_object()) {
        *error = "a clip must be an object";
        return nullptr;
    }
    auto clip = std::make_shared<PcmClip>();
    clip->rate = rate;
    double volume = 1.0;
    std::vector<std::vector<float>> rendered;
    auto layers = recipe.find("layers");
    // Without 'layers' the recipe is itself the one layer. Its 'volume' is then read as the
    // layer's, and the clip volume stays 1.
    if (layers == recipe.end()) {
        Layer layer;
        double length = 0;
        if (!ReadLayer(recipe, 1.0, 0.1, 0, layer, &length, error)) return nullptr;
        rendered.push_back(RenderLayer(layer, rate));
    } else {
        for (const auto& [key, value] : recipe.items()) {
            (void)value;
            if (key != "layers" && key != "volume") {
                *error = "unknown key '" + key + "' beside 'layers'";
                return nullptr;
            }
        }
        if (!ReadVolume(recipe, &volume, error)) return nullptr;
        if (!layers->is_array() || layers->empty()) {
            *error = "'layers' must be a non-empty list";
            return nullptr;
        }
        for (size_t i = 0; i < layers->size(); ++i) {
            Layer layer;
            double length = 0;
            if (!ReadLayer((*layers)[i], 1.0, 0.1, i, layer, &length, error)) {
                *error = "layer " + std::to_string(i) + ": " + *error;
                return nullptr;
            }
            rendered.push_back(RenderLayer(layer, rate));
        }
    }
    size_t size = 0;
    for (const auto& r : rendered) size = std::max(size, r.size());
    clip->samples.assign(size, 0.0f);
    for (const auto& r : rendered)
        for (size_t i = 0; i < r.size(); ++i) clip->samples[i] += r[i];
    Finish(clip->samples, volume);
    return clip;
}

std::shared_ptr<const PcmClip> SynthesizeLoop(const json& recipe, int rate, std::string* error) {
    error->clear();
    if (!recipe.is_object()) {
        *error = "a music loop must be an object";
        return nullptr;
    }
    for (const auto& [key, value] : recipe.items()) {
        (void)value;
        if (key != "bpm" && key != "beats" && key != "tracks" && key != "volume") {
            *error = "unknown key '" + key + "'";
            return nullptr;
        }
    }
    LayerReader r(recipe, error);
    double beat = 60.0 / r.Number("bpm", 120, 20, 400);
    double beats = r.Number("beats", 0, 0, 1024);
    double volume = 1.0;
    if (!r.Ok() || !ReadVolume(recipe, &volume, error)) return nullptr;
    auto tracks = recipe.find("tracks");
    if (tracks == recipe.end() || !tracks->is_array() || tracks->empty()) {
        *error = "'tracks' must be a non-empty list";
        return nullptr;
    }
    std::vector<Layer> layers(tracks->size());
    std::vector<double> patterns(tracks->size());
    double loop = beats * beat;
    for (size_t i = 0; i < layers.size(); ++i) {
        if (!ReadLayer((*tracks)[i], beat, 1.0, i, layers[i], &patterns[i], error)) {
            *error = "track " + std::to_string(i) + ": " + *error;
            return nullptr;
        }
        // Without 'beats' the longest pattern sets the loop length, so the tracks are all read
        // before any is rendered.
        if (beats <= 0) loop = std::max(loop, patterns[i]);
    }
    auto clip = std::make_shared<PcmClip>();
    clip->rate = rate;
    const size_t size = size_t(std::llround(loop * rate));
    if (size == 0) {
        *error = "the loop is empty";
        return nullptr;
    }
    clip->samples.assign(size, 0.0f);
    for (size_t i = 0; i < layers.size(); ++i) {
        // A pattern shorter than the loop repeats until the loop is full.
        Layer& layer = layers[i];
        std::vector<Note> pattern = layer.notes;
        layer.notes.clear();
        // For a 2 s loop and a 0.75 s pattern, copies begin at 0, 0.75 and 1.5, and notes of the
        // third that would start at 2 s or later are dropped. The 1e-9 margin keeps rounding in
        // the summed offsets from adding a copy right at the end.
        for (double offset = 0; offset < loop - 1e-9; offset += patterns[i]) {
            for (Note n : pattern) {
                n.start += offset;
                if (n.start < loop - 1e-9) layer.notes.push_back(n);
            }
            if (patterns[i] <= 0) break;
        }
        std::vector<float> buf = RenderLayer(layer, rate);
        // Folds what sounds past the end back onto the start, in loop-sized pieces: with a 2 s
        // loop and sound until 2.3 s, the last 0.3 s is added to the first 0.3 s. When the loop
        // repeats, the tail carries on over the seam instead of being cut off.
        for (size_t offset = 0; offset < buf.size(); offset += size) {
            const size_t n = std::min(size, buf.size() - offset);
            for (size_t k = 0; k < n; ++k) clip->samples[k] += buf[offset + k];
        }
    }
    Finish(clip->samples, volume);
    return clip;
}

// Returns how long the longest layer lasts with its release, or the length set by 'beats' if that
// is greater; -1 means failure, with the reason in `error`. `work` may be null and is written only
// on success.
double RecipeSeconds(const json& recipe, bool loop, std::string* error, double* work) {
    error->clear();
    double rendered = 0;
    if (!recipe.is_object()) {
        *error = loop ? "a music loop must be an object" : "a clip must be an object";
        return -1;
    }
    double beat = 1.0, seconds = 0, beats = 0;
    const json* list = nullptr;
    if (loop) {
        LayerReader r(recipe, error);
        beat = 60.0 / r.Number("bpm", 120, 20, 400);
        beats = r.Number("beats", 0, 0, 1024);
        seconds = beats * beat;
        if (!r.Ok()) return -1;
        auto tracks = recipe.find("tracks");
        if (tracks == recipe.end() || !tracks->is_array()) {
            *error = "'tracks' must be a non-empty list";
            return -1;
        }
        list = &*tracks;
    } else if (auto layers = recipe.find("layers"); layers != recipe.end()) {
        if (!layers->is_array()) {
            *error = "'layers' must be a non-empty list";
            return -1;
        }
        list = &*layers;
    }
    std::vector<Layer> read;
    std::vector<double> patterns;
    auto measure = [&](const json& j, size_t i) {
        Layer layer;
        double pattern = 0;
        if (!ReadLayer(j, beat, loop ? 1.0 : 0.1, i, layer, &pattern, error)) return false;
        // What is rendered: the note pattern and every release to its end.
        seconds = std::max({seconds, pattern, layer.End()});
        read.push_back(std::move(layer));
        patterns.push_back(pattern);
        return true;
    };
    if (!list) {
        if (!measure(recipe, 0)) return -1;
    } else {
        for (size_t i = 0; i < list->size(); ++i)
            if (!measure((*list)[i], i)) {
                *error =
                    std::string(loop ? "track " : "layer ") + std::to_string(i) + ": " + *error;
                return -1;
            }
    }
    // A loop repeats each track's pattern until the loop is full.
    double loopLength = beats > 0 ? beats * beat : seconds;
    // Layers and overlapping notes are counted separately, as each is rendered. An 8 s loop whose
    // 2 s pattern has four 0.5 s notes, gate 1 and release 0.08, gives 4 repeats of 2.32 s, so
    // 9.28 s.
    for (size_t i = 0; i < read.size(); ++i) {
        double repeats = loop && patterns[i] > 0 ? std::ceil(loopLength / patterns[i]) : 1;
        double notes = 0;
        for (const Note& n : read[i].notes) notes += n.length * read[i].gate + read[i].release;
        rendered += repeats * notes;
    }
    if (work) *work = rendered;
    return seconds;
}

namespace {

// Looks in memory, then in the folder, and renders last. A failed recipe is not stored, so asking
// again tries again and reports the error again.
std::shared_ptr<const PcmClip> SynthesizeCachedIn(const std::string& folder, const json& recipe,
                                                  int rate, bool loop, std::string* error) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const PcmClip>> cache;
    std::string key = ClipKey(recipe, rate, loop);
    {
        // Held for the lookup only. If it also covered reading and rendering, the threads of
        // PrepareClips would wait for each other.
        std::lock_guard lock(mutex);
        if (auto it = cache.find(key); it != cache.end()) {
            error->clear();
            return it->second;
        }
    }
    std::shared_ptr<const PcmClip> clip = ClipCache::Read(folder, key);
    if (clip) {
        error->clear();
    } else {
        clip = loop ? SynthesizeLoop(recipe, rate, error) : SynthesizeClip(recipe, rate, error);
        if (clip) ClipCache::Write(folder, key, *clip);
    }
    if (clip) {
        std::lock_guard lock(mutex);
        // Another thread may have stored the same clip meanwhile; emplace keeps that entry, and
        // this copy goes to its own caller alone.
        cache.emplace(std::move(key), clip);
    }
    return clip;
}

}  // namespace

// The hash of this file's source (from the build) keeps clips rendered by another version of
// the synthesizer out, and lets every build of this version share them.
constexpr const char* kVersion = "synth " STAGE_SYNTH_SOURCE_HASH;

// dump() writes the object keys of this json type in sorted order, so recipes that differ just in
// key order or spacing share a key. Rate and kind are included because the same text renders
// differently for them.
std::string ClipKey(const json& recipe, int rate, bool loop) {
    return std::string(kVersion) + " " + std::to_string(rate) + (loop ? "L" : "C") + recipe.dump();
}

std::string ClipFolder() {
    return ClipCache::Folder(kVersion);
}

std::shared_ptr<const PcmClip> SynthesizeCached(const json& recipe, int rate, bool loop,
                                                std::string* error) {
    return SynthesizeCachedIn(ClipFolder(), recipe, rate, loop, error);
}

// Lets later SynthesizeCached calls find their clips ready. The recipes must stay alive and
// unchanged until this returns, since the threads read them through the pointers. Errors are
// dropped here; a later call for the same recipe meets them again.
void PrepareClips(const std::vector<const json*>& recipes, int rate, bool loop) {
    // hardware_concurrency may return 0, which becomes 1. On a machine with 16 hardware threads,
    // three recipes use 3 threads and a hundred use 8.
    const size_t threads = std::min<size_t>(
        recipes.size(), std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    if (threads <= 1) return;
    const std::string folder = ClipFolder();
    std::atomic<size_t> next{0};
    auto work = [&] {
        std::string error;
        // The atomic counter gives an index to one thread only, and a thread busy with a slow
        // recipe does not hold up the rest of the list.
        for (size_t i = next++; i < recipes.size(); i = next++)
            SynthesizeCachedIn(folder, *recipes[i], rate, loop, &error);
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread takes a share of the work itself.
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
}

}  // namespace stage
