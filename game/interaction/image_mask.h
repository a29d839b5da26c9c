#pragma once
// The pixel mask behind a picture that brushing reveals or erases: a texture with the
// picture's colours whose alpha changes stamp by stamp, the picture's check points (pixels
// whose alpha is above the empty threshold) and how many of them have changed.
//
// The count is kept up to date as pixels are written, so asking for it costs nothing and a
// stamp costs only its own pixels; Recount() walks every check point and always agrees.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/interaction/point.h"
#include "stage/render/texture.h"

namespace wl {

class ImageMask {
public:
    // Alpha given to hidden check points when the picture starts hidden, as a share of the
    // empty threshold.
    static constexpr float kHiddenAlphaShare = 0.5f;
    // Alpha of an erased pixel (one that was clearer keeps its own, so wiping never lays a
    // veil over the empty parts of the picture).
    static constexpr float kErasedAlpha = 0.01f;

    // Builds the mask from `origin` (pixels outside it read clear).
    // `hide2Display`: check points start nearly transparent and stamps reveal them;
    // otherwise the picture starts whole and stamps erase it.
    void Init(std::shared_ptr<const stage::Texture> origin, int width, int height,
              bool hide2Display, float zeroValue);
    // Sets the pixels of a disc of radius r around (cx, cy), those offsets (i, j) with
    // -r < i < r, -r < j < r and i² + j² <= r², to their changed colour; pixels outside the
    // mask are left out. True when a pixel was written.
    bool Stamp(int cx, int cy, int r);
    // Every pixel to its changed colour (the whole picture shown, or all of it erased).
    // Creates the texture when Init has not run.
    void Complete(std::shared_ptr<const stage::Texture> origin, int width, int height,
                  bool hide2Display);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int CheckPointsCount() const { return checkPointsCount_; }
    // Check points that have changed (above the threshold when revealing, below it when
    // erasing), kept up to date by every write.
    int ChangedCount() const { return changed_; }
    // The same counted afresh over every check point.
    int Recount() const;
    bool IsCheckPoint(int x, int y) const { return Inside(x, y) && check_[Index(x, y)] != 0; }
    // Check points in column-major order (x outer, y inner).
    std::vector<Point> CheckPoints() const;
    // Outside the mask, or alpha at or below the threshold.
    bool IsEmpty(int x, int y) const;
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    const std::shared_ptr<stage::Texture>& Map() const { return map_; }

private:
    // Pixel (x, y) in the rows of a texture's bytes (top row first), and in check_.
    size_t Index(int x, int y) const { return size_t(height_ - 1 - y) * width_ + x; }
    // The picture's pixels at the mask's size, as the map's bytes (clear outside it).
    void CopyOrigin(std::vector<uint8_t>& out) const;
    void SetRule(bool hide2Display, float zeroValue);

    std::shared_ptr<const stage::Texture> origin_;
    std::shared_ptr<stage::Texture> map_;
    int width_ = 0;
    int height_ = 0;
    bool hide2Display_ = true;
    float zeroValue_ = 0.05f;
    // One byte per pixel, in the order of the map's bytes: 1 for a check point.
    std::vector<uint8_t> check_;
    int checkPointsCount_ = 0;
    int changed_ = 0;
    // Whether a check point with this alpha byte counts as changed / as empty.
    std::array<bool, 256> changedAlpha_{};
    std::array<bool, 256> emptyAlpha_{};
    // Alpha of a pixel once changed, by its picture's alpha.
    std::array<uint8_t, 256> changedTo_{};
};

}  // namespace wl
