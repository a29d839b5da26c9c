#pragma once
// The map's opening text, shown once per arrival from the start screen ("ShowOpening" 1, set
// by the start button): the panel comes in and a second later its text is typed. Returning
// from a chapter shows nothing. Close hides the panel once; ClearData empties the store.
#include "game/presentation/view_display.h"
#include "stage/ui/typewriter.h"

namespace wl {

class MapStart : public stage::Component {
    STAGE_COMPONENT(MapStart, stage::Component)
public:
    stage::Ref<ViewDisplay> view;
    stage::Ref<stage::Typewriter> text;
    bool isClose = false;

    void Play();
    void Close();
    // Deletes every key of the settings store.
    void ClearData();

protected:
    void Start() override;
};

}  // namespace wl
