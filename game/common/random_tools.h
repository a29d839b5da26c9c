#pragma once
// Chance draws on the engine's one seeded random source.
#include "stage/core/random.h"

namespace wl {

class RandomTools {
public:
    // A real number drawn uniformly from [0, 1] is below `rate`.
    static bool GetBool(float rate) { return stage::Random::Value() < rate; }
};

class MethodExtensionForRandom {
public:
    // Always true, whatever the source.
    template <class Source>
    static bool GetValue(const Source&) {
        return true;
    }
};

}  // namespace wl
