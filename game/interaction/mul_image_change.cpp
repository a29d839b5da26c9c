/*
 * Passes the role of painted picture from one ImageChange to the next. ResetImage() retires the
 * current picture through Retire(), then prepares the chosen one and points its finish message at
 * CompletionImage(), which hides the layers and reports. hide2DisplayImg is the picture being
 * painted and display2HideImgList holds the layers kept under it; once ResetImage() has switched,
 * no picture is in both.
 */
#include "game/interaction/mul_image_change.h"

#include <algorithm>
#include <string>

#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/transform.h"

namespace wl {

STAGE_REGISTER(MulImageChange) {
    t.Field("completionStandard", &MulImageChange::completionStandard)
        .Field("allImage", &MulImageChange::allImage)
        .Field("CompleteMessage", &MulImageChange::CompleteMessage);
    t.Method("ResetImage", &MulImageChange::ResetImage)
        .Method("ResetImage0", &MulImageChange::ResetImage0)
        .Method("ResetImage1", &MulImageChange::ResetImage1)
        .Method("ResetImage2", &MulImageChange::ResetImage2)
        .Method("ResetImage3", &MulImageChange::ResetImage3)
        .Method("ResetImage4", &MulImageChange::ResetImage4)
        .Method("ResetImage5", &MulImageChange::ResetImage5)
        .Method("ClearHideImage", &MulImageChange::ClearHideImage)
        .Method("CompletionImage", &MulImageChange::CompletionImage);
}

namespace {

// No longer reporting to anyone: a measurement still pending from its last stroke
// completes nothing.
void Mute(ImageChange* image) {
    image->CancelInvoke("FinishCheck");
    image->finishMessage = MyMessage();
}

// Hidden and muted.
void Silence(ImageChange* image) {
    image->GetGameObject()->SetActive(false);
    Mute(image);
}

}  // namespace

// Leaves exactly one layer when the picture was painted and the list untouched when it was not: a
// picture with a share of 0.005 is hidden, one with 0.3 becomes the sole layer.
void MulImageChange::Retire(ImageChange* current) {
    // A colour hardly painted just goes; a painted one stays whole under the next colour,
    // replacing the layer kept before. Strokes not measured yet count: they are measured
    // now, and the colour reports nothing more.
    Mute(current);
    // Without a map the measurement is skipped; max keeps a higher share recorded earlier.
    if (current->Map()) current->completion = std::max(current->completion, current->Measure());
    if (current->completion <= 0.01f) {
        Silence(current);
        return;
    }
    for (auto& layer : display2HideImgList)
        if (layer) Silence(layer.Get());
    display2HideImgList.clear();
    current->DisplayOriginColor();
    current->Disconnect();
    display2HideImgList.emplace_back(current);
}

void MulImageChange::ResetImage(int imageIndex) {
    if (imageIndex < 0 || imageIndex >= int(allImage.size())) {
        stage::Log::Warning("MulImageChange: OutOfRange " + std::to_string(imageIndex));
        return;
    }
    ImageChange* next = allImage[size_t(imageIndex)].Get();
    if (!next) {
        stage::Log::Warning("MulImageChange: " + GetGameObject()->Path() + " has no picture " +
                            std::to_string(imageIndex));
        return;
    }
    // Choosing the current colour again keeps its strokes.
    if (next == hide2DisplayImg.Get()) return;
    if (ImageChange* current = hide2DisplayImg.Get()) Retire(current);

    // A colour chosen again stops being a layer: it is painted anew.
    std::erase_if(display2HideImgList, [next](const auto& layer) { return layer.Get() == next; });
    hide2DisplayImg = next;
    // Must follow Retire(), which may just have hidden this picture: with A painted over layer B,
    // choosing B hides B, makes A the layer and shows B again here.
    next->GetGameObject()->SetActive(true);
    next->Hide2Display = true;
    next->Init();
    next->completion = 0;
    next->completionStandard = completionStandard;
    next->Connect();
    // The last sibling is drawn on top, above the layer.
    next->GetTransform()->SetAsLastSibling();
    next->finishMessage = MyMessage(GetGameObject(), "CompletionImage", this);
    stage::Log::Info("name:" + Type().name);
}

void MulImageChange::CompletionImage() {
    // Walks from the back so that erasing entry i does not shift entries still to be visited.
    for (size_t i = display2HideImgList.size(); i-- > 0;) {
        if (ImageChange* layer = display2HideImgList[i].Get()) {
            layer->DisplayOriginColor();
            layer->GetGameObject()->SetActive(false);
        }
        display2HideImgList.erase(display2HideImgList.begin() + long(i));
    }
    CompleteMessage.SendMessage();
}

void MulImageChange::ClearHideImage() {
    for (size_t i = display2HideImgList.size(); i-- > 0;) {
        ImageChange* layer = display2HideImgList[i].Get();
        // With a standard of 0.85 a layer left at 0.4 stays and one at 0.9 goes; entries whose
        // picture is gone are dropped too.
        if (layer && layer->completion < layer->completionStandard) continue;
        if (layer) layer->GetGameObject()->SetActive(false);
        display2HideImgList.erase(display2HideImgList.begin() + long(i));
    }
}

}  // namespace wl
