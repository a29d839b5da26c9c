#include "game/common/my_play_sound.h"

#include <memory>

#include "stage/audio/audio_module.h"
#include "stage/core/engine.h"
#include "stage/platform/paths.h"

namespace wl {

namespace {
// The engine's audio; set up here on first use when the app has not added it.
stage::AudioSystem& Audio() {
    if (stage::AudioSystem* a = stage::AudioModule::Find()) return *a;
    stage::Engine& e = stage::Engine::Current();
    auto& m = static_cast<stage::AudioModule&>(e.AddModule(
        std::make_unique<stage::AudioModule>(e, stage::Paths::ContentDir() + "/sound")));
    return m.Audio();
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
    return "";
}

void MyPlaySound::Play(const std::string& musicName, float delay) {
    if (musicName.empty()) return;
    Audio().Sounds().Play(musicName, delay, 1.0f);
}

void MyPlaySound::PlayDef(SoundName soundName, float delay) {
    Play(GroupOf(soundName), delay);
}

void MyPlaySound::Stop(const std::string& musicName) {
    Audio().Sounds().Stop(musicName);
}

}  // namespace wl
