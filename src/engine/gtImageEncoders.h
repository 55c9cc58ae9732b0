#pragma once
// Encoders of page pictures and images: a complete PNG file (RGB, one transparent colour) and
// a baseline JPEG file at a given quality.
#include "platform/Color.h"

#include <string>
#include <string_view>

namespace lumatype {

class Bitmap;

// A PNG file: 8-bit RGB, a tRNS chunk naming `transparent`, the rows compressed at level 9
// into IDAT chunks of at most 10240 bytes.
std::string EncodePng(const Bitmap& bitmap, Color transparent);

// The 8 bytes every PNG file starts with.
std::string_view PngSignature();
// Appends one PNG chunk: big-endian length, the 4-byte type, the data, the CRC-32 of type and data.
void AppendPngChunk(std::string& out, const char* type, std::string_view data);
// Appends a compressed image stream as consecutive IDAT chunks of 10240 bytes, the last one
// holding the rest.
void AppendPngImageData(std::string& out, std::string_view compressed);

// How EncodeJpeg encodes: progressive scans instead of one baseline scan, one grey component
// instead of three colour components.
struct TgtJpegOptions {
    bool Progressive = false;
    bool Grayscale = false;
};

// A JPEG file at `quality` (1..100); a bitmap one pixel high is first made two pixels high.
std::string EncodeJpeg(const Bitmap& bitmap, int quality, TgtJpegOptions options = {});

}  // namespace lumatype
