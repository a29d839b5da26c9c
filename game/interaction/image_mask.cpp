/*
 * Keeps a picture's colours in a texture whose alpha shows what has been brushed, along with a
 * running count of changed check points. Init picks the check points and sets their starting
 * alpha, Stamp then changes pixels through Write, which adjusts the count, and Complete rewrites
 * the whole texture and recounts. The two alpha tables must be filled by SetRule before any pixel
 * is judged.
 */
#include "game/interaction/image_mask.h"

#include <algorithm>

namespace wl {

void ImageMask::SetRule(bool hide2Display, float zeroValue) {
    hide2Display_ = hide2Display;
    zeroValue_ = zeroValue;
    // Alpha is a byte, so both tests are worked out once for all 256 values. With a threshold of
    // 0.05, bytes 0 to 12 are empty and 13 (0.051) is the first that is not.
    for (int a = 0; a < 256; ++a) {
        const float alpha = a / 255.0f;
        changedAlpha_[a] = hide2Display ? alpha > zeroValue : alpha < zeroValue;
        emptyAlpha_[a] = alpha <= zeroValue;
    }
}

stage::Color32 ImageMask::OriginPixel(int x, int y) const {
    return origin_ ? origin_->GetPixel32(x, y) : stage::Color32{};
}

std::vector<stage::Color32> ImageMask::OriginPixels() const {
    // The picture is not scaled to the mask: pixel (x, y) maps to pixel (x, y). A picture 100 wide
    // in a mask 120 wide leaves columns 100 to 119 clear, so they hold no check points.
    if (origin_ && origin_->Width() == width_ && origin_->Height() == height_)
        return origin_->GetPixels32();
    std::vector<stage::Color32> pixels(size_t(width_) * height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) pixels[size_t(y) * width_ + x] = OriginPixel(x, y);
    return pixels;
}

stage::Color32 ImageMask::ChangedPixel(int x, int y) const {
    stage::Color32 c = OriginPixel(x, y);
    if (!hide2Display_) c.a = std::min(c.a, ErasedAlpha());
    return c;
}

void ImageMask::Write(int x, int y, stage::Color32 c) {
    // Adds the difference between new and old state: +1 when a pixel becomes changed, 0 when it is
    // stamped again. The old alpha must be read before SetPixel32, and (x, y) must lie inside the
    // mask.
    if (check_[size_t(y) * width_ + x]) {
        const uint8_t before = map_->GetPixel32(x, y).a;
        changed_ += int(changedAlpha_[c.a]) - int(changedAlpha_[before]);
    }
    map_->SetPixel32(x, y, c);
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

    std::vector<stage::Color32> pixels = OriginPixels();
    // Half the threshold keeps hidden points below it: 0.05 gives 0.025, about byte 6, which does
    // not count as revealed.
    const uint8_t hidden = stage::Color32::FromColor({0, 0, 0, zeroValue * kHiddenAlphaShare}).a;
    for (size_t i = 0; i < pixels.size(); ++i) {
        stage::Color32& c = pixels[i];
        if (emptyAlpha_[c.a]) continue;
        check_[i] = 1;
        ++checkPointsCount_;
        if (hide2Display) c.a = hidden;
        changed_ += changedAlpha_[c.a];
    }
    map_->SetPixels32(pixels);
}

bool ImageMask::Stamp(int cx, int cy, int r) {
    if (!map_ || r <= 0) return false;
    // 64-bit bounds: a centre far outside the mask or a huge radius cannot overflow.
    const long long r2 = (long long)r * r;
    // Bounds are cut to the mask, so the loops do not run when the disc misses it. For r = 3 at
    // (10, 10), columns 8 to 12 are visited and offset (2, 2) is written, since 8 <= 9.
    const long long x0 = std::max(0LL, (long long)cx - r + 1);
    const long long x1 = std::min((long long)width_ - 1, (long long)cx + r - 1);
    const long long y0 = std::max(0LL, (long long)cy - r + 1);
    const long long y1 = std::min((long long)height_ - 1, (long long)cy + r - 1);
    bool wrote = false;
    for (long long x = x0; x <= x1; ++x) {
        const long long i = x - cx;
        for (long long y = y0; y <= y1; ++y) {
            const long long j = y - cy;
            if (i * i + j * j > r2) continue;
            Write(int(x), int(y), ChangedPixel(int(x), int(y)));
            wrote = true;
        }
    }
    return wrote;
}

void ImageMask::Complete(std::shared_ptr<const stage::Texture> origin, int width, int height,
                         bool hide2Display) {
    // Once a mask exists, the picture and size passed in are ignored and its check points stay as
    // Init chose them.
    if (!map_) {
        origin_ = std::move(origin);
        width_ = std::max(0, width);
        height_ = std::max(0, height);
        map_ = stage::Texture::Create(width_, height_);
        check_.assign(size_t(width_) * height_, 0);
        checkPointsCount_ = 0;
    }
    SetRule(hide2Display, zeroValue_);
    std::vector<stage::Color32> pixels = OriginPixels();
    if (!hide2Display)
        for (stage::Color32& c : pixels) c.a = std::min(c.a, ErasedAlpha());
    map_->SetPixels32(pixels);
    // SetPixels32 bypasses Write, so the running count has to be taken afresh.
    changed_ = Recount();
}

int ImageMask::Recount() const {
    int count = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (check_[size_t(y) * width_ + x]) count += changedAlpha_[map_->GetPixel32(x, y).a];
    return count;
}

std::vector<Point> ImageMask::CheckPoints() const {
    std::vector<Point> points;
    points.reserve(size_t(checkPointsCount_));
    for (int x = 0; x < width_; ++x)
        for (int y = 0; y < height_; ++y)
            if (check_[size_t(y) * width_ + x]) points.emplace_back(x, y);
    return points;
}

bool ImageMask::IsEmpty(int x, int y) const {
    // Tests the mask's current alpha, not the picture's, so a check point still hidden reads as
    // empty.
    return !map_ || !Inside(x, y) || emptyAlpha_[map_->GetPixel32(x, y).a];
}

}  // namespace wl
