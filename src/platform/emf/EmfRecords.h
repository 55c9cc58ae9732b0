#pragma once
// Typed, bounds-checked views of the enhanced-metafile records that our interpreter, player
// and listing read. Each `parseX(record)` checks the record's type, its fixed part, and every
// count and offset against the record's own length before it builds the view; on failure it
// returns the reason. The reader decodes every record once into an `EmfRecordValue` (the view
// of its type), which consumers visit. Arrays and strings are views into the record (see
// EmfBytes.h), so a view lives as long as the bytes the record came from.
//
// All offsets in records count from the start of the record; coordinates are logical units.
#include "platform/Canvas.h"
#include "platform/Dib.h"
#include "platform/Geometry.h"
#include "platform/emf/EmfBytes.h"
#include "platform/emf/EmfRecordTypes.h"

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

namespace lumatype::emf {

struct EmfRecord;

// Records use GDI's integer geometry and world transform (Geometry.h): 32-bit points, sizes
// and rectangles, and six single-precision transform values.
using PointL = Point;
using SizeL = Size;
using RectL = Rect;
using ColorRef = std::uint32_t;  // 0x00BBGGRR

// Points of 32-bit (POINTL) or 16-bit (POINTS) records, read as PointL.
class PointArray {
public:
    PointArray() = default;
    PointArray(const std::uint8_t* data, std::size_t count, bool sixteenBit)
        : data_(data)
        , count_(count)
        , sixteen_(sixteenBit)
    {
    }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    bool sixteenBit() const { return sixteen_; }
    PointL operator[](std::size_t i) const;

private:
    const std::uint8_t* data_ = nullptr;
    std::size_t count_ = 0;
    bool sixteen_ = false;
};

// ---- header and end of file ----------------------------------------------------------------

constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"

struct EmrHeader {
    RectL bounds;  // device units, inclusive
    RectL frame;   // 0.01 mm, inclusive
    std::uint32_t signature = 0;
    std::uint32_t version = 0;
    std::uint32_t bytes = 0;    // file size as recorded
    std::uint32_t records = 0;  // record count as recorded
    std::uint16_t handles = 0;  // object table size, index 0 reserved
    std::uint32_t paletteEntries = 0;
    SizeL device;                                                          // reference device, pixels
    SizeL millimeters;                                                     // reference device, mm
    PackedArray<std::uint16_t> description;                                // UTF-16, may hold NULs
    std::uint32_t pixelFormatSize = 0, pixelFormatOffset = 0, openGL = 0;  // when the record has them
    bool hasMicrometers = false;
    SizeL micrometers;
};
Parsed<EmrHeader> parseHeader(const EmfRecord& r);

struct EmrEof {
    std::uint32_t paletteEntries = 0;
    std::uint32_t paletteOffset = 0;
    std::uint32_t sizeLast = 0;
};
Parsed<EmrEof> parseEof(const EmfRecord& r);

// ---- records with plain values ---------------------------------------------------------------

// One 32-bit value: SETMAPMODE, SETBKMODE, SETPOLYFILLMODE, SETROP2, SETSTRETCHBLTMODE,
// SETTEXTALIGN, SETTEXTCOLOR, SETBKCOLOR, SETMAPPERFLAGS, SETARCDIRECTION, SETMITERLIMIT,
// SETICMMODE, SETLAYOUT, RESTOREDC (signed level), SELECTOBJECT, DELETEOBJECT, SELECTPALETTE,
// SELECTCLIPPATH (region mode).
struct EmrValue {
    std::uint32_t value = 0;
    std::int32_t asSigned() const { return static_cast<std::int32_t>(value); }
};
Parsed<EmrValue> parseValue(const EmfRecord& r);

// A pair of 32-bit values: MOVETOEX, LINETO, SETWINDOWORGEX, SETVIEWPORTORGEX, SETBRUSHORGEX
// (a point), OFFSETCLIPRGN (an offset) and SETWINDOWEXTEX, SETVIEWPORTEXTEX (an extent, read
// as x = cx, y = cy).
struct EmrPoint {
    PointL point;
};
Parsed<EmrPoint> parsePoint(const EmfRecord& r);

// SETPIXELV.
struct EmrPixel {
    PointL point;
    ColorRef color = 0;
};
Parsed<EmrPixel> parsePixel(const EmfRecord& r);

// SCALEVIEWPORTEXTEX, SCALEWINDOWEXTEX: extent x := x · xNum / xDenom, y likewise.
struct EmrScaleExtent {
    std::int32_t xNum = 0, xDenom = 0, yNum = 0, yDenom = 0;
};
Parsed<EmrScaleExtent> parseScaleExtent(const EmfRecord& r);

// SETWORLDTRANSFORM (mode 0) and MODIFYWORLDTRANSFORM (MWT_* of Canvas.h).
struct EmrTransform {
    XForm xform;
    std::uint32_t mode = 0;
};
Parsed<EmrTransform> parseTransform(const EmfRecord& r);

// ---- objects ---------------------------------------------------------------------------------

// Stock objects (StockObject of DrawingTools.h) are selected with this bit set in the index.
constexpr std::uint32_t kStockObjectFlag = 0x80000000;

struct LogFontW {
    std::int32_t height = 0, width = 0, escapement = 0, orientation = 0, weight = 0;
    std::uint8_t italic = 0, underline = 0, strikeOut = 0, charSet = 0;
    std::uint8_t outPrecision = 0, clipPrecision = 0, quality = 0, pitchAndFamily = 0;
    std::u16string faceName;  // up to the first NUL of its 32 characters
};

// EXTCREATEFONTINDIRECTW: the plain LOGFONTW, or one of its extended forms (full name and
// style in both; script only in the LOGFONTEX form).
struct EmrCreateFont {
    std::uint32_t ihFont = 0;
    LogFontW font;
    std::u16string fullName, style, script;
};
Parsed<EmrCreateFont> parseCreateFont(const EmfRecord& r);

struct EmrCreatePen {
    std::uint32_t ihPen = 0;
    std::uint32_t style = 0;
    std::int32_t width = 0;  // the x of the width point; y is unused
    ColorRef color = 0;
};
Parsed<EmrCreatePen> parseCreatePen(const EmfRecord& r);

// A device-independent bitmap carried by a record: its header (with colour table) and bits,
// both checked to lie inside the record and to be consistent (see parseDib).
struct DibView {
    Bytes header;  // BITMAPINFOHEADER (or BITMAPCOREHEADER) followed by the colour table
    Bytes bits;
    std::uint32_t headerSize = 0;
    std::int32_t width = 0, height = 0;  // height < 0: top-down rows
    std::uint16_t planes = 0, bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    bool empty() const { return header.empty(); }
};

// EXTCREATEPEN: a LOGPENEX with an optional pattern bitmap and a style array.
struct EmrExtCreatePen {
    std::uint32_t ihPen = 0;
    std::uint32_t style = 0;  // PS_ style, end cap, join and type bits
    std::uint32_t width = 0;
    std::uint32_t brushStyle = 0;
    ColorRef color = 0;
    std::uint32_t hatch = 0;
    PackedArray<std::uint32_t> styleEntries;
    DibView dib;  // empty unless the pen has a pattern bitmap
};
Parsed<EmrExtCreatePen> parseExtCreatePen(const EmfRecord& r);

struct EmrCreateBrush {
    std::uint32_t ihBrush = 0;
    std::uint32_t style = 0;  // BS_SOLID 0, BS_NULL 1, BS_HATCHED 2, ...
    ColorRef color = 0;
    std::uint32_t hatch = 0;  // HS_HORIZONTAL 0 .. HS_DIAGCROSS 5
};
Parsed<EmrCreateBrush> parseCreateBrush(const EmfRecord& r);

// CREATEMONOBRUSH and CREATEDIBPATTERNBRUSHPT.
struct EmrCreateDibBrush {
    std::uint32_t ihBrush = 0;
    std::uint32_t usage = 0;  // DIB_RGB_COLORS 0, DIB_PAL_COLORS 1, DIB_PAL_INDICES 2
    DibView dib;
};
Parsed<EmrCreateDibBrush> parseCreateDibBrush(const EmfRecord& r);

struct EmrCreatePalette {
    std::uint32_t ihPal = 0;
    std::uint16_t version = 0;
    std::uint16_t entryCount = 0;
    PackedArray<std::uint32_t> entries;
};
Parsed<EmrCreatePalette> parseCreatePalette(const EmfRecord& r);

// ---- shapes ----------------------------------------------------------------------------------

// A rectangle: ELLIPSE and RECTANGLE (box), INTERSECTCLIPRECT and EXCLUDECLIPRECT (clip),
// FILLPATH, STROKEANDFILLPATH and STROKEPATH (bounds).
struct EmrRect {
    RectL rect;
};
Parsed<EmrRect> parseRect(const EmfRecord& r);

struct EmrRoundRect {
    RectL box;
    SizeL corner;
};
Parsed<EmrRoundRect> parseRoundRect(const EmfRecord& r);

// ARC, CHORD, PIE, ARCTO.
struct EmrArc {
    RectL box;
    PointL start, end;
};
Parsed<EmrArc> parseArc(const EmfRecord& r);

// POLYBEZIER, POLYGON, POLYLINE, POLYBEZIERTO, POLYLINETO and their 16-bit forms.
struct EmrPoly {
    RectL bounds;
    PointArray points;
};
Parsed<EmrPoly> parsePoly(const EmfRecord& r);

// POLYPOLYLINE, POLYPOLYGON and their 16-bit forms: the counts add up to the points.
struct EmrPolyPoly {
    RectL bounds;
    PackedArray<std::uint32_t> counts;
    PointArray points;
};
Parsed<EmrPolyPoly> parsePolyPoly(const EmfRecord& r);

enum PolyDrawType : std::uint8_t { PT_CLOSEFIGURE = 0x01, PT_LINETO = 0x02, PT_BEZIERTO = 0x04, PT_MOVETO = 0x06 };

// POLYDRAW and POLYDRAW16: one type byte per point.
struct EmrPolyDraw {
    RectL bounds;
    PointArray points;
    PackedArray<std::uint8_t> types;
};
Parsed<EmrPolyDraw> parsePolyDraw(const EmfRecord& r);

// ---- regions and clipping ----------------------------------------------------------------------

struct RegionView {
    RectL bounds;
    PackedArray<std::int32_t> rectValues;  // 4 per rectangle: left, top, right, bottom
    std::size_t rectCount() const { return rectValues.size() / 4; }
    RectL rect(std::size_t i) const
    {
        return { rectValues[4 * i], rectValues[4 * i + 1], rectValues[4 * i + 2], rectValues[4 * i + 3] };
    }
};

// EXTSELECTCLIPRGN (mode: RGN_* of Canvas.h): no region (hasRegion false) resets the clip to the default.
struct EmrExtSelectClipRgn {
    std::uint32_t mode = 0;
    bool hasRegion = false;
    RegionView region;  // device units
};
Parsed<EmrExtSelectClipRgn> parseExtSelectClipRgn(const EmfRecord& r);

// FILLRGN (brush), FRAMERGN (brush and frame size), INVERTRGN and PAINTRGN (region only).
struct EmrRegion {
    RectL bounds;
    std::uint32_t ihBrush = 0;
    SizeL frame;
    RegionView region;
};
Parsed<EmrRegion> parseRegionRecord(const EmfRecord& r);

// ---- text ----------------------------------------------------------------------------------

// Options are ETO_* of Canvas.h, plus this one: the record has no rectangle field.
constexpr std::uint32_t ETO_NO_RECT = 0x0100;

// EXTTEXTOUTA and EXTTEXTOUTW. `dx` holds one advance per character, or two (x, y) with
// ETO_PDY; it may be empty when the producer left it out.
struct EmrExtTextOut {
    bool wide = false;
    RectL bounds;
    std::uint32_t graphicsMode = 0;
    float exScale = 0, eyScale = 0;
    PointL reference;
    std::uint32_t chars = 0;
    std::uint32_t options = 0;
    RectL rect;                         // the clipping/opaquing rectangle; zero when ETO_NO_RECT left it out
    Bytes text8;                        // EXTTEXTOUTA: one byte per character
    PackedArray<std::uint16_t> text16;  // EXTTEXTOUTW: UTF-16 units
    PackedArray<std::int32_t> dx;
    std::u16string text() const;  // the characters as UTF-16 (bytes widened as Latin-1)
};
Parsed<EmrExtTextOut> parseExtTextOut(const EmfRecord& r);

// ---- bitmaps -------------------------------------------------------------------------------

// BITBLT, STRETCHBLT, MASKBLT, PLGBLT, SETDIBITSTODEVICE, STRETCHDIBITS, ALPHABLEND and
// TRANSPARENTBLT share this view; each fills the fields its layout has (others stay 0).
// `source` is empty when the record carries no bitmap (a pattern or colour fill).
struct EmrBitmap {
    std::uint32_t type = 0;
    RectL bounds;
    std::int32_t xDest = 0, yDest = 0, cxDest = 0, cyDest = 0;
    std::int32_t xSrc = 0, ySrc = 0, cxSrc = 0, cySrc = 0;
    std::uint32_t rop = 0;  // raster operation (BLENDFUNCTION for ALPHABLEND, colour for TRANSPARENTBLT)
    XForm xformSrc;
    ColorRef bkColorSrc = 0;
    std::uint32_t usage = 0;
    DibView source;
    std::int32_t xMask = 0, yMask = 0;  // MASKBLT, PLGBLT
    std::uint32_t maskUsage = 0;
    DibView mask;
    std::array<PointL, 3> plgPoints {};          // PLGBLT: destination parallelogram
    std::uint32_t startScan = 0, scanCount = 0;  // SETDIBITSTODEVICE
};
Parsed<EmrBitmap> parseBitmap(const EmfRecord& r);

// A bitmap's header and bits at (offBmi, cbBmi) and (offBits, cbBits) of a record; no header
// and no bits means no bitmap. Both must lie inside the record after its fixed part and not
// overlap; the header must pass ParseDibHeader (Dib.h: known header, size limits, colour table
// inside cbBmi), except JPEG and PNG data, which only need a size; uncompressed bits must cover
// width × rows, rows being the bitmap's height or, when `scanRows` is given
// (SETDIBITSTODEVICE), at most that many. Sizes are computed with overflow checks. `usage`
// DIB_PAL_INDICES: the header has no colour table.
Parsed<DibView> parseDib(const ByteView& record, std::uint32_t offBmi, std::uint32_t cbBmi, std::uint32_t offBits,
    std::uint32_t cbBits, std::size_t fixedSize, std::uint32_t scanRows = 0, std::uint32_t usage = DIB_RGB_COLORS);

// ---- other ---------------------------------------------------------------------------------

struct EmrComment {
    Bytes data;
};
Parsed<EmrComment> parseComment(const EmfRecord& r);

// A sound record whose fields we do not read: the ones without fields (SAVEDC, BEGINPATH,
// ENDPATH, CLOSEFIGURE, ABORTPATH, FLATTENPATH, WIDENPATH, REALIZEPALETTE, SETMETARGN) and the
// known types whose layout none of our consumers uses.
struct EmrBare { };

// A record decoded by the view of its type; std::monostate for a malformed record. Several
// types share a view (see each view's comment); the record's type tells them apart.
using EmfRecordValue = std::variant<std::monostate, EmrBare, EmrHeader, EmrEof, EmrValue, EmrPoint, EmrPixel,
    EmrScaleExtent, EmrTransform, EmrCreateFont, EmrCreatePen, EmrExtCreatePen, EmrCreateBrush, EmrCreateDibBrush,
    EmrCreatePalette, EmrRect, EmrRoundRect, EmrArc, EmrPoly, EmrPolyPoly, EmrPolyDraw, EmrExtSelectClipRgn, EmrRegion,
    EmrExtTextOut, EmrBitmap, EmrComment>;

// Decodes a record of any type with the parser of its type (records whose layout we do not
// read only need sound framing and a known type).
Parsed<EmfRecordValue> parseRecord(const EmfRecord& r);
// The same into `out` (a reader that decodes record after record into one place): empty, or
// why the record is malformed, `out` then left as it was.
std::string parseRecordInto(const EmfRecord& r, EmfRecordValue& out);

// One framed record: its type, its bytes (type and size fields included) and, when sound, its
// decoded value.
struct EmfRecord {
    std::size_t index = 0;   // position among the file's records, 0-based
    std::size_t offset = 0;  // byte offset in the file
    std::uint32_t type = 0;
    Bytes bytes;           // the whole record; empty when its framing was malformed
    std::string problem;   // why the record is malformed; empty when it is sound
    EmfRecordValue value;  // the decoded record; std::monostate when malformed

    bool malformed() const { return !problem.empty(); }
    std::uint32_t size() const { return static_cast<std::uint32_t>(bytes.size()); }
};

// Calls `f(record, view)` with the record's decoded view; nothing for a malformed record.
template <class F> void visitRecord(const EmfRecord& r, F&& f)
{
    std::visit(
        [&](const auto& v) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                f(r, v);
        },
        r.value);
}

}  // namespace lumatype::emf
