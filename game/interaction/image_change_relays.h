#pragma once
// Relays around a painted picture: the link that fills the scene's progress bar with its
// completion (ImageChangeCompletion), and the relay that moves the brush's sequences on when
// painting is done (BrushChangeImage).
#include <string>

#include "game/interaction/image_change.h"
#include "game/presentation/my_message.h"
#include "stage/core/transform.h"

namespace wl {

// Next to an ImageChange: the first report shows the scene's bar from zero, each report
// moves it to completion / completionStandard in 0.2 s, and the report that reaches the
// standard hides it.
class ImageChangeCompletion : public stage::Component {
    STAGE_COMPONENT(ImageChangeCompletion, stage::Component)
public:
    static constexpr float kBarTime = 0.2f;

    bool isShowing = false;

    void OnValue(float value);

protected:
    void Start() override;

private:
    stage::Ref<ImageChange> imageChange;
    bool isFinish = false;
    bool warned_ = false;
};

class BrushChangeImage : public stage::Component {
    STAGE_COMPONENT(BrushChangeImage, stage::Component)
public:
    // Objects carrying sequencers (UIInteractiveManager).
    stage::Ref<stage::Transform> StartBtn;
    stage::Ref<stage::Transform> BrushDragItem;
    stage::Ref<stage::Transform> ImageTrigger;
    // Nothing reads it.
    std::string TriggerSoundName;
    MyMessage finMsg;

    // Moves the brush's and the start button's sequences on, then sends finMsg.
    void Finish();
};

}  // namespace wl
