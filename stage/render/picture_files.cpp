/*
 * Scales RGBA pictures and stores them as PNG files. Both writers encode the whole picture in
 * memory first, so one that cannot be encoded touches neither folder nor file, then send the bytes
 * through the replaceable creation function. They part ways on a taken name: WriteNew tries the
 * next number, while WriteReplacing fills a temporary file and renames it over the target.
 * Failures return as text with an errno value.
 */
#include "stage/render/picture_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "stage/render/png_codec.h"

namespace stage::PictureFiles {
namespace {
namespace fs = std::filesystem;

// Nothing locks this shared function, so swap it only while no other thread is writing.
CreateFileFn& Override() {
    static CreateFileFn fn;
    return fn;
}

int Create(const std::string& path, const std::vector<uint8_t>& bytes) {
    return Override() ? Override()(path, bytes) : CreateFileExclusive(path, bytes);
}

Written Failure(std::string path, int code, const std::string& what) {
    return {std::move(path), what + ": " + std::strerror(code), code};
}

// Weights each source pixel by the area of it that the rectangle covers. Shrinking 3 pixels to 2,
// the first output spans 0 to 1.5: values 30 and 90 weigh 1 and 0.5, giving 75 / 1.5 = 50.
void AreaSample(const RasterImage& in, float x0, float y0, float x1, float y1, uint8_t* out) {
    double sum[4] = {0, 0, 0, 0}, weight = 0;
    for (int y = int(y0); y < int(std::ceil(y1)) && y < in.height; ++y) {
        double wy = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
        for (int x = int(x0); x < int(std::ceil(x1)) && x < in.width; ++x) {
            double w = wy * (std::min<double>(x + 1, x1) - std::max<double>(x, x0));
            const uint8_t* p = in.Pixel(x, y);
            for (int c = 0; c < 4; ++c) sum[c] += w * p[c];
            weight += w;
        }
    }
    for (int c = 0; c < 4; ++c) out[c] = uint8_t(weight > 0 ? std::lround(sum[c] / weight) : 0);
}

void Bilinear(const RasterImage& in, float fx, float fy, uint8_t* out) {
    // Clamping repeats the border pixels for positions outside the image.
    fx = std::clamp(fx, 0.0f, float(in.width - 1));
    fy = std::clamp(fy, 0.0f, float(in.height - 1));
    int x0 = int(fx), y0 = int(fy);
    int x1 = std::min(x0 + 1, in.width - 1), y1 = std::min(y0 + 1, in.height - 1);
    float ax = fx - x0, ay = fy - y0;
    for (int c = 0; c < 4; ++c) {
        float top = in.Pixel(x0, y0)[c] * (1 - ax) + in.Pixel(x1, y0)[c] * ax;
        float bottom = in.Pixel(x0, y1)[c] * (1 - ax) + in.Pixel(x1, y1)[c] * ax;
        out[c] = uint8_t(std::lround(top * (1 - ay) + bottom * ay));
    }
}

}  // namespace

RasterImage Resize(const RasterImage& image, int width, int height) {
    if (image.Empty() || width <= 0 || height <= 0) return {};
    if (image.width == width && image.height == height) return image;
    RasterImage out;
    out.width = width;
    out.height = height;
    out.rgba.resize(size_t(width) * height * 4);
    float sx = float(image.width) / width, sy = float(image.height) / height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // One growing axis is enough to choose bilinear. Its half-pixel shifts line up pixel
            // centres: going from 2 to 4 wide, output 1 reads position 0.25, three quarters pixel
            // 0 and one quarter pixel 1.
            if (sx >= 1 && sy >= 1)
                AreaSample(image, x * sx, y * sy, (x + 1) * sx, (y + 1) * sy, out.Pixel(x, y));
            else
                Bilinear(image, (x + 0.5f) * sx - 0.5f, (y + 0.5f) * sy - 0.5f, out.Pixel(x, y));
        }
    return out;
}

int CreateFileExclusive(const std::string& path, const std::vector<uint8_t>& bytes) {
    // O_EXCL makes the check and the creation one step, so two writers cannot both claim a name.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    size_t done = 0;
    int code = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so it is reported as a full disk instead of
            // looping forever.
            code = n < 0 ? errno : ENOSPC;
            break;
        }
        done += size_t(n);
    }
    // Closing can reveal a late write error; an earlier error takes precedence.
    if (::close(fd) != 0 && code == 0) code = errno;
    // Reached only when this call created the file, so a file that already held the name is never
    // deleted.
    if (code != 0) ::unlink(path.c_str());
    return code;
}

void SetCreateFileForTests(CreateFileFn fn) {
    Override() = std::move(fn);
}

Written WriteNew(const std::string& folder, const std::string& stem, const RasterImage& image) {
    std::vector<uint8_t> bytes;
    if (!EncodePng(image, bytes)) return {folder, "the picture is empty", EINVAL};
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return Failure(folder, ec.value(), "cannot create the folder " + folder);
    for (int n = 1; n <= 9999; ++n) {
        std::string name = n == 1 ? stem : stem + "-" + std::to_string(n);
        std::string path = (fs::path(folder) / (name + ".png")).string();
        int code = Create(path, bytes);
        if (code == 0) return {path, "", 0};
        // Only a taken name is worth another number; other errors end the search.
        if (code != EEXIST) return Failure(path, code, "cannot write " + path);
    }
    return {folder, "no free name for " + stem + " in " + folder, EEXIST};
}

Written WriteReplacing(const std::string& path, const RasterImage& image) {
    std::vector<uint8_t> bytes;
    if (!EncodePng(image, bytes)) return {path, "the picture is empty", EINVAL};
    fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    if (ec) return Failure(path, ec.value(), "cannot create the folder of " + path);
    // Staying in the target's folder lets rename swap the file in whole. A leftover from an
    // interrupted run is removed first, since exclusive creation would refuse it.
    std::string temp = path + ".part";
    ::unlink(temp.c_str());
    if (int code = Create(temp, bytes); code != 0) return Failure(path, code, "cannot write " + path);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        // Saved before unlink can overwrite errno.
        int code = errno;
        ::unlink(temp.c_str());
        return Failure(path, code, "cannot replace " + path);
    }
    return {path, "", 0};
}

std::string DatedStem(const std::string& prefix) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H-%M-%S", &local);
    return prefix.empty() ? std::string(when) : prefix + " " + when;
}

}  // namespace stage::PictureFiles
