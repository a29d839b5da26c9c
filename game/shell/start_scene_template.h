#pragma once
// The start scene: the start button leads to the map. On start the button pulses (a
// UIScaleAnim between 0.9 and 1.2), the music starts, the title plays, and 1.5 s later the
// detail panel comes in.
#include <string>

#include "game/presentation/view_display.h"
#include "game/story/title_display.h"
#include "stage/core/resources.h"
#include "stage/core/transform.h"

namespace wl {

class StartSceneTemplate : public stage::Component {
    STAGE_COMPONENT(StartSceneTemplate, stage::Component)
public:
    stage::Ref<stage::Transform> startBtn;
    stage::TemplateRef EffectTemplate;
    stage::Ref<wl::TitleDisplay> title;
    stage::Ref<ViewDisplay> detailView;
    // Buttons with their own components (music switch, more games); not driven here.
    stage::Ref<stage::Transform> musicBtn;
    stage::Ref<stage::Transform> moreBtn;
    // The music piece of the start screen.
    std::string BGMusic;

    void StartBtnClick();
    void ToMap();
    // Plays the title again.
    void TitleDisplay();
    // Shows the detail panel.
    void DetailDisplay();

protected:
    void Start() override;
};

}  // namespace wl
