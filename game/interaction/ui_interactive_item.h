#pragma once
// The step contract of the interaction sequencer (see ui_interactive_manager.h). A step is
// enabled exactly while it is current: it sets up in SetEnable(true) or Play() and tears
// down in SetEnable(false). A step never holds its sequencer; NextStep() finds the nearest
// one on its object or above and asks it for the next step.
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
    // The step is done: PlayNext() on the nearest sequencer on this object or above.
    virtual void NextStep();

    // The object the step works on: the cached one; else the parent of this object when
    // this object carries the sequencer; else the parent when it carries one; else this
    // object.
    stage::GameObject* This();
    // The same without caching it.
    stage::GameObject* ResolveTarget() const;
    // The nearest sequencer on this object or its ancestors, or null.
    UIInteractiveManager* FindManager() const;

protected:
    // For steps that must advance once per play although two things may ask (a path's end
    // and its timer, an arrival and its glide): true the first time after SetEnable(true).
    bool AdvanceOnce();

private:
    bool advanced_ = false;
};

}  // namespace wl
