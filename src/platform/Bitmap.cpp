/*
 * Keeps a pixel grid in device-independent-bitmap layout. Rows are padded to four bytes
 * (DibStride), 24- and 32-bit pixels are stored blue first, and 1- and 8-bit pixels are palette
 * indices. pixel and setPixel convert between colours and stored bytes, matching written colours
 * to the palette by nearest distance. Resizing, format conversion and rotation build a new Bitmap
 * and move it into *this. Drawing combines source and destination per channel through ApplyRop3.
 */
#include "Bitmap.h"

#include "Error.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumatype {

int BitsPerPixel(PixelFormat format)
{
    switch (format) {
    case PixelFormat::pf1bit:
        return 1;
    case PixelFormat::pf8bit:
        return 8;
    case PixelFormat::pf24bit:
        return 24;
    case PixelFormat::pf32bit:
        return 32;
    }
    // Reached only for a value outside the enumeration.
    return 24;
}

std::size_t DibStride(std::int64_t width, int bitsPerPixel)
{
    // Negative widths, non-positive depths and widths whose bit count could overflow give 0.
    if (width < 0 || bitsPerPixel <= 0 || width > std::numeric_limits<std::int64_t>::max() / 64)
        return 0;
    // Rounds bits up to whole 32-bit words: width 10 at 24 bits is 240 bits, (240 + 31) / 32 = 8
    // words, which is 32 bytes.
    const std::int64_t bytes = (width * bitsPerPixel + 31) / 32 * 4;
    return bytes > std::int64_t(std::numeric_limits<std::size_t>::max() / 2) ? 0 : std::size_t(bytes);
}

std::uint8_t ApplyRop3(std::uint32_t rop, std::uint8_t p, std::uint8_t s, std::uint8_t d)
{
    // The ternary raster code sits in bits 16–23 of the operation; the copy, pattern, and, or and
    // xor codes are answered directly.
    const unsigned code = (rop >> 16) & 0xFF;
    switch (code) {
    case 0xCC:
        return s;
    case 0xF0:
        return p;
    case 0x88:
        return s & d;
    case 0xEE:
        return s | d;
    case 0x66:
        return s ^ d;
    default:
        break;
    }
    // Each set bit i of the code turns on the bits where (P, S, D) spell i.
    unsigned r = 0;
    // Example: 0xCC sets bits 2, 3, 6 and 7, exactly the indices whose S bit (value 2) is set, so
    // the result is S, matching the fast path.
    for (unsigned i = 0; i < 8; ++i)
        if (code & (1u << i))
            r |= unsigned((i & 4) ? p : ~p) & unsigned((i & 2) ? s : ~s) & unsigned((i & 1) ? d : ~d);
    return std::uint8_t(r);
}

namespace {

std::vector<Color> defaultPalette(PixelFormat format)
{
    // 1-bit gets black and white, 8-bit a 256-level grey ramp, and deeper formats no palette.
    std::vector<Color> pal;
    if (format == PixelFormat::pf1bit) {
        pal = { clBlack, clWhite };
    } else if (format == PixelFormat::pf8bit) {
        for (int i = 0; i < 256; ++i)
            pal.push_back(RGBColor(std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)));
    }
    return pal;
}

// Perceived brightness with weights in thousandths against 128000: pure green (149685) counts as
// light, pure red (76245) as dark.
bool isLight(Color c) { return GetRValue(c) * 299 + GetGValue(c) * 587 + GetBValue(c) * 114 >= 128 * 1000; }

int colorDistance(Color a, Color b)
{
    const int dr = GetRValue(a) - GetRValue(b), dg = GetGValue(a) - GetGValue(b), db = GetBValue(a) - GetBValue(b);
    // Squared distance is enough for nearest-entry comparisons, so no square root is taken.
    return dr * dr + dg * dg + db * db;
}

// The 8-bit palette for converted pictures: a 6×6×6 colour cube and 40 grey levels.
std::vector<Color> cubePalette()
{
    std::vector<Color> pal;
    // The entry index is r·36 + g·6 + b, each level a step of 51 from 0 to 255, filling entries
    // 0–215.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                pal.push_back(RGBColor(std::uint8_t(r * 51), std::uint8_t(g * 51), std::uint8_t(b * 51)));
    for (int i = 0; i < 40; ++i) {
        // Greys fill entries 216–255, with i·255/39 spreading 0 to 255 over 40 levels.
        const auto v = std::uint8_t(i * 255 / 39);
        pal.push_back(RGBColor(v, v, v));
    }
    return pal;
}

}  // namespace

Bitmap::Bitmap(int width, int height, PixelFormat format)
    : format_(format)
{
    // Sizes are checked before any buffer is sized, so a bad request throws instead of allocating;
    // zero width or height is allowed and gives an empty buffer.
    if (width < 0 || height < 0 || width > kMaxBitmapSide || height > kMaxBitmapSide
        || std::int64_t(width) * height > kMaxBitmapPixels)
        throw Error("Bitmap size " + std::to_string(width) + " x " + std::to_string(height) + " is not supported");
    width_ = width;
    height_ = height;
    stride_ = DibStride(width, BitsPerPixel(format));
    // Pixel bytes start at zero: black in the default palettes and the direct formats, with alpha
    // 0 in 32-bit.
    data_.assign(stride_ * std::size_t(height), 0);
    palette_ = defaultPalette(format);
}

void Bitmap::setPalette(std::vector<Color> palette)
{
    // Palettes longer than the format can index are cut; 24- and 32-bit bitmaps keep none.
    const std::size_t max = format_ == PixelFormat::pf1bit ? 2 : format_ == PixelFormat::pf8bit ? 256 : 0;
    if (palette.size() > max)
        palette.resize(max);
    palette_ = std::move(palette);
}

int Bitmap::paletteIndex(Color c) const
{
    // Nearest by squared distance. The first of equal entries wins, an exact match stops the
    // search, and an empty palette gives 0.
    int best = 0, bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        const int d = colorDistance(c, palette_[i]);
        if (d < bestDistance) {
            best = int(i);
            bestDistance = d;
            if (d == 0)
                break;
        }
    }
    return best;
}

Color Bitmap::pixel(int x, int y) const
{
    // Reads outside the bitmap give black rather than failing.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return clBlack;
    const std::uint8_t* row = scanLine(y);
    switch (format_) {
    case PixelFormat::pf1bit: {
        // The leftmost pixel is the high bit of each byte.
        const std::size_t i = (row[x >> 3] >> (7 - (x & 7))) & 1;
        // An index beyond the palette also reads as black.
        return i < palette_.size() ? palette_[i] : clBlack;
    }
    case PixelFormat::pf8bit: {
        const std::size_t i = row[x];
        return i < palette_.size() ? palette_[i] : clBlack;
    }
    case PixelFormat::pf24bit: {
        const std::uint8_t* p = row + std::size_t(x) * 3;
        // Stored blue, green, red; in 32-bit the fourth byte is alpha and not part of the colour.
        return RGBColor(p[2], p[1], p[0]);
    }
    case PixelFormat::pf32bit: {
        const std::uint8_t* p = row + std::size_t(x) * 4;
        return RGBColor(p[2], p[1], p[0]);
    }
    }
    return clBlack;
}

std::uint8_t Bitmap::alpha(int x, int y) const
{
    // Formats without an alpha byte, and positions outside the bitmap, count as opaque.
    if (format_ != PixelFormat::pf32bit || x < 0 || y < 0 || x >= width_ || y >= height_)
        return 255;
    return scanLine(y)[std::size_t(x) * 4 + 3];
}

void Bitmap::setPixel(int x, int y, Color c)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    c = ResolveColor(c);
    std::uint8_t* row = scanLine(y);
    switch (format_) {
    case PixelFormat::pf1bit: {
        // With the default black-and-white palette the bit follows brightness (isLight); with any
        // other palette the nearest entry is taken.
        const int i = palette_.size() == 2 && palette_[0] == clBlack && palette_[1] == clWhite ? int(isLight(c))
                                                                                               : paletteIndex(c);
        const auto mask = std::uint8_t(0x80 >> (x & 7));
        // Sets or clears only this pixel's bit, leaving the other seven in the byte.
        row[x >> 3] = std::uint8_t(i ? row[x >> 3] | mask : row[x >> 3] & ~mask);
        break;
    }
    case PixelFormat::pf8bit:
        row[x] = std::uint8_t(paletteIndex(c));
        break;
    case PixelFormat::pf24bit: {
        std::uint8_t* p = row + std::size_t(x) * 3;
        p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c);
        break;
    }
    case PixelFormat::pf32bit: {
        std::uint8_t* p = row + std::size_t(x) * 4;
        // Writing a colour makes the pixel fully opaque.
        p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c), p[3] = 255;
        break;
    }
    }
}

void Bitmap::fill(Color c) { fillRect(Rect { 0, 0, width_, height_ }, c); }

void Bitmap::fillRect(const Rect& area, Color c)
{
    // Reversed rectangles are normalized and clipped to the bitmap, so areas outside it paint
    // nothing.
    const Rect r = area.normalized().intersected(Rect { 0, 0, width_, height_ });
    if (r.isEmpty())
        return;
    // Paint the first row pixel by pixel, then copy it for whole-byte formats.
    for (int x = r.left; x < r.right; ++x)
        setPixel(x, r.top, c);
    // 1-bit rows can start and end mid-byte, so each pixel is set on its own instead of copying
    // bytes.
    if (format_ == PixelFormat::pf1bit) {
        for (int y = r.top + 1; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                setPixel(x, y, c);
        return;
    }
    const std::size_t bpp = std::size_t(bitsPerPixel() / 8), from = std::size_t(r.left) * bpp,
                      bytes = std::size_t(r.width()) * bpp;
    // Each later row gets a byte copy of the first painted row's span.
    for (int y = r.top + 1; y < r.bottom; ++y)
        std::copy_n(scanLine(r.top) + from, bytes, scanLine(y) + from);
}

void Bitmap::resize(int width, int height)
{
    if (width == width_ && height == height_)
        return;
    Bitmap next(width, height, format_);
    next.palette_ = palette_;
    // Copies the shorter of the two strides; rows beyond the old height stay zero and the palette
    // carries over.
    const std::size_t rowBytes = std::min(next.stride_, stride_);
    for (int y = 0; y < std::min(height, height_); ++y)
        std::copy_n(scanLine(y), rowBytes, next.scanLine(y));
    // Row padding is never written, so pixels beyond the old width come out as zero bits.
    next.transparent = transparent;
    next.transparentColor = transparentColor;
    *this = std::move(next);
}

void Bitmap::setPixelFormat(PixelFormat format)
{
    if (format == format_)
        return;
    Bitmap next(width_, height_, format);
    // Converting to 8-bit installs the cube palette rather than the grey default, so colours
    // survive.
    if (format == PixelFormat::pf8bit)
        next.palette_ = cubePalette();
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // Example: (200, 30, 100) rounds each channel to the nearest step of 51, giving levels
            // 4, 1 and 2 and index 4·36 + 1·6 + 2 = 152. Grey 128 gives 216 + (4992 + 127) / 255 =
            // 216 + 20 = 236.
            const Color c = pixel(x, y);
            if (format == PixelFormat::pf8bit)  // the cube's nearest entry, or the grey ramp's
                next.scanLine(y)[x] = GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c)
                    ? std::uint8_t(216 + (GetRValue(c) * 39 + 127) / 255)
                    : std::uint8_t(
                        (GetRValue(c) + 25) / 51 * 36 + (GetGValue(c) + 25) / 51 * 6 + (GetBValue(c) + 25) / 51);
            else
                next.setPixel(x, y, c);
        }
    next.transparent = transparent;
    next.transparentColor = transparentColor;
    *this = std::move(next);
}

void Bitmap::draw(const Bitmap& src, int x, int y, std::uint32_t rop)
{
    // The destination rectangle is the source's own size placed at (x, y), so no scaling happens.
    stretchDraw(src, Rect { 0, 0, src.width(), src.height() }, Rect { x, y, x + src.width(), y + src.height() }, rop);
}

void Bitmap::stretchDraw(const Bitmap& src, const Rect& srcRect, const Rect& dest, std::uint32_t rop)
{
    const int dw = dest.right - dest.left, dh = dest.bottom - dest.top;
    const int sw = srcRect.right - srcRect.left, sh = srcRect.bottom - srcRect.top;
    // A zero-width or zero-height rectangle, or an empty source, draws nothing.
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0 || src.isEmpty())
        return;
    // Only destination pixels inside both the normalized rectangle and this bitmap are visited.
    const Rect area = dest.normalized().intersected(Rect { 0, 0, width_, height_ });
    const Color key = ResolveColor(src.transparentColor);
    for (int y = area.top; y < area.bottom; ++y) {
        // Centre of the destination pixel, mapped back into the source rectangle.
        const double fy = (y + 0.5 - dest.top) / dh;
        // Nearest-neighbour sampling: a 5-row source in a 10-row destination maps y = 3 to fy 0.35
        // and source row 1. A reversed destination makes dh negative, so the fraction still runs
        // from the given edge and the picture comes out mirrored.
        const int sy = srcRect.top + int(std::floor(fy * sh));
        for (int x = area.left; x < area.right; ++x) {
            const double fx = (x + 0.5 - dest.left) / dw;
            const int sx = srcRect.left + int(std::floor(fx * sw));
            // Samples falling outside the source bitmap leave the destination pixel as it was.
            if (sx < 0 || sy < 0 || sx >= src.width() || sy >= src.height())
                continue;
            const Color s = src.pixel(sx, sy);
            // Source pixels of the transparent colour are skipped, leaving the destination showing
            // through.
            if (src.transparent && s == key)
                continue;
            if (rop == SRCCOPY) {
                setPixel(x, y, s);
                continue;
            }
            const Color d = pixel(x, y);
            // Other operations combine each channel of source and destination separately, with the
            // pattern taken as zero.
            setPixel(x, y,
                RGBColor(ApplyRop3(rop, 0, GetRValue(s), GetRValue(d)), ApplyRop3(rop, 0, GetGValue(s), GetGValue(d)),
                    ApplyRop3(rop, 0, GetBValue(s), GetBValue(d))));
        }
    }
}

Bitmap Bitmap::rotated(double degrees, Color background, Point* offset) const
{
    const double a = degrees * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
    // Counter-clockwise on screen (y down): (x, y) → (x·c + y·s, −x·s + y·c).
    auto turn = [&](double x, double y) { return PointF { x * c + y * s, -x * s + y * c }; };
    const PointF corners[] = { turn(0, 0), turn(width_, 0), turn(0, height_), turn(width_, height_) };
    // The output size is the bounding box of the four turned corners.
    double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const PointF& p : corners) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Round away tiny errors of the trigonometry before taking the ceiling.
    const int w = int(std::ceil(maxX - minX - 1e-6)), h = int(std::ceil(maxY - minY - 1e-6));
    // Example: turning a w×h bitmap by 90° moves the corners to (0,0), (0,−w), (h,0) and (h,−w),
    // so the output is h wide and w high, with minX 0 and minY −w.
    Bitmap out(std::max(w, 0), std::max(h, 0), format_);
    out.palette_ = palette_;
    out.transparent = transparent;
    out.transparentColor = transparentColor;
    // The background goes in first, so output pixels whose inverse falls outside the source keep
    // it.
    out.fill(background);
    for (int y = 0; y < out.height_; ++y)
        for (int x = 0; x < out.width_; ++x) {
            // Each output pixel's centre is shifted by the box's minimum back into the turned
            // frame before the inverse turn.
            const double tx = x + 0.5 + minX, ty = y + 0.5 + minY;
            // Inverse turn back into the source.
            const int sx = int(std::floor(tx * c - ty * s)), sy = int(std::floor(tx * s + ty * c));
            if (sx >= 0 && sy >= 0 && sx < width_ && sy < height_)
                out.setPixel(x, y, pixel(sx, sy));
        }
    // The offset is the box's rounded top-left in the turned frame, where the output's (0,0) lies
    // relative to the source origin: (0, −w) in the 90° example.
    if (offset)
        *offset = { int(std::lround(minX)), int(std::lround(minY)) };
    return out;
}

}  // namespace lumatype
