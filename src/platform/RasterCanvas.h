#pragma once
// A canvas that paints pixels: a cairo image surface of a fixed size, delivered as a 32-bit
// Bitmap. Text is drawn with the matched fonts at the advances FontManager measures (or the
// advance array given), shapes with GDI's pens and brushes, bitmaps stretched with raster
// operations, under the clip and the world/page transforms.
#include "Canvas.h"

#include <memory>

namespace lumatype {

class RasterCanvas : public Canvas {
public:
    // A white page of width × height pixels; throws lumatype::Error beyond Bitmap's limits.
    RasterCanvas(int width, int height, Color background = clWhite);
    ~RasterCanvas() override;

    int width() const;
    int height() const;
    // The pixels drawn so far (32-bit, opaque).
    Bitmap bitmap() const;
    // Characters drawn so far that no installed face has a glyph for (each drawn as the face's
    // missing-glyph box).
    long long missingGlyphs() const;

protected:
    void doSaveDC() override;
    void doRestoreDC(int level, int popped) override;
    void doIntersectClipRect(const Rect& r) override;
    void doExcludeClipRect(const Rect& r) override;
    void doOffsetClipRgn(int dx, int dy) override;
    void doExtSelectClipRgn(std::span<const Rect> rects, int mode) override;
    void doSelectClipPath(int mode) override;
    void doMoveTo(Point p) override;
    void doLineTo(Point p) override;
    void doPolyline(std::span<const Point> pts) override;
    void doPolylineTo(std::span<const Point> pts) override;
    void doPolygon(std::span<const Point> pts) override;
    void doPolyPolygon(std::span<const Point> pts, std::span<const int> counts) override;
    void doPolyPolyline(std::span<const Point> pts, std::span<const int> counts) override;
    void doPolyBezier(std::span<const Point> pts) override;
    void doPolyBezierTo(std::span<const Point> pts) override;
    void doRectangle(const Rect& r) override;
    void doRoundRect(const Rect& r, Size corner) override;
    void doEllipse(const Rect& r) override;
    void doArc(const Rect& r, Point s, Point e) override;
    void doArcTo(const Rect& r, Point s, Point e) override;
    void doChord(const Rect& r, Point s, Point e) override;
    void doPie(const Rect& r, Point s, Point e) override;
    void doFillRect(const Rect& r, const Brush& b) override;
    void doSetPixel(Point p, Color c) override;
    void doBeginPath() override;
    void doCloseFigure() override;
    void doAbortPath() override;
    void doFillPath() override;
    void doStrokePath() override;
    void doStrokeAndFillPath() override;
    void doExtTextOut(
        Point p, std::uint32_t options, const Rect* rect, std::u16string_view text, std::span<const int> dx) override;
    void doPatBlt(const Rect& r, std::uint32_t rop) override;
    void doStretchBlt(const Rect& dest, const Bitmap& bmp, const Rect& src, std::uint32_t rop) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lumatype
