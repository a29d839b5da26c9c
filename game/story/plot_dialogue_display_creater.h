#pragma once
// The dialogue player of the chapters: characters slide in over the backgrounds, speech
// bubbles come one at a time as the player taps the full-panel next button, and at the end
// everything leaves and finMsg is sent. A chapter manager calls Play() and then sets finMsg
// to name its own next step.
//
// Taps are accepted at most once per second; a tap that hides a bubble shows the next one a
// second later and refuses further taps for two seconds. The panel blocks the pointer from
// Play until Finish. A character or background already showing when Play runs is taken
// over as it is, not brought in again. Every object shown or hidden goes through its ViewItemDisplay (added
// when missing).
#include <limits>
#include <vector>

#include "game/common/once.h"
#include "game/presentation/my_message.h"
#include "stage/core/component.h"
#include "stage/core/game_object.h"
#include "stage/core/type_registry.h"
#include "stage/ui/button.h"

namespace wl {

class ViewItemDisplay;

class PlotDialogueDisplayCreater : public stage::Component {
    STAGE_COMPONENT(PlotDialogueDisplayCreater, stage::Component)
public:
    // The characters stay on screen after the sequence.
    bool peopleStay = false;
    // The backgrounds are visible from the start and Play does not animate them in.
    bool bgDisplay = true;
    // The characters and the backgrounds stay after the sequence, for a next dialogue that
    // names them as its own and goes on in the same scene.
    bool keepStage = false;
    MyMessage finMsg;
    std::vector<stage::Ref<stage::GameObject>> characters;
    std::vector<stage::Ref<stage::GameObject>> texts;  // bubbles, in showing order
    std::vector<stage::Ref<stage::GameObject>> bgs;
    stage::Ref<stage::Button> nextBtn;
    int index = 0;  // next bubble to show
    float lastClickTime = std::numeric_limits<float>::lowest();

    void Play();
    // Ends the sequence at once, whatever bubble shows, and runs the ending; once per Play.
    void Stop();
    // Authoring: prepares the panel from its children's names ("C"/"Char" characters,
    // "T"/"Txt"/"Text" bubbles, "BG" backgrounds, also in lower case), adds the next button
    // when there is none and sets up every entry's display.
    void EditorInit();

    // Steps invoked by name.
    void ShowNextText();
    void ShowItem();
    void HideChar();
    void Finish();
    // Hides bubble `itemIndex`; whether it was showing.
    bool HideItem(int itemIndex);

protected:
    void Awake() override;
    void Start() override;

private:
    // Backgrounds and pointer blocking, once, at the first of Start and Play.
    void Prepare();
    void BindNextBtn();
    static ViewItemDisplay* DisplayOf(stage::GameObject* go);
    ViewItemDisplay* NextBtnDisplay() const;
    Once prepared_;
    bool ending_ = false;  // Stop ran since the last Play
};

}  // namespace wl
