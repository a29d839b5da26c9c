#pragma once
// BangScreenView ("bang screen": a notch screen, the notch seen as a fringe of hair).
//
// Strips that only show on notch screens.
//   BangScreenView  a strip under the notch (behind a banner, say): its root survives scene
//                   changes and it recomputes on the banner event "UpdateHeight".
//   BangScreenView2 visible on a notch screen, transparent elsewhere.
// Visibility is the alpha of the object's canvas group (added when missing), set at once.
#include "stage/core/component.h"
#include "stage/core/event_bus.h"
#include "stage/core/game_object.h"
#include "stage/core/object.h"
#include "stage/core/type_registry.h"

namespace stage {
class RectTransform;
}

namespace wl {

class BangScreenView : public stage::Component {
    STAGE_COMPONENT(BangScreenView, stage::Component)
public:
    // The strip's background picture, sized to the notch margin.
    stage::Ref<stage::RectTransform> BGImg;
    bool isVertical = true;
    int lineHeight = 0;

    // Portrait layout: the strip hangs from the top edge, 64 units down on a tall notch
    // screen, and shows; elsewhere it has no margin and hides.
    void UpdateHeight();
    // The landscape counterpart along x.
    void UpdateWidth();
    static bool IsBangScreen();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetVisible(bool visible);
    stage::SubscriptionId subscription_ = 0;
    static stage::Ref<stage::GameObject> keptRoot_;
};

class BangScreenView2 : public stage::Component {
    STAGE_COMPONENT(BangScreenView2, stage::Component)
public:
    static bool IsBangScreen();

protected:
    void Start() override;
};

}  // namespace wl
