/*
 * Plays and stops sound groups by name through the engine's audio system. PlayDef translates the
 * enum with GroupOf and goes on through Play. Play and Stop look the audio system up on each call,
 * so without an audio module they log a warning and do nothing else.
 */
#include "game/common/my_play_sound.h"

#include "stage/audio/audio_module.h"
#include "stage/core/log.h"

namespace wl {

namespace {
// The engine's audio (null, logged, when it has none).
stage::AudioSystem* Audio() {
    if (stage::AudioSystem* a = stage::AudioModule::Find()) return a;
    stage::Log::Warning("MyPlaySound: no audio module runs; no sound");
    return nullptr;
}
}  // namespace

std::string MyPlaySound::GroupOf(SoundName soundName) {
    switch (soundName) {
        case SoundName::Btn:
            return "click_btn";
        case SoundName::MusicBtn:
            return "dianji";
        case SoundName::SmallSuccess:
            return "小成功";
        case SoundName::Cheer:
            return "hecai";
        case SoundName::ChangeItem:
            return "换装小件";
        case SoundName::Error:
            return "错误音";
        case SoundName::Failure:
            return "失败";
    }
    // Reached when the value matches no case, for example SoundName(7).
    return "";
}

void MyPlaySound::Play(const std::string& musicName, float delay) {
    // An empty name returns before the audio lookup, so it causes no warning.
    if (musicName.empty()) return;
    if (stage::AudioSystem* audio = Audio()) audio->Sounds().Play(musicName, delay, 1.0f);
}

void MyPlaySound::PlayDef(SoundName soundName, float delay) {
    Play(GroupOf(soundName), delay);
}

void MyPlaySound::Stop(const std::string& musicName) {
    if (stage::AudioSystem* audio = Audio()) audio->Sounds().Stop(musicName);
}

}  // namespace wl
