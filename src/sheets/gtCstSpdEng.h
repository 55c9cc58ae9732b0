#pragma once
// TgtCustomSpreadSheetEngine: the common base of the spreadsheet writers. It lays each page's text
// items out into cells (a row and a column for every text), stacks the pages of a document down
// the sheet, and keeps the font, cell-attribute and palette lists the writers put into their files.
#include "engine/gtCstDocEng.h"
#include "sheets/gtSheetCodePage.h"
#include "sheets/gtSheetPalette.h"
#include "sheets/gtSheetValues.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lumatype {

class TgtSpreadSheetPreferences : public TgtPreferences {
public:
    bool AutoFormatCells = false;    // numbers, currency and times in text become values
    bool ApplyAlignment = false;     // right-aligned text is placed by its right edge
    bool MultiPass = false;          // a second pass separates texts that landed in one cell
    bool WordWrap = false;           // cells wrap their text
    bool UseDefaultPalette = false;  // the fixed palette instead of the colours in use
    // The sheet reads like the source: one line a row, pages without gaps between them, the
    // indentation kept in the first cell of a line, every column as wide as its widest text.
    bool ContinuousSheet = false;

    void Assign(const TgtPreferences& other) override
    {
        TgtPreferences::operator=(other);
        if (auto* p = dynamic_cast<const TgtSpreadSheetPreferences*>(&other)) {
            AutoFormatCells = p->AutoFormatCells;
            ApplyAlignment = p->ApplyAlignment;
            MultiPass = p->MultiPass;
            WordWrap = p->WordWrap;
            UseDefaultPalette = p->UseDefaultPalette;
            ContinuousSheet = p->ContinuousSheet;
        }
    }
};

// Layout tuning; -1 keeps the measured gaps.
struct TgtSheetFormatting {
    std::int16_t ColumnSpacing = -1;  // empty columns between the text columns
    std::int16_t RowSpacing = -1;     // empty rows between the text rows
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;
};

// A text item with the cell it was laid out into.
class TgtFmTextItem : public TgtTextItem {
public:
    int Row = -1;
    int Column = -1;
};

// A text placed in a given cell by the caller, with its own alignment, value kind and wrapping.
class TgtSheetTextItem : public TgtFmTextItem {
public:
    int CellAlignment = 0;
    CellValueKind ValueKind = cvkText;
    bool WordWrap = false;
};

struct TgtCellAttrib {
    int FontIndex = 0;
    int FormatCode = 0;
    int Alignment = 0;
    lumatype::Brush Brush;
    bool WordWrap = false;
};

class TgtCustomSpreadSheetEngine : public TgtCustomDocumentEngine {
public:
    TgtCustomSpreadSheetEngine();

    TgtSheetFormatting Formatting;
    TgtSpreadSheetPreferences& Preferences();
    const TgtSpreadSheetPreferences& Preferences() const;

    // Units of the sheet in internal pixels, measured at document start.
    double SheetColumnWidth() const { return columnWidth_; }
    double SheetRowHeight() const { return rowHeight_; }
    int RowUnit() const { return rowUnit_; }  // the unscaled height of one row
    int SheetRowOffset() const { return sheetRowOffset_; }
    int PageMaxRow() const { return pageMaxRow_; }

    // Index of the font in the font list (added when new).
    int AddFont(const lumatype::Font& font);
    const std::vector<lumatype::Font>& Fonts() const { return fonts_; }
    // Index of the cell attribute in the attribute list (added when new).
    int AddCellAttrib(int fontIndex, int alignment, bool wordWrap, const lumatype::Brush& brush, int formatCode);
    const std::vector<TgtCellAttrib>& CellAttribs() const { return attribs_; }
    // Index of the colour in the palette.
    int PaletteIndex(lumatype::Color color) { return palette_.IndexOf(color); }
    const TgtSheetPalette& Palette() const { return palette_; }

    // Value kind of a text (always text without AutoFormatCells), under the locale read when
    // the document began.
    CellValueKind ValueKind(const std::u16string& text) const;
    const LocaleInfo& Locale() const { return locale_; }
    // The number a numeric cell holds.
    std::optional<double> NumberText(const std::u16string& text) const;

    // Records a column width in characters.
    void SetColumnWidth(int column, double characters);
    const std::vector<std::pair<int, double>>& ColumnWidths() const { return columnWidths_; }
    // Puts a text into a given cell of the current page.
    void CellText(int row, int column, const std::u16string& text, int alignment, CellValueKind kind, bool wordWrap);

    // Where the file goes when Preferences().OutputToUserStream is set (left open).
    std::ostream* UserStream = nullptr;

    // Lays the page's text items out into cells (rows and columns), in reading order.
    void SortTextItems(TgtItemList& list) override;

    // For ContinuousSheet, once the document has begun: lays the rich text out as wide as the
    // sheet's columns (a source line stays one line), each line exactly one row high from the top
    // of the page, `areaHeight` pixels of lines a page; each page then takes exactly its lines'
    // rows on the sheet.
    void RenderContinuousRichText(const std::string& rtf, lumatype::Color background, double areaHeight);
    // The height of one line (and row) of that layout, in whole pixels.
    int ContinuousRowPitch() const;

protected:
    void BeginDocumentOutput() override;
    void BeginPage() override;
    void EndPage() override;
    // A page's cells depend only on that page and the pages before it.
    bool CanRenderPagesEarly() const override { return true; }

    // Opens the output: the file, or the caller's stream.
    void OpenOutput();
    void WriteOutput(std::string_view bytes);
    // Columns the format holds; the texts of a row beyond the last one are joined into it.
    int MaxColumns = 256;

    // Starts a new sheet: rows count from 0 again.
    void RestartSheetRows()
    {
        sheetRowOffset_ = 0;
        pageMaxRow_ = 0;
    }
    void ShiftSheetRowOffset(int delta) { sheetRowOffset_ += delta; }
    // The rows a page takes on the sheet at most, as far as is known before its layout.
    int PageRowsAhead() const;
    void RaisePageMaxRow(int row) { pageMaxRow_ = std::max(pageMaxRow_, row); }
    // Limits the palette (the format's addressable entries) and its overflow rule.
    void SetPaletteLimits(std::size_t capacity, TgtSheetPalette::Overflow overflow)
    {
        palette_ = TgtSheetPalette(capacity, overflow);
    }
    // Fonts the format can address; a font past them is written in the nearest one listed.
    void SetFontLimit(std::size_t capacity) { fontCapacity_ = capacity; }
    // The item's first line with its variables expanded.
    std::u16string CellLine(TgtTextItem& item);
    // Width of the item's first line in pixels (its trimmed text when asked).
    double TextWidth(const TgtTextItem& item, bool trimmed = false) const;
    // Height of the item's text in pixels.
    double TextHeight(const TgtTextItem& item) const;

    // The code page the file's text goes out in, chosen from the text counted with CountText.
    void CountText(std::u16string_view text) { tally_.Add(text); }
    int OutputCodePage() const;
    // Which code pages hold a character (looked up once per character and document).
    const TgtCodePageCoverage& CodePageCoverage() const { return tally_.Coverage(); }

private:
    void layOutColumns(std::vector<TgtFmTextItem*>& items, std::vector<std::vector<TgtFmTextItem*>>& columns);
    int layOutRows(const std::vector<TgtFmTextItem*>& items, std::vector<std::vector<TgtFmTextItem*>>& columns);
    void alignRightColumns(std::vector<std::vector<TgtFmTextItem*>>& columns);
    void separateSharedCells(
        const std::vector<TgtFmTextItem*>& items, std::vector<std::vector<TgtFmTextItem*>>& columns);
    void separateOverlaps(std::vector<TgtFmTextItem*>& items);
    void foldExtraColumns(std::vector<TgtFmTextItem*>& items);
    void spaceColumns(std::vector<std::vector<TgtFmTextItem*>>& columns);
    void keepIndentation(std::vector<TgtFmTextItem*>& items);
    void fitColumnWidths(const std::vector<TgtFmTextItem*>& items);

    TgtOutputFile* file_ = nullptr;
    double columnWidth_ = 64;
    double rowHeight_ = 16;
    int rowUnit_ = 16;
    int sheetRowOffset_ = 0;
    int pageMaxRow_ = -1;
    int continuousPageRows_ = 0;  // lines a page holds in the continuous layout (0: not laid out so)
    std::vector<std::pair<int, double>> columnWidths_;
    std::vector<lumatype::Font> fonts_;
    std::unordered_map<std::string, int> fontKeys_;
    std::size_t fontCapacity_ = SIZE_MAX;
    std::vector<TgtCellAttrib> attribs_;
    std::unordered_map<std::string, int> attribKeys_;
    TgtSheetPalette palette_ { 56, TgtSheetPalette::Overflow::Nearest };
    TgtCodePageTally tally_;
    LocaleInfo locale_;  // the user's separators, read once per document
    mutable std::unordered_map<lumatype::Font, int, FontHash> heights_;
};

}  // namespace lumatype
