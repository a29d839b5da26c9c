#pragma once
// LayoutElement: sizes an object asks a layout for (minimum, preferred, flexible share), and
// LayoutUtility, which reads what an object asks for.
//
// A size below 0 is "not set". An object's sizes come from its enabled LayoutElement where
// set; otherwise from what it shows: a text's preferred size, an image's sprite size;
// otherwise the preferred size is the rectangle's current size and the others are 0.
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"

namespace stage {

class LayoutElement : public Component {
    STAGE_COMPONENT(LayoutElement, Component)
public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;

    void SetPreferredWidth(float w) { preferredWidth = w; }
    void SetPreferredHeight(float h) { preferredHeight = h; }
};

namespace LayoutUtility {
// `axis` is 0 for the width, 1 for the height.
float GetMinSize(const RectTransform* rect, int axis);
// Never below the minimum size.
float GetPreferredSize(const RectTransform* rect, int axis);
float GetFlexibleSize(const RectTransform* rect, int axis);
inline float GetPreferredWidth(const RectTransform* rect) {
    return GetPreferredSize(rect, 0);
}
inline float GetPreferredHeight(const RectTransform* rect) {
    return GetPreferredSize(rect, 1);
}
}  // namespace LayoutUtility

}  // namespace stage
