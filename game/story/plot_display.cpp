/*
 * Turns pages by waiting for their displays. PlayNext asks Display to hide or show a page, and
 * Display listens once to that page's finishDelegate before it lets the turn go on. isTransitions
 * stays set from the request to that event, and PlayNext refuses calls meanwhile.
 */
#include "game/story/plot_display.h"

#include <memory>

#include "game/common/my_play_sound.h"
#include "game/presentation/view_display.h"
#include "stage/core/log.h"

namespace wl {

STAGE_REGISTER(PlotDisplay) {
    t.Field("plots", &PlotDisplay::plots)
        .Field("buttons", &PlotDisplay::buttons)
        .Field("currentIndex", &PlotDisplay::currentIndex)
        .Field("finishMessage", &PlotDisplay::finishMessage)
        .Field("isTransitions", &PlotDisplay::isTransitions);
    t.Method("Play", &PlotDisplay::Play)
        .Method("PlayNext", &PlotDisplay::PlayNext)
        .Method("Finish", &PlotDisplay::Finish);
}

void PlotDisplay::Start() {
    for (const auto& b : buttons)
        if (b)
            b->onClick.AddListener(
                [this] {
                    // The sound belongs to the click, not to the turn: Play starts silently, and a
                    // click refused during a transition is still heard.
                    MyPlaySound::Play("click_btn");
                    PlayNext();
                },
                this);
}

void PlotDisplay::Play() {
    // Drops the listener of a turn that was cut short, which would otherwise still move
    // currentIndex after the restart. Listeners that others put on these pages go as well.
    for (const auto& page : plots)
        if (page)
            if (auto* view = page->GetComponent<ViewDisplay>())
                view->finishDelegate.RemoveAllListeners();
    // The listener that would have cleared this may just have been removed, and PlayNext would
    // then refuse to start.
    isTransitions = false;
    currentIndex = -1;
    PlayNext();
}

void PlotDisplay::PlayNext() {
    if (isTransitions) return;
    // With three pages last is 2: -1 shows page 0, 0 and 1 hide their page and show the next, 2
    // hides the last page and finishes, and 3 only sends the message again.
    const int last = int(plots.size()) - 1;
    if (currentIndex > last) {
        Finish();
        return;
    }
    // `then` runs from Display's listener, which is bound to this display.
    if (currentIndex < 0) {
        currentIndex = 0;
        Display(0, true, {});
    } else if (currentIndex < last) {
        Display(currentIndex, false, [this] {
            ++currentIndex;
            Display(currentIndex, true, {});
        });
    } else {
        Display(currentIndex, false, [this] {
            ++currentIndex;
            Finish();
        });
    }
}

void PlotDisplay::Display(int i, bool show, std::function<void()> then) {
    if (i < 0 || i >= int(plots.size()) || !plots[size_t(i)]) {
        stage::Log::Warning("PlotDisplay: OutOfRange page " + std::to_string(i));
        return;
    }
    auto* view = plots[size_t(i)]->GetComponent<ViewDisplay>();
    if (!view) {
        stage::Log::Warning("PlotDisplay: missing viewPlay on " + plots[size_t(i)]->Name());
        return;
    }
    // Set only after both checks, since without a display no event would come to clear it.
    isTransitions = true;
    // One-shot: the page's display reports the end of every later show and hide too.
    auto id = std::make_shared<stage::ListenerId>(0);
    // The id is known only once AddListener returns, so the listener shares its cell and reads it
    // when it fires.
    stage::Ref<ViewDisplay> page(view);
    *id = view->finishDelegate.AddListener(
        [this, page, id, then] {
            if (page) page->finishDelegate.RemoveListener(*id);
            // Cleared before `then`, which may call Display for the next page and set it again;
            // the other way round, turns would be accepted while that page still appears.
            isTransitions = false;
            if (then) then();
        },
        this);
    // Started after the listener is in place, so a display that finishes at once is heard too.
    if (show)
        view->Show();
    else
        view->Hide();
}

}  // namespace wl
