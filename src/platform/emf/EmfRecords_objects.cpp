// Parsers of the object records (fonts, pens, brushes, palettes) and of bitmaps in records.
#include "platform/emf/EmfRecordParsing.h"

#include <cstdlib>

namespace lumatype::emf {

using namespace detail;

namespace {

// DIB compressions: BI_RGB, BI_RLE8, BI_RLE4, BI_BITFIELDS, BI_JPEG, BI_PNG, and the CMYK forms.
bool knownCompression(std::uint32_t c) { return c <= 5 || (c >= 11 && c <= 13); }

// Largest bitmap a record may describe (pixels); far beyond any page, small enough that a
// reader can allocate it.
constexpr std::uint64_t kMaxDibPixels = std::uint64_t(1) << 27;

} // namespace

Parsed<DibView> parseDib(const ByteView& v, std::uint32_t offBmi, std::uint32_t cbBmi, std::uint32_t offBits,
                         std::uint32_t cbBits, std::size_t fixedSize, std::uint32_t scanRows)
{
    using P = Parsed<DibView>;
    DibView d;
    if (cbBmi == 0 && cbBits == 0)
        return d;
    if (cbBmi == 0)
        return P::failure("bitmap bits without a bitmap header");
    auto header = v.slice(offBmi, cbBmi);
    auto bits = v.slice(offBits, cbBits);
    if (!header || offBmi < fixedSize)
        return P::failure("bitmap header lies outside the record's data");
    if (!bits || (cbBits != 0 && offBits < fixedSize))
        return P::failure("bitmap bits lie outside the record's data");
    if (cbBits != 0 && std::uint64_t(offBmi) < std::uint64_t(offBits) + cbBits &&
        std::uint64_t(offBits) < std::uint64_t(offBmi) + cbBmi)
        return P::failure("bitmap header and bits overlap");
    d.header = *header;
    d.bits = *bits;
    ByteView h(d.header);
    d.headerSize = h.u32(0);
    bool core = d.headerSize == 12;
    if (cbBmi < 12 || (!core && d.headerSize < 40) || d.headerSize > cbBmi)
        return P::failure("bitmap header size " + std::to_string(d.headerSize) + " does not fit " +
                          std::to_string(cbBmi) + " header bytes");
    if (core) {
        d.width = h.get<std::uint16_t>(4);
        d.height = h.get<std::uint16_t>(6);
        d.planes = h.get<std::uint16_t>(8);
        d.bitCount = h.get<std::uint16_t>(10);
    } else {
        d.width = h.i32(4);
        d.height = h.i32(8);
        d.planes = h.get<std::uint16_t>(12);
        d.bitCount = h.get<std::uint16_t>(14);
        d.compression = h.u32(16);
        d.colorsUsed = h.u32(32);
    }
    if (!knownCompression(d.compression))
        return P::failure("unknown bitmap compression " + std::to_string(d.compression));
    bool embedded = d.compression == 4 || d.compression == 5;  // JPEG or PNG data
    if (d.width <= 0 || d.height == 0 || d.height == INT32_MIN)
        return P::failure("bitmap of " + std::to_string(d.width) + " x " + std::to_string(d.height) + " pixels");
    std::uint64_t w = std::uint64_t(d.width), rows = std::uint64_t(std::llabs(std::int64_t(d.height)));
    if (w * rows > kMaxDibPixels)
        return P::failure("bitmap of " + std::to_string(w) + " x " + std::to_string(rows) + " pixels is too large");
    if (!embedded && d.bitCount != 1 && d.bitCount != 4 && d.bitCount != 8 && d.bitCount != 16 &&
        d.bitCount != 24 && d.bitCount != 32)
        return P::failure("bitmap of " + std::to_string(d.bitCount) + " bits per pixel");
    // Colour table (or the three masks of BI_BITFIELDS in a 40-byte header).
    std::uint64_t table = 0;
    if (d.compression == 3 && d.headerSize == 40)
        table = 12;
    else if (d.bitCount <= 8 && !embedded)
        table = std::uint64_t(d.colorsUsed ? d.colorsUsed : (1u << d.bitCount)) * (core ? 3 : 4);
    else
        table = std::uint64_t(d.colorsUsed) * 4;
    if (std::uint64_t(d.headerSize) + table > cbBmi)
        return P::failure("bitmap colour table does not fit the header bytes");
    if (d.compression == 0 || d.compression == 3) {
        std::uint64_t stride = (w * d.bitCount + 31) / 32 * 4;
        if (scanRows != 0 && scanRows < rows)
            rows = scanRows;
        if (stride * rows > cbBits)
            return P::failure("bitmap bits hold " + std::to_string(cbBits) + " bytes, " +
                              std::to_string(stride * rows) + " needed");
    } else if (cbBits == 0) {
        return P::failure("compressed bitmap without data");
    }
    return d;
}

Parsed<EmrCreateFont> parseCreateFont(const EmfRecord& r)
{
    if (auto why = checkFixed(r, {EMR_EXTCREATEFONTINDIRECTW}, 104); !why.empty())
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
    if (auto why = checkFixed(r, {EMR_CREATEPEN}, 28); !why.empty())
        return Parsed<EmrCreatePen>::failure(why);
    ByteView v(r.bytes);
    return EmrCreatePen{v.u32(8), v.u32(12), v.i32(16), v.u32(24)};
}

Parsed<EmrExtCreatePen> parseExtCreatePen(const EmfRecord& r)
{
    using P = Parsed<EmrExtCreatePen>;
    if (auto why = checkFixed(r, {EMR_EXTCREATEPEN}, 52); !why.empty())
        return P::failure(why);
    ByteView v(r.bytes);
    EmrExtCreatePen p;
    p.ihPen = v.u32(8);
    p.style = v.u32(28);
    p.width = v.u32(32);
    p.brushStyle = v.u32(36);
    p.color = v.u32(40);
    p.hatch = v.u32(44);
    auto entries = v.array<std::uint32_t>(52, v.u32(48));
    if (!entries)
        return P::failure("pen style entries run past the record");
    p.styleEntries = *entries;
    auto dib = parseDib(v, v.u32(12), v.u32(16), v.u32(20), v.u32(24), 52 + entries->size() * 4);
    if (!dib)
        return P::failure(dib.error());
    p.dib = *dib;
    return p;
}

Parsed<EmrCreateBrush> parseCreateBrush(const EmfRecord& r)
{
    if (auto why = checkFixed(r, {EMR_CREATEBRUSHINDIRECT}, 24); !why.empty())
        return Parsed<EmrCreateBrush>::failure(why);
    ByteView v(r.bytes);
    return EmrCreateBrush{v.u32(8), v.u32(12), v.u32(16), v.u32(20)};
}

Parsed<EmrCreateDibBrush> parseCreateDibBrush(const EmfRecord& r)
{
    using P = Parsed<EmrCreateDibBrush>;
    if (auto why = checkFixed(r, {EMR_CREATEMONOBRUSH, EMR_CREATEDIBPATTERNBRUSHPT}, 32); !why.empty())
        return P::failure(why);
    ByteView v(r.bytes);
    EmrCreateDibBrush b;
    b.ihBrush = v.u32(8);
    b.usage = v.u32(12);
    auto dib = parseDib(v, v.u32(16), v.u32(20), v.u32(24), v.u32(28), 32);
    if (!dib)
        return P::failure(dib.error());
    b.dib = *dib;
    return b;
}

Parsed<EmrCreatePalette> parseCreatePalette(const EmfRecord& r)
{
    using P = Parsed<EmrCreatePalette>;
    if (auto why = checkFixed(r, {EMR_CREATEPALETTE}, 16); !why.empty())
        return P::failure(why);
    ByteView v(r.bytes);
    EmrCreatePalette p;
    p.ihPal = v.u32(8);
    p.version = v.get<std::uint16_t>(12);
    p.entryCount = v.get<std::uint16_t>(14);
    auto entries = v.array<std::uint32_t>(16, p.entryCount);
    if (!entries)
        return P::failure("palette entries run past the record");
    p.entries = *entries;
    return p;
}

} // namespace lumatype::emf
