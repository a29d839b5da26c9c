#pragma once
// The card trick (Lv3CardGameCtrl): the panel opens, the heroine steps in and a dialogue
// plays; at its end (PeopleHide) she vanishes in smoke and the magic cards are dragged into
// the hat, the panel's RepeatedlyDragItemToChange reporting its end to Finish. The cards
// take the pointer only kCardsDelay after the dialogue, so a tap that ends the dialogue
// does not pick one up.
//
// Lv3DragHide, on each card: while one card is pressed the others fade out, and they all
// come back when the pointer is released.
#include <vector>

#include "game/presentation/my_message.h"
#include "stage/core/transform.h"

namespace stage {
class CanvasGroup;
}

namespace wl {

class Lv3PeopleCtrl;
class PlotDialogueDisplayCreater;

class Lv3CardGameCtrl : public stage::Component {
    STAGE_COMPONENT(Lv3CardGameCtrl, stage::Component)
public:
    static constexpr float kCardsDelay = 1.5f;

    stage::Ref<Lv3PeopleCtrl> peopleCtrl;
    stage::Ref<stage::Transform> peoplePos;
    stage::Ref<PlotDialogueDisplayCreater> plot;
    stage::Ref<stage::CanvasGroup> dragParent;

    void Play();
    void PeopleHide();
    void Finish();
    // Deferred by name.
    void PeopleShow();
    void PlayPlot();
    void CardsOn();
    void FinishInvoke();
    int FinishCount() const { return finishCount_; }

protected:
    void Start() override;

private:
    bool played_ = false;
    bool hidden_ = false;
    int finishCount_ = 0;
};

class Lv3DragHide : public stage::Component {
    STAGE_COMPONENT(Lv3DragHide, stage::Component)
public:
    static constexpr float kRegisterDelay = 1;
    static constexpr float kFade = 0.2f;

    bool isTouching = false;

    // The cards of the scene, registered 1 s after their start.
    static const std::vector<stage::Ref<Lv3DragHide>>& Items() { return items_; }
    void Register();
    void Pressed();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FadeImages(float alpha, bool others);
    static inline std::vector<stage::Ref<Lv3DragHide>> items_;
};

}  // namespace wl
