#pragma once
// Image: draws a sprite (or a solid colour rect without one) over its rectangle, whole or
// filled part way (horizontal, vertical or radial).
#include <memory>

#include "stage/render/sprite.h"
#include "stage/ui/graphic.h"

namespace stage {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Values of Image::fillOrigin for each fill method.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Graphic {
    STAGE_COMPONENT(Image, Graphic)
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Where the fill starts; see the Origin enums above.
    int fillOrigin = 0;
    // 0..1 (values outside are clamped when drawn).
    float fillAmount = 1;
    // Radial fills: clockwise as seen on screen.
    bool fillClockwise = true;
    // Draws the sprite at its aspect ratio, fitted inside the rectangle around the pivot.
    bool preserveAspect = false;

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float f) { fillAmount = Mathf::Clamp01(f); }
    // Sizes the rectangle to the sprite's size in pixels (one pixel per UI unit).
    void SetNativeSize();

    std::shared_ptr<Texture> MainTexture() const override;
    void PopulateMesh(MeshBuilder& mesh, const Rect& rect) override;
    // The rectangle actually drawn (smaller than the rect with preserveAspect).
    Rect DrawRect() const { return DrawRectIn(LocalRect()); }

private:
    Rect DrawRectIn(Rect rect) const;
};

}  // namespace stage

STAGE_ENUM(stage::ImageType, {"Simple", 0}, {"Filled", 1})
STAGE_ENUM(stage::FillMethod, {"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3},
           {"Radial360", 4})
