#include "Dib.h"

#include "Error.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace lumatype {

namespace {

std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) { return std::uint16_t(b[at] | b[at + 1] << 8); }
std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at)
{
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16
        | std::uint32_t(b[at + 3]) << 24;
}

void put16(std::vector<std::uint8_t>& v, std::uint32_t x)
{
    v.push_back(std::uint8_t(x));
    v.push_back(std::uint8_t(x >> 8));
}
void put32(std::vector<std::uint8_t>& v, std::uint32_t x)
{
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}

std::optional<DibHeader> fail(std::string* error, const std::string& why)
{
    if (error)
        *error = why;
    return std::nullopt;
}

bool validDepth(unsigned bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// Value of a channel under a bit mask, scaled to 0..255.
std::uint8_t channel(std::uint32_t pixel, std::uint32_t mask)
{
    if (!mask)
        return 0;
    const int shift = std::countr_zero(mask);
    const std::uint32_t max = mask >> shift, v = (pixel & mask) >> shift;
    return std::uint8_t(max ? v * 255 / max : 0);
}

// Expands RLE-compressed bits (bottom-up) into the indices of an 8-bit bitmap; false when the
// data runs out in the middle of a code.
bool decodeRle(std::span<const std::uint8_t> src, bool four, Bitmap& out)
{
    const int width = out.width(), height = out.height();
    int x = 0, y = 0;  // y counts rows from the bottom
    std::size_t i = 0;
    auto put = [&](std::uint8_t v) {
        if (x < width && y < height)
            out.scanLine(height - 1 - y)[x] = v;
        x = std::min(x + 1, width);  // pixels past the row's end are dropped
    };
    while (i + 1 < src.size()) {
        const std::uint8_t count = src[i], value = src[i + 1];
        i += 2;
        if (count > 0) {  // encoded run
            for (int k = 0; k < count; ++k)
                put(four ? std::uint8_t(k & 1 ? value & 0x0F : value >> 4) : value);
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++y;
        } else if (value == 1) {  // end of bitmap
            return true;
        } else if (value == 2) {  // delta
            if (i + 1 >= src.size())
                return false;
            x = std::min(x + src[i], width);
            y += src[i + 1];
            i += 2;
        } else {  // absolute run of `value` pixels, padded to 16 bits
            const std::size_t bytes = four ? (value + 1u) / 2u : value;
            if (i + bytes > src.size())
                return false;
            for (int k = 0; k < value; ++k)
                put(four ? std::uint8_t(k & 1 ? src[i + k / 2] & 0x0F : src[i + k / 2] >> 4) : src[i + k]);
            i += (bytes + 1) & ~std::size_t(1);
        }
        if (y >= height)
            return true;
    }
    return true;  // a missing end marker is tolerated: the rows decoded so far stand
}

}  // namespace

std::optional<DibHeader> ParseDibHeader(std::span<const std::uint8_t> info, std::string* error, std::uint32_t usage)
{
    if (info.size() < 12)
        return fail(error, "bitmap header is truncated");
    DibHeader h;
    h.headerSize = u32(info, 0);
    if (h.headerSize > info.size())
        return fail(error, "bitmap header size " + std::to_string(h.headerSize) + " exceeds the data");
    bool core = false;
    if (h.headerSize == 12) {
        core = true;
        h.width = u16(info, 4);
        h.height = std::int16_t(u16(info, 6));
        h.bitCount = u16(info, 10);
    } else if (h.headerSize >= 40) {
        h.width = std::int32_t(u32(info, 4));
        h.height = std::int32_t(u32(info, 8));
        h.bitCount = u16(info, 14);
        h.compression = u32(info, 16);
        h.sizeImage = u32(info, 20);
        h.colorsUsed = u32(info, 32);
    } else {
        return fail(error, "unknown bitmap header size " + std::to_string(h.headerSize));
    }
    if (h.width <= 0 || h.height == 0 || h.height == INT32_MIN)
        return fail(error, "bitmap has no pixels");
    const std::int64_t rows = h.height < 0 ? -std::int64_t(h.height) : h.height;
    if (h.width > kMaxBitmapSide || rows > kMaxBitmapSide || std::int64_t(h.width) * rows > kMaxBitmapPixels)
        return fail(
            error, "bitmap of " + std::to_string(h.width) + " x " + std::to_string(rows) + " pixels is too large");
    if (!validDepth(h.bitCount))
        return fail(error, "unsupported bit count " + std::to_string(h.bitCount));
    const bool rle = h.compression == BI_RLE8 || h.compression == BI_RLE4;
    if (!(h.compression == BI_RGB || (h.compression == BI_RLE8 && h.bitCount == 8)
            || (h.compression == BI_RLE4 && h.bitCount == 4)
            || (h.compression == BI_BITFIELDS && (h.bitCount == 16 || h.bitCount == 32))))
        return fail(error,
            "unsupported compression " + std::to_string(h.compression) + " at " + std::to_string(h.bitCount) + " bits");
    if (rle && h.height < 0)
        return fail(error, "compressed bitmap cannot be top-down");

    if (h.compression == BI_BITFIELDS) {
        if (h.headerSize >= 52) {  // masks inside the larger headers
            for (int i = 0; i < 3; ++i)
                h.masks[i] = u32(info, 40 + 4 * std::size_t(i));
        } else {
            h.colorTableBytes = 12;
            if (info.size() < h.headerSize + 12u)
                return fail(error, "bit-field masks are missing");
            for (int i = 0; i < 3; ++i)
                h.masks[i] = u32(info, h.headerSize + 4 * std::size_t(i));
        }
    } else if (h.bitCount == 16) {
        h.masks[0] = 0x7C00, h.masks[1] = 0x03E0, h.masks[2] = 0x001F;
    }
    if (h.bitCount <= 8) {
        const std::uint32_t full = 1u << h.bitCount;
        if (h.colorsUsed > full)
            return fail(error,
                "colour table of " + std::to_string(h.colorsUsed) + " entries at " + std::to_string(h.bitCount)
                    + " bits");
        const std::uint32_t entries = usage == DIB_PAL_INDICES ? 0 : h.colorsUsed ? h.colorsUsed : full;
        h.colorTableBytes = entries * (core ? 3 : 4);
        if (h.headerSize + std::uint64_t(h.colorTableBytes) > info.size())
            return fail(error, "colour table is truncated");
    }
    return h;
}

BitmapResult ReadDib(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits, std::uint32_t usage)
{
    BitmapResult result;
    const auto header = ParseDibHeader(info, &result.error, usage);
    if (!header)
        return result;
    const DibHeader& h = *header;
    const int width = h.width;
    const int height = h.height < 0 ? -h.height : h.height;
    const bool topDown = h.height < 0;

    // Colour table.
    std::vector<Color> table;
    if (usage == DIB_PAL_INDICES) {
        table = { clBlack, clWhite };
    } else if (h.bitCount <= 8) {
        const bool core = h.headerSize == 12;
        const std::size_t step = usage == DIB_PAL_COLORS ? 2 : core ? 3 : 4;
        const std::size_t count = h.colorTableBytes / (core ? 3 : 4);
        for (std::size_t i = 0; i < count && h.headerSize + (i + 1) * step <= info.size(); ++i) {
            const std::size_t at = h.headerSize + i * step;
            if (usage == DIB_PAL_COLORS) {  // palette indices without a palette: grey levels
                const auto v = std::uint8_t(std::min<unsigned>(u16(info, at), 255));
                table.push_back(RGBColor(v, v, v));
            } else {
                table.push_back(RGBColor(info[at + 2], info[at + 1], info[at]));
            }
        }
    }

    const PixelFormat format = h.bitCount == 1 ? PixelFormat::pf1bit
        : h.bitCount <= 8                      ? PixelFormat::pf8bit
        : h.bitCount == 32                     ? PixelFormat::pf32bit
                                               : PixelFormat::pf24bit;
    const bool rle = h.compression == BI_RLE8 || h.compression == BI_RLE4;
    // Check the bits can fill the picture before allocating it. Run-length data can skip
    // areas, but no code covers more than 255 × 255 pixels per byte.
    const std::size_t stride = DibStride(width, h.bitCount);
    const std::int64_t pixels = std::int64_t(width) * height;
    if (rle ? pixels > std::max<std::int64_t>(std::int64_t(bits.size()) * 255 * 255, 1 << 16)
            : (stride == 0 || stride > bits.size() / std::size_t(height))) {
        result.error = "bitmap bits are truncated (" + std::to_string(bits.size()) + " bytes for "
            + std::to_string(width) + " x " + std::to_string(height) + " at " + std::to_string(h.bitCount) + " bits)";
        return result;
    }
    Bitmap bmp(width, height, format);
    if (h.bitCount <= 8)
        bmp.setPalette(table);

    if (rle) {
        if (!decodeRle(bits, h.compression == BI_RLE4, bmp)) {
            result.error = "compressed bitmap data is truncated";
            return result;
        }
        result.bitmap = std::move(bmp);
        return result;
    }
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = bits.data() + std::size_t(topDown ? y : height - 1 - y) * stride;
        std::uint8_t* dst = bmp.scanLine(y);
        switch (h.bitCount) {
        case 1:
        case 8:
        case 24:
            std::copy_n(src, bmp.stride(), dst);
            break;
        case 4:
            for (int x = 0; x < width; ++x)
                dst[x] = std::uint8_t(x & 1 ? src[x / 2] & 0x0F : src[x / 2] >> 4);
            break;
        case 16:
            for (int x = 0; x < width; ++x) {
                const std::uint32_t px = std::uint32_t(src[2 * x] | src[2 * x + 1] << 8);
                dst[3 * x] = channel(px, h.masks[2]);
                dst[3 * x + 1] = channel(px, h.masks[1]);
                dst[3 * x + 2] = channel(px, h.masks[0]);
            }
            break;
        case 32:
            for (int x = 0; x < width; ++x) {
                const std::uint32_t px = u32(std::span(src, stride), std::size_t(x) * 4);
                if (h.compression == BI_BITFIELDS) {
                    dst[4 * x] = channel(px, h.masks[2]);
                    dst[4 * x + 1] = channel(px, h.masks[1]);
                    dst[4 * x + 2] = channel(px, h.masks[0]);
                    dst[4 * x + 3] = 255;
                } else {
                    std::memcpy(dst + 4 * x, src + 4 * x, 4);
                    anyAlpha |= src[4 * x + 3] != 0;
                }
            }
            break;
        }
    }
    // 32-bit DIBs usually leave the fourth byte zero: that means opaque, not invisible.
    if (h.bitCount == 32 && !anyAlpha && h.compression == BI_RGB)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                bmp.scanLine(y)[4 * x + 3] = 255;
    result.bitmap = std::move(bmp);
    return result;
}

BitmapResult ReadPackedDib(std::span<const std::uint8_t> packed)
{
    BitmapResult result;
    const auto header = ParseDibHeader(packed, &result.error);
    if (!header)
        return result;
    const std::size_t infoBytes = header->headerSize + std::size_t(header->colorTableBytes);
    return ReadDib(packed.first(infoBytes), packed.subspan(infoBytes));
}

DibBytes EncodeDib(const Bitmap& bitmap)
{
    DibBytes out;
    const int bpp = bitmap.bitsPerPixel();
    const std::size_t stride = bitmap.stride();
    const auto& palette = bitmap.palette();
    auto& h = out.info;
    put32(h, 40);
    put32(h, std::uint32_t(bitmap.width()));
    put32(h, std::uint32_t(bitmap.height()));
    put16(h, 1);
    put16(h, std::uint32_t(bpp));
    put32(h, BI_RGB);
    put32(h, std::uint32_t(stride * std::size_t(bitmap.height())));
    put32(h, 3780);  // 96 pixels per inch
    put32(h, 3780);
    put32(h, bpp <= 8 ? std::uint32_t(palette.size()) : 0);
    put32(h, 0);
    if (bpp <= 8)
        for (Color c : palette) {
            h.push_back(GetBValue(c));
            h.push_back(GetGValue(c));
            h.push_back(GetRValue(c));
            h.push_back(0);
        }
    out.bits.resize(stride * std::size_t(bitmap.height()));
    for (int y = 0; y < bitmap.height(); ++y)
        std::copy_n(bitmap.scanLine(y), stride, out.bits.data() + std::size_t(bitmap.height() - 1 - y) * stride);
    return out;
}

}  // namespace lumatype
