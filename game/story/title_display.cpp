/*
 * Empties the title on Awake, then Play refills it while the effect moves to movePos and a sound
 * plays.
 */
#include "game/story/title_display.h"

#include "game/common/my_play_sound.h"
#include "stage/tween/shortcuts.h"
#include "stage/ui/ui_tweens.h"

namespace wl {

STAGE_REGISTER(TitleDisplay) {
    t.Field("title", &TitleDisplay::title)
        .Field("effect", &TitleDisplay::effect)
        .Field("movePos", &TitleDisplay::movePos);
    t.Method("Play", &TitleDisplay::Play);
}

void TitleDisplay::Awake() {
    if (title) title->SetFillAmount(0);
}

void TitleDisplay::Play() {
    if (title) {
        // Emptied again so that a repeated Play starts from nothing.
        title->SetFillAmount(0);
        stage::Tweens::FillAmount(title.Get(), 1, 2).SetDelay(0.3f);
    }
    if (effect && movePos) stage::Tweens::MoveX(effect.Get(), movePos->Position().x, 2);
    MyPlaySound::Play("开屏按钮");
}

}  // namespace wl
