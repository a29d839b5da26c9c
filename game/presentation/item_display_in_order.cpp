/*
 * Steps through a list of pictures by index and animates each change. currentIndex is -1 before
 * the first picture and count() once a step has gone past the last. Steps go through SetDisplay,
 * which drops bad indexes and empty entries, to ShowItem, which picks the animation.
 */
#include "game/presentation/item_display_in_order.h"

#include "game/presentation/ui_effects.h"
#include "stage/tween/tween_manager.h"
#include "stage/ui/canvas_group.h"

namespace wl {

STAGE_REGISTER(ItemDisplayInOrder) {
    t.Field("displayTranParent", &ItemDisplayInOrder::displayTranParent)
        .Field("displayArray", &ItemDisplayInOrder::displayArray)
        .Field("displayAnimType", &ItemDisplayInOrder::displayAnimType)
        .Field("currentIndex", &ItemDisplayInOrder::currentIndex)
        .Field("finishEvent", &ItemDisplayInOrder::finishEvent);
}

namespace {
// The tweens of a picture: on its transform and on its canvas group.
void KillTweens(stage::Transform* item) {
    stage::TweenManager& tweens = stage::TweenManager::Get();
    tweens.KillTarget(item);
    if (auto* group = item->GetGameObject()->GetComponent<stage::CanvasGroup>())
        tweens.KillTarget(group);
}
}  // namespace

void ItemDisplayInOrder::Init() {
    if (displayArray.empty() && displayTranParent)
        for (size_t i = 0; i < displayTranParent->ChildCount(); ++i)
            displayArray.emplace_back(displayTranParent->GetChild(i));
    HideAllImmediate();
}

void ItemDisplayInOrder::HideAllImmediate() {
    for (const auto& item : displayArray) {
        if (!item) continue;
        // A fade still running would go on changing the alpha after it is set to 0.
        KillTweens(item.Get());
        MyUGUI::FadeImmediate(item.Get(), 0);
    }
}

void ItemDisplayInOrder::Play() {
    HideAllImmediate();
    // The step from -1 hides nothing, as SetDisplay ignores that index, and lands on picture 0.
    currentIndex = -1;
    ShowNext();
}

bool ItemDisplayInOrder::ShowNext() {
    int i = currentIndex;
    // With 3 pictures, the step from 2 hides the last one, leaves the index at 3 and invokes
    // finishEvent. The index is stored first, so listeners already see the new one.
    currentIndex = i + 1;
    SetDisplay(i, false);
    SetDisplay(i + 1, true);
    if (i + 1 < count()) return true;
    finishEvent.Invoke();
    return false;
}

void ItemDisplayInOrder::ShowFinal() {
    // When the last picture is already the current one, the show that follows kills the fade-out
    // just started on it.
    SetDisplay(currentIndex, false);
    SetDisplay(count() - 1, true);
    currentIndex = count() - 1;
}

void ItemDisplayInOrder::SetDisplay(int index, bool value) {
    if (index < 0 || index >= count() || !displayArray[size_t(index)]) return;
    ShowItem(displayArray[size_t(index)].Get(), value, 0.5f);
}

void ItemDisplayInOrder::ShowItem(stage::Transform* item, bool isShow, float duration) {
    if (!item) return;
    KillTweens(item);
    // Only Fade uses duration; Scale takes 0.5 s to show and 0.1 s to hide, and FadeFast takes 0.1
    // s both ways.
    switch (displayAnimType) {
        case DisplayAnimType::Scale:
            if (isShow)
                MyUGUI::ScaleAndFade(item, true, 0.5f, stage::Ease::OutBack);
            else
                MyUGUI::Fade(item, 0.0f, 0.1f);
            break;
        case DisplayAnimType::FadeFast:
            MyUGUI::Fade(item, isShow, 0.1f);
            break;
        case DisplayAnimType::Fade:
            MyUGUI::Fade(item, isShow, duration);
            break;
        default:
            break;
    }
}

}  // namespace wl
