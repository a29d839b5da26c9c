/*
 * Serves every draw from one Mersenne Twister, so each call shifts what later calls return and
 * Seed restarts the sequence.
 */
#include "stage/core/random.h"

#include <random>

namespace stage::Random {
namespace {
uint32_t g_seed = 1;
std::mt19937& Engine() {
    static std::mt19937 rng(g_seed);
    return rng;
}
}  // namespace

void Seed(uint32_t seed) {
    g_seed = seed;
    Engine().seed(seed);
}
uint32_t CurrentSeed() {
    return g_seed;
}

int Range(int min, int max) {
    // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(Engine());
}

float Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(Engine());
}

float Value() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(Engine());
}

}  // namespace stage::Random
