/*
 * Takes the current frame as a set of scaled pictures and exports them as PNG files. Capture only
 * schedules TakeNow for the end of the frame; TakeNow fetches the pixels from the renderer,
 * refills pictures_ and textures_ side by side and then invokes onCaptureEnded. ExportAll works
 * from pictures_ alone, so it can run any time later and more than once.
 */
#include "stage/render/screen_capture.h"

#include <cmath>
#include <filesystem>

#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/platform/paths.h"
#include "stage/render/picture_saved.h"
#include "stage/render/renderer.h"

namespace stage {

STAGE_REGISTER(CaptureSize) {
    t.Field("width", &CaptureSize::width);
    t.Field("height", &CaptureSize::height);
    t.Field("active", &CaptureSize::active);
}

// Only the configuration is registered; pending_ and the pictures are state of the running scene.
STAGE_REGISTER(ScreenCapture) {
    t.Field("resolutions", &ScreenCapture::resolutions);
    t.Field("exportFolder", &ScreenCapture::exportFolder);
    t.Field("filePrefix", &ScreenCapture::filePrefix);
    t.Field("onCaptureEnded", &ScreenCapture::onCaptureEnded);
    t.Method("Capture", &ScreenCapture::Capture);
}

namespace {

// The size a configured entry gives for a frame of w x h.
void SizeFor(const CaptureSize& s, int w, int h, int& outW, int& outH) {
    // With one side given, the other keeps the frame's proportions: width 1280 for a 1920x1080
    // frame gives 1080 * 1280 / 1920 = 720. The minimum of 1 catches tiny results, such as width 1
    // for a 4000x1000 frame, where 0.25 rounds to 0.
    if (s.width > 0 && s.height > 0) {
        outW = s.width;
        outH = s.height;
    } else if (s.width > 0) {
        outW = s.width;
        outH = std::max(1, int(std::lround(double(h) * s.width / w)));
    } else if (s.height > 0) {
        outH = s.height;
        outW = std::max(1, int(std::lround(double(w) * s.height / h)));
    } else {
        outW = w;
        outH = h;
    }
}

}  // namespace

bool ScreenCapture::Capture() {
    if (pending_) return false;
    pending_ = true;
    Engine::Current().Calls().EndOfFrame([this] { TakeNow(); }, this);
    return true;
}

void ScreenCapture::TakeNow() {
    // Cleared first, so a failed capture doesn't block later ones and a listener of onCaptureEnded
    // can start another.
    pending_ = false;
    Renderer* renderer = Renderer::Get();
    RasterImage frame;
    if (!renderer || !renderer->CapturePicture(frame)) {
        Log::Error("capture: no frame to take (no renderer)");
        return;
    }
    // Reached only with a new frame in hand; after a failure the previous pictures remain.
    pictures_.clear();
    textures_.clear();
    std::vector<CaptureSize> sizes = resolutions;
    // No configured sizes means one picture at the frame's size, from a default entry. A list
    // whose entries are all inactive yields no pictures, yet onCaptureEnded still runs.
    if (sizes.empty()) sizes.push_back({});
    for (const CaptureSize& s : sizes) {
        if (!s.active) continue;
        int w = 0, h = 0;
        SizeFor(s, frame.width, frame.height, w, h);
        pictures_.push_back(PictureFiles::Resize(frame, w, h));
        // The texture is made from the stored picture, which stays in pictures_ for ExportAll.
        textures_.push_back(Texture::FromImage(pictures_.back(), "capture"));
    }
    onCaptureEnded.Invoke();
}

std::shared_ptr<Texture> ScreenCapture::FirstActiveTexture() const {
    // Inactive sizes leave no gap in textures_, so the front is the first active one.
    return textures_.empty() ? nullptr : textures_.front();
}

std::shared_ptr<Texture> ScreenCapture::LastTexture() const {
    return textures_.empty() ? nullptr : textures_.back();
}

std::string ScreenCapture::ExportFolder() const {
    std::string name;
    for (char c : exportFolder)
        if (c != '/' && c != '\\' && c != '.' && c != '\0') name += c;
    std::filesystem::path dir = Paths::PicturesDir();
    return (name.empty() ? dir : dir / name).string();
}

std::vector<PictureFiles::Written> ScreenCapture::ExportAll() const {
    std::vector<PictureFiles::Written> results;
    std::string folder = ExportFolder();
    // Made once, so all files of one export share the same date and time.
    std::string stem = PictureFiles::DatedStem(filePrefix);
    for (const RasterImage& picture : pictures_) {
        std::string name = stem;
        // The size is added only when there are several pictures to tell apart, as in " 1280x720".
        if (pictures_.size() > 1)
            name += " " + std::to_string(picture.width) + "x" + std::to_string(picture.height);
        results.push_back(PictureFiles::WriteNew(folder, name, picture));
        // A failed file is logged and kept in the results; the remaining pictures are still
        // written.
        if (results.back().error.empty()) {
            Log::Info("capture: saved " + results.back().path);
            PictureSaved(results.back().path);
        } else {
            Log::Error("capture: " + results.back().error);
        }
    }
    return results;
}

ScreenCapture* ScreenCapture::Find() {
    return FindObjectOfType<ScreenCapture>(true);
}

}  // namespace stage
