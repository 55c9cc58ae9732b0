#include "sheets/gtLotusEng.h"

#include "sheets/gtLmbcs.h"
#include "sheets/gtSheetCell.h"
#include "sheets/gtSheetLabels.h"
#include "sheets/gtSheetRecords.h"

#include <algorithm>
#include <cmath>

namespace lumatype {

using namespace sheets;

TgtLotusEngine::TgtLotusEngine()
{
    FileExtension = "wk1";
    FileDescription = "Lotus 1-2-3";
    SetPaletteLimits(0, TgtSheetPalette::Overflow::FirstEntry);
}

void TgtLotusEngine::BeginDocumentOutput()
{
    TgtCustomSpreadSheetEngine::BeginDocumentOutput();
    OpenOutput();
    cells_.clear();
}

void TgtLotusEngine::RenderText(TgtTextItem& item)
{
    if (item.Lines.empty())
        return;
    const std::u16string line = CellLine(item);
    // Blanks alone make no cell: they would only cover the text laid into the same cell.
    if (TrimText(line).empty())
        return;
    CellValueKind kind = ValueKind(line);
    if (auto* sheet = dynamic_cast<TgtSheetTextItem*>(&item))
        kind = sheet->ValueKind;
    const TgtCellPlace place = CellPlaceOf(item, SheetColumnWidth(), SheetRowHeight(), SheetRowOffset());
    CheckSheetRow(place.Row, kMaxRows, FileDescription);
    const int column = std::min(place.Column, MaxColumns - 1);
    if (kind >= cvkInteger && kind <= cvkCurrency) {
        const std::u16string trimmed = TrimText(line);
        if (auto value = NumberText(trimmed)) {
            int format = kind == cvkCurrency ? 0xA0 : 0x80;
            if (kind == cvkDecimal) {
                const char16_t ds = static_cast<unsigned char>(Locale().decimalSeparator);
                const size_t at = trimmed.find(ds);
                if (at != std::u16string::npos)
                    format += static_cast<int>(std::min<size_t>(15, trimmed.size() - at - 1));
            }
            std::string d;
            PutU8(d, static_cast<unsigned>(format));
            PutU16(d, static_cast<unsigned>(column));
            PutU16(d, static_cast<unsigned>(place.Row));
            PutDouble(d, *value);
            WriteRecord(cells_, 0x000E, d);
            return;
        }
    }
    std::string head;
    PutU8(head, 0xF5);
    PutU16(head, static_cast<unsigned>(column));
    PutU16(head, static_cast<unsigned>(place.Row));
    PutU8(head, '\'');  // the left-aligned label prefix, which every reader takes off
    AppendPendingLabel(cells_, TgtLabelForm { 0x000F, kMaxLabelBytes, false, true }, head, line);
}

void TgtLotusEngine::EndDocumentOutput()
{
    std::string out;
    WriteRecord(out, 0x0000, std::string("\x04\x04", 2));
    std::string margins;
    const double values[] = { Page().LeftMarginPx(), Page().RightMarginPx(), Page().HeightPx(), Page().TopMarginPx(),
        Page().BottomMarginPx() };
    for (double v : values)
        PutU16(margins, static_cast<unsigned>(std::clamp(std::nearbyint(v), 0.0, 32767.0)));
    WriteRecord(out, 0x0028, margins);
    // Column widths (COLW1), in characters, when any were set.
    auto widths = ColumnWidths();
    std::sort(widths.begin(), widths.end());
    for (const auto& [column, characters] : widths) {
        if (column < 0 || column >= MaxColumns)
            continue;
        std::string d;
        PutU16(d, static_cast<unsigned>(column));
        PutU8(d, static_cast<unsigned>(std::clamp(std::nearbyint(characters), 1.0, 240.0)));
        WriteRecord(out, 0x0008, d);
    }
    long long lost = 0;
    out += ResolvePendingLabels(cells_,
        [&](std::string&, std::u16string_view text, std::size_t maxBytes) { return ToLmbcs(text, maxBytes, lost); });
    // The Lotus character set's default group is code page 850: what it cannot carry is counted
    // against that page.
    TextLossReport().addUnencodable(kLmbcsDefaultCodePage, lost);
    std::string().swap(cells_);
    WriteRecord(out, 0x0001, {});
    WriteOutput(out);
}

}  // namespace lumatype
