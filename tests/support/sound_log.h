#pragma once
// The game's sound groups without an output device, and how often a group was played.
#include <string>

#include "tests/support/harness.h"

namespace stage::testing {

// Adds the audio module over content/sound, playing nothing aloud.
void AddSilentAudio(Harness& h);
// Times `group` was played since the audio module was added.
int PlayedCount(const std::string& group);

}  // namespace stage::testing
