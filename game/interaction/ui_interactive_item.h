#pragma once
// The step contract of the interaction sequencer (see ui_interactive_manager.h). A step is
// enabled exactly while it is current: it sets up in SetEnable(true) or Play() and tears
// down in SetEnable(false). A step never holds its sequencer; NextStep() finds the nearest
// one on its object or above and asks it for the next step.
//
// Only the current play of a step advances: NextStep() on a step that has been left does
// nothing, and a completion that arrives later (a tween's end, a timer) is bound to the play
// that started it (EndOfThisPlay), so it never advances a later play of the same step. A
// step's pending "NextStep" timer goes when the step is enabled or disabled.
//
// A step whose target (named in scene data, or found once) is destroyed does not fall back
// to another object: This() is then null, the loss is logged once per play, and the
// sequencer skips the step.
#include <functional>

#include "stage/core/game_object.h"
#include "stage/core/type_registry.h"

namespace wl {

class UIInteractiveManager;

class UIInteractiveItem : public stage::Component {
    STAGE_COMPONENT(UIInteractiveItem, stage::Component)
public:
    // Cache of the target object (see This()).
    stage::Ref<stage::GameObject> InteractiveItem;

    // Once, when the sequencer starts, before its first SetEnable(false).
    virtual void Init() {}
    // Enables or disables the step; derived steps add their set-up and tear-down.
    virtual void SetEnable(bool value);
    // The step becomes current: SetEnable(true).
    virtual void Play();
    // The step is done: PlayNext() on the nearest sequencer on this object or above; nothing
    // when the step is not enabled (it has been left).
    virtual void NextStep();

    // The object the step works on: the cached one; else the parent of this object when
    // this object carries the sequencer; else the parent when it carries one; else this
    // object. Null when the target has been destroyed (see TargetLost).
    stage::GameObject* This();
    // The same without caching it.
    stage::GameObject* ResolveTarget() const;
    // The target was set (in scene data or by This()) and has been destroyed since.
    bool TargetLost() const;
    // Logs the lost target, once per play.
    void ReportLostTarget();
    // Passed over by its sequencer (its target is lost): counts as a play, reported.
    void Skip();
    // Counts the plays: one more on every SetEnable(true).
    unsigned PlayNumber() const { return plays_; }
    // The nearest sequencer on this object or its ancestors, or null.
    UIInteractiveManager* FindManager() const;

protected:
    // For steps that must advance once per play although two things may ask (a path's end
    // and its timer, an arrival and its glide): true the first time after SetEnable(true).
    bool AdvanceOnce();
    // A completion for the current play: NextStep() when called while this play lasts,
    // nothing once the step was left or played again. Bind it to this step as its owner.
    std::function<void()> EndOfThisPlay();

private:
    bool advanced_ = false;
    unsigned plays_ = 0;
    unsigned lossReported_ = ~0u;
};

}  // namespace wl
