#pragma once
// The one seedable source of random numbers, so seeded runs repeat exactly.
#include <cstdint>
#include <random>

namespace stage::Random {
// Draws from a generator with the same results on every standard library (the standard
// fixes mt19937 but not its distributions): the algorithms libstdc++ uses, written out.
// An integer in [min, max] (min, without a draw, when max < min).
int UniformInt(std::mt19937& g, int min, int max);
// A float in [min, max).
float UniformFloat(std::mt19937& g, float min, float max);

void Seed(uint32_t seed);
uint32_t CurrentSeed();
// Integer in [min, max) (min when max <= min).
int Range(int min, int max);
// Float in [min, max].
float Range(float min, float max);
// Float in [0, 1].
float Value();
}  // namespace stage::Random
