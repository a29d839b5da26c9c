#pragma once
// Internal to stage: the rows of a rectangle drawn from a texture scaled along its axes.
// Every row samples the same columns, so the columns' texel offsets and weights are found
// once, and each texture row's horizontal filter is made once and kept while the next row
// of pixels reads it too (magnified or slightly shrunk art reads each texture row twice).
// The bits are those of BlendSpan on each row.
#include <cstddef>
#include <cstdint>

#include "stage/render/soft_spans.h"

namespace stage::spans {

// `rows` rows of `count` pixels, `stride` pixels apart: pixel i of row r samples the
// source at (u + du * i, v + dv * r) (16.16 texels, edge texels repeated), tinted, over
// the destination. With `snapRows` each row's v is moved onto a texel centre it is a hair
// off, as BlendUnitRows does.
void BlendScaledRows(uint32_t* dst, size_t stride, int rows, int count, const Source& src,
                     int64_t u, int64_t du, int64_t v, int64_t dv, const Tint& tint,
                     bool snapRows = false);

// The same for one-texel steps with fixed weights inside the image: pixel i of row r filters
// texels x + i and x + i + 1 (all inside) with weight wx, at v + dv * r snapped as
// BlendUnitRows snaps it.
void BlendUnitStepRows(uint32_t* dst, size_t stride, int rows, int count, const Source& src,
                       int x, uint32_t wx, int64_t v, int64_t dv, const Tint& tint);

}  // namespace stage::spans
