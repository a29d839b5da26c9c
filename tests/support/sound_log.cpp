/*
 * Counts exact name matches in the list of played groups; 0 can also mean no audio system was
 * found.
 */
#include "tests/support/sound_log.h"

#include <algorithm>

#include "stage/audio/audio_module.h"

namespace stage::testing {

int PlayedCount(const std::string& group) {
    AudioSystem* audio = AudioModule::Find();
    if (!audio) return 0;
    const auto& p = audio->Sounds().PlayedGroups();
    return int(std::count(p.begin(), p.end(), group));
}

}  // namespace stage::testing
