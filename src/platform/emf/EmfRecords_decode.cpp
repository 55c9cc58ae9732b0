// Decodes a record of any type through the parser of its type: the one place that maps a
// record type to its view.
#include "platform/emf/EmfRecordParsing.h"

namespace lumatype::emf {

namespace {

// The view `p` made in `out`, or why there is none.
template <class T> std::string into(EmfRecordValue& out, Parsed<T>&& p)
{
    if (!p)
        return p.error();
    out.emplace<T>(std::move(*p));
    return {};
}

}  // namespace

// Wraps parseRecordInto for callers that want the value and the error in one result. A fresh
// default variant is filled, and it is returned only when the reason comes back empty.
Parsed<EmfRecordValue> parseRecord(const EmfRecord& r)
{
    EmfRecordValue value;
    std::string why = parseRecordInto(r, value);
    if (!why.empty())
        return Parsed<EmfRecordValue>::failure(std::move(why));
    // The variant converts implicitly into a successful Parsed.
    return value;
}

// Dispatches on r.type to the single parser for that layout and stores its view in `out`. It
// returns empty on success, else the parser's reason. Several types share one view type:
// EMR_ELLIPSE and EMR_STROKEPATH, for example, both yield EmrRect. Consumers must therefore tell
// them apart by r.type, not by the variant's alternative. The case groups here match
// checkRecord's, so keep both in step when a type is added.
std::string parseRecordInto(const EmfRecord& r, EmfRecordValue& out)
{
    switch (r.type) {
    case EMR_HEADER:
        return into(out, parseHeader(r));
    case EMR_EOF:
        return into(out, parseEof(r));
    // Eighteen state-setting and object-selection types share EmrValue, a single 32-bit operand.
    case EMR_SETMAPMODE:
    case EMR_SETBKMODE:
    case EMR_SETPOLYFILLMODE:
    case EMR_SETROP2:
    case EMR_SETSTRETCHBLTMODE:
    case EMR_SETTEXTALIGN:
    case EMR_SETTEXTCOLOR:
    case EMR_SETBKCOLOR:
    case EMR_SETMAPPERFLAGS:
    case EMR_SETARCDIRECTION:
    case EMR_SETMITERLIMIT:
    case EMR_SETICMMODE:
    case EMR_SETLAYOUT:
    case EMR_RESTOREDC:
    case EMR_SELECTOBJECT:
    case EMR_DELETEOBJECT:
    case EMR_SELECTPALETTE:
    case EMR_SELECTCLIPPATH:
        return into(out, parseValue(r));
    // These eight types share EmrPoint, whose one point is read at offset 8.
    case EMR_MOVETOEX:
    case EMR_LINETO:
    case EMR_SETWINDOWORGEX:
    case EMR_SETVIEWPORTORGEX:
    case EMR_SETBRUSHORGEX:
    case EMR_SETWINDOWEXTEX:
    case EMR_SETVIEWPORTEXTEX:
    case EMR_OFFSETCLIPRGN:
        return into(out, parsePoint(r));
    case EMR_SETPIXELV:
        return into(out, parsePixel(r));
    case EMR_SCALEVIEWPORTEXTEX:
    case EMR_SCALEWINDOWEXTEX:
        return into(out, parseScaleExtent(r));
    case EMR_SETWORLDTRANSFORM:
    case EMR_MODIFYWORLDTRANSFORM:
        return into(out, parseTransform(r));
    case EMR_EXTCREATEFONTINDIRECTW:
        return into(out, parseCreateFont(r));
    case EMR_CREATEPEN:
        return into(out, parseCreatePen(r));
    case EMR_EXTCREATEPEN:
        return into(out, parseExtCreatePen(r));
    case EMR_CREATEBRUSHINDIRECT:
        return into(out, parseCreateBrush(r));
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT:
        return into(out, parseCreateDibBrush(r));
    case EMR_CREATEPALETTE:
        return into(out, parseCreatePalette(r));
    case EMR_ELLIPSE:
    case EMR_RECTANGLE:
    case EMR_INTERSECTCLIPRECT:
    case EMR_EXCLUDECLIPRECT:
    case EMR_FILLPATH:
    case EMR_STROKEANDFILLPATH:
    case EMR_STROKEPATH:
        return into(out, parseRect(r));
    case EMR_ROUNDRECT:
        return into(out, parseRoundRect(r));
    case EMR_ARC:
    case EMR_CHORD:
    case EMR_PIE:
    case EMR_ARCTO:
        return into(out, parseArc(r));
    // The 16-bit variants land in the same EmrPoly alternative; the PointArray inside records
    // which width it decodes.
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO:
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16:
        return into(out, parsePoly(r));
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16:
        return into(out, parsePolyPoly(r));
    case EMR_POLYDRAW:
    case EMR_POLYDRAW16:
        return into(out, parsePolyDraw(r));
    case EMR_EXTSELECTCLIPRGN:
        return into(out, parseExtSelectClipRgn(r));
    case EMR_FILLRGN:
    case EMR_FRAMERGN:
    case EMR_INVERTRGN:
    case EMR_PAINTRGN:
        return into(out, parseRegionRecord(r));
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW:
        return into(out, parseExtTextOut(r));
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_MASKBLT:
    case EMR_PLGBLT:
    case EMR_SETDIBITSTODEVICE:
    case EMR_STRETCHDIBITS:
    case EMR_ALPHABLEND:
    case EMR_TRANSPARENTBLT:
        return into(out, parseBitmap(r));
    case EMR_COMMENT:
        return into(out, parseComment(r));
    default:
        // A known type without a parser decodes to EmrBare, which has no fields. An unknown type
        // fails, with its number in the message, and leaves `out` unchanged.
        if (!isKnownRecordType(r.type))
            return "unknown record type " + std::to_string(r.type);
        out.emplace<EmrBare>();
        return {};
    }
}

}  // namespace lumatype::emf
