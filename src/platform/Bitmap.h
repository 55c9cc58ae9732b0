#pragma once
// A device-independent bitmap in memory (the component library's TBitmap): 1-, 8-, 24- or
// 32-bit pixels, rows stored top-down, each row padded to 4 bytes as in a DIB. 1- and 8-bit
// bitmaps carry a colour table. 24-bit pixels are B, G, R bytes; 32-bit pixels are B, G, R, A
// bytes (a native-endian 0xAARRGGBB word, the layout of a cairo ARGB32 surface).
#include "Color.h"
#include "Geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumatype {

enum class PixelFormat { pf1bit, pf8bit, pf24bit, pf32bit };

int BitsPerPixel(PixelFormat format);

// Raster operations (GDI ternary ROP codes; the ROP3 index is bits 16..23).
enum RasterOp : std::uint32_t {
    SRCCOPY = 0x00CC0020,
    SRCPAINT = 0x00EE0086,
    SRCAND = 0x008800C6,
    SRCINVERT = 0x00660046,
    SRCERASE = 0x00440328,
    NOTSRCCOPY = 0x00330008,
    NOTSRCERASE = 0x001100A6,
    MERGECOPY = 0x00C000CA,
    MERGEPAINT = 0x00BB0226,
    PATCOPY = 0x00F00021,
    PATPAINT = 0x00FB0A09,
    PATINVERT = 0x005A0049,
    DSTINVERT = 0x00550009,
    BLACKNESS = 0x00000042,
    WHITENESS = 0x00FF0062,
};

// Applies ternary raster operation `rop` bitwise to pattern, source and destination bytes.
std::uint8_t ApplyRop3(std::uint32_t rop, std::uint8_t pattern, std::uint8_t source, std::uint8_t dest);

// Largest bitmap we allocate: each side and the whole pixel count are limited so that a
// damaged or hostile header cannot ask for gigabytes.
constexpr int kMaxBitmapSide = 65535;
constexpr std::int64_t kMaxBitmapPixels = std::int64_t(1) << 28;

class Bitmap {
public:
    Bitmap() = default;
    // Throws lumatype::Error when the size is negative or beyond the limits above.
    Bitmap(int width, int height, PixelFormat format = PixelFormat::pf24bit);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return width_ <= 0 || height_ <= 0; }
    PixelFormat pixelFormat() const { return format_; }
    int bitsPerPixel() const { return BitsPerPixel(format_); }
    std::size_t stride() const { return stride_; }
    std::uint8_t* scanLine(int y) { return data_.data() + std::size_t(y) * stride_; }
    const std::uint8_t* scanLine(int y) const { return data_.data() + std::size_t(y) * stride_; }
    std::vector<std::uint8_t>& data() { return data_; }
    const std::vector<std::uint8_t>& data() const { return data_; }

    // Colour table of 1- and 8-bit bitmaps ($00BBGGRR entries). A new 1-bit bitmap has black
    // and white; a new 8-bit one the 256 grey levels.
    const std::vector<Color>& palette() const { return palette_; }
    void setPalette(std::vector<Color> palette);

    // The RGB colour of a pixel; black outside the bitmap.
    Color pixel(int x, int y) const;
    // Sets a pixel (nearest palette entry for 1- and 8-bit); ignored outside the bitmap.
    void setPixel(int x, int y, Color c);
    // Alpha byte of a 32-bit pixel (255 for other formats).
    std::uint8_t alpha(int x, int y) const;

    void fill(Color c);
    void fillRect(const Rect& r, Color c);

    // New size; the content is kept where both overlap, new pixels are zero (black, or
    // colour-table entry 0).
    void resize(int width, int height);
    // Converts the pixels (to 1 bit by brightness: light pixels white, dark ones black).
    void setPixelFormat(PixelFormat format);
    // The component library's Monochrome: a 1-bit black-and-white copy of the picture.
    void makeMonochrome() { setPixelFormat(PixelFormat::pf1bit); }

    // Copies `src` with its top-left at (x, y), combining with raster operation `rop`.
    void draw(const Bitmap& src, int x, int y, std::uint32_t rop = SRCCOPY);
    // Stretches the part `srcRect` of `src` over `dest` (nearest pixel; a negative extent
    // mirrors), clipped to this bitmap.
    void stretchDraw(const Bitmap& src, const Rect& srcRect, const Rect& dest, std::uint32_t rop = SRCCOPY);
    void stretchDraw(const Bitmap& src, const Rect& dest, std::uint32_t rop = SRCCOPY)
    {
        stretchDraw(src, Rect { 0, 0, src.width(), src.height() }, dest, rop);
    }
    // A copy turned counter-clockwise by `degrees`, just large enough for the turned
    // rectangle, same pixel format, pre-filled with `background`; each pixel takes the nearest
    // source pixel. `offset` (optional) receives where the turned picture's top-left lies
    // relative to the original's top-left.
    Bitmap rotated(double degrees, Color background, Point* offset = nullptr) const;

    // Transparency of the component library's TBitmap (drawing skips this colour when set).
    bool transparent = false;
    Color transparentColor = clWhite;

    friend bool operator==(const Bitmap& a, const Bitmap& b)
    {
        return a.width_ == b.width_ && a.height_ == b.height_ && a.format_ == b.format_ && a.palette_ == b.palette_
            && a.data_ == b.data_;
    }

private:
    int paletteIndex(Color c) const;

    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::pf24bit;
    std::size_t stride_ = 0;
    std::vector<std::uint8_t> data_;
    std::vector<Color> palette_;
};

// Bytes of one DIB row of `width` pixels at `bitsPerPixel`, padded to 4; 0 on overflow.
std::size_t DibStride(std::int64_t width, int bitsPerPixel);

}  // namespace lumatype
