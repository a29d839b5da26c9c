/*
 * Each show or hide runs the same path: the previous tweens are killed, vanished items dropped,
 * one preset started per item, and the closing step hung on the last handle in tweeners. End
 * closes a show by switching the colliders on, HideEnd closes a hide by making the group
 * transparent and deaf to raycasts, and both then call finishDelegate. The immediate variants
 * write those end states directly and do not call it. Init has to run first, because the
 * animations start from the rest state it captures.
 */
#include "game/presentation/view_item_display.h"

#include "game/common/my_play_sound.h"

namespace wl {

STAGE_REGISTER(ViewItemDisplay) {
    t.Field("currentIndex", &ViewItemDisplay::currentIndex);
    t.Field("HideAtStart", &ViewItemDisplay::HideAtStart);
    t.Field("ShowAtStart", &ViewItemDisplay::ShowAtStart);
    t.Field("AutoGetItems", &ViewItemDisplay::AutoGetItems);
    t.Field("displayAnimType", &ViewItemDisplay::displayAnimType);
    t.Field("finishDelegate", &ViewItemDisplay::finishDelegate);
    t.Field("delayTime", &ViewItemDisplay::delayTime);
    t.Field("SoundDelayTime", &ViewItemDisplay::SoundDelayTime);
    t.Field("SoundName", &ViewItemDisplay::SoundName);
    t.Field("playNextGroupWhenFinish", &ViewItemDisplay::playNextGroupWhenFinish);
    t.Field("particles", &ViewItemDisplay::particles);
    t.Method("Show", static_cast<void (ViewItemDisplay::*)()>(&ViewItemDisplay::Show));
    t.Method("ShowImmediately", &ViewItemDisplay::ShowImmediately);
    t.Method("Hide", static_cast<void (ViewItemDisplay::*)()>(&ViewItemDisplay::Hide));
    t.Method("HideImmediately", &ViewItemDisplay::HideImmediately);
    t.Method("ShowParticle", &ViewItemDisplay::ShowParticle);
    t.Method("ClearHistory", &ViewItemDisplay::ClearHistory);
    t.Method("Init", &ViewItemDisplay::Init);
    t.Method("End", &ViewItemDisplay::End);
    t.Method("HideEnd", &ViewItemDisplay::HideEnd);
}

// displayAnimType is read here once, so changing it later does not change the presets. HideAtStart
// wins when both start flags are set.
void ViewItemDisplay::Awake() {
    viewItem = ViewItem();
    viewItem.itemObjects.emplace_back(GetGameObject());
    ViewItemTools::PresetsOf(displayAnimType, viewItem.inAnim, viewItem.outAnim);
    Init();
    if (HideAtStart)
        HideImmediately();
    else if (ShowAtStart)
        ShowImmediately();
}

// Capture takes the object's present pose as the rest state, so call this only while no tween is
// moving the object. Particle systems already listed are kept.
void ViewItemDisplay::Init() {
    viewItem.Capture();
    if (particles.empty())
        for (stage::ParticleSystem* p :
             GetGameObject()->GetComponentsInChildren<stage::ParticleSystem>(true))
            particles.emplace_back(p);
}

// Judged by alpha alone: a group faded to 0.5 counts as not showing, while one whose out-animation
// only moves it counts as showing until HideEnd.
bool ViewItemDisplay::isShowing() {
    return GetCanvasGroup(GetGameObject())->alpha > 0.9f;
}

void ViewItemDisplay::Show() {
    Show(0);
    // HideNext and StopParticles cancel by this same name; if the names differed, a hide within
    // that second would not keep the particles from starting.
    Invoke("ShowParticle", 1);
}

void ViewItemDisplay::Show(float delayOffset) {
    // A negative SoundDelayTime silences only the default sound; a set SoundName still plays.
    if (!SoundName.empty())
        MyPlaySound::Play(SoundName, 0);
    else if (SoundDelayTime >= 0)
        MyPlaySound::Play("chuxian", SoundDelayTime);
    // Undoes what HideEnd or HideImmediately left behind, before the animation starts; the
    // colliders wait for End.
    stage::CanvasGroup* own = GetCanvasGroup(GetGameObject());
    own->blocksRaycasts = true;
    own->alpha = 1;
    currentIndex = 0;
    ShowNext(false, delayOffset);
}

void ViewItemDisplay::ShowNext(bool instantAnimation, float delayOffset) {
    ++currentIndex;
    ClearHistory();
    viewItem.DropDestroyed();
    for (size_t i = 0; i < viewItem.itemInfos.size(); ++i) {
        const ItemInfo& item = viewItem.itemInfos[i];
        GetCanvasGroup(item.go.Get())->alpha = 1;
        // The delay grows with the item: with delayTime 0.2 and delayOffset 0.5 the first item
        // waits 0.7 s and a second would wait 0.9 s.
        tweeners.push_back(ViewItemTools::PlayAnimation(item, viewItem.inAnim,
                                                        delayTime * float(i + 1) + delayOffset,
                                                        instantAnimation, &running_));
    }
    // With no living tween on the last item there is nothing to wait for, and End is not called.
    if (tweeners.empty() || !tweeners.back().IsAlive()) return;
    tweeners.back().OnComplete([this] { End(); }, this);
}

void ViewItemDisplay::Hide() {
    HideNext(false, 0);
    StopParticles();
}

// Cancels a pending particle start through HideNext, but leaves particles that already play
// running.
void ViewItemDisplay::Hide(float delayOffset) {
    HideNext(false, delayOffset);
}

void ViewItemDisplay::HideNext(bool instantAnimation, float delayOffset) {
    CancelInvoke("ShowParticle");
    ClearHistory();
    viewItem.DropDestroyed();
    // Items go out in reverse order but with equal delays, so the handle waited for below belongs
    // to the first item.
    if (!instantAnimation)
        for (size_t k = viewItem.itemInfos.size(); k-- > 0;)
            tweeners.push_back(ViewItemTools::PlayAnimation(viewItem.itemInfos[k], viewItem.outAnim,
                                                            delayTime + delayOffset, false,
                                                            &running_));
    if (tweeners.empty() || !tweeners.back().IsAlive()) return;
    tweeners.back().OnComplete([this] { HideEnd(); }, this);
}

void ViewItemDisplay::End() {
    ColliderEnable(GetTransform(), true);
    // Listeners hear the same event after a show and after a hide, and run once the colliders are
    // set.
    finishDelegate.Invoke();
}

void ViewItemDisplay::HideEnd() {
    stage::CanvasGroup* own = GetCanvasGroup(GetGameObject());
    own->blocksRaycasts = false;
    own->alpha = 0;
    ColliderEnable(GetTransform(), false);
    finishDelegate.Invoke();
}

void ViewItemDisplay::ShowImmediately() {
    ClearHistory();
    for (const ItemInfo& item : viewItem.itemInfos)
        if (item.go) GetCanvasGroup(item.go.Get())->alpha = 1;
    ColliderEnable(GetTransform(), true);
    stage::CanvasGroup* own = GetCanvasGroup(GetGameObject());
    own->alpha = 1;
    own->blocksRaycasts = true;
    Invoke("ShowParticle", 1);
}

void ViewItemDisplay::HideImmediately() {
    ClearHistory();
    for (const ItemInfo& item : viewItem.itemInfos)
        if (item.go) GetCanvasGroup(item.go.Get())->alpha = 0;
    ColliderEnable(GetTransform(), false);
    stage::CanvasGroup* own = GetCanvasGroup(GetGameObject());
    own->alpha = 0;
    own->blocksRaycasts = false;
    StopParticles();
}

void ViewItemDisplay::ShowParticle() {
    for (const auto& p : particles) {
        if (!p) continue;
        // StopParticles may have switched this object off, so it is activated before playing.
        p->GetGameObject()->SetActive(true);
        p->Play();
    }
}

void ViewItemDisplay::StopParticles() {
    // A hidden display does not bring its particles back later.
    CancelInvoke("ShowParticle");
    for (const auto& p : particles) {
        if (!p) continue;
        // A system on the display's own object is stopped, never its object switched off.
        if (p->GetGameObject() != GetGameObject()) p->GetGameObject()->SetActive(false);
        p->Stop();
    }
}

void ViewItemDisplay::ClearHistory() {
    // Every part of a preset, not only the one each item waits for.
    for (stage::Tween& t : running_) t.Kill(false);
    // Each item's last-ending tween is in both lists: a preset with a 0.3 s move and a 0.2 s fade
    // leaves two handles in running_ and the move again here.
    for (stage::Tween& t : tweeners) t.Kill(false);
    running_.clear();
    tweeners.clear();
}

}  // namespace wl
