/*
 * Decodes PNG art on the worker threads and hands the result to whoever reads or draws it.
 * StartDecode() fills a shared job, either with plain pixels or with a draw copy, and marks it
 * done last; ArtSource waits for that mark before it uses the results. Pixels and copy are moved
 * out once, after which the source reads the file again. A failure it records is permanent and
 * leads to placeholder checks.
 */
#include "stage/render/art_source.h"

#include "stage/core/log.h"
#include "stage/render/art_workers.h"
#include "stage/render/png_codec.h"

namespace stage {

void ArtDecode::Wait() {
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return done.load(); });
}

std::shared_ptr<ArtDecode> StartDecode(std::string png, DrawPreparation prepare) {
    auto job = std::make_shared<ArtDecode>();
    job->png = std::move(png);
    job->prepare = std::move(prepare);
    ArtWorkers::Post([job] {
        int w = 0, h = 0;
        if (!job->prepare) {
            job->ok = DecodePngFile(job->png, job->image, job->error, ArtWorkers::ForEach);
        } else if ((job->ok = ReadPngSize(job->png, w, h, job->error))) {
            // Decoded straight into the draw copy's memory; read again from the file if the
            // pixels are ever needed.
            bool written = false;
            // `written` is read once prepare has returned, so the writer must have run by then. It
            // starts false: a copy is kept only if the pixels were really decoded.
            auto copy = job->prepare(w, h, [&](uint8_t* out, const PixelRowsDone& rowsDone) {
                written = DecodePngFileInto(job->png, w, h, out, job->error, ArtWorkers::ForEach,
                                            rowsDone);
                return written;
            });
            job->ok = written;
            if (written) job->copy = std::move(copy);
        }
        {
            // Set under the mutex so that a thread in Wait() cannot test `done`, miss the
            // notification and then sleep for good. The results are written before it, so whoever
            // sees `done` may read them.
            std::lock_guard lock(job->mutex);
            job->done = true;
        }
        job->finished.notify_all();
    });
    return job;
}

std::vector<uint8_t> PlaceholderChecks(int width, int height) {
    std::vector<uint8_t> rgba(size_t(std::max(0, width)) * size_t(std::max(0, height)) * 4);
    for (int row = 0; row < height; ++row) {
        const int y = height - 1 - row;  // checks counted from the bottom, as textures count
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rgba[(size_t(row) * width + x) * 4];
            // With height 32, row 0 has y = 31 and 31 / 8 = 3, so its first check is white; the
            // bottom row has y = 0 and starts magenta.
            const bool white = ((x / 8) + (y / 8)) % 2 != 0;
            p[0] = 255;
            p[1] = white ? 255 : 0;
            p[2] = 255;
            p[3] = 255;
        }
    }
    return rgba;
}

ArtSource::ArtSource(std::string path, std::string png, std::shared_ptr<ArtDecode> ahead)
    : path_(std::move(path)), png_(std::move(png)), ahead_(std::move(ahead)) {}

bool ArtSource::Decode(int width, int height, RasterImage& out) {
    if (failed_) return false;
    std::string error;
    bool ok = false;
    if (ahead_) {
        ahead_->Wait();
        ok = ahead_->ok && !ahead_->image.rgba.empty();
        if (ok) out = std::move(ahead_->image);
        if (!ahead_->ok) error = ahead_->error;
        ahead_->image = RasterImage{};
    }
    // A decode ahead that made a draw copy leaves no image, and `error` stays empty, so the file
    // is read again here. One that failed with a message is reported without a second try.
    if (!ok && error.empty()) ok = DecodePngFile(png_, out, error, ArtWorkers::ForEach);
    if (ok && (out.width != width || out.height != height)) {
        ok = false;
        error = "its size changed from " + std::to_string(width) + "x" + std::to_string(height);
    }
    if (!ok) Fail(error);
    return ok;
}

void ArtSource::Fail(const std::string& error) {
    failed_ = true;
    Log::Error("Assets: cannot decode art '" + path_ + "' (" + png_ + ": " + error +
               "); drawing a placeholder");
}

void ArtSource::LoadInto(int width, int height, uint8_t* out, const PixelRowsDone& rowsDone) {
    if (ahead_) ahead_->Wait();
    if (!failed_ && (!ahead_ || ahead_->image.rgba.empty())) {
        std::string error;
        if (DecodePngFileInto(png_, width, height, out, error, ArtWorkers::ForEach, rowsDone))
            return;
        Fail(error);
    }
    // The decode ahead's pixels, or checks.
    TexturePixelSource::LoadInto(width, height, out, rowsDone);
}

std::vector<uint8_t> ArtSource::Load(int width, int height) {
    RasterImage img;
    if (!Decode(width, height, img)) return PlaceholderChecks(width, height);
    return std::move(img.rgba);
}

bool ArtSource::HasAhead() const {
    // `done` is tested first: while the worker runs, its copy and image are not touched.
    return ahead_ && (!ahead_->done || ahead_->copy || !ahead_->image.rgba.empty());
}

void ArtSource::DropAhead() {
    if (ahead_ && ahead_->done) ahead_.reset();
}

std::shared_ptr<TextureDrawCopy> ArtSource::TakeDrawCopy() {
    if (!ahead_) return nullptr;
    ahead_->Wait();
    return std::move(ahead_->copy);
}

}  // namespace stage
