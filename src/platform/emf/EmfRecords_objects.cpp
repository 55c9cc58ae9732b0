// Parsers of the object records (fonts, pens, brushes, palettes) and of bitmaps in records.
#include "platform/emf/EmfRecordParsing.h"

#include "platform/Dib.h"

namespace lumatype::emf {

using namespace detail;

// Validates a bitmap header and bits that a record locates by offset and size, and builds a
// DibView over them. Each piece must lie inside `v`, at or past the record's fixed part
// `fixedSize`, and the two must not overlap. scanRows, when nonzero, caps how many rows the bits
// must cover, and usage is passed through to ParseDibHeader.
Parsed<DibView> parseDib(const ByteView& v, std::uint32_t offBmi, std::uint32_t cbBmi, std::uint32_t offBits,
    std::uint32_t cbBits, std::size_t fixedSize, std::uint32_t scanRows, std::uint32_t usage)
{
    using P = Parsed<DibView>;
    DibView d;
    // Both sizes zero means the record carries no bitmap, and an empty DibView is a success.
    if (cbBmi == 0 && cbBits == 0)
        return d;
    if (cbBmi == 0)
        return P::failure("bitmap bits without a bitmap header");
    auto header = v.slice(offBmi, cbBmi);
    auto bits = v.slice(offBits, cbBits);
    // An offset below fixedSize would let the header alias the record's own fixed fields.
    if (!header || offBmi < fixedSize)
        return P::failure("bitmap header lies outside the record's data");
    if (!bits || (cbBits != 0 && offBits < fixedSize))
        return P::failure("bitmap bits lie outside the record's data");
    // The half-open ranges are compared in 64 bits so that offset plus size cannot wrap. Example:
    // a header at 80 of 40 bytes and bits at 100 give 80 < 100+cbBits and 100 < 120, so they
    // overlap.
    if (cbBits != 0 && std::uint64_t(offBmi) < std::uint64_t(offBits) + cbBits
        && std::uint64_t(offBits) < std::uint64_t(offBmi) + cbBmi)
        return P::failure("bitmap header and bits overlap");
    d.header = *header;
    d.bits = *bits;
    ByteView h(d.header);
    d.headerSize = h.u32(0);
    // Only a header of 40 or more bytes has a compression field at 16; a 12-byte header reads as
    // compression 0.
    std::uint32_t compression = d.headerSize >= 40 ? h.u32(16) : 0;
    if (compression == 4 || compression == 5) {
        // JPEG or PNG data: the header gives only the picture's size.
        d.width = h.i32(4);
        d.height = h.i32(8);
        d.compression = compression;
        if (d.width <= 0 || d.height == 0 || d.height == INT32_MIN || cbBits == 0)
            return P::failure("embedded picture without size or data");
        return d;
    }
    std::string why;
    auto dib = ParseDibHeader(d.header, &why, usage);
    if (!dib)
        return P::failure(why);
    d.width = dib->width;
    d.height = dib->height;
    d.bitCount = dib->bitCount;
    d.compression = dib->compression;
    d.colorsUsed = dib->colorsUsed;
    // In the 12-byte header, 16-bit width and height precede planes at 8. Longer headers have
    // 32-bit width and height, putting planes at 12.
    d.planes = d.headerSize == 12 ? h.get<std::uint16_t>(8) : h.get<std::uint16_t>(12);
    if (d.compression == BI_RGB || d.compression == BI_BITFIELDS) {
        // A negative height means rows run top-down but count the same, and negating in 64 bits
        // avoids int32 overflow. Example: height -100 with scanRows 20 gives rows = 20, so need =
        // stride × 20.
        std::uint64_t rows = d.height < 0 ? -std::int64_t(d.height) : d.height;
        if (scanRows != 0 && scanRows < rows)
            rows = scanRows;
        std::uint64_t need = std::uint64_t(DibStride(d.width, d.bitCount)) * rows;
        if (need > cbBits)
            return P::failure(
                "bitmap bits hold " + std::to_string(cbBits) + " bytes, " + std::to_string(need) + " needed");
    } else if (cbBits == 0) {
        return P::failure("compressed bitmap without data");
    }
    return d;
}

// Needs 104 bytes: the head, the object index at 8, numeric font fields at 12 to 40, and a 32-unit
// face name at 40. Longer records add the full name (64 units at 104) and style (32 units at 232)
// once 296 bytes are present, and the script (32 units at 296) at 360. Each string stops at its
// first zero unit.
Parsed<EmrCreateFont> parseCreateFont(const EmfRecord& r)
{
    if (auto why = checkFixed(r, { EMR_EXTCREATEFONTINDIRECTW }, 104); !why.empty())
        return Parsed<EmrCreateFont>::failure(why);
    ByteView v(r.bytes);
    EmrCreateFont f;
    f.ihFont = v.u32(8);
    LogFontW& lf = f.font;
    lf.height = v.i32(12);
    lf.width = v.i32(16);
    lf.escapement = v.i32(20);
    lf.orientation = v.i32(24);
    lf.weight = v.i32(28);
    lf.italic = v.get<std::uint8_t>(32);
    lf.underline = v.get<std::uint8_t>(33);
    lf.strikeOut = v.get<std::uint8_t>(34);
    lf.charSet = v.get<std::uint8_t>(35);
    lf.outPrecision = v.get<std::uint8_t>(36);
    lf.clipPrecision = v.get<std::uint8_t>(37);
    lf.quality = v.get<std::uint8_t>(38);
    lf.pitchAndFamily = v.get<std::uint8_t>(39);
    lf.faceName = wideStringAt(v, 40, 32);
    if (v.size() >= 296) {
        f.fullName = wideStringAt(v, 104, 64);
        f.style = wideStringAt(v, 232, 32);
    }
    if (v.size() >= 360)
        f.script = wideStringAt(v, 296, 32);
    return f;
}

Parsed<EmrCreatePen> parseCreatePen(const EmfRecord& r)
{
    if (auto why = checkFixed(r, { EMR_CREATEPEN }, 28); !why.empty())
        return Parsed<EmrCreatePen>::failure(why);
    ByteView v(r.bytes);
    // Reads the object index, style, the 32-bit width at 16 and the colour at 24; offset 20 is not
    // read.
    return EmrCreatePen { v.u32(8), v.u32(12), v.i32(16), v.u32(24) };
}

Parsed<EmrExtCreatePen> parseExtCreatePen(const EmfRecord& r)
{
    using P = Parsed<EmrExtCreatePen>;
    if (auto why = checkFixed(r, { EMR_EXTCREATEPEN }, 52); !why.empty())
        return P::failure(why);
    ByteView v(r.bytes);
    EmrExtCreatePen p;
    p.ihPen = v.u32(8);
    p.style = v.u32(28);
    p.width = v.u32(32);
    p.brushStyle = v.u32(36);
    p.color = v.u32(40);
    p.hatch = v.u32(44);
    // The entry count at 48 sizes the 32-bit array at 52, and this fails when count × 4 passes the
    // record's end.
    auto entries = v.array<std::uint32_t>(52, v.u32(48));
    if (!entries)
        return P::failure("pen style entries run past the record");
    p.styleEntries = *entries;
    // The style array extends the fixed part: with 3 entries, fixedSize becomes 64, and any bitmap
    // offset below 64 is rejected. scanRows and usage take their declared defaults.
    auto dib = parseDib(v, v.u32(12), v.u32(16), v.u32(20), v.u32(24), 52 + entries->size() * 4);
    if (!dib)
        return P::failure(dib.error());
    p.dib = *dib;
    return p;
}

Parsed<EmrCreateBrush> parseCreateBrush(const EmfRecord& r)
{
    if (auto why = checkFixed(r, { EMR_CREATEBRUSHINDIRECT }, 24); !why.empty())
        return Parsed<EmrCreateBrush>::failure(why);
    ByteView v(r.bytes);
    // Object index, style, colour and hatch, as four consecutive 32-bit values.
    return EmrCreateBrush { v.u32(8), v.u32(12), v.u32(16), v.u32(20) };
}

Parsed<EmrCreateDibBrush> parseCreateDibBrush(const EmfRecord& r)
{
    using P = Parsed<EmrCreateDibBrush>;
    if (auto why = checkFixed(r, { EMR_CREATEMONOBRUSH, EMR_CREATEDIBPATTERNBRUSHPT }, 32); !why.empty())
        return P::failure(why);
    ByteView v(r.bytes);
    EmrCreateDibBrush b;
    b.ihBrush = v.u32(8);
    b.usage = v.u32(12);
    // scanRows 0 requires the bits to cover the full height; the brush's usage value is passed to
    // ParseDibHeader.
    auto dib = parseDib(v, v.u32(16), v.u32(20), v.u32(24), v.u32(28), 32, 0, b.usage);
    if (!dib)
        return P::failure(dib.error());
    b.dib = *dib;
    return b;
}

Parsed<EmrCreatePalette> parseCreatePalette(const EmfRecord& r)
{
    using P = Parsed<EmrCreatePalette>;
    if (auto why = checkFixed(r, { EMR_CREATEPALETTE }, 16); !why.empty())
        return P::failure(why);
    ByteView v(r.bytes);
    EmrCreatePalette p;
    p.ihPal = v.u32(8);
    p.version = v.get<std::uint16_t>(12);
    p.entryCount = v.get<std::uint16_t>(14);
    // entryCount is 16-bit, so at most 65535 four-byte entries are checked against the record.
    auto entries = v.array<std::uint32_t>(16, p.entryCount);
    if (!entries)
        return P::failure("palette entries run past the record");
    p.entries = *entries;
    return p;
}

}  // namespace lumatype::emf
