/*
 * Keeps a copy of the picture whose alpha changes as it is brushed, with a running count of
 * changed check points. Init fixes the check points, Stamp rewrites discs and Complete rewrites
 * everything, relying on tables from SetRule that say, for each alpha byte, whether it is empty,
 * whether it counts as changed and what it becomes. Coordinates count rows from the bottom but
 * texture bytes start with the top row, which is why Index flips y.
 */
#include "game/interaction/image_mask.h"

#include <algorithm>
#include <cstring>

namespace wl {

void ImageMask::SetRule(bool hide2Display, float zeroValue) {
    hide2Display_ = hide2Display;
    zeroValue_ = zeroValue;
    const uint8_t erased = stage::Color32::FromColor({0, 0, 0, kErasedAlpha}).a;
    for (int a = 0; a < 256; ++a) {
        const float alpha = a / 255.0f;
        // With a threshold of 0.05, byte 12 (0.047) is empty and byte 13 (0.051) is not: revealing
        // counts 13 as changed, erasing counts 12. An alpha exactly at the threshold is empty but
        // changed in neither mode.
        changedAlpha_[a] = hide2Display ? alpha > zeroValue : alpha < zeroValue;
        emptyAlpha_[a] = alpha <= zeroValue;
        changedTo_[a] = hide2Display ? uint8_t(a) : std::min(uint8_t(a), erased);
    }
}

void ImageMask::CopyOrigin(std::vector<uint8_t>& out) const {
    const size_t bytes = size_t(width_) * height_ * 4;
    if (origin_ && origin_->Width() == width_ && origin_->Height() == height_) {
        out = origin_->Bytes();
        return;
    }
    out.assign(bytes, 0);
    if (!origin_) return;
    // Rows the picture and the mask share, from the bottom; the rest stays clear.
    const int ow = origin_->Width(), oh = origin_->Height();
    const size_t run = size_t(std::min(width_, ow)) * 4;
    // With a width of 0 there may be no bytes at all, and the loop would index into an empty
    // buffer.
    if (run == 0) return;
    const uint8_t* src = origin_->Bytes().data();
    // For a picture 3 rows high in a mask of 4, y = 0 copies source row 2 to mask row 3, and the
    // mask's top row stays clear.
    for (int y = 0; y < std::min(height_, oh); ++y)
        std::memcpy(&out[Index(0, y) * 4], src + size_t(oh - 1 - y) * ow * 4, run);
}

void ImageMask::Init(std::shared_ptr<const stage::Texture> origin, int width, int height,
                     bool hide2Display, float zeroValue) {
    origin_ = std::move(origin);
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    SetRule(hide2Display, zeroValue);
    map_ = stage::Texture::Create(width_, height_);
    check_.assign(size_t(width_) * height_, 0);
    checkPointsCount_ = 0;
    changed_ = 0;

    std::vector<uint8_t>& px = map_->MutableBytes();
    CopyOrigin(px);
    const uint8_t hidden = stage::Color32::FromColor({0, 0, 0, zeroValue * kHiddenAlphaShare}).a;
    for (size_t i = 0; i < check_.size(); ++i) {
        uint8_t& a = px[i * 4 + 3];
        // Tests the picture's own alpha, so it has to come before the hidden value overwrites it.
        if (emptyAlpha_[a]) continue;
        check_[i] = 1;
        ++checkPointsCount_;
        // Half the threshold counts as unchanged when revealing, so the point waits for a stamp to
        // restore its alpha.
        if (hide2Display) a = hidden;
        changed_ += changedAlpha_[a];
    }
}

bool ImageMask::Stamp(int cx, int cy, int r) {
    if (!map_ || r <= 0) return false;
    // 64-bit bounds: a centre far outside the mask or a huge radius cannot overflow.
    const long long r2 = (long long)r * r;
    const long long x0 = std::max(0LL, (long long)cx - r + 1);
    const long long x1 = std::min((long long)width_ - 1, (long long)cx + r - 1);
    const long long y0 = std::max(0LL, (long long)cy - r + 1);
    const long long y1 = std::min((long long)height_ - 1, (long long)cy + r - 1);
    const uint8_t* origin = origin_ ? origin_->Bytes().data() : nullptr;
    const long long ow = origin_ ? origin_->Width() : 0, oh = origin_ ? origin_->Height() : 0;
    uint8_t* map = nullptr;  // taken (and so marked changed) at the first write
    for (long long y = y0; y <= y1; ++y) {
        const long long j = y - cy;
        for (long long x = x0; x <= x1; ++x) {
            const long long i = x - cx;
            // A radius of 1 writes the centre pixel alone; a radius of 2 writes the full 3 x 3
            // block, since 1 + 1 <= 4 at its corners.
            if (i * i + j * j > r2) continue;
            if (!map) map = map_->MutableBytes().data();
            uint8_t c[4] = {0, 0, 0, 0};
            if (origin && x < ow && y < oh) std::memcpy(c, origin + ((oh - 1 - y) * ow + x) * 4, 4);
            c[3] = changedTo_[c[3]];
            const size_t k = Index(int(x), int(y));
            uint8_t* p = map + k * 4;
            // Adds the new state minus the old one, so stamping a pixel twice counts it once. It
            // must read the old alpha before the copy below replaces it.
            if (check_[k]) changed_ += int(changedAlpha_[c[3]]) - int(changedAlpha_[p[3]]);
            std::memcpy(p, c, 4);
        }
    }
    return map != nullptr;
}

void ImageMask::Complete(std::shared_ptr<const stage::Texture> origin, int width, int height,
                         bool hide2Display) {
    // Once a map exists, the origin and size passed in are not used: the stored picture is
    // completed at its stored size, and its check points stay.
    if (!map_) {
        origin_ = std::move(origin);
        width_ = std::max(0, width);
        height_ = std::max(0, height);
        map_ = stage::Texture::Create(width_, height_);
        check_.assign(size_t(width_) * height_, 0);
        checkPointsCount_ = 0;
    }
    // The tables may be unbuilt, or built for the other mode, so they are made again before use.
    SetRule(hide2Display, zeroValue_);
    std::vector<uint8_t>& px = map_->MutableBytes();
    CopyOrigin(px);
    for (size_t i = 3; i < px.size(); i += 4) px[i] = changedTo_[px[i]];
    // The loop above writes past the running count, so it is taken afresh.
    changed_ = Recount();
}

int ImageMask::Recount() const {
    if (!map_) return 0;
    const std::vector<uint8_t>& px = map_->Bytes();
    int count = 0;
    for (size_t i = 0; i < check_.size(); ++i)
        if (check_[i]) count += changedAlpha_[px[i * 4 + 3]];
    return count;
}

std::vector<Point> ImageMask::CheckPoints() const {
    std::vector<Point> points;
    points.reserve(size_t(checkPointsCount_));
    for (int x = 0; x < width_; ++x)
        for (int y = 0; y < height_; ++y)
            if (check_[Index(x, y)]) points.emplace_back(x, y);
    return points;
}

bool ImageMask::IsEmpty(int x, int y) const {
    return !map_ || !Inside(x, y) || emptyAlpha_[map_->Bytes()[Index(x, y) * 4 + 3]];
}

}  // namespace wl
