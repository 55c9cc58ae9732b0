#include "platform/emf/EmfDump.h"

#include "platform/CodePage.h"

#include <cstdio>
#include <sstream>

namespace lumatype::emf {

namespace {

std::string str(const PointL& p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }
std::string str(const RectL& r) { return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" +
                                         std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")"; }
std::string hex(std::uint32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", v);
    return buf;
}
std::string num(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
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
std::string dib(const DibView& d)
{
    if (d.empty())
        return "no bitmap";
    return "bitmap " + std::to_string(d.width) + " x " + std::to_string(d.height) + " x " +
           std::to_string(d.bitCount) + " bits, compression " + std::to_string(d.compression);
}
std::string points(const PointArray& pts)
{
    std::string s = std::to_string(pts.size()) + " points";
    for (std::size_t i = 0; i < pts.size() && i < 4; ++i)
        s += " " + str(pts[i]);
    return pts.size() > 4 ? s + " …" : s;
}

std::string describeObject(const EmfRecord& r)
{
    switch (r.type) {
    case EMR_EXTCREATEFONTINDIRECTW: {
        auto f = parseCreateFont(r);
        const LogFontW& lf = f->font;
        return "font " + std::to_string(f->ihFont) + " " + quoted(lf.faceName) + " height " + std::to_string(lf.height) +
               " weight " + std::to_string(lf.weight) + (lf.italic ? " italic" : "") + (lf.underline ? " underline" : "") +
               (lf.strikeOut ? " strikeout" : "") + " charset " + std::to_string(lf.charSet) + " pitch-family " +
               hex(lf.pitchAndFamily) + " escapement " + std::to_string(lf.escapement);
    }
    case EMR_CREATEPEN: {
        auto p = parseCreatePen(r);
        return "pen " + std::to_string(p->ihPen) + " style " + hex(p->style) + " width " + std::to_string(p->width) +
               " colour " + hex(p->color);
    }
    case EMR_EXTCREATEPEN: {
        auto p = parseExtCreatePen(r);
        return "pen " + std::to_string(p->ihPen) + " style " + hex(p->style) + " width " + std::to_string(p->width) +
               " brush style " + std::to_string(p->brushStyle) + " colour " + hex(p->color) + " " +
               std::to_string(p->styleEntries.size()) + " style entries, " + dib(p->dib);
    }
    case EMR_CREATEBRUSHINDIRECT: {
        auto b = parseCreateBrush(r);
        return "brush " + std::to_string(b->ihBrush) + " style " + std::to_string(b->style) + " colour " +
               hex(b->color) + " hatch " + std::to_string(b->hatch);
    }
    case EMR_CREATEMONOBRUSH: case EMR_CREATEDIBPATTERNBRUSHPT: {
        auto b = parseCreateDibBrush(r);
        return "brush " + std::to_string(b->ihBrush) + " usage " + std::to_string(b->usage) + ", " + dib(b->dib);
    }
    case EMR_CREATEPALETTE: {
        auto p = parseCreatePalette(r);
        return "palette " + std::to_string(p->ihPal) + " with " + std::to_string(p->entryCount) + " entries";
    }
    default: return {};
    }
}

std::string describeDrawing(const EmfRecord& r)
{
    switch (r.type) {
    case EMR_ELLIPSE: case EMR_RECTANGLE: case EMR_INTERSECTCLIPRECT: case EMR_EXCLUDECLIPRECT:
    case EMR_FILLPATH: case EMR_STROKEANDFILLPATH: case EMR_STROKEPATH:
        return str(parseRect(r)->rect);
    case EMR_ROUNDRECT: {
        auto rr = parseRoundRect(r);
        return str(rr->box) + " corner " + std::to_string(rr->corner.cx) + " x " + std::to_string(rr->corner.cy);
    }
    case EMR_ARC: case EMR_CHORD: case EMR_PIE: case EMR_ARCTO: {
        auto a = parseArc(r);
        return str(a->box) + " from " + str(a->start) + " to " + str(a->end);
    }
    case EMR_POLYBEZIER: case EMR_POLYGON: case EMR_POLYLINE: case EMR_POLYBEZIERTO: case EMR_POLYLINETO:
    case EMR_POLYBEZIER16: case EMR_POLYGON16: case EMR_POLYLINE16: case EMR_POLYBEZIERTO16: case EMR_POLYLINETO16:
        return points(parsePoly(r)->points);
    case EMR_POLYPOLYLINE: case EMR_POLYPOLYGON: case EMR_POLYPOLYLINE16: case EMR_POLYPOLYGON16: {
        auto p = parsePolyPoly(r);
        return std::to_string(p->counts.size()) + " figures, " + points(p->points);
    }
    case EMR_POLYDRAW: case EMR_POLYDRAW16: return points(parsePolyDraw(r)->points);
    case EMR_EXTSELECTCLIPRGN: {
        auto c = parseExtSelectClipRgn(r);
        if (!c->hasRegion)
            return "mode " + std::to_string(c->mode) + ", default clip";
        return "mode " + std::to_string(c->mode) + ", " + std::to_string(c->region.rectCount()) + " rectangles in " +
               str(c->region.bounds);
    }
    case EMR_FILLRGN: case EMR_FRAMERGN: case EMR_INVERTRGN: case EMR_PAINTRGN: {
        auto g = parseRegionRecord(r);
        return "brush " + std::to_string(g->ihBrush) + ", " + std::to_string(g->region.rectCount()) + " rectangles in " +
               str(g->region.bounds);
    }
    case EMR_EXTTEXTOUTA: case EMR_EXTTEXTOUTW: {
        auto t = parseExtTextOut(r);
        std::string s = "at " + str(t->reference) + " options " + hex(t->options);
        if (!(t->options & ETO_NO_RECT) && t->rect != RectL{})
            s += " rect " + str(t->rect);
        s += " " + quoted(t->text());
        if (!t->dx.empty()) {
            s += " dx";
            for (std::size_t i = 0; i < t->dx.size() && i < 8; ++i)
                s += " " + std::to_string(t->dx[i]);
            if (t->dx.size() > 8)
                s += " …";
        }
        return s;
    }
    case EMR_BITBLT: case EMR_STRETCHBLT: case EMR_MASKBLT: case EMR_PLGBLT: case EMR_SETDIBITSTODEVICE:
    case EMR_STRETCHDIBITS: case EMR_ALPHABLEND: case EMR_TRANSPARENTBLT: {
        auto b = parseBitmap(r);
        return "dest (" + std::to_string(b->xDest) + ", " + std::to_string(b->yDest) + ") " + std::to_string(b->cxDest) +
               " x " + std::to_string(b->cyDest) + " from (" + std::to_string(b->xSrc) + ", " + std::to_string(b->ySrc) +
               ") " + std::to_string(b->cxSrc) + " x " + std::to_string(b->cySrc) + " rop " + hex(b->rop) + ", " +
               dib(b->source);
    }
    default: return describeObject(r);
    }
}

} // namespace

std::string describeRecord(const EmfRecord& r)
{
    if (r.malformed())
        return {};
    switch (r.type) {
    case EMR_HEADER: {
        auto h = parseHeader(r);
        return "bounds " + str(h->bounds) + " frame " + str(h->frame) + " version " + hex(h->version) + " " +
               std::to_string(h->bytes) + " bytes " + std::to_string(h->records) + " records " +
               std::to_string(h->handles) + " handles, device " + std::to_string(h->device.cx) + " x " +
               std::to_string(h->device.cy) + " px " + std::to_string(h->millimeters.cx) + " x " +
               std::to_string(h->millimeters.cy) + " mm";
    }
    case EMR_EOF: return std::to_string(parseEof(r)->paletteEntries) + " palette entries";
    case EMR_SETTEXTCOLOR: case EMR_SETBKCOLOR: return hex(parseValue(r)->value);
    case EMR_SETTEXTALIGN: case EMR_SETMAPPERFLAGS: case EMR_SETLAYOUT: return hex(parseValue(r)->value);
    case EMR_SELECTOBJECT: case EMR_DELETEOBJECT: case EMR_SELECTPALETTE: {
        std::uint32_t v = parseValue(r)->value;
        return (v & kStockObjectFlag) ? "stock object " + std::to_string(v & ~kStockObjectFlag) : "object " + std::to_string(v);
    }
    case EMR_SETMAPMODE: case EMR_SETBKMODE: case EMR_SETPOLYFILLMODE: case EMR_SETROP2: case EMR_SETSTRETCHBLTMODE:
    case EMR_SETARCDIRECTION: case EMR_SETMITERLIMIT: case EMR_SETICMMODE: case EMR_RESTOREDC: case EMR_SELECTCLIPPATH:
        return std::to_string(parseValue(r)->asSigned());
    case EMR_MOVETOEX: case EMR_LINETO: case EMR_SETWINDOWORGEX: case EMR_SETVIEWPORTORGEX:
    case EMR_SETBRUSHORGEX: case EMR_SETWINDOWEXTEX: case EMR_SETVIEWPORTEXTEX: case EMR_OFFSETCLIPRGN:
        return str(parsePoint(r)->point);
    case EMR_SETPIXELV: {
        auto p = parsePixel(r);
        return str(p->point) + " " + hex(p->color);
    }
    case EMR_SCALEVIEWPORTEXTEX: case EMR_SCALEWINDOWEXTEX: {
        auto s = parseScaleExtent(r);
        return std::to_string(s->xNum) + "/" + std::to_string(s->xDenom) + ", " + std::to_string(s->yNum) + "/" +
               std::to_string(s->yDenom);
    }
    case EMR_SETWORLDTRANSFORM: case EMR_MODIFYWORLDTRANSFORM: {
        auto t = parseTransform(r);
        const XForm& x = t->xform;
        std::string s = "[" + num(x.eM11) + " " + num(x.eM12) + " " + num(x.eM21) + " " + num(x.eM22) + " " + num(x.eDx) +
                        " " + num(x.eDy) + "]";
        return r.type == EMR_MODIFYWORLDTRANSFORM ? s + " mode " + std::to_string(t->mode) : s;
    }
    case EMR_COMMENT: return std::to_string(parseComment(r)->data.size()) + " bytes of data";
    default: return describeDrawing(r);
    }
}

std::string recordLine(const EmfRecord& r)
{
    std::string_view name = recordTypeName(r.type);
    std::string line = std::to_string(r.index) + " " + (name.empty() ? std::string("UNKNOWN") : std::string(name)) +
                       " (" + std::to_string(r.type) + ") ";
    if (r.malformed())
        return line + "at offset " + std::to_string(r.offset) + " MALFORMED: " + r.problem;
    line += std::to_string(r.size()) + " bytes";
    std::string fields = describeRecord(r);
    return fields.empty() ? line : line + ": " + fields;
}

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

} // namespace lumatype::emf
