/*
 * Counts outfit changes to decide when the finish button appears, and hints at a kind when the
 * child pauses. Each rule finds its screen in Start and passes it to Listen, which subscribes to
 * the screen's change event; a change restarts the quiet timer and then reaches the rule's
 * OnChange. Update watches that timer and asks the rule which kind to point at. The two check
 * rules ask the screen to show its button, while the button rule shows its own object.
 */
#include "game/dress_up/dress_up_finish.h"

#include <algorithm>

#include "game/dress_up/dress_up_screen.h"
#include "game/presentation/ui_loop_anims.h"
#include "game/presentation/view_item_display.h"
#include "stage/core/log.h"
#include "stage/core/time.h"
#include "stage/input/event_system.h"
#include "stage/ui/button.h"

namespace wl {

STAGE_REGISTER(DressUpChangeListener) {
    t.Field("hintDelay", &DressUpChangeListener::hintDelay);
}

void DressUpChangeListener::Listen(DressUpSystemCreate2* screen) {
    // With no screen, screen_ stays empty and Update returns at once, so the component does
    // nothing further.
    if (!screen) {
        stage::Log::Warning(Type().name + ": no dress-up screen on " + GetGameObject()->Name());
        return;
    }
    screen_ = screen;
    quietSince_ = stage::Time::Now();
    screen->dressUpChangeEvent.AddListener(
        [this](const std::string& type, const std::string& item) {
            quietSince_ = stage::Time::Now();
            OnChange(type, item);
        },
        this);
}

void DressUpChangeListener::Update() {
    if (!screen_ || hintDelay <= 0 || screen_->isfinishBtnShow) return;
    const float now = stage::Time::Now();
    // A finger down: a child busy with the lists or the brush.
    if (stage::EventSystem::IsAnyPointerDown()) quietSince_ = now;
    // With a delay of 8 and the last change at 20 s, the hint comes on the first update at or
    // after 28 s. Restarting the timer below keeps it from firing on every frame after that.
    if (now - quietSince_ < hintDelay) return;
    quietSince_ = now;
    screen_->HintKind(NextNeededKind());
}

STAGE_REGISTER(DressUpFinishBtn) {
    t.Field("count", &DressUpFinishBtn::count).Field("isShow", &DressUpFinishBtn::isShow);
}

void DressUpFinishBtn::Start() {
    count = 0;
    isShow = false;
    auto* screen = GetGameObject()->GetComponentInParent<DressUpSystemCreate2>(true);
    Listen(screen);
    if (!screen) return;
    // The click handler holds a Ref and tests it, so a click after the screen has gone does
    // nothing.
    stage::Ref<DressUpSystemCreate2> target(screen);
    GetGameObject()->GetOrAddComponent<stage::Button>()->onClick.AddListener([target] {
        if (target) target->Finish();
    });
}

void DressUpFinishBtn::OnChange(const std::string&, const std::string&) {
    ++count;
    // The third change shows the button; isShow keeps later changes from showing it again.
    if (count < kChanges || isShow) return;
    isShow = true;
    GetGameObject()->GetOrAddComponent<ViewItemDisplay>()->Show();
}

STAGE_REGISTER(DressUpFinishCheck) {
    t.Field("changeCount", &DressUpFinishCheck::changeCount)
        .Field("targetTypeNames", &DressUpFinishCheck::targetTypeNames)
        .Field("oneTypeOneTime", &DressUpFinishCheck::oneTypeOneTime)
        .Field("count", &DressUpFinishCheck::count);
}

void DressUpFinishCheck::Start() {
    Listen(GetGameObject()->GetComponent<DressUpSystemCreate2>());
}

std::string DressUpFinishCheck::NextNeededKind() const {
    // With oneTypeOneTime the kinds already done have been erased, so the front is the first one
    // still needed.
    return targetTypeNames.empty() ? std::string() : targetTypeNames.front();
}

void DressUpFinishCheck::OnChange(const std::string& typeName, const std::string&) {
    auto found = std::find(targetTypeNames.begin(), targetTypeNames.end(), typeName);
    if (found == targetTypeNames.end()) return;
    ++count;
    // Erasing makes a second change of the same kind miss the search above. With Hair, Coat and
    // Shoes listed, changing Hair, Hair, Coat counts 2. The list therefore needs at least
    // changeCount entries for the button to appear.
    if (oneTypeOneTime) targetTypeNames.erase(found);
    // This stays true on later counted changes; ShowFinishBtn ignores the repeats.
    if (count >= changeCount && screen_) screen_->ShowFinishBtn();
}

STAGE_REGISTER(DressUpFinishCheck2) {
    t.Field("changeCount", &DressUpFinishCheck2::changeCount)
        .Field("targetTypeNames", &DressUpFinishCheck2::targetTypeNames)
        .Field("count", &DressUpFinishCheck2::count);
}

void DressUpFinishCheck2::Start() {
    Listen(GetGameObject()->GetComponent<DressUpSystemCreate2>());
}

std::string DressUpFinishCheck2::NextNeededKind() const {
    // Every change of a listed kind counts: point at one that is not open already.
    for (const auto& kind : targetTypeNames)
        if (!screen_ || kind != screen_->currentTypeName) return kind;
    // Reached when the open kind is the only one listed, or when the list is empty.
    return targetTypeNames.empty() ? std::string() : targetTypeNames.front();
}

// Nothing is erased here, so changing one listed kind three times reaches a changeCount of 3.
void DressUpFinishCheck2::OnChange(const std::string& typeName, const std::string&) {
    if (std::find(targetTypeNames.begin(), targetTypeNames.end(), typeName) ==
        targetTypeNames.end())
        return;
    ++count;
    if (count >= changeCount && screen_) screen_->ShowFinishBtn();
}

STAGE_REGISTER(DressUpUseToolAnim) {
    t.Field("item", &DressUpUseToolAnim::item);
    t.Method("Play", &DressUpUseToolAnim::Play);
}

void HopOnce(stage::GameObject* go) {
    if (!go) return;
    auto* jump = go->GetOrAddComponent<UIJumpAnim>();
    jump->autoStart = false;
    jump->isLoop = false;
    jump->PlayOneTime();
}

void DressUpUseToolAnim::Play() {
    if (!item) return;
    auto* jump = item->GetOrAddComponent<UIJumpAnim>();
    // Only looping is switched off before playing; unlike HopOnce, autoStart keeps its value.
    jump->isLoop = false;
    jump->Play();
}

}  // namespace wl
