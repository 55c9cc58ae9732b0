#pragma once
// A canvas that writes each call as one line of text ("lineTo 10 20"), for golden tests of
// code that draws: record what a piece draws, compare with the expected lines.
#include "Canvas.h"

#include <string>
#include <vector>

namespace lumatype {

class TraceCanvas : public Canvas {
public:
    const std::vector<std::string>& lines() const { return lines_; }
    // All lines, each ended by '\n'.
    std::string text() const;
    void clear() { lines_.clear(); }

protected:
    void doSelectFont(const Font& f) override;
    void doSelectPen(const Pen& p) override;
    void doSelectBrush(const Brush& b) override;
    void doSetTextColor(Color c) override;
    void doSetBkColor(Color c) override;
    void doSetBkMode(int m) override;
    void doSetTextAlign(std::uint32_t f) override;
    void doSetPolyFillMode(int m) override;
    void doSetROP2(int m) override;
    void doSetStretchBltMode(int m) override;
    void doSetMiterLimit(float l) override;
    void doSetArcDirection(int d) override;
    void doSetBrushOrg(Point p) override;
    void doSetMapMode(int m) override;
    void doSetWindowOrg(Point p) override;
    void doSetWindowExt(Size s) override;
    void doSetViewportOrg(Point p) override;
    void doSetViewportExt(Size s) override;
    void doScaleWindowExt(int a, int b, int c, int d) override;
    void doScaleViewportExt(int a, int b, int c, int d) override;
    void doSetWorldTransform(const XForm& x) override;
    void doModifyWorldTransform(const XForm& x, int mode) override;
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
    void doEndPath() override;
    void doCloseFigure() override;
    void doAbortPath() override;
    void doFillPath() override;
    void doStrokePath() override;
    void doStrokeAndFillPath() override;
    void doFlattenPath() override;
    void doWidenPath() override;
    void doExtTextOut(
        Point p, std::uint32_t options, const Rect* rect, std::u16string_view text, std::span<const int> dx) override;
    void doPatBlt(const Rect& r, std::uint32_t rop) override;
    void doStretchBlt(const Rect& dest, const Bitmap& bmp, const Rect& src, std::uint32_t rop) override;
    void doComment(std::span<const std::uint8_t> data) override;

private:
    void add(std::string line) { lines_.push_back(std::move(line)); }
    std::vector<std::string> lines_;
};

}  // namespace lumatype
