#include "stage/core/random.h"

#include <cmath>

namespace stage::Random {

int UniformInt(std::mt19937& g, int min, int max) {
    if (max < min) return min;  // a range of one value still takes a draw
    // Lemire's multiply-and-shift on the generator's 32 bits, rejecting the biased low part.
    const uint32_t range = uint32_t(int64_t(max) - int64_t(min)) + 1u;
    if (range == 0) return int(int64_t(min) + int64_t(uint32_t(g())));  // all 32 bits
    uint64_t product = uint64_t(uint32_t(g())) * range;
    uint32_t low = uint32_t(product);
    if (low < range) {
        const uint32_t threshold = uint32_t(-range) % range;
        while (low < threshold) {
            product = uint64_t(uint32_t(g())) * range;
            low = uint32_t(product);
        }
    }
    return int(int64_t(min) + int64_t(product >> 32));
}

float UniformFloat(std::mt19937& g, float min, float max) {
    // One 32-bit draw over 2^32, kept below 1.
    float unit = float(uint32_t(g())) / 4294967296.0f;
    if (unit >= 1.0f) unit = std::nextafter(1.0f, 0.0f);
    return unit * (max - min) + min;
}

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
    if (max <= min) return min;
    return UniformInt(Engine(), min, max - 1);
}

float Range(float min, float max) {
    if (max <= min) return min;
    return UniformFloat(Engine(), min, max);
}

float Value() {
    return UniformFloat(Engine(), 0.0f, 1.0f);
}

}  // namespace stage::Random
