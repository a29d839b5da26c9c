#pragma once
// The start scene: the start button leads to the map; the title plays on start.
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

    void StartBtnClick();
    void ToMap();
    // Plays the title again.
    void TitleDisplay();

protected:
    void Start() override;
};

}  // namespace wl
