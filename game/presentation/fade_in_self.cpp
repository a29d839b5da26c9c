/*
 * Fades the component's object to full alpha through MyUGUI when the registered AnimPlay method is
 * called.
 */
#include "game/presentation/fade_in_self.h"

#include "game/presentation/ui_effects.h"

namespace wl {

STAGE_REGISTER(FadeInSelf) {
    t.Field("fadeTime", &FadeInSelf::fadeTime);
    t.Method("AnimPlay", &FadeInSelf::AnimPlay);
}

void FadeInSelf::AnimPlay() {
    MyUGUI::Fade(GetGameObject(), 1.0f, fadeTime);
}

}  // namespace wl
