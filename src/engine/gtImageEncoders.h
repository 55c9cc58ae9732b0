#pragma once
// Encoders of page pictures and images: a complete PNG file (RGB, one transparent colour) and
// a baseline JPEG file at a given quality.
#include "platform/Color.h"

#include <string>

namespace lumatype {

class Bitmap;

// A PNG file: 8-bit RGB, a tRNS chunk naming `transparent`, the rows compressed at level 9
// into IDAT chunks of at most 10240 bytes.
std::string EncodePng(const Bitmap& bitmap, Color transparent);

// A JPEG file at `quality` (1..100); a bitmap one pixel high is first made two pixels high.
std::string EncodeJpeg(const Bitmap& bitmap, int quality);

} // namespace lumatype
