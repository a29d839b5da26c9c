/*
 * Connects buttons to the audio manager's music and sound switches. A click flips the switch
 * through the virtual IsOn and SetOn, then redraws the sprite from the manager's state, so the
 * button holds no copy of it; the sound button overrides just those two methods. The manager is
 * looked up on each use, and without one the action is skipped with a warning.
 */
#include "game/presentation/music_btn_script.h"

#include "game/common/my_play_sound.h"
#include "stage/audio/audio_module.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/ui/button.h"
#include "stage/ui/image.h"

namespace wl {

STAGE_REGISTER(MusicBtnScript) {
    t.Field("btn", &MusicBtnScript::btn)
        .Field("openSprite", &MusicBtnScript::openSprite)
        .Field("closeSprite", &MusicBtnScript::closeSprite);
    t.Method("Init", &MusicBtnScript::Init)
        .Method("DisplayUpdate", &MusicBtnScript::DisplayUpdate)
        .Method("ToggleBGMusic", &MusicBtnScript::ToggleBGMusic)
        .Method("ToggleSoundFx", &MusicBtnScript::ToggleSoundFx);
}

STAGE_REGISTER(SoundFxBtnScript) {}

STAGE_REGISTER(PlayBGMusic) {
    t.Field("BGMusic", &PlayBGMusic::BGMusic);
}

namespace {

// The audio manager of the running engine (null, logged, when it has no audio).
stage::MusicManager* Music(const char* who) {
    if (stage::AudioSystem* audio = stage::AudioModule::Find()) return &audio->Music();
    stage::Log::Warning(std::string(who) + ": no audio module runs; no music");
    return nullptr;
}

}  // namespace

void MusicBtnScript::Start() {
    Invoke("Init", 0.5f);
}

void MusicBtnScript::Init() {
    if (!btn) {
        stage::Log::Warning(Type().name + ": btn is null on " + GetGameObject()->Path());
        return;
    }
    // Each run adds a listener, so Init must run once: two listeners would flip the switch twice
    // per click, back to where it was.
    btn->onClick.AddListener([this] { OnClick(); }, this);
    DisplayUpdate();
}

void MusicBtnScript::OnClick() {
    // The click sound is requested before the flip, so on the sound button it meets the old switch
    // state.
    MyPlaySound::PlayDef(SoundName::MusicBtn, 0);
    if (stage::MusicManager* music = Music("MusicBtnScript")) SetOn(*music, !IsOn(*music));
    DisplayUpdate();
}

bool MusicBtnScript::IsOn(const stage::MusicManager& music) const {
    return music.IsMusicOn();
}

void MusicBtnScript::SetOn(stage::MusicManager& music, bool on) const {
    music.SetMusicOn(on);
}

bool SoundFxBtnScript::IsOn(const stage::MusicManager& music) const {
    return music.IsSoundOn();
}

void SoundFxBtnScript::SetOn(stage::MusicManager& music, bool on) const {
    music.SetSoundOn(on);
}

void MusicBtnScript::DisplayUpdate() {
    stage::MusicManager* music = Music("MusicBtnScript");
    if (!btn || !music) return;
    // An image on the button's own object wins; the target graphic serves when the image sits
    // elsewhere, such as on a child.
    auto* image = btn->GetComponent<stage::Image>();
    if (!image) image = dynamic_cast<stage::Image*>(btn->targetGraphic.Get());
    if (!image) {
        stage::Log::Warning(Type().name + ": the button has no image");
        return;
    }
    image->SetSprite(IsOn(*music) ? openSprite : closeSprite);
}

// Writes the music switch directly, not through SetOn, so it means music on the sound button too.
// The sprite stays as it is until the next DisplayUpdate.
void MusicBtnScript::ToggleBGMusic(bool flag) {
    if (stage::MusicManager* music = Music("MusicBtnScript")) music->SetMusicOn(flag);
}

void MusicBtnScript::ToggleSoundFx(bool flag) {
    if (stage::MusicManager* music = Music("MusicBtnScript")) music->SetSoundOn(flag);
}

// Both failures only log, so a scene without music or audio carries on.
void PlayBackgroundMusic(const std::string& piece, const std::string& who) {
    if (piece.empty()) {
        stage::Log::Warning(who + ": no music set");
        return;
    }
    if (stage::MusicManager* music = Music(who.c_str())) music->Play(piece);
}

void PlayBGMusic::Start() {
    PlayBackgroundMusic(BGMusic, "PlayBGMusic on " + GetGameObject()->Path());
}

}  // namespace wl
