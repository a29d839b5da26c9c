#pragma once
// The only entry to the sound-effect library: sound groups played by name.
#include <string>

#include "stage/core/type_registry.h"

namespace wl {

enum class SoundName {
    Btn = 0,
    MusicBtn = 1,
    SmallSuccess = 2,
    Cheer = 3,
    ChangeItem = 4,
    Error = 5,
    Failure = 6
};

class MyPlaySound {
public:
    // Plays the group once after `delay` seconds: full volume, any clip of the group.
    static void Play(const std::string& musicName, float delay = 0);
    // Plays the group of a common effect; a number outside the table plays nothing.
    static void PlayDef(SoundName soundName, float delay = 0);
    static void SmallSuccess() { PlayDef(SoundName::SmallSuccess, 0); }
    // Stops every playing instance of the group.
    static void Stop(const std::string& musicName);
    // The group of a common effect ("" outside the table).
    static std::string GroupOf(SoundName soundName);
};

}  // namespace wl

STAGE_ENUM(wl::SoundName, {"Btn", 0}, {"MusicBtn", 1}, {"SmallSuccess", 2}, {"Cheer", 3},
           {"ChangeItem", 4}, {"Error", 5}, {"Failure", 6})
