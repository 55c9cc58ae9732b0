#pragma once
// A metafile as pixels: its picture frame at the screen's resolution times a scale, played
// onto a white RasterCanvas.
#include "platform/Bitmap.h"
#include "platform/emf/EmfReader.h"

namespace lumatype::emf {

// The picture's size in pixels at screenPPI() × scale (at least 1 × 1).
Size renderSize(const EmrHeader& header, double scale);

// Throws lumatype::Error when the data is not a metafile or the picture would be larger than
// a bitmap may be.
Bitmap renderMetafile(const EmfReader& reader, double scale = 1.0);

}  // namespace lumatype::emf
