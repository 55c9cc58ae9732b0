#pragma once
// Cells of an Excel 5 workbook in another code page than the workbook's. LibreOffice and Gnumeric
// read a cell's text in the character set of the cell's font, so a cell whose text the workbook's
// page cannot hold goes out in a page that holds more of it, with a copy of its font in that
// page's character set. xlrd ignores the fonts' character sets and reads every cell in the
// workbook's page: a cell goes out in another page only when its bytes read as text in the
// workbook's page too, so that such a reader still opens the workbook.
#include "sheets/gtCstSpdEng.h"
#include "sheets/gtSheetCodePage.h"

#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace lumatype {

// The code page a cell's text goes out in.
int CellCodePage(std::u16string_view text, int workbookPage, const TgtCodePageCoverage& coverage);

// The fonts and cell formats that cells in other pages need beyond the writer's lists.
class TgtCellPageFormats {
public:
    struct FontCopy {
        int FontRecord = 0;  // the FONT record copied
        int CodePage = 0;    // whose character set the copy names
    };
    struct FormatCopy {
        int Attrib = 0;      // the cell attribute copied
        int FontRecord = 0;  // the copy's font: a FontCopy's record
    };

    void Clear();
    // The XF index for a cell of XF `xf` whose text goes out in `codePage`. The copies' FONT
    // records follow the `fontRecords` records of the workbook, their XFs the XFs of `attribs`.
    int CellXF(int xf, int codePage, const std::vector<TgtCellAttrib>& attribs, int fontRecords);
    const std::vector<FontCopy>& Fonts() const { return fonts_; }
    const std::vector<FormatCopy>& Formats() const { return formats_; }

    static constexpr int kFirstCellXF = 16;

private:
    std::vector<FontCopy> fonts_;
    std::vector<FormatCopy> formats_;
    std::map<std::pair<int, int>, int> fontIndex_;    // (record, page) → record of the copy
    std::map<std::pair<int, int>, int> formatIndex_;  // (XF, page) → XF of the copy
};

}  // namespace lumatype
