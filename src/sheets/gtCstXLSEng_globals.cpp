// The Excel writer's workbook globals: code page, window, fonts, cell formats, palette and the
// sheet directory.
#include "sheets/gtCstXLSEng.h"

#include "platform/CodePage.h"
#include "sheets/gtSheetLabels.h"
#include "sheets/gtSheetRecords.h"

#include <cstdlib>

namespace lumatype {

using namespace sheets;

namespace {

int fillPattern(const lumatype::Brush& brush)
{
    switch (brush.style) {
    case BS_SOLID:
        return 1;
    case BS_NULL:
        return 0;
    case BS_HATCHED:
        switch (brush.hatch) {
        case HS_HORIZONTAL:
            return 11;
        case HS_VERTICAL:
            return 12;
        case HS_FDIAGONAL:
            return 7;
        case HS_BDIAGONAL:
            return 8;
        case HS_CROSS:
            return 15;
        case HS_DIAGCROSS:
            return 9;
        default:
            return 1;
        }
    default:
        return 1;
    }
}

}  // namespace

std::string TgtCustomExcelEngine::fontRecord(const lumatype::Font& font, int charsetPage, int codePage)
{
    std::string d;
    PutU16(d, static_cast<unsigned>(std::abs(font.size(PPI())) * 20));
    PutU16(d, (font.italic ? 0x0002 : 0) | (font.strikeOut ? 0x0008 : 0));
    PutU16(d, static_cast<unsigned>(ColorByte(font.color)));
    PutU16(d, font.bold() ? 700 : 400);
    PutU16(d, 0);
    PutU8(d, font.underline ? 1 : 0);
    PutU8(d, 0);
    PutU8(d, CodePageCharset(charsetPage));
    PutU8(d, 0);
    const std::string name = CutToBytes(Utf8ToUtf16(font.name), codePage, 255);
    PutU8(d, static_cast<unsigned>(name.size()));
    d += name;
    std::string r;
    WriteRecord(r, 0x0031, d);
    return r;
}

std::string TgtCustomExcelEngine::cellXF(int font, int format, int alignment, const lumatype::Brush* brush, bool wrap)
{
    std::string d;
    PutU16(d, static_cast<unsigned>(font));
    PutU16(d, static_cast<unsigned>(format));
    PutU8(d, 0x01);
    PutU8(d, 0x00);
    int horizontal = alignment == 1 ? 3 : alignment == 2 ? 2 : alignment == 4 ? 0 : 1;
    PutU8(d, static_cast<unsigned>(horizontal | (wrap ? 0x08 : 0)));
    PutU8(d, 0x00);
    std::uint8_t b10 = 0;
    if (brush) {
        PutU8(d, static_cast<unsigned>((ColorByte(clWhite) * 128 + ColorByte(brush->color)) & 0xFF));
        b10 = static_cast<std::uint8_t>(fillPattern(*brush));
    } else
        PutU8(d, 0xC0);
    PutU8(d, 0x20);
    std::uint8_t border[5] = { 0, 0, 0, 0, 0 };
    if (CellBorder.Enabled) {
        const int k = ColorByte(CellBorder.Color);
        static const std::uint8_t orBits[] = { 0, 0x40, 0x80, 0xC0, 0, 0x40, 0x80, 0xC0 };
        static const std::uint8_t middle[] = { 0x00, 0x49, 0x92, 0xDB, 0x24, 0x6D, 0xB6, 0xFF };
        const int style = std::clamp(static_cast<int>(CellBorder.Style), 0, 7);
        const int twice = 2 * k + (style >= cbsDotted ? 1 : 0);
        b10 |= orBits[style];
        border[0] = static_cast<std::uint8_t>(twice);
        border[1] = middle[style];
        border[2] = static_cast<std::uint8_t>(twice);
        border[3] = static_cast<std::uint8_t>(style == cbsThin ? (k & 0xEF) : k);
        border[4] = static_cast<std::uint8_t>(k / 2);
    }
    PutU8(d, b10);
    d.append(reinterpret_cast<const char*>(border), 5);
    std::string r;
    WriteRecord(r, 0x00E0, d);
    return r;
}

std::string TgtCustomExcelEngine::buildGlobals(int codePage, const std::vector<std::string>& sheetData)
{
    std::string g;
    WriteRecord(g, 0x0809, std::string("\x00\x05\x05\x00\x6B\x12\xCC\x07", 8));
    std::string cp;
    PutU16(cp, static_cast<unsigned>(codePage));
    WriteRecord(g, 0x0042, cp);
    g.append("\x3D\x00\x12\x00\x00\x00\x69\x00\x9F\x33\x5D\x1B\x38\x00\x00\x00\x00\x00\x01\x00\x58\x02", 22);

    PaletteIndex(Font.color);
    for (int i = 0; i < 4; ++i)
        g += fontRecord(Font, codePage, codePage);
    for (const auto& font : Fonts())
        g += fontRecord(font, codePage, codePage);
    // Fonts of the cells written in another page, in that page's character set.
    for (const auto& copy : pageFormats_.Fonts()) {
        const int listed = copy.FontRecord - 5;
        const bool inList = listed >= 0 && listed < static_cast<int>(Fonts().size());
        g += fontRecord(inList ? Fonts()[static_cast<std::size_t>(listed)] : Font, copy.CodePage, codePage);
    }
    for (int i = 0; i < 15; ++i)
        WriteRecord(g, 0x00E0, std::string("\x00\x00\x00\x00\xF5\xFF\x20\xF4\xC0\x00\x00\x00\x00\x00\x00\x00", 16));
    const lumatype::Brush background = lumatype::Brush::solid(BackgroundColor);
    const bool windowColoured = ResolveColor(BackgroundColor) == ResolveColor(clWindow);
    g += cellXF(0, 0, 4, windowColoured ? nullptr : &background, Preferences().WordWrap);
    for (const auto& a : CellAttribs())
        g += cellXF(a.FontIndex, a.FormatCode, a.Alignment, a.Brush.isNull() ? nullptr : &a.Brush, a.WordWrap);
    for (const auto& copy : pageFormats_.Formats()) {
        const TgtCellAttrib& a = CellAttribs()[static_cast<std::size_t>(copy.Attrib)];
        g += cellXF(copy.FontRecord, a.FormatCode, a.Alignment, a.Brush.isNull() ? nullptr : &a.Brush, a.WordWrap);
    }
    WriteRecord(g, 0x0293, std::string("\x00\x80\x00\xFF", 4));
    std::string palette;
    const auto& colors = Palette().Colors();
    PutU16(palette, static_cast<unsigned>(colors.size()));
    for (Color c : colors) {
        PutU8(palette, GetRValue(c));
        PutU8(palette, GetGValue(c));
        PutU8(palette, GetBValue(c));
        PutU8(palette, 0);
    }
    WriteRecord(g, 0x0092, palette);

    std::vector<std::string> names;
    std::size_t size = g.size() + 4;  // and the EOF
    for (const auto& sheet : sheets_) {
        names.push_back(CutToBytes(Utf8ToUtf16(sheet.name), codePage, 31));
        size += 11 + names.back().size();
    }
    std::size_t start = size;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string d;
        PutU32(d, static_cast<std::uint32_t>(start));
        PutU16(d, 0);
        PutU8(d, static_cast<unsigned>(names[i].size()));
        d += names[i];
        WriteRecord(g, 0x0085, d);
        start += sheetData[i].size();
    }
    WriteRecord(g, 0x000A, {});
    return g;
}

}  // namespace lumatype
