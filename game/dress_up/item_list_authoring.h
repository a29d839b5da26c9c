#pragma once
// Authoring tool of the older list: EditorInit turns the objects below it into a
// SampleScrollView of drag buttons. Each item keeps a hidden copy of itself ("Template")
// that a drag across the list pulls out (DragBtnCreater, DragDirectionCheckBtn); the copy
// carries a DragBtn whose arrival test queries `castLayerMask`.
//   {"type": "SampleScrollViewCreater", "BG": "Canvas/Tools/Back", "itemHeight": 160,
//    "itemComponentNames": ["ToolTip"], "templateComponentNames": ["UIJumpAnim"]}
#include <string>
#include <vector>

#include "stage/core/transform.h"
#include "stage/physics2d/layer_mask.h"

namespace wl {

class SampleScrollView;

class SampleScrollViewCreater : public stage::Component {
    STAGE_COMPONENT(SampleScrollViewCreater, stage::Component)
public:
    // Resource path of the empty scroll view made when there is none below the tool.
    static constexpr const char* kEmptyView = "SampleScrollViewEmpty";
    // Share of the background's height the scroll view takes.
    static constexpr float kViewHeightShare = 0.85f;

    stage::Ref<stage::RectTransform> BG;
    stage::Ref<stage::GameObject> itemsParent;
    std::vector<stage::Ref<stage::GameObject>> items;
    float itemWidth = -1;
    float itemHeight = -1;
    stage::Ref<SampleScrollView> sampleScrollView;
    stage::LayerMask castLayerMask;
    bool isVerticalListener = false;
    bool isHorizontalListener = true;
    std::vector<std::string> itemComponentNames;
    std::vector<std::string> templateComponentNames;

    void EditorInit();
    void ItemParentInit();
    void ItemInit();
    void ScrollViewInit();

private:
    void InitOne(stage::GameObject* item);
};

}  // namespace wl
