#pragma once
// Lv2PlotDisplay: chapter 2's story display ("plot": story), of the closing story.
//
// The closing story of the cat doctor chapter: a dialogue, the feeding game growing in, a
// second dialogue, the game itself (its end calls DragEnd), three pictures, a third
// dialogue, the gem flying off while the cat hops away (the pictures and the game clear the
// way first), and the chapter's Finish. While the game runs, the guide hand shows the drag
// from the game's item to the first bowl still empty, at the start and again after every
// kFeedHintInterval seconds without a press.
// The dialogues' finish messages come back to this object by name ("Plot1End",
// "DragStart", "Plot3End").
#include "game/common/once.h"
#include "stage/core/transform.h"

namespace wl {

class PlotDialogueDisplayCreater;
class RepeatedlyDragItemToChange;

class Lv2PlotDisplay : public stage::Component {
    STAGE_COMPONENT(Lv2PlotDisplay, stage::Component)
public:
    stage::Ref<stage::Transform> md0;
    stage::Ref<stage::Transform> md1;
    stage::Ref<stage::Transform> md2;
    stage::Ref<PlotDialogueDisplayCreater> plot1;
    stage::Ref<PlotDialogueDisplayCreater> plot2;
    stage::Ref<PlotDialogueDisplayCreater> plot3;
    stage::Ref<RepeatedlyDragItemToChange> dragGame;
    stage::Ref<stage::Transform> dragGameGuidePos;
    stage::Ref<stage::Transform> DisplayBaoShi;
    stage::Ref<stage::Transform> DisplayBaoShiMovePos;
    stage::Ref<stage::Transform> cat;
    stage::Ref<stage::Transform> catMovePos;

    static constexpr float kFeedHintInterval = 5;

    void Play();
    void Plot1End();
    void DragStart();
    void DragEnd();
    void Plot3End();
    // Steps invoked by name.
    void PlayPlot2();
    void PlayPlot3();
    void Finish();

protected:
    void Start() override;
    void Update() override;

private:
    void PlayPlot(const stage::Ref<PlotDialogueDisplayCreater>& plot, const char* next);

    void ShowFeedHint();

    Once dragEnded_;
    bool feeding_ = false;
    float idle_ = 0;  // seconds without a press while the game runs
};

}  // namespace wl
