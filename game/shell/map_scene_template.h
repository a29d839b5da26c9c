#pragma once
// The chapter map: one button and one mark on the path per chapter, the player's marker and
// the zoom towards a chosen chapter before its scene loads. Its panels (viewDisplays, then
// viewItemDisplays) come in on start.
#include <string>
#include <vector>

#include "game/presentation/view_display.h"
#include "game/presentation/view_item_display.h"
#include "game/shell/scale_controller.h"
#include "stage/core/resources.h"
#include "stage/ui/button.h"
#include "stage/ui/scroll_rect.h"

namespace wl {

class MapSceneTemplate : public stage::Component {
    STAGE_COMPONENT(MapSceneTemplate, stage::Component)
public:
    stage::Ref<stage::Transform> targetTran;
    std::vector<stage::Ref<stage::Button>> buttons;
    std::vector<stage::Ref<stage::Transform>> marks;
    stage::Ref<stage::Transform> playerMark;
    stage::Ref<ScaleController> scaleController;
    stage::TemplateRef EffectGO;
    float scaleValue = 1.5f;
    stage::Ref<stage::ScrollRect> scrollRect;
    bool LevelBtnIsClicked = false;
    std::string levelName;
    std::vector<stage::Ref<ViewDisplay>> viewDisplays;
    std::vector<stage::Ref<ViewItemDisplay>> viewItemDisplays;

    void LoadData();
    void LevelBtnClick(int levelIndex);
    void ToLevel();

protected:
    void Start() override;

private:
    void AddLevelHandler(stage::Button* button);
};

}  // namespace wl
