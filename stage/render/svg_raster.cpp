/*
 * Turns an SVG file into straight RGBA8 pixels through librsvg and cairo. A public call fetches
 * the function table, loads the document into a handle, works through the helpers above it and
 * releases the handle before returning. One raster overload derives its size from the document and
 * a scale, the other takes the size it is given, and both end in Render, which draws and converts.
 * A failure returns false and leaves the output image untouched.
 */
#include "stage/render/svg_raster.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "stage/core/content_limits.h"
#include "stage/core/log.h"
#include "stage/render/png_codec.h"
#include "stage/render/svg_library.h"

namespace stage {
namespace {

// Refuse absurd sizes instead of asking cairo for gigabytes.
constexpr int kMaxSide = int(limits::kImageSide);
// A separate cap from the side limit: two sides that each pass can still multiply to too many
// pixels.
constexpr int64_t kMaxPixels = int64_t(limits::kImagePixels);

void Fail(const std::string& what, const std::string& path, const std::string& reason) {
    Log::Error("svg_raster: " + what + " '" + path + "': " + reason);
}

// Copies the message out before freeing the error, so the GError must not be used afterwards. A
// null error gives "unknown error". Trailing whitespace is trimmed because the text ends a log
// line.
std::string TakeError(const SvgLibrary& svg, GError* error) {
    std::string text = error && error->message ? error->message : "unknown error";
    if (error) svg.g_error_free(error);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

// The caller owns the returned handle and must release it with g_object_unref. Null means the
// failure is already logged.
RsvgHandle* OpenSvg(const SvgLibrary& svg, const std::string& path) {
    GError* error = nullptr;
    RsvgHandle* handle = svg.rsvg_handle_new_from_file(path.c_str(), &error);
    if (!handle) {
        Fail("cannot load SVG", path, TakeError(svg, error));
        return nullptr;
    }
    return handle;
}

// The document's own size in pixels: its width/height, else its viewBox.
bool IntrinsicSize(const SvgLibrary& svg, RsvgHandle* handle, double& w, double& h) {
    // This call gives no size when width or height is a percentage, for example, so the viewBox
    // below is the second choice. The caller may use w and h only when the result is true.
    if (svg.rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) && w > 0 && h > 0) return true;
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength width, height;
    RsvgRectangle viewBox;
    svg.rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height,
                                             &hasViewBox, &viewBox);
    if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) {
        w = viewBox.width;
        h = viewBox.height;
        return true;
    }
    return false;
}

// The side checks run first, and the product is widened to 64 bits before multiplying, so it
// cannot overflow int.
bool SizeOk(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        int64_t(width) * height > kMaxPixels) {
        Fail("bad raster size for", path, std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    return true;
}

// Renders into a premultiplied cairo surface, then converts to straight RGBA.
bool Render(const SvgLibrary& svg, RsvgHandle* handle, const std::string& path, int width,
            int height, RasterImage& out) {
    if (!SizeOk(path, width, height)) return false;
    cairo_surface_t* surface = svg.cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports a failed creation through the status of the surface it returns, not through a
    // null pointer. That surface still has to be destroyed, after its status has been read for the
    // message.
    if (svg.cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        Fail("cannot create surface for", path,
             svg.cairo_status_to_string(svg.cairo_surface_status(surface)));
        svg.cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = svg.cairo_create(surface);
    // The document is fitted into this rectangle, which covers the whole surface, so the requested
    // size rules and not the document's own.
    RsvgRectangle viewport{0.0, 0.0, double(width), double(height)};
    GError* error = nullptr;
    bool ok = svg.rsvg_handle_render_document(handle, cr, &viewport, &error);
    if (!ok) Fail("cannot render SVG", path, TakeError(svg, error));
    svg.cairo_destroy(cr);
    if (ok) {
        // Cairo may hold back drawing, so the flush must come before the pixels are read directly.
        svg.cairo_surface_flush(surface);
        const unsigned char* data = svg.cairo_image_surface_get_data(surface);
        const int stride = svg.cairo_image_surface_get_stride(surface);
        out.width = width;
        out.height = height;
        out.rgba.assign(size_t(width) * height * 4, 0);
        for (int y = 0; y < height; ++y) {
            // Cairo's stride can be wider than width * 4, while the output rows are packed. The
            // source row is therefore found by stride and the target by Pixel().
            const unsigned char* row = data + size_t(y) * stride;
            uint8_t* dst = out.Pixel(0, y);
            for (int x = 0; x < width; ++x, dst += 4) {
                uint32_t p;
                std::memcpy(&p, row + size_t(x) * 4, 4);  // native-endian 0xAARRGGBB
                const uint32_t a = p >> 24;
                // Fully transparent pixels keep the zeros from assign(), which also avoids
                // dividing by zero below.
                if (a == 0) continue;
                uint32_t c[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
                for (int i = 0; i < 3; ++i) {
                    // Undoes the premultiplying, with a / 2 added to round to nearest. A stored 64
                    // at alpha 128 gives (64 * 255 + 64) / 128 = 128. The clamp on the next line
                    // covers a channel larger than its alpha.
                    const uint32_t v = a == 255 ? c[i] : (c[i] * 255 + a / 2) / a;
                    dst[i] = uint8_t(v > 255 ? 255 : v);
                }
                dst[3] = uint8_t(a);
            }
        }
    }
    svg.cairo_surface_destroy(surface);
    return ok;
}

}  // namespace

bool RasterizeSvgFile(const std::string& path, float scale, RasterImage& out) {
    // Written as a negated comparison so that NaN is refused too; isfinite then catches infinity.
    if (!(scale > 0.0f) || !std::isfinite(scale)) {
        Fail("bad scale for", path, std::to_string(scale));
        return false;
    }
    const SvgLibrary* svg = SvgLibrary::Get();
    RsvgHandle* handle = svg ? OpenSvg(*svg, path) : nullptr;
    if (!handle) return false;
    double w = 0, h = 0;
    bool ok = IntrinsicSize(*svg, handle, w, h);
    if (!ok) {
        Fail("cannot size SVG", path, "no width/height in pixels and no viewBox");
    } else {
        // Tiny epsilon so a scale of 1 keeps an exact size instead of rounding up.
        const double sw = std::ceil(w * scale - 1e-4), sh = std::ceil(h * scale - 1e-4);
        // Compared as doubles, because converting a value beyond int's range to int is undefined.
        // Render checks the pixel count later.
        if (sw > kMaxSide || sh > kMaxSide) {
            Fail("bad raster size for", path,
                 std::to_string(int64_t(sw)) + "x" + std::to_string(int64_t(sh)));
            ok = false;
        } else {
            // A very small scale can bring the rounded size down to 0, so each side is raised to
            // 1.
            ok = Render(*svg, handle, path, std::max(1, int(sw)), std::max(1, int(sh)), out);
        }
    }
    svg->g_object_unref(handle);
    return ok;
}

bool SvgPixelSize(const std::string& path, int& width, int& height) {
    const SvgLibrary* svg = SvgLibrary::Get();
    RsvgHandle* handle = svg ? OpenSvg(*svg, path) : nullptr;
    if (!handle) return false;
    double w = 0, h = 0;
    const bool ok = IntrinsicSize(*svg, handle, w, h);
    if (ok) {
        // Subtracts the same epsilon as the scaled raster: 64.00001 gives 64, while 64.5 gives 65.
        // The outputs are written only on success.
        width = int(std::ceil(w - 1e-4));
        height = int(std::ceil(h - 1e-4));
    } else {
        Fail("cannot size SVG", path, "no width/height in pixels and no viewBox");
    }
    svg->g_object_unref(handle);
    return ok;
}

bool RasterizeSvgFile(const std::string& path, int width, int height, RasterImage& out) {
    // Checked before the library is opened, so a bad size costs neither loading librsvg nor
    // reading the file.
    if (!SizeOk(path, width, height)) return false;
    const SvgLibrary* svg = SvgLibrary::Get();
    RsvgHandle* handle = svg ? OpenSvg(*svg, path) : nullptr;
    if (!handle) return false;
    const bool ok = Render(*svg, handle, path, width, height, out);
    svg->g_object_unref(handle);
    return ok;
}

}  // namespace stage
