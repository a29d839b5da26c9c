#pragma once
// ScreenCapture: the scene's picture taker. Capture() takes the frame as it is drawn at the
// end of the current frame (window or offscreen), leaving out canvases marked
// leftOutOfCaptures, and keeps one picture per configured size; then onCaptureEnded runs
// (listeners are usually bound to their component, see event_list.h). ExportAll() writes the
// pictures as new PNG files into the user's pictures folder, under `exportFolder`.
#include <memory>
#include <string>
#include <vector>

#include "stage/core/component.h"
#include "stage/core/event_list.h"
#include "stage/core/type_registry.h"
#include "stage/render/picture_files.h"
#include "stage/render/texture.h"

namespace stage {

struct CaptureSize {
    STAGE_RECORD(CaptureSize)

    int width = 0;   // 0: the frame's width (and the height scaled with it when set)
    int height = 0;  // 0: the frame's height (or the width's scale)
    bool active = true;
};

class ScreenCapture : public Component {
    STAGE_COMPONENT(ScreenCapture, Component)
public:
    std::vector<CaptureSize> resolutions;
    // Subfolder of the pictures folder; one name (separators and dots are dropped).
    std::string exportFolder = "Wandlight";
    // Start of the exported files' names, followed by the date and time.
    std::string filePrefix = "Wandlight";
    EventList onCaptureEnded;

    // Starts a capture at the end of this frame; false (nothing started) while one waits.
    bool Capture();
    bool IsCapturing() const { return pending_; }
    // The picture of the first active size; null before the first capture.
    std::shared_ptr<Texture> FirstActiveTexture() const;
    // The picture taken last (of the last active size).
    std::shared_ptr<Texture> LastTexture() const;
    // The pictures of the last capture, top row first, in the order of the active sizes.
    const std::vector<RasterImage>& Pictures() const { return pictures_; }
    // Writes every picture of the last capture as a new file; one result per picture (none
    // when nothing was captured). Failures are logged.
    std::vector<PictureFiles::Written> ExportAll() const;
    // The folder ExportAll writes into.
    std::string ExportFolder() const;

    // The first one in the loaded scenes; null when none.
    static ScreenCapture* Find();

private:
    void TakeNow();
    bool pending_ = false;
    std::vector<RasterImage> pictures_;
    std::vector<std::shared_ptr<Texture>> textures_;
};

}  // namespace stage
