#pragma once
// Internal to stage: the pixels of a baked PNG, decoded ahead on the art workers (with the
// back end's preparation) or when first read or drawn.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "stage/render/svg_raster.h"
#include "stage/render/texture.h"

namespace stage {

// A decode running on the art workers.
struct ArtDecode {
    std::string png;
    DrawPreparation prepare;
    RasterImage image;  // the pixels, when no draw copy is prepared
    std::shared_ptr<TextureDrawCopy> copy;
    std::string error;
    bool ok = false;
    std::atomic<bool> done{false};
    std::mutex mutex;
    std::condition_variable finished;
    void Wait();
};

// Starts decoding `png` on the art workers.
std::shared_ptr<ArtDecode> StartDecode(std::string png, DrawPreparation prepare);

// The placeholder's magenta and white checks, `width` x `height`, file order.
std::vector<uint8_t> PlaceholderChecks(int width, int height);

class ArtSource final : public TexturePixelSource {
public:
    // `path` names the art in logs; `ahead` is a decode already started (or null).
    ArtSource(std::string path, std::string png, std::shared_ptr<ArtDecode> ahead);
    std::vector<uint8_t> Load(int width, int height) override;
    void LoadInto(int width, int height, uint8_t* out, const PixelRowsDone& rowsDone) override;
    std::shared_ptr<TextureDrawCopy> TakeDrawCopy() override;
    // A decode ahead is running, or finished and not used up.
    bool HasAhead() const;
    // A decode ahead for the next use (the last one was used up or dropped).
    void SetAhead(std::shared_ptr<ArtDecode> ahead) { ahead_ = std::move(ahead); }
    // Lets a finished decode ahead go with what it made (a draw copy nobody took); one still
    // running is left to finish. Later uses decode from the file.
    void DropAhead();

private:
    // The decoded pixels at `width` x `height`; false (reported once) when they cannot be had.
    bool Decode(int width, int height, RasterImage& out);
    // Logs why the pixels cannot be had; later uses give the stand-in without trying again.
    void Fail(const std::string& error);

    std::string path_, png_;
    std::shared_ptr<ArtDecode> ahead_;
    bool failed_ = false;
};

}  // namespace stage
