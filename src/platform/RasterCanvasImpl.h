#pragma once
// The cairo side of RasterCanvas, shared by its shape and text files. Private.
#include "RasterCanvas.h"

#include <cairo.h>

#include <span>
#include <string_view>

namespace lumatype {

struct RasterCanvas::Impl {
    long long missingGlyphs = 0;
    Bitmap pixels;  // 32-bit, the surface's memory
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    cairo_path_t* path = nullptr;  // the path bracket's figures, in device pixels

    Impl(int width, int height, Color background);
    ~Impl();

    // Logical → device transform for `canvas`; `half` adds half a pixel so that lines of
    // whole-number coordinates run through pixel centres.
    static cairo_matrix_t matrixOf(const XForm& xf, bool half);
    void useLogical(const Canvas& canvas, bool half = true);
    void useDevice();

    // Paths: a shape either goes into the bracket's path or is painted at once.
    void beginShape(const Canvas& canvas);
    void endShape(const Canvas& canvas, bool fill, bool stroke);
    void keepPath();
    void clearPath();
    // Fills and/or strokes the bracket's path, then forgets it.
    void paintPath(const Canvas& canvas, bool fill, bool stroke);

    void setColor(Color c);
    // Sets the source for a brush fill; false for a null brush.
    bool setBrush(const Canvas& canvas, const Brush& brush);
    void fillWith(const Canvas& canvas, const Brush& brush);
    void strokeWith(const Canvas& canvas);

    // Clips to the union of device rectangles (combining per region mode).
    void clipRects(std::span<const Rect> rects, int mode);
    // Clips by the current cairo path (device units) with a region mode.
    void clipCurrentPath(int mode, cairo_fill_rule_t rule);
    // A copy of a bitmap as a cairo surface; the bitmap's transparent colour gets alpha 0.
    static cairo_surface_t* surfaceOf(const Bitmap& bmp);

    // Adds the outline of the ellipse inscribed in `box` (logical units) from angle a1 to a2
    // (radians in the ellipse's unit circle, y down), in GDI's arc direction.
    void ellipseArc(const Rect& box, double a1, double a2, bool counterClockwise);
    enum class ArcKind { Arc, ArcTo, Chord, Pie };
    void arcShape(const Canvas& canvas, const Rect& box, Point start, Point end, ArcKind kind);

    // Text in the canvas's font and colours (RasterCanvas_text.cpp).
    void drawText(const Canvas& canvas, Point at, std::uint32_t options, const Rect* rect, std::u16string_view text,
        std::span<const int> dx);
    // A bitmap over a logical rectangle with a raster operation.
    void drawBitmap(const Canvas& canvas, const Rect& dest, const Bitmap& bmp, const Rect& src, std::uint32_t rop);
};

}  // namespace lumatype
