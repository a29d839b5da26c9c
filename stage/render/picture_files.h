#pragma once
// Pictures for the player: resizing a captured frame, and writing PNG files that never
// replace an existing one.
#include <functional>
#include <string>
#include <vector>

#include "stage/render/svg_raster.h"

namespace stage::PictureFiles {

// The image scaled to width x height (area average when shrinking, bilinear when growing);
// the same image when the size already matches; empty when either is empty.
RasterImage Resize(const RasterImage& image, int width, int height);

struct Written {
    std::string path;   // the file written, when `error` is empty
    std::string error;  // what went wrong, for the log
    int code = 0;       // errno of the failure (ENOSPC, EROFS, EACCES ...); 0 when written
};

// Writes `image` as `folder`/`stem`.png, or `stem`-2.png, -3 ... when that name is taken,
// creating `folder`; an existing file is never replaced and a file cut short is removed.
Written WriteNew(const std::string& folder, const std::string& stem, const RasterImage& image);
// Writes `image` to `path`, replacing it (through a temporary file beside it).
Written WriteReplacing(const std::string& path, const RasterImage& image);

// How the bytes reach a new file: returns 0, or the errno that stopped it (EEXIST when the
// name is taken). Tests swap it to play a full or read-only disk; empty restores the real one.
using CreateFileFn = std::function<int(const std::string& path, const std::vector<uint8_t>& bytes)>;
void SetCreateFileForTests(CreateFileFn fn);
// The real one: open(O_CREAT | O_EXCL), write everything, close; the file removed on failure.
int CreateFileExclusive(const std::string& path, const std::vector<uint8_t>& bytes);

// "Wandlight 2027-01-04 01-50-07" style stem for `prefix` and the local time now.
std::string DatedStem(const std::string& prefix);

}  // namespace stage::PictureFiles
