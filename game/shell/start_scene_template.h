#pragma once
// The start scene: the start button leads to the map.
#include "stage/core/resources.h"
#include "stage/core/transform.h"

namespace wl {

class StartSceneTemplate : public stage::Component {
    STAGE_COMPONENT(StartSceneTemplate, stage::Component)
public:
    stage::Ref<stage::Transform> startBtn;
    stage::TemplateRef EffectTemplate;

    void StartBtnClick();
    void ToMap();

protected:
    void Start() override;
};

}  // namespace wl
