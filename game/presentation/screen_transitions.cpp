/*
 * Changes one screen for another behind a black cover. Both transitions run their steps on delays
 * of kHalf rather than on the end of a fade, so the switch and the messages come even when no
 * cover could be made. BlackViewTransition uses one cover for the whole change, while
 * BlackScreenTransition darkens the old screen with one and clears the new screen with another.
 * The shared base builds the covers, remembers them and destroys those left when it goes.
 */
#include "game/presentation/screen_transitions.h"

#include "game/common/my_ad_event.h"
#include "game/common/my_delay_invoke.h"
#include "game/presentation/ui_effects.h"
#include "stage/core/game_object.h"
#include "stage/render/particle_system.h"
#include "stage/ui/canvas.h"
#include "stage/ui/canvas_group.h"
#include "stage/ui/image.h"

namespace wl {

STAGE_REGISTER(BlackTransitionBase) {
    t.Field("canvasOld", &BlackTransitionBase::canvasOld).Field("canvasNew", &BlackTransitionBase::canvasNew);
}

STAGE_REGISTER(BlackViewTransition) {
    t.Field("beforeOpenMsg", &BlackViewTransition::beforeOpenMsg)
        .Field("afterOpenMsg", &BlackViewTransition::afterOpenMsg);
    t.Method("Play", static_cast<void (BlackViewTransition::*)()>(&BlackViewTransition::Play))
        .Method("Step2", &BlackViewTransition::Step2)
        .Method("AfterMsg", &BlackViewTransition::AfterMsg)
        .Method("Clear", &BlackViewTransition::Clear);
}

STAGE_REGISTER(BlackScreenTransition) {
    t.Field("finishMessage", &BlackScreenTransition::finishMessage);
    t.Method("Play", &BlackScreenTransition::Play)
        .Method("Step2", &BlackScreenTransition::Step2)
        .Method("Step3", &BlackScreenTransition::Step3);
}

// ---- Shared ------------------------------------------------------------------------------

int BlackTransitionBase::LiveCovers() const {
    int n = 0;
    for (const auto& c : covers_)
        if (c && !c->IsDestroying()) ++n;
    return n;
}

// References to covers already gone are dropped first, so the list doesn't grow with each play.
// The image itself is opaque; the canvas group's alpha sets how much of it shows. Without a parent
// the result is null, which the callers test for.
stage::GameObject* BlackTransitionBase::MakeCover(stage::Transform* parent, float alpha, float life) {
    std::erase_if(covers_, [](const stage::Ref<stage::GameObject>& c) { return !c; });
    if (!parent) return nullptr;
    auto* cover = stage::GameObject::Create("blackGO", parent->GetGameObject(), stage::ObjectKind::Rect);
    cover->GetTransform()->SetAsLastSibling();
    MyUGUI::ToFullScreen(cover);
    cover->GetTransform()->SetLocalScale({1, 1, 1});
    cover->AddComponent<stage::Image>()->SetColor(stage::Color(0, 0, 0, 1));
    cover->AddComponent<stage::CanvasGroup>()->alpha = alpha;
    // By time, whatever becomes of its fades (a delayed destroy runs on inactive objects too).
    stage::Destroy(cover, life);
    covers_.emplace_back(cover);
    return cover;
}

namespace {
void Switch(stage::Transform* screen, bool on) {
    if (!screen) return;
    stage::GameObject* go = screen->GetGameObject();
    go->SetActive(on);
    auto* group = go->GetComponent<stage::CanvasGroup>();
    if (!group) group = go->AddComponent<stage::CanvasGroup>();
    group->alpha = on ? 1.0f : 0.0f;
    group->blocksRaycasts = on;
    // The search includes inactive objects because the screen has just been switched off.
    if (!on)
        for (auto* p : go->GetComponentsInChildren<stage::ParticleSystem>(true)) p->Stop();
}
}  // namespace

// The old screen goes first, so when both fields name the same screen it ends up on.
void BlackTransitionBase::SwitchScreens() {
    Switch(canvasOld.Get(), false);
    Switch(canvasNew.Get(), true);
}

// The covers hang under the canvases, not under this object, so they wouldn't go with it on their
// own.
void BlackTransitionBase::OnDestroy() {
    for (auto& c : covers_)
        if (c) stage::Destroy(c.Get());
    covers_.clear();
}

// ---- BlackViewTransition -------------------------------------------------------------------

void BlackViewTransition::Play() { Play({}, {}); }

void BlackViewTransition::Play(std::function<void()> centerAction, std::function<void()> finAction) {
    MyADEvent::HideBanner();
    // Owned by the engine: the banner comes back even when this scene goes first.
    MyDelayInvoke::Run(2 * kHalf, [] { MyADEvent::ShowBanner(); }, stage::Owner());
    if (stage::GameObject* cover = CreateBlack(canvasOld ? canvasOld.Get() : GetTransform())) {
        // The cover may be destroyed during the darkening, so the callback holds a reference it
        // can test instead of a bare pointer.
        MyUGUI::Fade(cover, 1.0f, kHalf).OnComplete(
            [cover = stage::Ref<stage::GameObject>(cover)] {
                if (cover) MyUGUI::Fade(cover.Get(), 0.0f, kHalf);
            },
            this);
    }
    // Step2 goes first, so the callback already finds the new screen on; likewise afterOpenMsg is
    // sent ahead of the final callback.
    MyDelayInvoke::Run(kHalf, [this, center = std::move(centerAction)] {
        Step2();
        if (center) center();
    }, this);
    MyDelayInvoke::Run(2 * kHalf, [this, fin = std::move(finAction)] {
        AfterMsg();
        if (fin) fin();
    }, this);
}

// beforeOpenMsg goes out while the old screen is still on.
void BlackViewTransition::Step2() {
    beforeOpenMsg.SendMessage();
    SwitchScreens();
}

void BlackViewTransition::AfterMsg() { afterOpenMsg.SendMessage(); }

// The steps read these fields when they run, so a Clear during a play leaves the remaining steps
// nothing to switch or send.
void BlackViewTransition::Clear() {
    canvasOld = nullptr;
    canvasNew = nullptr;
    beforeOpenMsg = MyMessage();
    afterOpenMsg = MyMessage();
}

stage::GameObject* BlackViewTransition::CreateBlack(stage::Transform* parent) {
    if (!parent) return nullptr;
    // The search takes in its starting object, so for a screen that is itself a canvas it starts
    // one level up; otherwise the cover would sit on the very screen that goes off. A root canvas
    // has no level above it and carries its own cover.
    stage::Transform* from = parent->GetGameObject()->GetComponent<stage::Canvas>() && parent->Parent()
                                 ? parent->Parent()
                                 : parent;
    auto* canvas = from->GetGameObject()->GetComponentInParent<stage::Canvas>(true);
    // A transition outside any canvas darkens the scene's first canvas.
    if (!canvas) canvas = stage::FindObjectOfType<stage::Canvas>();
    return MakeCover(canvas ? canvas->GetTransform() : parent, 0.0f, 2 * kHalf);
}

BlackViewTransition* BlackViewTransition::Instance() {
    if (auto* found = stage::FindObjectOfType<BlackViewTransition>()) return found;
    return stage::GameObject::Create("BlackView")->AddComponent<BlackViewTransition>();
}

// ---- BlackScreenTransition ----------------------------------------------------------------

void BlackScreenTransition::Play() {
    if (stage::GameObject* cover = CreateBlack(canvasOld.Get())) MyUGUI::Fade(cover, 1.0f, kHalf);
    MyDelayInvoke::Run(kHalf, [this] { Step2(); }, this);
}

void BlackScreenTransition::Step2() {
    stage::GameObject* cover = CreateBlack(canvasNew.Get());
    // CreateBlack makes covers transparent. This one turns black before the switch, so the new
    // screen doesn't appear uncovered. Counted from Play, it is made at 0.5 s, is clear at 1 s,
    // when finishMessage goes out, and is destroyed at 1.5 s.
    if (cover) cover->GetComponent<stage::CanvasGroup>()->alpha = 1;
    SwitchScreens();
    if (cover) MyUGUI::Fade(cover, 0.0f, kHalf);
    MyDelayInvoke::Run(kHalf, [this, cover = stage::Ref<stage::GameObject>(cover)] {
        // Clear now: it takes no more presses in the half second before it goes.
        if (cover) cover->GetComponent<stage::CanvasGroup>()->blocksRaycasts = false;
        Step3();
    }, this);
}

void BlackScreenTransition::Step3() { finishMessage.SendMessage(); }

stage::GameObject* BlackScreenTransition::CreateBlack(stage::Transform* parent) {
    return MakeCover(parent, 0.0f, 2 * kHalf);
}

}  // namespace wl
