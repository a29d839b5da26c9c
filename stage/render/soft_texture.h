#pragma once
// Internal to stage: textures as the software rasterizer draws them, with copies made at
// the sizes they are drawn at (the window's size class, steady sizes, half sizes), so most
// draws copy texels 1:1 or filter with fixed weights.
#include <cstdint>
#include <memory>
#include <vector>

#include "stage/render/art_workers.h"
#include "stage/render/soft_raster.h"
#include "stage/render/texture.h"

namespace stage {

// A texture prepared for drawing: premultiplied texels, the coverage bytes of a mask, and
// half-size levels made when a draw shrinks it more than twofold.
struct SoftTexture {
    int width = 0, height = 0;
    std::vector<uint32_t> texels;
    std::vector<uint8_t> coverage;  // empty unless a mask
    // From straight RGBA8 bytes, rows top to bottom.
    void Load(const std::vector<uint8_t>& straight, int w, int h, const PartRunner& run = {});
    // Load(), then the copy at the window's size class (level 0 scaled by 1 / `classRatio`) made
    // at once and level 0 let go, as the first draw at that size would; for decode threads,
    // which may split the work into parts with `run`.
    // The straight bytes are let go once premultiplied, before the copy is made.
    void Prepare(std::vector<uint8_t>&& straight, int w, int h, double classRatio,
                 const PartRunner& run = {});
    // Writes the straight bytes (width x height x 4) into level 0's memory, handing each row
    // to `rowsDone` once written; the rows are premultiplied there as they come.
    using Writer = std::function<void(uint8_t* straight, const PixelRowsDone& rowsDone)>;
    // Load() with the bytes from `write`: no second copy of the picture is made.
    void LoadWith(int w, int h, const Writer& write);
    // Prepare() with the bytes from `write`, written straight into level 0's memory.
    void PrepareWith(int w, int h, const Writer& write, double classRatio,
                     const PartRunner& run = {});
    // Level 0 again from the same bytes after ViewFor let it go (the other levels stay).
    void Restore(const std::vector<uint8_t>& straight);
    // The same, with the bytes from `write`.
    void RestoreWith(const Writer& write);
    // Bytes held, all levels and copies included.
    size_t MemoryBytes() const;
    SoftImage View() const {
        return {texels.data(), width, height, coverage.empty() ? nullptr : coverage.data(),
                Opaque()};
    }
    // Every texel's alpha is 255 (found on first asking, kept until the texels change).
    bool Opaque() const;
    // The level to draw these triangles from: a copy at the window's size class (level 0
    // scaled by 1 / `classRatio`) when they scale it by about that much; a copy at the size
    // they are drawn at when that size held for a few draws (and small art, or a shrinking
    // less than twofold);
    // else the smallest half-size level that still has at least one texel per output pixel
    // along the triangles' steeper axis. Level 0 is let go once a size-class copy is made, unless it
    // was drawn from; a view without texels then asks for Restore().
    // Copies are made in parts of `run`.
    SoftImage ViewFor(const RenderVertex* vertices, const int* indices, int indexCount,
                      double classRatio = 1, const PartRunner& run = {});
    // Copies replaced by ViewFor stay alive until this is called (views of them may wait
    // in a batch of draws not drawn yet). Call it once the frame's draws are drawn; with
    // `mayLetBaseGo` (restoring gives the same texels again) level 0 is let go too when no
    // draw since the last call was made from it (copies made from it do not count).
    void ReleaseRetired(bool mayLetBaseGo = false);
    // Level 0 is held now (not let go).
    bool HoldsBase() const { return !released_; }
    // The sizes lately asked for, which choose the copy a draw is made from: a texture loaded
    // again after its copies were let go is given them, so it draws from the same copies.
    struct DrawHistory {
        int width = 0, height = 0, count = 0;
    };
    DrawHistory History() const { return {wantW_, wantH_, wantCount_}; }
    void SetHistory(const DrawHistory& h) {
        wantW_ = h.width;
        wantH_ = h.height;
        wantCount_ = h.count;
    }

private:
    void Reset(int w, int h);
    bool Fill(const std::vector<uint8_t>& straight, const PartRunner& run = {});
    void FillWith(const Writer& write);
    // Level 0's buffer sized for width x height; what it holds is overwritten by the caller.
    void TakeTexels();
    // Lets level 0 go, its buffer kept for reuse when `keepBuffer` (it may be restored).
    void LetBaseGo(bool keepBuffer);
    // Texels of rows [y0, y1) below `given` from `straight` (which may be the texels' own
    // memory); true when they are all grey (a, a, a, a).
    bool PremultiplyRows(const uint8_t* straight, size_t given, int y0, int y1);
    // The coverage bytes, made when every row is grey. True for a mask.
    bool SetCoverage(bool allGrey);
    bool AtSizeClass(double classRatio) const;
    // Level 0 gets a copy for this size class: shrunk by it, or enlarged when it is below 1.
    static bool HasSizeClass(double classRatio);
    // The copy at the size class made now, as Prepare() makes it.
    void SizeForClass(double classRatio, const PartRunner& run);
    void MakeSized(double classRatio, const PartRunner& run = {});
    SoftImage Base();
    mutable int8_t opaque_ = -1;                        // Opaque(), -1 until found
    bool released_ = false;                             // level 0 let go
    bool keepBase_ = false;                             // level 0 was drawn from: kept by MakeSized
    bool restored_ = false;                             // level 0 held again after a restore
    bool baseNeeded_ = false;                           // a draw needed level 0 since ReleaseRetired
    std::vector<std::unique_ptr<SoftTexture>> levels_;  // halves, made on first use
    std::unique_ptr<SoftTexture> sized_;                // at the size class, made on first use
    std::unique_ptr<SoftTexture> steady_;               // at a size drawn several times in a row
    std::vector<std::unique_ptr<SoftTexture>> retired_;  // replaced, kept for ReleaseRetired()
    int wantW_ = 0, wantH_ = 0, wantCount_ = 0;         // the last size asked for, how often
    static constexpr int kSteadyDraws = 3;
    static constexpr size_t kSmallTexels = 512 * 512;
    static constexpr size_t kLargestCopy = 3840 * 2160;  // texels of an enlarged steady copy
};

// A texture prepared on a decode thread, for the size class it was prepared at.
struct PreparedSoftTexture final : TextureDrawCopy {
    SoftTexture texture;
    double classRatio = 1;
};

}  // namespace stage
