#pragma once
// A stepper of authored items: reaching an item shows its InList, leaving it hides its
// OutList. Clicks on any of `buttons`, or an item's autoPlay one second after it is reached,
// advance it; advances are refused while a 0.6 s transition runs. After the last item the
// finish message goes out one second later.
//
// PlotDialogueDisplay, PlotDialogueDisplay2 and PlotDialogueDisplay3 are separate component
// types with the same fields and behaviour; scene data may use any of them.
#include <vector>

#include "game/presentation/my_message.h"
#include "stage/core/component.h"
#include "stage/core/game_object.h"
#include "stage/core/type_registry.h"
#include "stage/ui/button.h"

namespace wl {

struct PlotDialogueItem {
    STAGE_RECORD(PlotDialogueItem)

    // Advance by itself 1 s after this item is reached.
    bool autoPlay = false;
    std::vector<stage::Ref<stage::GameObject>> InList;   // shown when reached
    std::vector<stage::Ref<stage::GameObject>> OutList;  // hidden when left
};

// The behaviour the three stepper types share (reflection sees through it).
class PlotDialogueStepper : public stage::Component {
public:
    static stage::TypeInfo& StaticType() { return stage::Component::StaticType(); }

    std::vector<PlotDialogueItem> plots;
    std::vector<stage::Ref<stage::Button>> buttons;
    int currentIndex = 0;  // -1 before the first item
    MyMessage finishMessage;
    bool isTransitions = false;
    float TransitionStartTime = 0;
    float TransitionDuration = 0.6f;

    // Restarts from before the first item and advances once.
    void Play();
    void PlayNext();
    void TransitionStart();
    void TransitionEnd() { isTransitions = false; }
    void Finish() { finishMessage.SendMessage(); }

    template <class T>
    static void Describe(stage::TypeBuilder<T>& t);

protected:
    void Start() override;
    void Update() override;

private:
    void ShowList(const std::vector<stage::Ref<stage::GameObject>>& list, float delay);
};

class PlotDialogueDisplay final : public PlotDialogueStepper {
    STAGE_COMPONENT(PlotDialogueDisplay, PlotDialogueStepper)
};

class PlotDialogueDisplay2 final : public PlotDialogueStepper {
    STAGE_COMPONENT(PlotDialogueDisplay2, PlotDialogueStepper)
};

class PlotDialogueDisplay3 final : public PlotDialogueStepper {
    STAGE_COMPONENT(PlotDialogueDisplay3, PlotDialogueStepper)
};

template <class T>
void PlotDialogueStepper::Describe(stage::TypeBuilder<T>& t) {
    using S = PlotDialogueStepper;
    t.Field("plots", &S::plots)
        .Field("buttons", &S::buttons)
        .Field("currentIndex", &S::currentIndex)
        .Field("finishMessage", &S::finishMessage)
        .Field("isTransitions", &S::isTransitions)
        .Field("TransitionStartTime", &S::TransitionStartTime)
        .Field("TransitionDuration", &S::TransitionDuration);
    t.Method("Play", &S::Play)
        .Method("PlayNext", &S::PlayNext)
        .Method("TransitionStart", &S::TransitionStart)
        .Method("TransitionEnd", &S::TransitionEnd)
        .Method("Finish", &S::Finish);
}

}  // namespace wl
