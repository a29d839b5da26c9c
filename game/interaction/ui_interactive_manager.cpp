/*
 * Runs a list of steps one after another and shows the result at the end. Start() collects the
 * steps once, switches them off and may call Play(), which rewinds and hands over to PlayNext().
 * Each PlayNext() leaves the current step and starts the following one, until Finish() closes the
 * sequence. currentIndex carries the state: -1 before the first step, a valid index while playing,
 * and the number of steps or more once finished.
 */
#include "game/interaction/ui_interactive_manager.h"

#include <exception>

#include "game/common/destroy_by_time.h"
#include "game/common/my_play_sound.h"
#include "game/common/object_tools.h"
#include "game/common/pointer_relays.h"
#include "game/presentation/ui_effects.h"
#include "stage/core/log.h"
#include "stage/ui/canvas_group.h"

namespace wl {

STAGE_REGISTER(UIInteractiveManager) {
    t.Field("AutoPlayFirst", &UIInteractiveManager::AutoPlayFirst)
        .Field("HideWhenStart", &UIInteractiveManager::HideWhenStart)
        .Field("effectWhenFinish", &UIInteractiveManager::effectWhenFinish)
        .Field("MarkWhenFinish", &UIInteractiveManager::MarkWhenFinish)
        .Field("ShowWhenFinish", &UIInteractiveManager::ShowWhenFinish)
        .Field("ShakeWhenEnable", &UIInteractiveManager::ShakeWhenEnable)
        .Field("StartEvent", &UIInteractiveManager::StartEvent)
        .Field("isFinish", &UIInteractiveManager::isFinish);
    t.Method("Play", &UIInteractiveManager::Play)
        .Method("PlayNext", &UIInteractiveManager::PlayNext)
        .Method("Finish", &UIInteractiveManager::Finish)
        .Method("Punch", &UIInteractiveManager::Punch)
        .Method("Stop", &UIInteractiveManager::Stop);
}

namespace {
constexpr const char* kMarkName = "Mark";

// Steps of `go` and of its active descendants: the object first, then children depth
// first in sibling order; on one object in component order. A descendant with a sequencer
// of its own keeps its steps (and its subtree's) to itself.
void CollectSteps(stage::GameObject* go, std::vector<UIInteractiveItem*>& out) {
    for (UIInteractiveItem* step : go->GetComponents<UIInteractiveItem>()) out.push_back(step);
    // Only children are tested for a sequencer, so the starting object may carry one itself. Steps
    // under a child that is inactive at this moment stay out of the list, even if it is activated
    // later.
    for (stage::GameObject* child : go->Children())
        if (child->ActiveSelf() && !child->GetComponent<UIInteractiveManager>())
            CollectSteps(child, out);
}
}  // namespace

std::vector<UIInteractiveItem*> UIInteractiveManager::StepsOf(stage::GameObject* go) {
    std::vector<UIInteractiveItem*> out;
    if (go) CollectSteps(go, out);
    return out;
}

std::vector<UIInteractiveItem*> UIInteractiveManager::Items() const {
    std::vector<UIInteractiveItem*> out;
    for (const auto& step : items)
        if (step) out.push_back(step.Get());
    return out;
}

void UIInteractiveManager::Start() {
    for (UIInteractiveItem* step : StepsOf(GetGameObject())) items.emplace_back(step);
    for (const auto& step : items) {
        if (!step) continue;
        step->Init();
        // Tested again because Init() is free to destroy the step.
        if (step) step->SetEnable(false);
    }
    auto* group = GetGameObject()->GetOrAddComponent<stage::CanvasGroup>();
    if (HideWhenStart) group->alpha = 0;
    group->blocksRaycasts = false;
    if (AutoPlayFirst) Play();
    if (ShakeWhenEnable) {
        // Without AutoPlayFirst raycasts are still off from above, and the resting object would
        // get no taps to answer with a shake.
        group->blocksRaycasts = true;
        GetGameObject()->GetOrAddComponent<PointerDown>()->trigger.AddListener([this] { OnTap(); },
                                                                               this);
    }
    if (MarkWhenFinish) {
        stage::GameObject* mark = GetGameObject()->FindChild(kMarkName);
        // A "Mark" deeper down does not count, as it may belong to something else; FinishEffects()
        // applies the same test.
        if (!mark || mark->Parent() != GetGameObject()) {
            mark = ObjectTools::CreateEntity("Templates/Mark", GetGameObject());
            if (mark) mark->SetName(kMarkName);
        }
        if (mark) mark->SetActive(false);
    }
}

// Reaches every remaining step, including those already off, so a step's tear-down must bear being
// called without a set-up before it.
void UIInteractiveManager::DisableAll() {
    for (size_t i = 0; i < items.size(); ++i)
        if (UIInteractiveItem* step = items[i].Get()) step->SetEnable(false);
}

void UIInteractiveManager::Play() {
    isFinish = false;
    auto* group = GetGameObject()->GetOrAddComponent<stage::CanvasGroup>();
    group->alpha = 1;
    group->blocksRaycasts = true;
    DisableAll();
    currentIndex = -1;
    PlayNext();
}

void UIInteractiveManager::PlayNext() {
    stage::Log::Info("PlayNext" + GetGameObject()->Name());
    // With three steps the index goes from -1 to 0, 1, 2 and then 3, which calls Finish(). It
    // moves on before the old step is switched off, so tear-down code already sees the new
    // CurrentIndex().
    int old = currentIndex;
    currentIndex = old + 1;
    const int count = int(items.size());
    if (old >= 0 && old < count)
        if (UIInteractiveItem* step = items[size_t(old)].Get()) step->SetEnable(false);
    if (currentIndex >= count) {
        Finish();
        return;
    }
    UIInteractiveItem* step = items[size_t(currentIndex)].Get();
    if (!step) {
        stage::Log::Warning("PlayNext: step " + std::to_string(currentIndex) + " of " +
                            GetGameObject()->Name() + " is gone");
        return;
    }
    if (step->TargetLost()) {
        SkipLostStep(step);
        return;
    }
    // Stays the last action here: a step that completes inside Play() calls PlayNext() again
    // before this call returns.
    step->Play();
}

// PlayNext() may come straight back here, so a run of lost steps is passed over within one call,
// each with its own log entry.
void UIInteractiveManager::SkipLostStep(UIInteractiveItem* step) {
    step->Skip();
    PlayNext();
}

void UIInteractiveManager::Update() {
    // A step whose target was destroyed while it ran is skipped, not left waiting.
    if (!isPlaying() || isFinish) return;
    UIInteractiveItem* step = items[size_t(currentIndex)].Get();
    if (step && step->TargetLost()) {
        // Unlike Skip(), this adds no play, because the step was already counted when it was
        // enabled; a loss logged earlier in this play is not logged twice.
        step->ReportLostTarget();
        PlayNext();
    }
}

void UIInteractiveManager::Finish() {
    if (isFinish) return;
    try {
        DisableAll();
        // Set before the effects, so an exception thrown there is logged and the sequence still
        // counts as finished.
        isFinish = true;
        // Makes isPlaying() false also when Finish() is called in the middle of the sequence.
        currentIndex = int(items.size());
        GetGameObject()->GetOrAddComponent<stage::CanvasGroup>()->blocksRaycasts = true;
        FinishEffects();
    } catch (const std::exception& e) {
        stage::Log::Error(std::string("Finish: ") + e.what());
    }
}

void UIInteractiveManager::FinishEffects() {
    if (effectWhenFinish) {
        MyPlaySound::Play("xiaochenggong");
        stage::GameObject* parent = GetGameObject()->Parent();
        if (stage::GameObject* star = ObjectTools::CreateEntity("Particle/Star", parent)) {
            stage::Vec3 p = GetTransform()->Position();
            star->GetTransform()->SetPosition({p.x, p.y, -1});
            star->GetOrAddComponent<DestroyByTime>()->time = 5;
        }
    }
    if (MarkWhenFinish) {
        stage::GameObject* mark = GetGameObject()->FindChild(kMarkName);
        if (mark && mark->Parent() == GetGameObject())
            mark->SetActive(true);
        else
            stage::Log::Error("Missing mark:" + GetGameObject()->Name());
    }
    if (ShowWhenFinish) MyUGUI::Fade(GetGameObject(), 1.0f, 0.5f);
}

// Taps shake the object only before the sequence starts or after it ends; during play they belong
// to the steps.
void UIInteractiveManager::OnTap() {
    if (!isPlaying()) Punch(0);
}

void UIInteractiveManager::Punch(float) {
    // Ends a shake still running, so that quick taps do not leave two tweens turning the same
    // transform.
    Stop();
    tweener = MyUGUI::PunchRotation(GetTransform());
    MyPlaySound::Play("错误音");
}

void UIInteractiveManager::Stop() {
    if (tweener) tweener.Kill(true);
}

}  // namespace wl
