#pragma once
// A canvas that records what is drawn on it as a standard enhanced metafile: a header with the
// bounds of everything drawn and the picture frame, one record per call (objects created,
// selected and deleted through the object table, stock objects where a value is one), and the
// end-of-file record. The reference device is the screen at screenPPI().
//
// Colours are written resolved (system colours become their RGB value); text is written as
// wide-character records with an advance per character (measured when the caller gives none).
#include "platform/Canvas.h"
#include "platform/emf/EmfObjectTable.h"
#include "platform/emf/EmfWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lumatype::emf {

class EmfRecorder : public Canvas {
public:
    // A picture of width × height pixels of the reference device (the frame of the header).
    EmfRecorder(int width, int height);

    // Ends the recording (end-of-file record, header completed) and returns the metafile.
    // Drawing after this starts nothing new: the recorder is spent.
    std::vector<std::uint8_t> finish();
    // finish(), written to `path` through a temporary file; throws lumatype::Error on failure.
    void saveToFile(const std::string& path);

    // Nothing recorded yet but the header.
    bool isBlank() const { return !finished_ && out_.recordCount() == 1; }

    // The bytes recorded so far; room for a recording of `bytes` in all (a page like the one
    // before), so that it grows without being copied.
    std::size_t recordedBytes() const { return out_.data().size(); }
    void reserve(std::size_t bytes) { out_.reserve(bytes); }

    int width() const { return width_; }
    int height() const { return height_; }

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
    void doScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) override;
    void doScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) override;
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
    // The objects selected in the metafile's device context: an object index, a stock object
    // (kStockObjectFlag set), or 0 for the context's initial font.
    struct Selection {
        std::uint32_t font = 0, pen = 0, brush = 0;
    };

    void value(std::uint32_t type, std::uint32_t v) { out_.record(type, { v }); }
    void pair(std::uint32_t type, std::int32_t a, std::int32_t b);
    void select(std::uint32_t& selected, std::uint32_t index);
    std::uint32_t objectFor(const EmfObjectTable::Value& v);
    void writeCreate(std::uint32_t index, const EmfObjectTable::Value& v);
    void writeCreateFont(std::uint32_t index, const Font& f);
    void writeCreatePen(std::uint32_t index, const Pen& p);
    void writeCreateBrush(std::uint32_t index, const Brush& b);
    bool inUse(std::uint32_t index) const;

    // Device bounds of logical points, widened by the pen; added to the picture's bounds.
    Rect touch(std::span<const Point> logical, bool stroked);
    Rect touchRect(const Rect& r, bool stroked);
    void writePoly(std::uint32_t type32, std::uint32_t type16, std::span<const Point> pts);
    void writePolyPoly(
        std::uint32_t type32, std::uint32_t type16, std::span<const Point> pts, std::span<const int> counts);
    void writeBox(std::uint32_t type, const Rect& box);
    void writeArc(std::uint32_t type, const Rect& box, Point s, Point e);
    void writeRegion(std::span<const Rect> rects);

    EmfWriter out_;
    EmfObjectTable objects_ { out_ };
    Selection selected_;
    std::vector<Selection> saved_;
    int width_, height_, ppi_;
    Rect bounds_ { 0, 0, -1, -1 };
    bool drawn_ = false;
    bool finished_ = false;
};

}  // namespace lumatype::emf
