/*
 * Turns parsed metafile records into readable text lines. recordLine builds the prefix of index,
 * type name, number and size, and describeRecord uses visitRecord to reach the describe overload
 * that matches the record's view. Small helpers format points, rectangles, hex values, quoted
 * text, bitmaps and point lists, so every overload writes its fields the same way. dumpMetafile
 * walks the reader's records in order and appends the reader's notes after them.
 */
#include "platform/emf/EmfDump.h"

#include "platform/CodePage.h"

#include <cstdio>
#include <sstream>

namespace lumatype::emf {

namespace {

std::string str(const PointL& p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }
std::string str(const RectL& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" + std::to_string(r.right) + ", "
        + std::to_string(r.bottom) + ")";
}
// Uppercase hex with no zero padding, so 255 gives "0xFF"; the longest 32-bit value fits the
// buffer with room to spare.
std::string hex(std::uint32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", v);
    return buf;
}
// %g picks the shorter of fixed and exponent form, so 1.0 prints as "1" and 0.5 as "0.5".
std::string num(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
// Escaping works on the UTF-8 bytes. A quote or backslash gets a leading backslash, and a byte
// below 0x20 becomes \x with unpadded hex digits, so a newline gives \xA. Bytes from 0x80 up pass
// through unchanged, which keeps multibyte characters whole.
std::string quoted(std::u16string_view text)
{
    std::string s = "\"";
    for (char c : Utf16ToUtf8(text)) {
        if (c == '"' || c == '\\')
            s += '\\';
        if (static_cast<unsigned char>(c) < 0x20)
            s += "\\x" + hex(static_cast<unsigned char>(c)).substr(2);
        else
            s += c;
    }
    return s + "\"";
}
// A bitmap is summed up by its size, bit depth and compression number; its pixels are not read.
std::string dib(const DibView& d)
{
    if (d.empty())
        return "no bitmap";
    return "bitmap " + std::to_string(d.width) + " x " + std::to_string(d.height) + " x " + std::to_string(d.bitCount)
        + " bits, compression " + std::to_string(d.compression);
}
// The count always comes first, then at most the first four points, then an ellipsis when more
// follow.
std::string points(const PointArray& pts)
{
    std::string s = std::to_string(pts.size()) + " points";
    for (std::size_t i = 0; i < pts.size() && i < 4; ++i)
        s += " " + str(pts[i]);
    return pts.size() > 4 ? s + " …" : s;
}

// The fields of each view; `r` tells apart the types that share one.
std::string describe(const EmfRecord&, const EmrBare&) { return {}; }

// The device size is printed in pixels and the reference size in millimetres, as the header stores
// them; no unit is converted.
std::string describe(const EmfRecord&, const EmrHeader& h)
{
    return "bounds " + str(h.bounds) + " frame " + str(h.frame) + " version " + hex(h.version) + " "
        + std::to_string(h.bytes) + " bytes " + std::to_string(h.records) + " records " + std::to_string(h.handles)
        + " handles, device " + std::to_string(h.device.cx) + " x " + std::to_string(h.device.cy) + " px "
        + std::to_string(h.millimeters.cx) + " x " + std::to_string(h.millimeters.cy) + " mm";
}

std::string describe(const EmfRecord&, const EmrEof& e)
{
    return std::to_string(e.paletteEntries) + " palette entries";
}

// Several record types share the single-value view, so the type decides the format. Colours,
// alignment, mapper flags and layout print as hex. Object handles print as a table index or, when
// kStockObjectFlag is set, as the stock number with the flag cleared. Every other value prints as
// a signed decimal.
std::string describe(const EmfRecord& r, const EmrValue& v)
{
    switch (r.type) {
    case EMR_SETTEXTCOLOR:
    case EMR_SETBKCOLOR:
    case EMR_SETTEXTALIGN:
    case EMR_SETMAPPERFLAGS:
    case EMR_SETLAYOUT:
        return hex(v.value);
    case EMR_SELECTOBJECT:
    case EMR_DELETEOBJECT:
    case EMR_SELECTPALETTE:
        return (v.value & kStockObjectFlag) ? "stock object " + std::to_string(v.value & ~kStockObjectFlag)
                                            : "object " + std::to_string(v.value);
    default:
        return std::to_string(v.asSigned());
    }
}

std::string describe(const EmfRecord&, const EmrPoint& p) { return str(p.point); }
std::string describe(const EmfRecord&, const EmrPixel& p) { return str(p.point) + " " + hex(p.color); }

std::string describe(const EmfRecord&, const EmrScaleExtent& s)
{
    return std::to_string(s.xNum) + "/" + std::to_string(s.xDenom) + ", " + std::to_string(s.yNum) + "/"
        + std::to_string(s.yDenom);
}

// Elements print in the order eM11 eM12 eM21 eM22 eDx eDy; the mode is added only for
// MODIFYWORLDTRANSFORM.
std::string describe(const EmfRecord& r, const EmrTransform& t)
{
    const XForm& x = t.xform;
    std::string s = "[" + num(x.eM11) + " " + num(x.eM12) + " " + num(x.eM21) + " " + num(x.eM22) + " " + num(x.eDx)
        + " " + num(x.eDy) + "]";
    return r.type == EMR_MODIFYWORLDTRANSFORM ? s + " mode " + std::to_string(t.mode) : s;
}

// Style words appear only when their flag is set, so a plain font lists none; the face name goes
// through quoted, so control characters cannot break the line.
std::string describe(const EmfRecord&, const EmrCreateFont& f)
{
    const LogFontW& lf = f.font;
    return "font " + std::to_string(f.ihFont) + " " + quoted(lf.faceName) + " height " + std::to_string(lf.height)
        + " weight " + std::to_string(lf.weight) + (lf.italic ? " italic" : "") + (lf.underline ? " underline" : "")
        + (lf.strikeOut ? " strikeout" : "") + " charset " + std::to_string(lf.charSet) + " pitch-family "
        + hex(lf.pitchAndFamily) + " escapement " + std::to_string(lf.escapement);
}

std::string describe(const EmfRecord&, const EmrCreatePen& p)
{
    return "pen " + std::to_string(p.ihPen) + " style " + hex(p.style) + " width " + std::to_string(p.width)
        + " colour " + hex(p.color);
}

std::string describe(const EmfRecord&, const EmrExtCreatePen& p)
{
    return "pen " + std::to_string(p.ihPen) + " style " + hex(p.style) + " width " + std::to_string(p.width)
        + " brush style " + std::to_string(p.brushStyle) + " colour " + hex(p.color) + " "
        + std::to_string(p.styleEntries.size()) + " style entries, " + dib(p.dib);
}

std::string describe(const EmfRecord&, const EmrCreateBrush& b)
{
    return "brush " + std::to_string(b.ihBrush) + " style " + std::to_string(b.style) + " colour " + hex(b.color)
        + " hatch " + std::to_string(b.hatch);
}

std::string describe(const EmfRecord&, const EmrCreateDibBrush& b)
{
    return "brush " + std::to_string(b.ihBrush) + " usage " + std::to_string(b.usage) + ", " + dib(b.dib);
}

std::string describe(const EmfRecord&, const EmrCreatePalette& p)
{
    return "palette " + std::to_string(p.ihPal) + " with " + std::to_string(p.entryCount) + " entries";
}

std::string describe(const EmfRecord&, const EmrRect& r) { return str(r.rect); }

std::string describe(const EmfRecord&, const EmrRoundRect& rr)
{
    return str(rr.box) + " corner " + std::to_string(rr.corner.cx) + " x " + std::to_string(rr.corner.cy);
}

std::string describe(const EmfRecord&, const EmrArc& a)
{
    return str(a.box) + " from " + str(a.start) + " to " + str(a.end);
}
std::string describe(const EmfRecord&, const EmrPoly& p) { return points(p.points); }

std::string describe(const EmfRecord&, const EmrPolyPoly& p)
{
    return std::to_string(p.counts.size()) + " figures, " + points(p.points);
}

std::string describe(const EmfRecord&, const EmrPolyDraw& p) { return points(p.points); }

// Without a region the record is shown as the default clip; with one, only the rectangle count and
// the bounds are given, not each rectangle.
std::string describe(const EmfRecord&, const EmrExtSelectClipRgn& c)
{
    if (!c.hasRegion)
        return "mode " + std::to_string(c.mode) + ", default clip";
    return "mode " + std::to_string(c.mode) + ", " + std::to_string(c.region.rectCount()) + " rectangles in "
        + str(c.region.bounds);
}

std::string describe(const EmfRecord&, const EmrRegion& g)
{
    return "brush " + std::to_string(g.ihBrush) + ", " + std::to_string(g.region.rectCount()) + " rectangles in "
        + str(g.region.bounds);
}

// The rectangle is omitted when ETO_NO_RECT is set or when it is all zero. At most eight advance
// widths follow the text; for example, twelve widths print the first eight and an ellipsis.
std::string describe(const EmfRecord&, const EmrExtTextOut& t)
{
    std::string s = "at " + str(t.reference) + " options " + hex(t.options);
    if (!(t.options & ETO_NO_RECT) && t.rect != RectL {})
        s += " rect " + str(t.rect);
    s += " " + quoted(t.text());
    if (!t.dx.empty()) {
        s += " dx";
        for (std::size_t i = 0; i < t.dx.size() && i < 8; ++i)
            s += " " + std::to_string(t.dx[i]);
        if (t.dx.size() > 8)
            s += " …";
    }
    return s;
}

std::string describe(const EmfRecord&, const EmrBitmap& b)
{
    return "dest (" + std::to_string(b.xDest) + ", " + std::to_string(b.yDest) + ") " + std::to_string(b.cxDest) + " x "
        + std::to_string(b.cyDest) + " from (" + std::to_string(b.xSrc) + ", " + std::to_string(b.ySrc) + ") "
        + std::to_string(b.cxSrc) + " x " + std::to_string(b.cySrc) + " rop " + hex(b.rop) + ", " + dib(b.source);
}

// A comment's payload is reported by its length only.
std::string describe(const EmfRecord&, const EmrComment& c) { return std::to_string(c.data.size()) + " bytes of data"; }

}  // namespace

// visitRecord hands the lambda the view that matches the record's type, and overload resolution
// then picks describe; a bare record leaves the string empty.
std::string describeRecord(const EmfRecord& r)
{
    std::string fields;
    visitRecord(r, [&](const EmfRecord& rec, const auto& v) { fields = describe(rec, v); });
    return fields;
}

// An unknown type is named UNKNOWN but keeps its number. A malformed record shows its file offset
// and reason instead of its size and fields. A sound record with nothing to describe ends after
// the size, with no colon.
std::string recordLine(const EmfRecord& r)
{
    std::string_view name = recordTypeName(r.type);
    std::string line = std::to_string(r.index) + " " + (name.empty() ? std::string("UNKNOWN") : std::string(name))
        + " (" + std::to_string(r.type) + ") ";
    if (r.malformed())
        return line + "at offset " + std::to_string(r.offset) + " MALFORMED: " + r.problem;
    line += std::to_string(r.size()) + " bytes";
    std::string fields = describeRecord(r);
    return fields.empty() ? line : line + ": " + fields;
}

// When the reader did not recognise an EMF, the result is only its error message; otherwise all
// record lines come first and all notes follow them.
std::string dumpMetafile(const EmfReader& reader)
{
    std::ostringstream out;
    if (!reader.isEmf()) {
        out << reader.error() << "\n";
        return out.str();
    }
    for (const auto& r : reader.records())
        out << recordLine(r) << "\n";
    for (const auto& note : reader.notes())
        out << "note: " << note << "\n";
    return out.str();
}

}  // namespace lumatype::emf
