// Decodes a record of any type through the parser of its type: the one place that maps a
// record type to its view.
#include "platform/emf/EmfRecordParsing.h"

namespace lumatype::emf {

namespace {

template <class T> Parsed<EmfRecordValue> widen(Parsed<T> p)
{
    if (!p)
        return Parsed<EmfRecordValue>::failure(p.error());
    return EmfRecordValue(*p);
}

}  // namespace

Parsed<EmfRecordValue> parseRecord(const EmfRecord& r)
{
    switch (r.type) {
    case EMR_HEADER:
        return widen(parseHeader(r));
    case EMR_EOF:
        return widen(parseEof(r));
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
        return widen(parseValue(r));
    case EMR_MOVETOEX:
    case EMR_LINETO:
    case EMR_SETWINDOWORGEX:
    case EMR_SETVIEWPORTORGEX:
    case EMR_SETBRUSHORGEX:
    case EMR_SETWINDOWEXTEX:
    case EMR_SETVIEWPORTEXTEX:
    case EMR_OFFSETCLIPRGN:
        return widen(parsePoint(r));
    case EMR_SETPIXELV:
        return widen(parsePixel(r));
    case EMR_SCALEVIEWPORTEXTEX:
    case EMR_SCALEWINDOWEXTEX:
        return widen(parseScaleExtent(r));
    case EMR_SETWORLDTRANSFORM:
    case EMR_MODIFYWORLDTRANSFORM:
        return widen(parseTransform(r));
    case EMR_EXTCREATEFONTINDIRECTW:
        return widen(parseCreateFont(r));
    case EMR_CREATEPEN:
        return widen(parseCreatePen(r));
    case EMR_EXTCREATEPEN:
        return widen(parseExtCreatePen(r));
    case EMR_CREATEBRUSHINDIRECT:
        return widen(parseCreateBrush(r));
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT:
        return widen(parseCreateDibBrush(r));
    case EMR_CREATEPALETTE:
        return widen(parseCreatePalette(r));
    case EMR_ELLIPSE:
    case EMR_RECTANGLE:
    case EMR_INTERSECTCLIPRECT:
    case EMR_EXCLUDECLIPRECT:
    case EMR_FILLPATH:
    case EMR_STROKEANDFILLPATH:
    case EMR_STROKEPATH:
        return widen(parseRect(r));
    case EMR_ROUNDRECT:
        return widen(parseRoundRect(r));
    case EMR_ARC:
    case EMR_CHORD:
    case EMR_PIE:
    case EMR_ARCTO:
        return widen(parseArc(r));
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
        return widen(parsePoly(r));
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16:
        return widen(parsePolyPoly(r));
    case EMR_POLYDRAW:
    case EMR_POLYDRAW16:
        return widen(parsePolyDraw(r));
    case EMR_EXTSELECTCLIPRGN:
        return widen(parseExtSelectClipRgn(r));
    case EMR_FILLRGN:
    case EMR_FRAMERGN:
    case EMR_INVERTRGN:
    case EMR_PAINTRGN:
        return widen(parseRegionRecord(r));
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW:
        return widen(parseExtTextOut(r));
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_MASKBLT:
    case EMR_PLGBLT:
    case EMR_SETDIBITSTODEVICE:
    case EMR_STRETCHDIBITS:
    case EMR_ALPHABLEND:
    case EMR_TRANSPARENTBLT:
        return widen(parseBitmap(r));
    case EMR_COMMENT:
        return widen(parseComment(r));
    default:
        if (!isKnownRecordType(r.type))
            return Parsed<EmfRecordValue>::failure("unknown record type " + std::to_string(r.type));
        return EmfRecordValue(EmrBare {});
    }
}

}  // namespace lumatype::emf
