#pragma once
// Measuring rendered sound in the audio tests.
#include <algorithm>
#include <cmath>
#include <vector>

namespace stage::test {

constexpr int kRate = 44100;
// Test tones with a whole number of periods in kWindow samples.
constexpr double kToneA = 441.0;   // 100 samples a period
constexpr double kToneB = 882.0;   // 50
constexpr double kToneC = 1764.0;  // 25
constexpr int kWindow = 4400;

// Amplitude of the `hz` component of `s[first, first + count)` (Goertzel).
inline double ToneAmplitude(const std::vector<float>& s, double hz, size_t first = 0,
                            size_t count = kWindow) {
    const double w = 2.0 * M_PI * hz / kRate;
    const double c = 2.0 * std::cos(w);
    double s1 = 0, s2 = 0;
    const size_t end = std::min(s.size(), first + count);
    for (size_t i = first; i < end; ++i) {
        double s0 = s[i] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    return 2.0 * std::sqrt(std::max(0.0, power)) / double(end > first ? end - first : 1);
}

inline float Peak(const std::vector<float>& s, size_t first = 0, size_t count = SIZE_MAX) {
    float peak = 0;
    const size_t end = count == SIZE_MAX ? s.size() : std::min(s.size(), first + count);
    for (size_t i = first; i < end; ++i) peak = std::max(peak, std::abs(s[i]));
    return peak;
}

inline size_t At(double seconds) {
    return size_t(std::llround(seconds * kRate));
}

}  // namespace stage::test
