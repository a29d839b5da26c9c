#pragma once
// Opens the map scrolled to the chapter entered last: the vertical scroll position is
// "LastLevel" / number of chapter marks (0 = bottom, the top when LastLevel is past the last
// mark).
#include "stage/core/component.h"
#include "stage/core/type_registry.h"
#include "stage/ui/scroll_rect.h"

namespace wl {

class MapSceneTemplate;

class MapLoad : public stage::Component {
    STAGE_COMPONENT(MapLoad, stage::Component)
public:
    stage::Ref<MapSceneTemplate> mapScene;
    // The map's vertical scroll view (set straight on its normalized position).
    stage::Ref<stage::ScrollRect> scrollRect;

protected:
    void Start() override;
};

}  // namespace wl
