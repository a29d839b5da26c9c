/*
 * Plays short reveals by fading objects and sprites and by starting particles on timers. The
 * methods return at once, and what follows comes from tweens, Invoke by method name or
 * MyDelayInvoke. A second call can arrive while the first still runs: ItemShowAnim and
 * SpriteRendererShowHide stop the earlier tweens, and DisplayWithSmoke numbers its calls so that
 * an outdated fade is skipped. LoopDisplayItem keeps going by scheduling its own next step.
 */
#include "game/presentation/show_effects.h"

#include "game/common/my_delay_invoke.h"
#include "game/common/my_play_sound.h"
#include "game/presentation/ui_effects.h"
#include "game/presentation/ui_rotate_anims.h"
#include "stage/core/log.h"
#include "stage/render/sprite_renderer.h"
#include "stage/tween/shortcuts.h"

namespace wl {

STAGE_REGISTER(ItemShowAnim) {
    t.Field("image", &ItemShowAnim::image);
    t.Method("Show", &ItemShowAnim::Show).Method("EndShow", &ItemShowAnim::EndShow);
}
STAGE_REGISTER(DisplayWithSmoke) {
    t.Field("targetTran", &DisplayWithSmoke::targetTran)
        .Field("finMsg", &DisplayWithSmoke::finMsg)
        .Field("smokeParticle", &DisplayWithSmoke::smokeParticle);
    t.Method("SmokeShow", &DisplayWithSmoke::SmokeShow)
        .Method("SmokeHide", &DisplayWithSmoke::SmokeHide)
        .Method("ShowSmokeParticle", &DisplayWithSmoke::ShowSmokeParticle);
}
STAGE_REGISTER(LoopDisplayItem) {
    t.Field("tranArray", &LoopDisplayItem::tranArray)
        .Field("currentIndex", &LoopDisplayItem::currentIndex)
        .Field("time", &LoopDisplayItem::time);
    t.Method("ShowNext", &LoopDisplayItem::ShowNext);
}
STAGE_REGISTER(SpriteRendererShowHide) {
    t.Field("time", &SpriteRendererShowHide::time);
    t.Method("Show", &SpriteRendererShowHide::Show)
        .Method("Hide", &SpriteRendererShowHide::Hide)
        .Method("ShowImmediately", &SpriteRendererShowHide::ShowImmediately)
        .Method("HideImmediately", &SpriteRendererShowHide::HideImmediately);
}

// ---- ItemShowAnim ----

void ItemShowAnim::Show() {
    CancelInvoke("EndShow");  // a second Show restarts the two seconds
    MyUGUI::Fade(GetTransform(), 1.0f, 0.2f);
    if (auto* halo = GetGameObject()->GetComponentInChildren<UIRotate>()) halo->PlayAnim();
    if (image) {
        stage::Transform* t = image.Get();
        stage::TweenManager::Get().KillTarget(t);
        // Up in 0.5 s and down in 1.5 s, which fills the 2 s before EndShow. The positions are
        // local, so the picture comes to rest at its parent's origin. The sequence gets the
        // picture as its target so that KillTarget finds it on the next Show.
        stage::Tweens::Sequence()
            .Append(stage::Tweens::LocalMove(t, {0, 150, 0}, 0.5f))
            .Append(stage::Tweens::LocalMove(t, {0, 0, 0}, 1.5f))
            .SetTarget(t);
    }
    Invoke("EndShow", 2);
}

void ItemShowAnim::EndShow() {
    if (auto* halo = GetGameObject()->GetComponentInChildren<UIRotate>()) halo->Stop();
    MyPlaySound::Play("小升级");
}

// ---- DisplayWithSmoke ----

void DisplayWithSmoke::ShowSmokeParticle() {
    MyPlaySound::Play("光魔法");
    // The sound plays even without a particle system, and the fade and message of Smoke still
    // follow the warning.
    if (!smokeParticle) {
        stage::Log::Warning("DisplayWithSmoke: smokeParticle is null");
        return;
    }
    stage::GameObject* go = smokeParticle->GetGameObject();
    // Off and on again restarts the object even when it was already active.
    go->SetActive(false);
    go->SetActive(true);
    smokeParticle->Play();
}

void DisplayWithSmoke::SmokeShow() {
    Smoke(1);
}

void DisplayWithSmoke::SmokeHide() {
    Smoke(0);
}

void DisplayWithSmoke::Smoke(float alpha) {
    ShowSmokeParticle();
    // The last show or hide decides where the target ends: the fade of one before it goes
    // stale. Each still sends its message.
    const unsigned run = ++run_;
    // With a show at 0 s and a hide at 0.4 s, the first callback at 1 s holds run 1 while run_ is
    // 2, so nothing fades; at 1.4 s the target fades out. finMsg goes out at 2 s and again at 2.4
    // s.
    MyDelayInvoke::Run(
        kFadeDelay,
        [this, run, alpha] {
            if (run == run_ && targetTran) MyUGUI::Fade(targetTran.Get(), alpha, 0.2f);
        },
        this);
    MyDelayInvoke::Run(
        kFinishDelay, [this] { finMsg.SendMessage(); }, this);
}

// ---- LoopDisplayItem ----

void LoopDisplayItem::Start() {
    if (tranArray.empty())
        for (size_t i = 0; i < GetTransform()->ChildCount(); ++i)
            tranArray.emplace_back(GetTransform()->GetChild(i));
    if (tranArray.empty()) {
        stage::Log::Warning("LoopDisplayItem: no pictures on " + GetGameObject()->Name());
        return;
    }
    for (size_t i = 0; i < tranArray.size(); ++i)
        if (tranArray[i]) MyUGUI::FadeImmediate(tranArray[i].Get(), i == 0 ? 1.0f : 0.0f);
    currentIndex = 0;
    // Moves on at once, so three pictures appear in the order 1, 2, 0, and a single one stays
    // shown.
    ShowNext();
}

void LoopDisplayItem::ShowNext() {
    const int n = int(tranArray.size());
    if (n == 0) return;
    auto alpha = [this, n](int index, float value) {
        if (index < 0 || index >= n || !tranArray[size_t(index)]) return;
        MyUGUI::FadeImmediate(tranArray[size_t(index)].Get(), value);
    };
    alpha(currentIndex, 0);
    // Wraps at the end, and the added n brings a negative index back into range: with n 4, an
    // index of -6 gives -5 % 4 = -1, then 3.
    currentIndex = ((currentIndex + 1) % n + n) % n;
    alpha(currentIndex, 1);
    Invoke("ShowNext", time);
}

// ---- SpriteRendererShowHide ----

void SpriteRendererShowHide::Show() {
    FadeAll(1, time);
}

void SpriteRendererShowHide::Hide() {
    FadeAll(0, time);
}

void SpriteRendererShowHide::ShowImmediately() {
    FadeAll(1, 0);
}

void SpriteRendererShowHide::HideImmediately() {
    FadeAll(0, 0);
}

// Inactive renderers are included. Earlier fades are dropped ahead of the immediate case too,
// since a running one would overwrite the alpha set here.
void SpriteRendererShowHide::FadeAll(float alpha, float duration) {
    for (stage::SpriteRenderer* r :
         GetGameObject()->GetComponentsInChildren<stage::SpriteRenderer>(true)) {
        stage::TweenManager::Get().KillTarget(r);  // the last fade wins
        if (duration <= 0) {
            r->color.a = alpha;
            continue;
        }
        // A renderer can be destroyed during its fade; the reference is null then, so the getter
        // falls back to white and the setter does nothing.
        stage::Ref<stage::SpriteRenderer> ref(r);
        stage::Tweens::FadeAlpha(
            r, [ref] { return ref ? ref->color : stage::Color::White(); },
            [ref](stage::Color c) {
                if (ref) ref->color = c;
            },
            alpha, duration);
    }
}

}  // namespace wl
