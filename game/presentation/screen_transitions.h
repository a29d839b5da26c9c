#pragma once
// Black flashes between two screens of one scene: the screen fades to black, the old screen
// goes off and the new one on while all is black, and the black fades away.
//
// BlackViewTransition (between a chapter's stages): 0-0.5 s darkening; at 0.5 s Step2
// (beforeOpenMsg, the switch) and the centre callback; 0.5-1 s clearing; at 1 s the cover is
// gone, afterOpenMsg is sent and the final callback runs. The banner hides for that second.
//   {"type": "BlackViewTransition", "canvasOld": "Canvas/Game", "canvasNew": "Canvas/Preview",
//    "afterOpenMsg": {"TargetGO": "Lv7", "MessageName": "YuGaoPlay"}}
// BlackScreenTransition (between two canvases): the old canvas darkens over 0.5 s, the switch,
// the new one clears over 0.5 s, then finishMessage.
//
// Each play makes its own full-screen black cover ("blackGO") and removes it by time, not by
// the end of its fade: a second play during the first, or the old screen switched off under
// its cover, leaves no black behind. Covers go with the transition when it is destroyed.
// Unset screens are skipped; messages without a target send nothing.
#include <functional>
#include <vector>

#include "game/presentation/my_message.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"

namespace wl {

// What both transitions share: the covers they made and the switch of two screens.
class BlackTransitionBase : public stage::Component {
    STAGE_COMPONENT(BlackTransitionBase, stage::Component)
public:
    // The screen switched off in the middle, and the one switched on (either may be unset).
    stage::Ref<stage::Transform> canvasOld;
    stage::Ref<stage::Transform> canvasNew;

    // Seconds of the darkening, and of the clearing.
    static constexpr float kHalf = 0.5f;

    // Covers of this transition still in the scene.
    int LiveCovers() const;

protected:
    // A full-screen opaque black cover as the last child of `parent`, at `alpha`, removed
    // after `life` seconds.
    stage::GameObject* MakeCover(stage::Transform* parent, float alpha, float life);
    // canvasOld off (inactive, alpha 0, no pointer blocking, its particles stopped), then
    // canvasNew on (active, alpha 1, pointer blocking).
    void SwitchScreens();
    void OnDestroy() override;

private:
    std::vector<stage::Ref<stage::GameObject>> covers_;
};

class BlackViewTransition : public BlackTransitionBase {
    STAGE_COMPONENT(BlackViewTransition, BlackTransitionBase)
public:
    MyMessage beforeOpenMsg;
    MyMessage afterOpenMsg;

    void Play();
    // Play(), then `centerAction` at the switch and `finAction` at the end.
    void Play(std::function<void()> centerAction, std::function<void()> finAction);
    // The switch: beforeOpenMsg, the old screen off, the new one on.
    void Step2();
    void AfterMsg();
    // Forgets both screens and empties both messages, for reuse.
    void Clear();
    // The cover under the canvas above `parent` (the canvas holding it when `parent` is a
    // canvas itself, so the cover outlives the switch of that screen; the scene's first canvas
    // when `parent` is in none).
    stage::GameObject* CreateBlack(stage::Transform* parent);

    // The first one in the loaded scenes, else a new object "BlackView" with one.
    static BlackViewTransition* Instance();
    static BlackViewTransition* GetActiveBlackView() { return Instance(); }
};

class BlackScreenTransition : public BlackTransitionBase {
    STAGE_COMPONENT(BlackScreenTransition, BlackTransitionBase)
public:
    MyMessage finishMessage;

    void Play();
    // The switch under a second cover that clears; Step3 at the end.
    void Step2();
    // Sends finishMessage.
    void Step3();
    // The cover directly under `parent`.
    stage::GameObject* CreateBlack(stage::Transform* parent);
};

}  // namespace wl
