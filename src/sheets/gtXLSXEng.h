#pragma once
// TgtXLSXEngine: writes the laid-out cells as an Excel workbook (SpreadsheetML in a zip
// package): one worksheet with every page below the one before, the texts in a shared-string
// table in full Unicode (leading blanks kept), one cell style per look (font, colour, fill), the
// layout's column widths, and the document information's title and author.
#include "sheets/gtCstSpdEng.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace lumatype {

class TgtXLSXEngine : public TgtCustomSpreadSheetEngine {
public:
    TgtXLSXEngine();

    static constexpr int kMaxRows = 1048576;
    static constexpr int kMaxColumns = 16384;

protected:
    void BeginDocumentOutput() override;
    void EndDocumentOutput() override;
    void RenderText(TgtTextItem& item) override;

private:
    struct Cell {
        int row = 0;
        int column = 0;
        int style = 0;
        bool number = false;
        double value = 0;  // the number, or the shared string's index
    };
    // The cell style of a font and fill, numbered from 1 (0 is the workbook's default).
    int styleOf(const lumatype::Font& font, const lumatype::Brush& brush);
    int sharedString(const std::u16string& text);

    std::string worksheetPart();
    std::string sharedStringsPart();
    std::string stylesPart() const;
    std::string corePart();

    std::vector<Cell> cells_;
    std::vector<std::string> strings_;  // UTF-8, escaped
    std::unordered_map<std::u16string, int> stringIndex_;
    long long stringUses_ = 0;
    struct Style {
        lumatype::Font font;
        bool filled = false;
        lumatype::Color fill = clWhite;
    };
    std::vector<Style> styles_;
    std::unordered_map<std::string, int> styleIndex_;
    long long dropped_ = 0;  // control characters XML cannot hold
};

}  // namespace lumatype
