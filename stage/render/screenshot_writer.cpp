/*
 * Encodes and writes screenshots on one worker thread, in the order they were queued. mutex_
 * guards the queue, results, spare buffers and flags. Producers, Drain and the worker all wait on
 * changed_, each for its own condition, which is why notify_all is used.
 */
#include "stage/render/screenshot_writer.h"

#include <utility>

#include "stage/render/art_workers.h"
#include "stage/render/png_codec.h"

namespace stage {

// The worker empties the queue before it stops, so destruction waits for pending files.
ScreenshotWriter::~ScreenshotWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ScreenshotWriter::Queue(std::string path, RasterImage image) {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
    const size_t bytes = image.rgba.size();
    // Holds the caller back while too many bytes wait. An image above the limit is still accepted
    // once the queue is empty; otherwise it would wait forever.
    changed_.wait(lock, [&] { return waiting_.empty() || waitingBytes_ + bytes <= kMaxWaitingBytes; });
    waitingBytes_ += bytes;
    waiting_.emplace_back(std::move(path), std::move(image));
    changed_.notify_all();
}

// A spare keeps its old bytes and has no dimensions set; the caller must fill both.
RasterImage ScreenshotWriter::TakeSpare() {
    RasterImage image;
    std::lock_guard lock(mutex_);
    if (!spares_.empty()) {
        image.rgba = std::move(spares_.back());
        spares_.pop_back();
        spareBytes_ -= image.rgba.size();
    }
    return image;
}

void ScreenshotWriter::Drain() {
    std::unique_lock lock(mutex_);
    // The image being written has already left waiting_, so writing_ must be checked too.
    changed_.wait(lock, [&] { return waiting_.empty() && !writing_; });
}

std::vector<ScreenshotWriter::Result> ScreenshotWriter::TakeResults() {
    std::lock_guard lock(mutex_);
    return std::exchange(results_, {});
}

void ScreenshotWriter::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stop_ || !waiting_.empty(); });
        if (waiting_.empty()) return;  // stopping, all written
        auto [path, image] = std::move(waiting_.front());
        waiting_.pop_front();
        waitingBytes_ -= image.rgba.size();
        writing_ = true;
        changed_.notify_all();
        // Encoding runs unlocked, so callers can queue meanwhile.
        lock.unlock();
        std::string error = WritePngFile(path, image, ArtWorkers::ForEach);
        lock.lock();
        writing_ = false;
        results_.push_back({std::move(path), std::move(error)});
        const size_t bytes = image.rgba.size();
        if (spareBytes_ + bytes <= kMaxSpareBytes) {
            spareBytes_ += bytes;
            spares_.push_back(std::move(image.rgba));
        }
        changed_.notify_all();
    }
}

}  // namespace stage
