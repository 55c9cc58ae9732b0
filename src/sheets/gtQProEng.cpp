#include "sheets/gtQProEng.h"

#include "platform/CodePage.h"
#include "sheets/gtSheetCell.h"
#include "sheets/gtSheetLabels.h"
#include "sheets/gtSheetRecords.h"

#include <algorithm>
#include <cstdlib>

namespace lumatype {

using namespace sheets;

namespace {

// Format codes by value kind: text, integer, decimal, currency, time, date, date and time.
const int kFormatCodes[] = { 2, 0, 0, 48, 12, 8, 5 };

}  // namespace

TgtQuattroProEngine::TgtQuattroProEngine()
{
    FileExtension = "wb1";
    FileDescription = "Quattro Pro for Windows";
    SetPaletteLimits(16, TgtSheetPalette::Overflow::FirstEntry);
    // A STYLE record names its font in one byte, the font list counting from 1.
    SetFontLimit(255);
}

void TgtQuattroProEngine::BeginDocumentOutput()
{
    TgtCustomSpreadSheetEngine::BeginDocumentOutput();
    OpenOutput();
    cells_.clear();
    PaletteIndex(clWhite);
    AddCellAttrib(AddFont(Font) + 1, 0, false, lumatype::Brush::solid(BackgroundColor), 2);
}

void TgtQuattroProEngine::RenderText(TgtTextItem& item)
{
    if (item.Lines.empty())
        return;
    const std::u16string line = CellLine(item);
    // Blanks alone make no cell: they would only cover the text laid into the same cell.
    if (TrimText(line).empty())
        return;
    CellValueKind kind = ValueKind(line);
    int alignment = 0;
    if (auto* sheet = dynamic_cast<TgtSheetTextItem*>(&item)) {
        kind = sheet->ValueKind;
        alignment = sheet->CellAlignment;
    }
    const TgtCellPlace place = CellPlaceOf(item, SheetColumnWidth(), SheetRowHeight(), SheetRowOffset());
    CheckSheetRow(place.Row, kMaxRows, FileDescription);
    const int column = std::min(place.Column, MaxColumns - 1);
    const int font = AddFont(item.Font);
    const int format = kFormatCodes[std::clamp(static_cast<int>(kind), 0, 6)];
    const int style = (AddCellAttrib(font + 1, alignment, false, item.Brush, format) + 1) * 8;
    std::string head;
    PutU8(head, static_cast<unsigned>(column));
    PutU8(head, 0);
    PutU16(head, static_cast<unsigned>(place.Row));
    PutU16(head, static_cast<unsigned>(style));
    if (kind == cvkInteger || kind == cvkDecimal) {
        if (auto value = NumberText(TrimText(line))) {
            PutDouble(head, *value);
            WriteRecord(cells_, 0x000E, head);
            return;
        }
    }
    PutU8(head, 0);
    AppendPendingLabel(cells_, TgtLabelForm { 0x000F, kMaxLabelBytes, false, true }, head, line);
}

void TgtQuattroProEngine::EndDocumentOutput()
{
    const int codePage = kLabelCodePage;
    std::string out;
    WriteRecord(out, 0x0000, std::string("\x01\x10", 2));
    for (const auto& font : Fonts()) {
        PaletteIndex(font.color);
        std::string d;
        PutU16(d, static_cast<unsigned>(std::abs(font.size(PPI()))));
        PutU16(d,
            (font.bold() ? 0x01 : 0) | (font.italic ? 0x02 : 0) | (font.underline ? 0x04 : 0)
                | (font.strikeOut ? 0x20 : 0));
        std::string name = CutToBytes(Utf8ToUtf16(font.name), codePage, 32);
        name.resize(32, '\0');
        d += name;
        WriteRecord(out, 0x00CF, d);
    }
    std::string palette;
    const auto& colors = Palette().Colors();
    for (size_t i = 0; i < 16; ++i) {
        const Color c = i < colors.size() ? colors[i] : 0;
        PutU8(palette, GetRValue(c));
        PutU8(palette, GetGValue(c));
        PutU8(palette, GetBValue(c));
        PutU8(palette, 0);
    }
    WriteRecord(out, 0x00E8, palette);
    const int white = PaletteIndex(clWhite);
    for (const auto& a : CellAttribs()) {
        unsigned word = static_cast<unsigned>(white * 16 + 256);
        if (!a.Brush.isNull())
            word += static_cast<unsigned>(PaletteIndex(a.Brush.color));
        if (a.FontIndex >= 1 && a.FontIndex <= static_cast<int>(Fonts().size()))
            word += static_cast<unsigned>(PaletteIndex(Fonts()[static_cast<size_t>(a.FontIndex - 1)].color)) * 4096;
        std::string d;
        PutU8(d, static_cast<unsigned>(a.FormatCode));
        PutU8(d, a.Alignment == 1 ? 3 : a.Alignment == 2 ? 2 : 1);
        PutU16(d, word & 0xFFFF);
        PutU8(d, static_cast<unsigned>(a.FontIndex));
        PutU8(d, 0);
        PutU8(d, 0xFF);
        d.append(5, '\0');
        WriteRecord(out, 0x00CE, d);
    }
    WriteRecord(out, 0x00CA, std::string(1, '\0'));
    long long lost = 0;
    out += ResolvePendingLabels(cells_, [&](std::string&, std::u16string_view text, std::size_t maxBytes) {
        return CutHeldToBytes(text, codePage, maxBytes, CodePageCoverage(), lost);
    });
    TextLossReport().addUnencodable(codePage, lost);
    std::string().swap(cells_);
    WriteRecord(out, 0x00CB, std::string(1, '\0'));
    WriteRecord(out, 0x0001, {});
    WriteOutput(out);
}

}  // namespace lumatype
