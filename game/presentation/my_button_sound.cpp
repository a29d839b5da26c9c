/*
 * Hooks one playback callback to the button and to the pointer relay, whichever of them the object
 * has when InitInvoke runs; with neither, nothing is hooked.
 */
#include "game/presentation/my_button_sound.h"

#include "game/common/my_play_sound.h"
#include "game/common/pointer_relays.h"
#include "stage/ui/button.h"

namespace wl {

STAGE_REGISTER(MyButtonSound) {
    t.Field("soundName", &MyButtonSound::soundName);
    t.Method("InitInvoke", &MyButtonSound::InitInvoke);
}

void MyButtonSound::Start() {
    Invoke("InitInvoke", 0.1f);
}

void MyButtonSound::InitInvoke() {
    // Reads soundName at each play, so a later change of the field takes effect.
    auto play = [this] { MyPlaySound::Play(soundName, 0); };
    if (auto* button = GetComponent<stage::Button>()) button->onClick.AddListener(play, this);
    if (auto* relay = GetComponent<PointerDown>()) relay->trigger.AddListener(play, this);
}

}  // namespace wl
