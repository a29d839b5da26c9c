#pragma once
// Internal to stage: encodes and writes screenshots on a thread of its own, so the frame
// loop only copies the pixels. Frames wait up to a number of bytes; more make the frame
// thread wait. Pixel buffers of written frames are kept for the next frames to be copied
// into, so a copy touches no fresh memory.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "stage/render/svg_raster.h"

namespace stage {

class ScreenshotWriter {
public:
    ScreenshotWriter() = default;
    ~ScreenshotWriter();  // writes what is queued
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    void Queue(std::string path, RasterImage image);
    // An image whose pixel buffer is one that was written and kept (empty when none is),
    // to copy the next frame into.
    RasterImage TakeSpare();
    // Waits until everything queued is written.
    void Drain();

    struct Result {
        std::string path;
        std::string error;  // empty when written
    };
    // Results since the last call, in queue order.
    std::vector<Result> TakeResults();

    // Bytes of pixels that may wait; a frame larger than this still queues alone.
    static constexpr size_t kMaxWaitingBytes = size_t(4) << 20;
    // Bytes of written buffers kept: one frame's, so the next copy finds its pages in memory.
    // More would sit idle beside the art between shots, when memory is at its highest.
    static constexpr size_t kMaxSpareBytes = kMaxWaitingBytes;

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::pair<std::string, RasterImage>> waiting_;
    size_t waitingBytes_ = 0;
    std::vector<Result> results_;
    std::vector<std::vector<uint8_t>> spares_;
    size_t spareBytes_ = 0;
    bool writing_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace stage
