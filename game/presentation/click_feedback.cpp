/*
 * Gives buttons feedback on a click. MyButtonClickAnim hooks a Button or, failing that, a
 * pointer-down relay, then on each click may lock the button for a while and plays sound, scale
 * punch and particles. BtnClickEffect just springs a target. The lock and the feedback have
 * separate timers: disableTime governs the button, kQuietTime the effects.
 */
#include "game/presentation/click_feedback.h"

#include "game/common/my_delay_invoke.h"
#include "game/common/my_play_sound.h"
#include "game/common/pointer_relays.h"
#include "game/presentation/particle_manager.h"
#include "game/presentation/ui_effects.h"
#include "stage/core/time.h"
#include "stage/tween/shortcuts.h"
#include "stage/ui/button.h"

namespace wl {

STAGE_REGISTER(MyButtonClickAnim) {
    t.Field("useScale", &MyButtonClickAnim::useScale)
        .Field("clickSoundName", &MyButtonClickAnim::clickSoundName)
        .Field("particleName", &MyButtonClickAnim::particleName)
        .Field("disableTime", &MyButtonClickAnim::disableTime)
        .Field("lastClickTime", &MyButtonClickAnim::lastClickTime);
    t.Method("Init", &MyButtonClickAnim::Init).Method("BtnClick", &MyButtonClickAnim::BtnClick);
}
STAGE_REGISTER(BtnClickEffect) {
    t.Field("target", &BtnClickEffect::target);
    t.Method("Click", &BtnClickEffect::Click);
}

// ---- MyButtonClickAnim ----

void MyButtonClickAnim::Start() {
    // Found by name, so the string has to match the method registered above.
    Invoke("Init", 0.1f);
}

void MyButtonClickAnim::Init() {
    if (hooked_) return;  // called again by name: one listener is enough
    hooked_ = true;
    if (auto* button = GetComponent<stage::Button>()) {
        button->onClick.AddListener([this] { BtnClick(); }, this);
        return;
    }
    // Without a Button the reaction comes on pointer down, and disableTime has nothing to lock.
    GetGameObject()->GetOrAddComponent<PointerDown>()->trigger.AddListener([this] { BtnClick(); },
                                                                           this);
}

void MyButtonClickAnim::BtnClick() {
    // Comes before the quiet-time check, so a click too early for new feedback still locks the
    // button.
    if (disableTime > 0) {
        if (auto* button = GetComponent<stage::Button>()) {
            button->interactable = false;
            // The delayed call holds a Ref, not a bare pointer, so it can test whether the button
            // still exists.
            stage::Ref<stage::Button> b(button);
            // Owned by the button: it unlocks even when this component goes first.
            MyDelayInvoke::Run(
                disableTime,
                [b] {
                    if (b) b->interactable = true;
                },
                button);
        }
    }
    const float now = stage::Time::Now();
    // Ignored clicks do not move lastClickTime, so steady fast clicking still gets feedback once
    // per quiet period instead of being silenced throughout.
    if (now < lastClickTime + kQuietTime) return;
    lastClickTime = now;
    MyPlaySound::Play(clickSoundName);

    if (useScale) {
        stage::Transform* t = GetTransform();
        punch_.Complete();  // a punch cut short would leave the button large
        // Grows to 1.3 in 0.2 seconds and returns in 0.1. The end scale is 1, not the scale before
        // the click, so the button is expected to rest at 1.
        punch_ = stage::Tweens::Sequence()
                     .Append(stage::Tweens::Scale(t, 1.3f, 0.2f))
                     .Append(stage::Tweens::Scale(t, 1.0f, 0.1f))
                     .SetTarget(t);
    }
    if (particleName.empty()) return;
    // This effect is handed the transform itself; the others get just its position at the moment
    // of the click.
    if (particleName == ParticleName::SmallSuccess)
        ParticleManager::SmallSuccess(GetTransform());
    else
        ParticleManager::Show(GetTransform()->Position(), particleName);
}

// ---- BtnClickEffect ----

void BtnClickEffect::Start() {
    // With no target assigned, the button's own transform springs.
    if (!target) target = GetTransform();
    if (auto* button = GetComponent<stage::Button>())
        button->onClick.AddListener([this] { Click(); }, this);
}

void BtnClickEffect::Click() {
    // Checked again because the target may be gone by the time of the click, and Click() can also
    // be called by name before Start() has filled it.
    MyUGUI::Spring(target ? target.Get() : GetTransform(), 0.2f);
}

}  // namespace wl
