/*
 * Turns brush hits into a picture that is revealed or erased, and decides when enough of it is
 * done. Start connects to the drop target and builds the mask. From then on each hit is mapped to
 * a mask pixel, stamped and drawn, and schedules FinishCheck, which measures, reports and, at the
 * standard, fills in the rest and finishes. Hits do nothing until the mask has a map, and isFinish
 * limits the sound and message to once per Init.
 */
#include "game/interaction/image_change.h"

#include "game/interaction/step_checks.h"

#include <algorithm>
#include <cmath>

#include "game/common/my_play_sound.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/time.h"
#include "stage/core/transform.h"
#include "stage/render/sprite.h"
#include "stage/ui/image.h"

namespace wl {

STAGE_REGISTER(ImageChange) {
    t.Validate(&StepChecks::Picture);
    t.Field("width", &ImageChange::width)
        .Field("height", &ImageChange::height)
        .Field("originTexture", &ImageChange::originTexture)
        .Field("completion", &ImageChange::completion)
        .Field("completionStandard", &ImageChange::completionStandard)
        .Field("triggerActivation", &ImageChange::triggerActivation)
        .Field("Hide2Display", &ImageChange::Hide2Display)
        .Field("checkPointsCount", &ImageChange::checkPointsCount)
        .Field("ValueChangeEvent", &ImageChange::ValueChangeEvent)
        .Field("finishMessage", &ImageChange::finishMessage)
        .Field("drawRange", &ImageChange::drawRange);
    // The cast picks the DisplayOriginColor overload without arguments, since the bare name would
    // be ambiguous. FinishCheck is also scheduled by its name, so a rename has to reach the Invoke
    // and CancelInvoke strings too.
    t.Method("Init", &ImageChange::Init)
        .Method("Connect", &ImageChange::Connect)
        .Method("Disconnect", &ImageChange::Disconnect)
        .Method("DisplayOriginColor",
                static_cast<void (ImageChange::*)()>(&ImageChange::DisplayOriginColor))
        .Method("FinishCheck", &ImageChange::FinishCheck)
        .Method("Finish", &ImageChange::Finish);
}

void ImageChange::Start() {
    Connect();
    Init();
}

void ImageChange::Connect() {
    // Dropping the old listener first keeps repeated calls from leaving two of them, which would
    // stamp twice for one hit.
    Disconnect();
    if (!triggerActivation) {
        stage::GameObject* parent =
            GetTransform()->Parent() ? GetTransform()->Parent()->GetGameObject() : nullptr;
        TriggerActivation* found = GetComponent<TriggerActivation>();
        if (!found && parent) found = parent->GetComponent<TriggerActivation>();
        if (!found && parent) found = parent->GetComponentInChildren<TriggerActivation>();
        triggerActivation = found;
    }
    if (!triggerActivation) {
        stage::Log::Warning("ImageChange: " + GetGameObject()->Path() + ": trigger is null");
        return;
    }
    // Remembers the target actually listened to, so Disconnect removes the listener from that one
    // even if triggerActivation has been pointed elsewhere since.
    connectedTo_ = triggerActivation;
    listener_ = triggerActivation->OnTrigger.AddListener(
        [this](stage::Vec3 pos, stage::GameObject* go) { DisplayOriginColor(pos, go); }, this);
}

void ImageChange::Disconnect() {
    if (connectedTo_ && listener_) connectedTo_->OnTrigger.RemoveListener(listener_);
    connectedTo_ = nullptr;
    listener_ = 0;
}

// Cuts each side into 0 to kMaxSide before the mask allocates from it: 9000 x -5 becomes 8192 x 0.
void ImageChange::ClampSize() {
    if (width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide) return;
    stage::Log::Warning("ImageChange: " + GetGameObject()->Path() + " mask size " +
                        std::to_string(width) + "x" + std::to_string(height) + " out of range 0.." +
                        std::to_string(kMaxSide));
    width = std::clamp(width, 0, kMaxSide);
    height = std::clamp(height, 0, kMaxSide);
}

void ImageChange::Init() {
    ClampSize();
    // A size mismatch is reported but does not stop the setup: the mask takes the part both share,
    // counted from the bottom left, and the rest stays clear.
    if (!originTexture)
        stage::Log::Warning("ImageChange: " + GetGameObject()->Path() + " has no originTexture");
    else if (originTexture->Width() != width || originTexture->Height() != height)
        stage::Log::Warning("ImageChange: " + GetGameObject()->Path() + " picture is " +
                            std::to_string(originTexture->Width()) + "x" +
                            std::to_string(originTexture->Height()) + ", mask " +
                            std::to_string(width) + "x" + std::to_string(height));
    mask_.Init(originTexture, width, height, Hide2Display, zeroValue);
    checkPointsCount = mask_.CheckPointsCount();
    if (checkPointsCount == 0)
        stage::Log::Warning("ImageChange: " + GetGameObject()->Path() +
                            " has no check points; it completes on its first measurement");
    mask_.Map()->Apply();
    Draw();
    completion = 0;
    // Cleared so that a picture started over can play its sound and send its message again.
    isFinish = false;
}

void ImageChange::Draw() {
    auto* image = GetGameObject()->GetOrAddComponent<stage::Image>();
    const auto& map = mask_.Map();
    // Stamps write into the same texture, so brushing keeps the sprite. Init makes a new texture,
    // and only then does the sprite have to be replaced.
    if (!image->sprite || image->sprite->GetTexture() != map)
        image->SetSprite(
            stage::Sprite::Create(map, {0, 0, float(map->Width()), float(map->Height())}, {0, 0}));
}

Point ImageChange::PixelAt(stage::Vec3 worldPos) const {
    // Along the view axis onto the picture's plane, then into its rectangle's units.
    const stage::Transform* t = GetTransform();
    const stage::Vec3 view{0, 0, 1};
    const stage::Vec3 normal = t->Rotation() * view;
    const float facing = stage::Vec3::Dot(normal, view);
    // Solves for the distance along the view axis at which the point meets the plane. For an
    // unrotated picture at z = 5 and a point at z = 0 the distance is 5, and x and y stay as they
    // are. A picture seen edge-on has facing near 0, where the division would blow up, so the
    // point is kept unprojected.
    if (std::fabs(facing) > 1e-6f)
        worldPos = worldPos + view * (stage::Vec3::Dot(normal, t->Position() - worldPos) / facing);
    const stage::Vec3 local = t->InverseTransformPoint(worldPos);
    // Moves the origin from the central pivot to the mask's corner: with a width of 480, local x =
    // -240 is pixel 0 and local x = 0 is pixel 240.
    return Point(local.x + float(width / 2), local.y + float(height / 2));
}

void ImageChange::DisplayOriginColor(stage::Vec3 pos, stage::GameObject* /*go*/) {
    if (!GetGameObject()->ActiveInHierarchy() || !mask_.Map()) return;
    // NaN or infinity has no pixel, so it is turned away before PixelAt converts to whole numbers.
    if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || !std::isfinite(pos.z)) {
        stage::Log::Warning("ImageChange: " + GetGameObject()->Path() + " brush at no position");
        return;
    }
    const Point c = PixelAt(pos);
    mask_.Stamp(c.x, c.y, drawRange);
    // Quick strokes queue several of these calls. The first to run cancels the others and measures
    // the mask as it is by then, so it covers their strokes as well.
    Invoke("FinishCheck", kCheckDelay);
    mask_.Map()->Apply();
    Draw();
}

void ImageChange::FinishCheck() {
    CancelInvoke("FinishCheck");
    const float now = stage::Time::Now();
    // With a measurement at 10.0 s and a stamp at 10.05 s, the call arrives at 10.15 s, finds 0.15
    // s gone and puts itself off by 0.05 s, to 10.2 s.
    if (now - lastCheckTime < kCheckInterval) {
        // Too soon after the last measurement: measure once the interval has passed, so the
        // last strokes of a drag are never left unmeasured.
        Invoke("FinishCheck", kCheckInterval - (now - lastCheckTime));
        return;
    }
    lastCheckTime = now;
    completion = Measure();
    // With a standard of 0.85 a share of 0.9 is reported as 1, while a share equal to the standard
    // is reported as it is. The completion test below therefore has to use >=.
    if (completion > completionStandard) completion = 1;
    ValueChangeEvent.Invoke(completion);
    if (completion >= completionStandard) {
        DisplayOriginColor();
        Finish();
    }
}

float ImageChange::Measure() const {
    const int total = mask_.CheckPointsCount();
    return total > 0 ? float(mask_.ChangedCount()) / float(total) : 1.0f;
}

// Also works before Init, because Complete then creates the map itself; hence the clamp here as
// well. It raises no event and sends no message, which is left to FinishCheck and Finish.
void ImageChange::DisplayOriginColor() {
    ClampSize();
    mask_.Complete(originTexture, width, height, Hide2Display);
    mask_.Map()->Apply();
    Draw();
    completion = 1;
}

void ImageChange::Finish() {
    if (isFinish) return;
    // Set ahead of the message, so a receiver that calls Finish again returns at once instead of
    // sending it twice.
    isFinish = true;
    MyPlaySound::SmallSuccess();
    finishMessage.SendMessage();
}

// Goes through Point so that a length gets the same conversion to whole pixels as a position.
int ImageChange::ToPixel(float length) const {
    return Point(pixelScale * length, 0.0f).x;
}

bool ImageChange::IsEmpty(int x, int y, float worldWidth, float worldHeight) const {
    // Pixels outside the mask read as empty, so only the block's part inside it is looked at.
    const long long w = ToPixel(worldWidth), h = ToPixel(worldHeight);
    // The ranges are half-open: around x = 10 a width of 4 covers columns 8 to 11, and so does a
    // width of 5, as the halving drops the remainder. A zero size or a block wholly outside the
    // mask leaves nothing to loop over and gives true.
    const long long x0 = std::max(0LL, x - w / 2),
                    x1 = std::min<long long>(mask_.Width(), x + w / 2);
    const long long y0 = std::max(0LL, y - h / 2),
                    y1 = std::min<long long>(mask_.Height(), y + h / 2);
    for (long long i = x0; i < x1; ++i)
        for (long long j = y0; j < y1; ++j)
            if (!mask_.IsEmpty(int(i), int(j))) return false;
    return true;
}

// Takes the offset along the world axes from the object's position, so (0, 0) is the pivot.
// PixelAt differs: it goes through the transform's rotation and counts from the mask's corner.
Point ImageChange::WorldToMapPoint(stage::Vec3 worldPos) const {
    const stage::Vec3 d = worldPos - GetTransform()->Position();
    return Point(d.x * pixelScale, d.y * pixelScale);
}

// Reverses WorldToMapPoint up to its rounding to whole pixels; z is the object's own.
stage::Vec3 ImageChange::MapToWorldPos(Point point) const {
    return GetTransform()->Position() + stage::Vec3{point.x / pixelScale, point.y / pixelScale, 0};
}

}  // namespace wl
