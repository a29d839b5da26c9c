#include "tests/support/sound_log.h"

#include <algorithm>
#include <memory>

#include "stage/audio/audio_module.h"
#include "stage/platform/paths.h"

namespace stage::testing {

void AddSilentAudio(Harness& h) {
    h.GetEngine().AddModule(std::make_unique<AudioModule>(
        h.GetEngine(), Paths::ContentDir() + "/sound", AudioOutput::None));
}

int PlayedCount(const std::string& group) {
    AudioSystem* audio = AudioModule::Find();
    if (!audio) return 0;
    const auto& p = audio->Sounds().PlayedGroups();
    return int(std::count(p.begin(), p.end(), group));
}

}  // namespace stage::testing
