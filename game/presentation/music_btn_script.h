#pragma once
// Background music components.
//   MusicBtnScript    the music on/off button: flips the audio manager's music switch (which
//                     the manager keeps in the settings store) and shows the matching sprite.
//                     Sound effects are not affected.
//   SoundFxBtnScript  the same button for the sound-effects switch (the music plays on).
//   PlayBGMusic       starts the scene's music on start.
#include <memory>
#include <string>

#include "stage/core/object.h"
#include "stage/core/type_registry.h"
#include "stage/render/sprite.h"

namespace stage {
class Button;
class MusicManager;
}

namespace wl {

class MusicBtnScript : public stage::Component {
    STAGE_COMPONENT(MusicBtnScript, stage::Component)
public:
    stage::Ref<stage::Button> btn;
    // Shown on the button's image while the music is on, and off.
    std::shared_ptr<stage::Sprite> openSprite;
    std::shared_ptr<stage::Sprite> closeSprite;

    // Deferred 0.5 s from Start: hooks the click handler up and refreshes the sprite.
    void Init();
    // The button's sprite for the current music switch.
    void DisplayUpdate();
    // The music switch, and the sound switch, set to `flag` (for binding to controls).
    void ToggleBGMusic(bool flag);
    void ToggleSoundFx(bool flag);

protected:
    void Start() override;
    // The switch this button flips.
    virtual bool IsOn(const stage::MusicManager& music) const;
    virtual void SetOn(stage::MusicManager& music, bool on) const;

private:
    void OnClick();
};

class SoundFxBtnScript : public MusicBtnScript {
    STAGE_COMPONENT(SoundFxBtnScript, MusicBtnScript)
protected:
    bool IsOn(const stage::MusicManager& music) const override;
    void SetOn(stage::MusicManager& music, bool on) const override;
};

// Starts `piece` as the background music with the audio manager's default transition (a
// warning naming `who` when it is empty or no audio runs).
void PlayBackgroundMusic(const std::string& piece, const std::string& who);

class PlayBGMusic : public stage::Component {
    STAGE_COMPONENT(PlayBGMusic, stage::Component)
public:
    // The music piece ("start", "map", "chapter_play", "chapter_calm", ...).
    std::string BGMusic;

protected:
    void Start() override;
};

}  // namespace wl
