// cairo's ARGB32 pictures in the planar YUV 4:2:0 that video encoders take: BT.601 colours in
// the limited range (16–235 luma), each chroma sample the mean of its 2 × 2 pixels. A plain loop
// over the rows, several times faster than swscale's general path for this one conversion, which
// an export makes for every picture.
#pragma once

#include <cstdint>

namespace rolvanes::host {

struct YuvPlanes {
    std::uint8_t* y;
    std::uint8_t* u;
    std::uint8_t* v;
    int yStride, uStride, vStride;
};

// Converts rows [firstRow, lastRow) of a `width` × height picture (both even, as are the rows);
// alpha is ignored (the stage is opaque). Bands of rows may be converted on different threads.
void argbToYuv420(const unsigned char* argb, int stride, int width, int firstRow, int lastRow,
                  const YuvPlanes& out);

}  // namespace rolvanes::host
