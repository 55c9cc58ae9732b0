#include "TraceCanvas.h"

#include "CodePage.h"

#include <cstdio>

namespace lumatype {

namespace {

std::string hex(std::uint32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", v);
    return buf;
}

std::string num(float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

std::string pt(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

std::string rect(const Rect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + ","
        + std::to_string(r.bottom);
}

std::string points(std::span<const Point> pts)
{
    std::string s;
    for (const Point& p : pts)
        s += " " + pt(p);
    return s;
}

std::string ints(std::span<const int> v)
{
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i)
        s += (i ? "," : "") + std::to_string(v[i]);
    return s + "]";
}

std::string xform(const XForm& x)
{
    return num(x.eM11) + " " + num(x.eM12) + " " + num(x.eM21) + " " + num(x.eM22) + " " + num(x.eDx) + " "
        + num(x.eDy);
}

std::string brush(const Brush& b)
{
    std::string s = "style=" + std::to_string(b.style) + " color=" + hex(b.color);
    if (b.style == BS_HATCHED)
        s += " hatch=" + std::to_string(b.hatch);
    if (b.pattern)
        s += " pattern=" + std::to_string(b.pattern->width()) + "x" + std::to_string(b.pattern->height());
    return s;
}

}  // namespace

std::string TraceCanvas::text() const
{
    std::string s;
    for (const std::string& l : lines_)
        s += l + "\n";
    return s;
}

void TraceCanvas::doSelectFont(const Font& f)
{
    add("selectFont \"" + f.name + "\" height=" + std::to_string(f.height) + " width=" + std::to_string(f.width)
        + " weight=" + std::to_string(f.weight) + " italic=" + std::to_string(f.italic)
        + " underline=" + std::to_string(f.underline) + " strikeout=" + std::to_string(f.strikeOut)
        + " charset=" + std::to_string(f.charset) + " pitch=" + std::to_string(f.pitchAndFamily)
        + " escapement=" + std::to_string(f.escapement) + " orientation=" + std::to_string(f.orientation));
}
void TraceCanvas::doSelectPen(const Pen& p)
{
    add("selectPen style=" + std::to_string(p.style) + " width=" + std::to_string(p.width) + " color=" + hex(p.color));
}
void TraceCanvas::doSelectBrush(const Brush& b) { add("selectBrush " + brush(b)); }
void TraceCanvas::doSetTextColor(Color c) { add("setTextColor " + hex(c)); }
void TraceCanvas::doSetBkColor(Color c) { add("setBkColor " + hex(c)); }
void TraceCanvas::doSetBkMode(int m) { add("setBkMode " + std::to_string(m)); }
void TraceCanvas::doSetTextAlign(std::uint32_t f) { add("setTextAlign " + std::to_string(f)); }
void TraceCanvas::doSetPolyFillMode(int m) { add("setPolyFillMode " + std::to_string(m)); }
void TraceCanvas::doSetROP2(int m) { add("setROP2 " + std::to_string(m)); }
void TraceCanvas::doSetStretchBltMode(int m) { add("setStretchBltMode " + std::to_string(m)); }
void TraceCanvas::doSetMiterLimit(float l) { add("setMiterLimit " + num(l)); }
void TraceCanvas::doSetArcDirection(int d) { add("setArcDirection " + std::to_string(d)); }
void TraceCanvas::doSetBrushOrg(Point p) { add("setBrushOrg " + pt(p)); }
void TraceCanvas::doSetMapMode(int m) { add("setMapMode " + std::to_string(m)); }
void TraceCanvas::doSetWindowOrg(Point p) { add("setWindowOrg " + pt(p)); }
void TraceCanvas::doSetWindowExt(Size s) { add("setWindowExt " + std::to_string(s.cx) + "," + std::to_string(s.cy)); }
void TraceCanvas::doSetViewportOrg(Point p) { add("setViewportOrg " + pt(p)); }
void TraceCanvas::doSetViewportExt(Size s)
{
    add("setViewportExt " + std::to_string(s.cx) + "," + std::to_string(s.cy));
}
void TraceCanvas::doScaleWindowExt(int a, int b, int c, int d)
{
    add("scaleWindowExt " + std::to_string(a) + "/" + std::to_string(b) + " " + std::to_string(c) + "/"
        + std::to_string(d));
}
void TraceCanvas::doScaleViewportExt(int a, int b, int c, int d)
{
    add("scaleViewportExt " + std::to_string(a) + "/" + std::to_string(b) + " " + std::to_string(c) + "/"
        + std::to_string(d));
}
void TraceCanvas::doSetWorldTransform(const XForm& x) { add("setWorldTransform " + xform(x)); }
void TraceCanvas::doModifyWorldTransform(const XForm& x, int mode)
{
    add("modifyWorldTransform " + xform(x) + " mode=" + std::to_string(mode));
}
void TraceCanvas::doSaveDC() { add("saveDC"); }
void TraceCanvas::doRestoreDC(int level, int) { add("restoreDC " + std::to_string(level)); }
void TraceCanvas::doIntersectClipRect(const Rect& r) { add("intersectClipRect " + rect(r)); }
void TraceCanvas::doExcludeClipRect(const Rect& r) { add("excludeClipRect " + rect(r)); }
void TraceCanvas::doOffsetClipRgn(int dx, int dy)
{
    add("offsetClipRgn " + std::to_string(dx) + "," + std::to_string(dy));
}
void TraceCanvas::doExtSelectClipRgn(std::span<const Rect> rects, int mode)
{
    std::string s = "extSelectClipRgn mode=" + std::to_string(mode);
    for (const Rect& r : rects)
        s += " " + rect(r);
    add(s);
}
void TraceCanvas::doSelectClipPath(int mode) { add("selectClipPath " + std::to_string(mode)); }
void TraceCanvas::doMoveTo(Point p) { add("moveTo " + pt(p)); }
void TraceCanvas::doLineTo(Point p) { add("lineTo " + pt(p)); }
void TraceCanvas::doPolyline(std::span<const Point> p) { add("polyline" + points(p)); }
void TraceCanvas::doPolylineTo(std::span<const Point> p) { add("polylineTo" + points(p)); }
void TraceCanvas::doPolygon(std::span<const Point> p) { add("polygon" + points(p)); }
void TraceCanvas::doPolyPolygon(std::span<const Point> p, std::span<const int> c)
{
    add("polyPolygon " + ints(c) + points(p));
}
void TraceCanvas::doPolyPolyline(std::span<const Point> p, std::span<const int> c)
{
    add("polyPolyline " + ints(c) + points(p));
}
void TraceCanvas::doPolyBezier(std::span<const Point> p) { add("polyBezier" + points(p)); }
void TraceCanvas::doPolyBezierTo(std::span<const Point> p) { add("polyBezierTo" + points(p)); }
void TraceCanvas::doRectangle(const Rect& r) { add("rectangle " + rect(r)); }
void TraceCanvas::doRoundRect(const Rect& r, Size c)
{
    add("roundRect " + rect(r) + " " + std::to_string(c.cx) + "," + std::to_string(c.cy));
}
void TraceCanvas::doEllipse(const Rect& r) { add("ellipse " + rect(r)); }
void TraceCanvas::doArc(const Rect& r, Point s, Point e) { add("arc " + rect(r) + " " + pt(s) + " " + pt(e)); }
void TraceCanvas::doArcTo(const Rect& r, Point s, Point e) { add("arcTo " + rect(r) + " " + pt(s) + " " + pt(e)); }
void TraceCanvas::doChord(const Rect& r, Point s, Point e) { add("chord " + rect(r) + " " + pt(s) + " " + pt(e)); }
void TraceCanvas::doPie(const Rect& r, Point s, Point e) { add("pie " + rect(r) + " " + pt(s) + " " + pt(e)); }
void TraceCanvas::doFillRect(const Rect& r, const Brush& b) { add("fillRect " + rect(r) + " " + brush(b)); }
void TraceCanvas::doSetPixel(Point p, Color c) { add("setPixel " + pt(p) + " " + hex(c)); }
void TraceCanvas::doBeginPath() { add("beginPath"); }
void TraceCanvas::doEndPath() { add("endPath"); }
void TraceCanvas::doCloseFigure() { add("closeFigure"); }
void TraceCanvas::doAbortPath() { add("abortPath"); }
void TraceCanvas::doFillPath() { add("fillPath"); }
void TraceCanvas::doStrokePath() { add("strokePath"); }
void TraceCanvas::doStrokeAndFillPath() { add("strokeAndFillPath"); }
void TraceCanvas::doFlattenPath() { add("flattenPath"); }
void TraceCanvas::doWidenPath() { add("widenPath"); }

void TraceCanvas::doExtTextOut(
    Point p, std::uint32_t options, const Rect* r, std::u16string_view text, std::span<const int> dx)
{
    std::string s = "extTextOut " + pt(p) + " options=" + std::to_string(options);
    if (r)
        s += " rect=" + rect(*r);
    s += " \"" + Utf16ToUtf8(text) + "\"";
    if (!dx.empty())
        s += " dx=" + ints(dx);
    add(s);
}

void TraceCanvas::doPatBlt(const Rect& r, std::uint32_t rop) { add("patBlt " + rect(r) + " rop=" + hex(rop)); }

void TraceCanvas::doStretchBlt(const Rect& dest, const Bitmap& bmp, const Rect& src, std::uint32_t rop)
{
    add("stretchBlt " + rect(dest) + " bitmap=" + std::to_string(bmp.width()) + "x" + std::to_string(bmp.height()) + "x"
        + std::to_string(bmp.bitsPerPixel()) + " src=" + rect(src) + " rop=" + hex(rop));
}

void TraceCanvas::doComment(std::span<const std::uint8_t> data)
{
    add("comment " + std::to_string(data.size()) + " bytes");
}

}  // namespace lumatype
