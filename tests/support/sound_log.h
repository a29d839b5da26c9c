#pragma once
// How often a sound group was played (the harness installs the audio without a device).
#include <string>

#include "tests/support/harness.h"

namespace stage::testing {

// Times `group` was played since the engine started.
int PlayedCount(const std::string& group);

}  // namespace stage::testing
