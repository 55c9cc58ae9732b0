#pragma once
// Device-independent bitmaps as they appear inside metafile records and bitmap files: a
// BITMAPINFOHEADER (or the older core, or the V4/V5 headers), a colour table, and the bits.
// Reading checks every size and count against the bytes given and never reads past them.
#include "Bitmap.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lumatype {

// A bitmap read from outside data, or the reason it was refused.
struct BitmapResult {
    std::optional<Bitmap> bitmap;
    std::string error;
    explicit operator bool() const { return bitmap.has_value(); }
};

enum DibColorUsage : std::uint32_t { DIB_RGB_COLORS = 0, DIB_PAL_COLORS = 1, DIB_PAL_INDICES = 2 };

enum DibCompression : std::uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };

// The fields of a DIB header that matter, after checking.
struct DibHeader {
    std::uint32_t headerSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;  // negative: rows top-down
    std::uint16_t bitCount = 0;
    std::uint32_t compression = BI_RGB;
    std::uint32_t sizeImage = 0;
    std::uint32_t colorsUsed = 0;
    std::uint32_t masks[3] = { 0, 0, 0 };  // red, green, blue masks of BI_BITFIELDS
    std::uint32_t colorTableBytes = 0;     // bytes of colour table (or masks) after the header
};

// Parses the header + colour table part; error text when it does not hold together. With
// DIB_PAL_INDICES the bitmap has no colour table.
std::optional<DibHeader> ParseDibHeader(
    std::span<const std::uint8_t> info, std::string* error = nullptr, std::uint32_t usage = DIB_RGB_COLORS);

// A bitmap from a header + colour table (`info`, as at a record's offBmi/cbBmi) and the bits
// (`bits`, offBits/cbBits). `usage` DIB_PAL_COLORS (indices into a palette we do not have)
// reads the table entries as grey levels; DIB_PAL_INDICES (no table: a monochrome brush) draws
// 0 bits black and 1 bits white. 1-bit stays 1-bit, 4- and 8-bit become 8-bit,
// 16- and 24-bit become 24-bit, 32-bit stays 32-bit.
BitmapResult ReadDib(
    std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits, std::uint32_t usage = DIB_RGB_COLORS);
// A packed DIB: header, colour table and bits in one block.
BitmapResult ReadPackedDib(std::span<const std::uint8_t> packed);

// A 40-byte BITMAPINFOHEADER with its colour table, and the bits (bottom-up rows), for
// writing a bitmap into a record or file.
struct DibBytes {
    std::vector<std::uint8_t> info;
    std::vector<std::uint8_t> bits;
};
DibBytes EncodeDib(const Bitmap& bitmap);

}  // namespace lumatype
