#pragma once
// The one seedable source of random numbers, so seeded runs repeat exactly.
#include <cstdint>

namespace stage::Random {
void Seed(uint32_t seed);
uint32_t CurrentSeed();
// Integer in [min, max) (min when max <= min).
int Range(int min, int max);
// Float in [min, max].
float Range(float min, float max);
// Float in [0, 1].
float Value();
}  // namespace stage::Random
