// Parsers of the header, end-of-file, state and comment records, and the shared helpers.
#include "platform/emf/EmfRecordParsing.h"

namespace lumatype::emf {

using namespace detail;

// Decodes entry i straight from the raw bytes. 16-bit pairs are widened into PointL, otherwise two
// 32-bit values are read. i is not checked against the count, so callers must stay below it.
PointL PointArray::operator[](std::size_t i) const
{
    if (sixteen_) {
        const std::uint8_t* p = data_ + i * 4;
        return { Packed<std::int16_t>::read(p), Packed<std::int16_t>::read(p + 2) };
    }
    const std::uint8_t* p = data_ + i * 8;
    return { Packed<std::int32_t>::read(p), Packed<std::int32_t>::read(p + 4) };
}

namespace detail {

// Checks the type first, then the size, and every parser calls it before reading offsets below
// `fixed`. For example, a 20-byte EMR_RECTANGLE (fixed 24) yields "record of 20 bytes is shorter
// than its fixed part of 24".
std::string checkFixed(const EmfRecord& r, std::initializer_list<std::uint32_t> types, std::size_t fixed)
{
    if (!isOneOf(r.type, types))
        return "not a record of this kind";
    if (r.bytes.size() < fixed)
        return "record of " + std::to_string(r.bytes.size()) + " bytes is shorter than its fixed part of "
            + std::to_string(fixed);
    return {};
}

// Reads at most count UTF-16 units and stops at the first zero. A range past the end gives an
// empty string rather than a failure.
std::u16string wideStringAt(const ByteView& v, std::size_t off, std::size_t count)
{
    std::u16string s;
    auto units = v.array<std::uint16_t>(off, count);
    if (!units)
        return s;
    for (std::uint16_t u : *units) {
        if (u == 0)
            break;
        s.push_back(static_cast<char16_t>(u));
    }
    return s;
}

}  // namespace detail

Parsed<EmrHeader> parseHeader(const EmfRecord& r)
{
    if (auto why = checkFixed(r, { EMR_HEADER }, 88); !why.empty())
        return Parsed<EmrHeader>::failure(why);
    ByteView v(r.bytes);
    EmrHeader h;
    h.bounds = rectAt(v, 8);
    h.frame = rectAt(v, 24);
    h.signature = v.u32(40);
    h.version = v.u32(44);
    h.bytes = v.u32(48);
    h.records = v.u32(52);
    h.handles = v.get<std::uint16_t>(56);
    // The description length counts 16-bit units.
    std::uint32_t nDescription = v.u32(60), offDescription = v.u32(64);
    h.paletteEntries = v.u32(68);
    h.device = sizeAt(v, 72);
    h.millimeters = sizeAt(v, 80);
    if (h.signature != kEmfSignature)
        return Parsed<EmrHeader>::failure("header signature is not \" EMF\"");
    if (nDescription != 0) {
        auto text = v.array<std::uint16_t>(offDescription, nDescription);
        // The offset must be 88 or more, so the description cannot overlap the header's fixed
        // fields.
        if (!text || offDescription < 88)
            return Parsed<EmrHeader>::failure("description lies outside the header record");
        h.description = *text;
    }
    // The extensions are present only when the record is long enough and no description
    // starts inside them.
    auto extensionFits
        = [&](std::size_t end) { return r.bytes.size() >= end && (nDescription == 0 || offDescription >= end); };
    if (extensionFits(100)) {
        h.pixelFormatSize = v.u32(88);
        h.pixelFormatOffset = v.u32(92);
        h.openGL = v.u32(96);
        // The pixel format must fit inside the record and start after the 100-byte extension.
        if (h.pixelFormatSize != 0 && (!v.has(h.pixelFormatOffset, h.pixelFormatSize) || h.pixelFormatOffset < 100))
            return Parsed<EmrHeader>::failure("pixel format lies outside the header record");
    }
    if (extensionFits(108)) {
        h.hasMicrometers = true;
        h.micrometers = sizeAt(v, 100);
    }
    return h;
}

Parsed<EmrEof> parseEof(const EmfRecord& r)
{
    if (auto why = checkFixed(r, { EMR_EOF }, 20); !why.empty())
        return Parsed<EmrEof>::failure(why);
    ByteView v(r.bytes);
    // The 20-byte minimum leaves the palette count at 8, its offset at 12, and a last 32-bit value
    // no earlier than 16.
    EmrEof e { v.u32(8), v.u32(12), 0 };
    // An offset below 16 would overlap the fixed fields; fitsIn bounds offset + entries × 4.
    if (e.paletteEntries != 0 && (e.paletteOffset < 16 || !fitsIn(v.size(), e.paletteOffset, e.paletteEntries, 4)))
        return Parsed<EmrEof>::failure("palette entries lie outside the record");
    // SizeLast is the record's last 32-bit value.
    e.sizeLast = v.u32(v.size() - 4);
    return e;
}

Parsed<EmrValue> parseValue(const EmfRecord& r)
{
    auto why = checkFixed(r,
        { EMR_SETMAPMODE, EMR_SETBKMODE, EMR_SETPOLYFILLMODE, EMR_SETROP2, EMR_SETSTRETCHBLTMODE, EMR_SETTEXTALIGN,
            EMR_SETTEXTCOLOR, EMR_SETBKCOLOR, EMR_SETMAPPERFLAGS, EMR_SETARCDIRECTION, EMR_SETMITERLIMIT,
            EMR_SETICMMODE, EMR_SETLAYOUT, EMR_RESTOREDC, EMR_SELECTOBJECT, EMR_DELETEOBJECT, EMR_SELECTPALETTE,
            EMR_SELECTCLIPPATH },
        12);
    if (!why.empty())
        return Parsed<EmrValue>::failure(why);
    return EmrValue { ByteView(r.bytes).u32(8) };
}

Parsed<EmrPoint> parsePoint(const EmfRecord& r)
{
    auto why = checkFixed(r,
        { EMR_MOVETOEX, EMR_LINETO, EMR_SETWINDOWORGEX, EMR_SETVIEWPORTORGEX, EMR_SETBRUSHORGEX, EMR_SETWINDOWEXTEX,
            EMR_SETVIEWPORTEXTEX, EMR_OFFSETCLIPRGN },
        16);
    if (!why.empty())
        return Parsed<EmrPoint>::failure(why);
    return EmrPoint { pointAt(ByteView(r.bytes), 8) };
}

Parsed<EmrPixel> parsePixel(const EmfRecord& r)
{
    if (auto why = checkFixed(r, { EMR_SETPIXELV }, 20); !why.empty())
        return Parsed<EmrPixel>::failure(why);
    ByteView v(r.bytes);
    return EmrPixel { pointAt(v, 8), v.u32(16) };
}

Parsed<EmrScaleExtent> parseScaleExtent(const EmfRecord& r)
{
    if (auto why = checkFixed(r, { EMR_SCALEVIEWPORTEXTEX, EMR_SCALEWINDOWEXTEX }, 24); !why.empty())
        return Parsed<EmrScaleExtent>::failure(why);
    ByteView v(r.bytes);
    EmrScaleExtent s { v.i32(8), v.i32(12), v.i32(16), v.i32(20) };
    // A zero denominator fails the record, so no accepted ratio divides by zero.
    if (s.xDenom == 0 || s.yDenom == 0)
        return Parsed<EmrScaleExtent>::failure("extent scaled by a zero denominator");
    return s;
}

Parsed<EmrTransform> parseTransform(const EmfRecord& r)
{
    bool modify = r.type == EMR_MODIFYWORLDTRANSFORM;
    // MODIFYWORLDTRANSFORM adds a 32-bit mode at 32 and so needs 36 bytes, while SETWORLDTRANSFORM
    // gets mode 0. The transform itself is read at offset 8.
    if (auto why = checkFixed(r, { EMR_SETWORLDTRANSFORM, EMR_MODIFYWORLDTRANSFORM }, modify ? 36 : 32); !why.empty())
        return Parsed<EmrTransform>::failure(why);
    ByteView v(r.bytes);
    return EmrTransform { xformAt(v, 8), modify ? v.u32(32) : 0u };
}

Parsed<EmrComment> parseComment(const EmfRecord& r)
{
    if (auto why = checkFixed(r, { EMR_COMMENT }, 12); !why.empty())
        return Parsed<EmrComment>::failure(why);
    ByteView v(r.bytes);
    // The data size is at 8 and the data starts at 12; the slice fails if it runs past the record.
    auto data = v.slice(12, v.u32(8));
    if (!data)
        return Parsed<EmrComment>::failure("comment data runs past the record");
    return EmrComment { *data };
}

}  // namespace lumatype::emf
