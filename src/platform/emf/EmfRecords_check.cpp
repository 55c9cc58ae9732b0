// Checks any record against the layout of its type, through the record's parser.
#include "platform/emf/EmfRecordParsing.h"

namespace lumatype::emf {

namespace {

template <class T>
std::string reasonOf(const Parsed<T>& p)
{
    return p.ok() ? std::string() : p.error();
}

} // namespace

std::string checkRecord(const EmfRecord& r)
{
    switch (r.type) {
    case EMR_HEADER: return reasonOf(parseHeader(r));
    case EMR_EOF: return reasonOf(parseEof(r));
    // Each of these types carries a single 32-bit operand right after the 8-byte record head,
    // which parseValue reads at offset 8 (fixed size 12).
    case EMR_SETMAPMODE: case EMR_SETBKMODE: case EMR_SETPOLYFILLMODE: case EMR_SETROP2:
    case EMR_SETSTRETCHBLTMODE: case EMR_SETTEXTALIGN: case EMR_SETTEXTCOLOR: case EMR_SETBKCOLOR:
    case EMR_SETMAPPERFLAGS: case EMR_SETARCDIRECTION: case EMR_SETMITERLIMIT: case EMR_SETICMMODE:
    case EMR_SETLAYOUT: case EMR_RESTOREDC: case EMR_SELECTOBJECT: case EMR_DELETEOBJECT:
    case EMR_SELECTPALETTE: case EMR_SELECTCLIPPATH:
        return reasonOf(parseValue(r));
    case EMR_MOVETOEX: case EMR_LINETO: case EMR_SETWINDOWORGEX: case EMR_SETVIEWPORTORGEX:
    case EMR_SETBRUSHORGEX: case EMR_SETWINDOWEXTEX: case EMR_SETVIEWPORTEXTEX: case EMR_OFFSETCLIPRGN:
        return reasonOf(parsePoint(r));
    case EMR_SETPIXELV: return reasonOf(parsePixel(r));
    case EMR_SCALEVIEWPORTEXTEX: case EMR_SCALEWINDOWEXTEX: return reasonOf(parseScaleExtent(r));
    case EMR_SETWORLDTRANSFORM: case EMR_MODIFYWORLDTRANSFORM: return reasonOf(parseTransform(r));
    case EMR_EXTCREATEFONTINDIRECTW: return reasonOf(parseCreateFont(r));
    case EMR_CREATEPEN: return reasonOf(parseCreatePen(r));
    case EMR_EXTCREATEPEN: return reasonOf(parseExtCreatePen(r));
    case EMR_CREATEBRUSHINDIRECT: return reasonOf(parseCreateBrush(r));
    case EMR_CREATEMONOBRUSH: case EMR_CREATEDIBPATTERNBRUSHPT: return reasonOf(parseCreateDibBrush(r));
    case EMR_CREATEPALETTE: return reasonOf(parseCreatePalette(r));
    case EMR_ELLIPSE: case EMR_RECTANGLE: case EMR_INTERSECTCLIPRECT: case EMR_EXCLUDECLIPRECT:
    case EMR_FILLPATH: case EMR_STROKEANDFILLPATH: case EMR_STROKEPATH:
        return reasonOf(parseRect(r));
    case EMR_ROUNDRECT: return reasonOf(parseRoundRect(r));
    case EMR_ARC: case EMR_CHORD: case EMR_PIE: case EMR_ARCTO: return reasonOf(parseArc(r));
    // Both the 32-bit and the 16-bit variants go to parsePoly, which picks the width of each point
    // from r.type.
    case EMR_POLYBEZIER: case EMR_POLYGON: case EMR_POLYLINE: case EMR_POLYBEZIERTO: case EMR_POLYLINETO:
    case EMR_POLYBEZIER16: case EMR_POLYGON16: case EMR_POLYLINE16: case EMR_POLYBEZIERTO16: case EMR_POLYLINETO16:
        return reasonOf(parsePoly(r));
    case EMR_POLYPOLYLINE: case EMR_POLYPOLYGON: case EMR_POLYPOLYLINE16: case EMR_POLYPOLYGON16:
        return reasonOf(parsePolyPoly(r));
    case EMR_POLYDRAW: case EMR_POLYDRAW16: return reasonOf(parsePolyDraw(r));
    case EMR_EXTSELECTCLIPRGN: return reasonOf(parseExtSelectClipRgn(r));
    case EMR_FILLRGN: case EMR_FRAMERGN: case EMR_INVERTRGN: case EMR_PAINTRGN: return reasonOf(parseRegionRecord(r));
    case EMR_EXTTEXTOUTA: case EMR_EXTTEXTOUTW: return reasonOf(parseExtTextOut(r));
    case EMR_BITBLT: case EMR_STRETCHBLT: case EMR_MASKBLT: case EMR_PLGBLT: case EMR_SETDIBITSTODEVICE:
    case EMR_STRETCHDIBITS: case EMR_ALPHABLEND: case EMR_TRANSPARENTBLT:
        return reasonOf(parseBitmap(r));
    case EMR_COMMENT: return reasonOf(parseComment(r));
    default:
        // A type that isKnownRecordType accepts but that has no case above passes without any
        // check of its bytes. Only a type it does not know fails, and the message carries the
        // type's number.
        if (!isKnownRecordType(r.type))
            return "unknown record type " + std::to_string(r.type);
        return {};
    }
}

} // namespace lumatype::emf
