/*
 * Steps through the items of a dialogue. PlayNext does the work for Play, for button clicks and
 * for the timed autoPlay call: it hides what the item being left lists, shows the next item's
 * objects and locks itself through isTransitions, which Update releases.
 */
#include "game/story/plot_dialogue_display.h"

#include "game/common/my_delay_invoke.h"
#include "game/common/my_play_sound.h"
#include "game/presentation/view_item_display.h"
#include "stage/core/time.h"

namespace wl {

STAGE_REGISTER(PlotDialogueItem) {
    t.Field("autoPlay", &PlotDialogueItem::autoPlay)
        .Field("InList", &PlotDialogueItem::InList)
        .Field("OutList", &PlotDialogueItem::OutList);
}

STAGE_REGISTER(PlotDialogueDisplay) {
    PlotDialogueStepper::Describe(t);
}
STAGE_REGISTER(PlotDialogueDisplay2) {
    PlotDialogueStepper::Describe(t);
}
STAGE_REGISTER(PlotDialogueDisplay3) {
    PlotDialogueStepper::Describe(t);
}

void PlotDialogueStepper::Start() {
    for (const auto& b : buttons)
        if (b) b->onClick.AddListener([this] { PlayNext(); }, this);
}

void PlotDialogueStepper::Update() {
    if (isTransitions && stage::Time::Now() > TransitionStartTime + TransitionDuration)
        isTransitions = false;
}

void PlotDialogueStepper::Play() {
    currentIndex = -1;
    PlayNext();
}

void PlotDialogueStepper::TransitionStart() {
    isTransitions = true;
    TransitionStartTime = stage::Time::Now();
}

void PlotDialogueStepper::ShowList(const std::vector<stage::Ref<stage::GameObject>>& list,
                                   float delay) {
    for (const auto& o : list) {
        if (!o) continue;
        stage::Ref<stage::GameObject> go = o;
        // The reference is tested again when the call runs, as the object may be gone by the time
        // the delay ends.
        auto show = [go] {
            if (go) go->GetOrAddComponent<ViewItemDisplay>()->Show();
        };
        if (delay > 0)
            MyDelayInvoke::Run(delay, show);
        else
            show();
    }
}

void PlotDialogueStepper::PlayNext() {
    if (isTransitions) return;
    // Drops a pending autoPlay step, which would otherwise advance once more after a click, and a
    // pending Finish, which is scheduled anew below.
    CancelInvoke();
    MyPlaySound::Play("click_btn");
    // With two items, Play sets -1, so its call hides nothing and shows item 0 without delay; the
    // next call hides item 0's OutList and shows item 1 after 0.6 s; the third hides item 1's,
    // reaches 2 and schedules Finish.
    const int previous = currentIndex++;
    const int n = int(plots.size());
    float delay = 0;
    if (previous >= 0 && previous < n) {
        for (const auto& o : plots[size_t(previous)].OutList)
            if (o) o->GetOrAddComponent<ViewItemDisplay>()->Hide();
        TransitionStart();
        delay = 0.6f;
    }
    if (currentIndex >= 0 && currentIndex < n) {
        const PlotDialogueItem& item = plots[size_t(currentIndex)];
        ShowList(item.InList, delay);
        if (item.autoPlay) Invoke("PlayNext", 1);
        TransitionStart();
    }
    if (currentIndex >= n) Invoke("Finish", 1);
}

}  // namespace wl
