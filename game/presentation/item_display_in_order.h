#pragma once
// Shows a list of pictures one at a time, in order (a plain record held by the component
// that drives it). Pictures are shown and hidden through their canvas groups, animated by
// displayAnimType; indexes outside the list are ignored.
#include <vector>

#include "game/presentation/view_item.h"
#include "stage/core/event_list.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"

namespace wl {

struct ItemDisplayInOrder {
    STAGE_RECORD(ItemDisplayInOrder)

    stage::Ref<stage::Transform> displayTranParent;
    // The children of displayTranParent when left empty.
    std::vector<stage::Ref<stage::Transform>> displayArray;
    DisplayAnimType displayAnimType = DisplayAnimType::Fade;
    int currentIndex = 0;
    // Invoked when a step goes past the last picture.
    stage::EventList finishEvent;

    int count() const { return int(displayArray.size()); }

    // Fills displayArray when empty and hides every picture at once.
    void Init();
    void HideAllImmediate();
    // Hides everything, then shows the first picture.
    void Play();
    // Hides the current picture and shows the next; false (with finishEvent) when the step
    // went past the last one.
    bool ShowNext();
    // Hides the current picture and shows the last one, without the finish event.
    void ShowFinal();
    void SetDisplay(int index, bool value);
    void ShowItem(stage::Transform* item, bool isShow, float duration);
};

}  // namespace wl
