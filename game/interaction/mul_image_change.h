#pragma once
// A multi-colour painter over several pictures of one outline, each in another colour. One
// picture is painted at a time; choosing another colour keeps a painted one whole under it
// as a layer (or simply hides it when nothing was painted), and when the colour being
// painted reaches its share the layers under it go and CompleteMessage is sent.
#include <vector>

#include "game/interaction/image_change.h"
#include "game/presentation/my_message.h"

namespace wl {

class MulImageChange : public stage::Component {
    STAGE_COMPONENT(MulImageChange, stage::Component)
public:
    // Share at which each chosen picture completes.
    float completionStandard = 0.85f;
    std::vector<stage::Ref<ImageChange>> allImage;
    MyMessage CompleteMessage;

    // Chooses element `imageIndex` of allImage as the picture to paint.
    void ResetImage(int imageIndex);
    // The buttons' shortcuts, counted from the end: ResetImage0 chooses element 5 and
    // ResetImage5 element 0.
    void ResetImage0() { ResetImage(5); }
    void ResetImage1() { ResetImage(4); }
    void ResetImage2() { ResetImage(3); }
    void ResetImage3() { ResetImage(2); }
    void ResetImage4() { ResetImage(1); }
    void ResetImage5() { ResetImage(0); }
    // Removes the layers that reached their share.
    void ClearHideImage();
    // The chosen picture reached its share (its finish message names this method).
    void CompletionImage();

    ImageChange* Current() const { return hide2DisplayImg.Get(); }
    const std::vector<stage::Ref<ImageChange>>& Layers() const { return display2HideImgList; }

private:
    void Retire(ImageChange* current);

    stage::Ref<ImageChange> hide2DisplayImg;
    std::vector<stage::Ref<ImageChange>> display2HideImgList;
};

}  // namespace wl
