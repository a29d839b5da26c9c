#pragma once
// Internal to stage/render: librsvg and the cairo and GLib calls that go with it, opened on
// the first SVG rasterized rather than at process start. A run that draws baked art never
// needs them, and loading them with their forty-odd dependencies costs every start.
#include <cairo.h>
#include <librsvg/rsvg.h>

namespace stage {

#define STAGE_SVG_FUNCTIONS(X)                  \
    X(rsvg_handle_new_from_file)                \
    X(rsvg_handle_get_intrinsic_size_in_pixels) \
    X(rsvg_handle_get_intrinsic_dimensions)     \
    X(rsvg_handle_render_document)              \
    X(cairo_image_surface_create)               \
    X(cairo_image_surface_get_data)             \
    X(cairo_image_surface_get_stride)           \
    X(cairo_surface_status)                     \
    X(cairo_surface_flush)                      \
    X(cairo_surface_destroy)                    \
    X(cairo_status_to_string)                   \
    X(cairo_create)                             \
    X(cairo_destroy)                            \
    X(g_error_free)                             \
    X(g_object_unref)

struct SvgLibrary {
#define STAGE_SVG_POINTER(name) decltype(&::name) name = nullptr;
    STAGE_SVG_FUNCTIONS(STAGE_SVG_POINTER)
#undef STAGE_SVG_POINTER

    // The library, opened once per process; null (logged once) when it cannot be opened.
    static const SvgLibrary* Get();
};

}  // namespace stage
