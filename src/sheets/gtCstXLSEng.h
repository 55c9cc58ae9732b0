#pragma once
// TgtCustomExcelEngine: writes the cells laid out by the spreadsheet base as an Excel 5 (BIFF5)
// workbook — the globals substream, then one worksheet substream per sheet — wrapped in a
// compound document of our own making.
#include "sheets/gtCstSpdEng.h"
#include "sheets/gtXLSCellPages.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lumatype {

class TgtExcelPreferences : public TgtSpreadSheetPreferences {
public:
    int PagesPerWorksheet = 0;  // 0: every page on one sheet; n: a new sheet after every n pages
    bool PrintGridLines = false;
    bool PageMargins = false;
    bool MetafileAsImage = false;

    void Assign(const TgtPreferences& other) override
    {
        TgtSpreadSheetPreferences::Assign(other);
        if (auto* p = dynamic_cast<const TgtExcelPreferences*>(&other)) {
            PagesPerWorksheet = p->PagesPerWorksheet;
            PrintGridLines = p->PrintGridLines;
            PageMargins = p->PageMargins;
            MetafileAsImage = p->MetafileAsImage;
        }
    }
};

enum TgtCellBorderStyle { cbsNone, cbsThin, cbsMedium, cbsDashed, cbsDotted, cbsThick, cbsDouble, cbsHair };

struct TgtCellBorder {
    bool Enabled = false;
    TgtCellBorderStyle Style = cbsNone;
    lumatype::Color Color = 0;
};

class TgtCustomExcelEngine : public TgtCustomSpreadSheetEngine {
public:
    TgtCustomExcelEngine();
    ~TgtCustomExcelEngine() override;

    TgtExcelPreferences& Preferences();
    const TgtExcelPreferences& Preferences() const;
    TgtCellBorder CellBorder;
    // May rename sheet `sheetNo` (1-based); a name that is empty, too long for the format,
    // holds a character sheet names cannot hold, or repeats an earlier sheet's name is not taken.
    std::function<void(TgtCustomExcelEngine& sender, std::string& sheetName, int sheetNo)> OnNeedSheetName;

    // The rows of one worksheet; a document that needs more continues on a new sheet.
    static constexpr int kMaxRows = 16384;
    static constexpr int kMaxColumns = 256;

protected:
    void BeginDocumentOutput() override;
    void BeginPage() override;
    void EndPage() override;
    void EndDocumentOutput() override;
    void RenderText(TgtTextItem& item) override;
    bool IsImageFormatSupported(TgtOutputImageFormat format, std::string& message) override;

    // The records of the sheet being built (cells and objects in rendering order).
    std::string& CellBuffer() { return cellBuffer_; }
    // Records a drawing object may add before the cells of a finished sheet.
    virtual void SheetPrologue(std::string& /*records*/) { }
    // Index of the font's FONT record (the font list starts at 5).
    int FontRecordIndex(const lumatype::Font& font) { return AddFont(font) + 5; }
    // The FONT records of the font list end here; copies in other character sets follow.
    int FontRecordCount() const { return static_cast<int>(Fonts().size()) + 5; }
    // The colour byte of a drawing object or cell format: palette index + 8.
    int ColorByte(lumatype::Color color) { return PaletteIndex(color) + 8; }
    // The text in the code page of the file (for records other than cells).
    std::string EightBit(const std::u16string& text) const;
    void FinishSheet();
    // A drawing object's text held back until the document ends, so that it goes out in the code
    // page the workbook names: `head` is the object's record before its text.
    void AppendPendingObjectText(std::string_view head, std::u16string_view text);
    // The held-back text in `codePage`, `head` completed to match; the bytes that follow `head`.
    virtual std::string EncodeObjectText(std::string& head, std::u16string_view text, int codePage);
    // The part of a LABEL record before its text: row, column, XF.
    static constexpr std::size_t kLabelHead = 6;

private:
    struct Sheet {
        std::string name;
        std::string data;  // the substream; labels still in their pending form
    };
    void writeCell(int row, int column, int xf, CellValueKind kind, const std::u16string& text);
    std::string buildGlobals(int codePage, const std::vector<std::string>& sheetData);
    std::string cellXF(int font, int format, int alignment, const lumatype::Brush* brush, bool wrap);
    // A FONT record naming the character set of `charsetPage`, its name in `codePage`.
    std::string fontRecord(const lumatype::Font& font, int charsetPage, int codePage);
    std::string encodeLabel(std::string& head, std::u16string_view text, std::size_t maxBytes, int codePage);

    std::string cellBuffer_;
    std::vector<Sheet> sheets_;
    TgtCellPageFormats pageFormats_;
    int pagesDone_ = 0;
    int firstRow_ = 0, lastRow_ = -1, firstColumn_ = 0, lastColumn_ = -1;  // of the sheet being built
};

}  // namespace lumatype
