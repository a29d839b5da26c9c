#pragma once
// A picture that brushing paints into view (Hide2Display) or wipes away. Its visibility is a
// pixel mask (ImageMask) drawn through the Image on the same object. Each hit reported by
// its drop target is a brush stamp that changes a disc of pixels; 0.1 s later the share of
// changed check points is measured and reported through ValueChangeEvent (at most one
// measurement per 0.2 s; strokes made sooner are measured when the 0.2 s are over), and at
// completionStandard the picture completes: shown (or erased) whole, the small-success
// sound played and finishMessage sent once. Init() starts it over.
//
// The mask is `width` x `height` pixels, one pixel per UI unit of the picture's rectangle,
// with the rectangle's pivot at its centre. A picture with no check points (no pixel above
// the empty alpha) has nothing left to change: its first measurement reports 1 and it
// completes.
//
// Scene data, with the drop target that a FollowMouse in trigger mode lists:
//   {"type": "ImageChange", "originTexture": "colouring/rainbow", "width": 480, "height": 360,
//    "drawRange": 45, "completionStandard": 0.85, "Hide2Display": true,
//    "finishMessage": {"TargetGO": "Canvas/Paint/Relay", "MessageName": "Finish"}},
//   {"type": "TriggerActivation"}, {"type": "BoxCollider2D"}
#include <memory>
#include <string>

#include "game/interaction/image_mask.h"
#include "game/interaction/point.h"
#include "game/interaction/trigger_activation.h"
#include "game/presentation/my_message.h"
#include "stage/core/event_list.h"
#include "stage/core/math.h"
#include "stage/render/texture.h"

namespace wl {

// Listeners take one float.
using FloatChangeEvent = stage::EventListOf<float>;

class ImageChange : public stage::Component {
    STAGE_COMPONENT(ImageChange, stage::Component)
public:
    // Sides above this are refused (logged) and cut to it.
    static constexpr int kMaxSide = 8192;
    // Delay between a stamp and its measurement, and least time between two measurements.
    static constexpr float kCheckDelay = 0.1f;
    static constexpr float kCheckInterval = 0.2f;
    // Pixels of the picture at or below this alpha are empty (no check point).
    static constexpr float kEmptyAlpha = 0.05f;

    int width = 1920;
    int height = 1080;
    // The whole picture (readable pixels).
    std::shared_ptr<stage::Texture> originTexture;
    // Share of check points changed, 0 to 1.
    float completion = 0;
    // Share at which the picture completes.
    float completionStandard = 1;
    // The drop target that reports brush hits; found by Connect when unset.
    stage::Ref<TriggerActivation> triggerActivation;
    // True: starts hidden and brushing reveals it. False: starts shown and brushing erases.
    bool Hide2Display = true;
    int checkPointsCount = 0;
    // Reports the completion after each measurement.
    FloatChangeEvent ValueChangeEvent;
    // Sent once on completion.
    MyMessage finishMessage;
    // Radius of the brush stamp in pixels.
    int drawRange = 30;

    // Listens to the drop target's hits with the brush stamp. When triggerActivation is
    // unset it takes the one on this object, else on the parent, else the first under the
    // parent (active objects only).
    void Connect();
    void Disconnect();
    bool IsConnected() const { return listener_ != 0; }
    // Builds the mask from originTexture and draws it; completion back to 0.
    void Init();
    // Shows the whole picture (or erases all of it) at once; completion 1.
    void DisplayOriginColor();
    // The brush stamp at a world position (what a drop target reports).
    void DisplayOriginColor(stage::Vec3 pos, stage::GameObject* go);
    // Measures the completion, reports it and completes at the standard.
    void FinishCheck();
    // The share of check points changed now (1 without check points); reports nothing.
    float Measure() const;
    // Sound and finishMessage, once.
    void Finish();

    // Whether the block of worldWidth x worldHeight (in pixelScale units) around (x, y) holds
    // only empty pixels.
    bool IsEmpty(int x, int y, float worldWidth, float worldHeight) const;
    Point WorldToMapPoint(stage::Vec3 worldPos) const;
    stage::Vec3 MapToWorldPos(Point point) const;

    // The mask pixel under a world position (nearest pixel; may lie outside the mask).
    Point PixelAt(stage::Vec3 worldPos) const;
    const ImageMask& Mask() const { return mask_; }
    const std::shared_ptr<stage::Texture>& Map() const { return mask_.Map(); }
    bool IsFinish() const { return isFinish; }

protected:
    void Start() override;

private:
    int ToPixel(float length) const;
    void ClampSize();
    void Draw();

    ImageMask mask_;
    stage::Ref<TriggerActivation> connectedTo_;
    stage::ListenerId listener_ = 0;
    float pixelScale = 1;
    bool isFinish = false;
    float lastCheckTime = 0;
    float zeroValue = kEmptyAlpha;
};

}  // namespace wl
