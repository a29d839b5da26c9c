#pragma once
// A page turner: full pages (comic pages), each with its own ViewDisplay, shown one at a
// time. A click on any of `buttons` hides the page on screen and shows the next when the hide
// has finished; after the last page the finish message goes out (and again on every further
// turn). Turning is refused while a page appears or disappears.
#include <vector>

#include "game/presentation/my_message.h"
#include "stage/core/component.h"
#include "stage/core/game_object.h"
#include "stage/core/type_registry.h"
#include "stage/ui/button.h"

namespace wl {

class PlotDisplay : public stage::Component {
    STAGE_COMPONENT(PlotDisplay, stage::Component)
public:
    std::vector<stage::Ref<stage::GameObject>> plots;
    std::vector<stage::Ref<stage::Button>> buttons;
    int currentIndex = 0;  // -1 before the first page
    MyMessage finishMessage;
    bool isTransitions = false;

    // Restarts from the first page.
    void Play();
    void PlayNext();
    void Finish() { finishMessage.SendMessage(); }

protected:
    void Start() override;

private:
    // Shows or hides page `i`; `then` runs once when a hide has finished.
    void Display(int i, bool show, std::function<void()> then);
};

}  // namespace wl
