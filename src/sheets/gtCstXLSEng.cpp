// The Excel writer's cells and worksheets.
#include "sheets/gtCstXLSEng.h"

#include "platform/CodePage.h"
#include "sheets/gtExcelOLEStream.h"
#include "sheets/gtSheetLabels.h"
#include "sheets/gtSheetRecords.h"

#include <algorithm>
#include <cmath>

namespace lumatype {

using namespace sheets;

namespace {

// Number format codes by value kind: text, integer, decimal, currency, time, date, date and time.
const int kFormatCodes[] = { 0, 1, 2, 5, 19, 15, 22 };

// "12-" and "1,234.5-": digits (with separators) whose minus sign trails.
std::u16string leadingMinus(const std::u16string& text)
{
    if (text.size() < 2 || text.back() != u'-')
        return text;
    bool digit = false;
    for (char16_t c : text) {
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c != u',' && c != u'-' && c != u'.')
            return text;
    }
    if (!digit)
        return text;
    return u"-" + text.substr(0, text.size() - 1);
}

bool validSheetName(const std::string& name)
{
    return !name.empty() && name.size() <= 31 && name.find_first_of("[]:*?/\\") == std::string::npos;
}

}  // namespace

TgtCustomExcelEngine::TgtCustomExcelEngine()
{
    FileExtension = "xls";
    FileDescription = "Microsoft Excel Workbook";
    SetPreferencesObject(std::make_unique<TgtExcelPreferences>());
    ItemsToRender = TgtItemsToRender { true, true, false };
    ImageSettings.OutputImageFormat = TgtOutputImageFormat::ifMetafile;
    SetEngineCapabilities(ecText | ecImage | ecShape);
    SetPaletteLimits(56, TgtSheetPalette::Overflow::Nearest);
}

TgtCustomExcelEngine::~TgtCustomExcelEngine() = default;

TgtExcelPreferences& TgtCustomExcelEngine::Preferences()
{
    return static_cast<TgtExcelPreferences&>(TgtCustomDocumentEngine::Preferences());
}

const TgtExcelPreferences& TgtCustomExcelEngine::Preferences() const
{
    return static_cast<const TgtExcelPreferences&>(TgtCustomDocumentEngine::Preferences());
}

bool TgtCustomExcelEngine::IsImageFormatSupported(TgtOutputImageFormat format, std::string& message)
{
    if (format == TgtOutputImageFormat::ifBMP || format == TgtOutputImageFormat::ifMetafile)
        return true;
    message = "The Excel Engine supports only  BMP and Metafile image formats";
    return false;
}

void TgtCustomExcelEngine::BeginDocumentOutput()
{
    TgtCustomSpreadSheetEngine::BeginDocumentOutput();
    OpenOutput();
    cellBuffer_.clear();
    sheets_.clear();
    pageFormats_.Clear();
    pagesDone_ = 0;
    firstRow_ = firstColumn_ = 0;
    lastRow_ = lastColumn_ = -1;
}

void TgtCustomExcelEngine::BeginPage()
{
    TgtCustomSpreadSheetEngine::BeginPage();
    // A page that would run past the sheet's last row starts a new sheet.
    if (lastRow_ >= 0 && SheetRowOffset() + PageRowsAhead() > kMaxRows)
        FinishSheet();
}

void TgtCustomExcelEngine::EndPage()
{
    TgtCustomSpreadSheetEngine::EndPage();
    ++pagesDone_;
    const int per = Preferences().PagesPerWorksheet;
    if (per > 0 && pagesDone_ % per == 0)
        FinishSheet();
}

void TgtCustomExcelEngine::RenderText(TgtTextItem& item)
{
    // The continuous sheet keeps a line's leading blanks: they are its indentation.
    std::u16string text = Preferences().ContinuousSheet ? TrimTextRight(CellLine(item)) : TrimText(CellLine(item));
    if (TrimText(text).empty())
        return;
    // A trailing minus sign ("12-") leads once the text is taken for a number.
    if (Preferences().AutoFormatCells)
        text = leadingMinus(text);
    bool wrap = Preferences().WordWrap;
    CellValueKind kind = ValueKind(text);
    int alignment = 4;
    int row = 0, column = 0;
    if (auto* fm = dynamic_cast<TgtFmTextItem*>(&item)) {
        row = std::max(0, fm->Row);
        column = std::max(0, fm->Column);
    } else {
        row = static_cast<int>(std::nearbyint(std::max(0.0, item.Y) / SheetRowHeight()));
        column = static_cast<int>(std::nearbyint(std::max(0.0, item.X) / SheetColumnWidth()));
    }
    if (auto* sheet = dynamic_cast<TgtSheetTextItem*>(&item)) {
        wrap = sheet->WordWrap;
        kind = sheet->ValueKind;
        alignment = sheet->CellAlignment;
    }
    const int font = FontRecordIndex(item.Font);
    const int format = kFormatCodes[std::clamp(static_cast<int>(kind), 0, 6)];
    const int xf = AddCellAttrib(font, alignment, wrap, item.Brush, format) + 16;
    if (row + SheetRowOffset() >= kMaxRows) {
        // The rest of the page goes on to a new sheet, this row first; the page still ends
        // below its last row, so the next page starts after it.
        const int pageRows = PageMaxRow();
        FinishSheet();
        ShiftSheetRowOffset(-row);
        RaisePageMaxRow(pageRows);
    }
    row += SheetRowOffset();
    writeCell(row, std::min(column, kMaxColumns - 1), xf, kind, text);
}

void TgtCustomExcelEngine::writeCell(int row, int column, int xf, CellValueKind kind, const std::u16string& text)
{
    std::string head;
    PutU16(head, static_cast<unsigned>(row));
    PutU16(head, static_cast<unsigned>(column));
    PutU16(head, static_cast<unsigned>(xf));
    bool numeric = false;
    if (kind >= cvkInteger && kind <= cvkCurrency) {
        if (auto value = NumberText(ParenthesesToMinus(text))) {
            PutDouble(head, *value);
            WriteRecord(cellBuffer_, 0x0203, head);
            numeric = true;
        }
    }
    if (!numeric) {
        CountText(text);
        AppendPendingLabel(cellBuffer_, TgtLabelForm { 0x0204, 255, true, false }, head, text);
    }
    if (lastRow_ < 0) {
        firstRow_ = lastRow_ = row;
        firstColumn_ = lastColumn_ = column;
    } else {
        firstRow_ = std::min(firstRow_, row);
        lastRow_ = std::max(lastRow_, row);
        firstColumn_ = std::min(firstColumn_, column);
        lastColumn_ = std::max(lastColumn_, column);
    }
}

void TgtCustomExcelEngine::FinishSheet()
{
    const int n = static_cast<int>(sheets_.size()) + 1;
    std::string s;
    WriteRecord(s, 0x0809, std::string("\x00\x00\x10\x00\x6B\x12\xCC\x07", 8));
    auto widths = ColumnWidths();
    std::sort(widths.begin(), widths.end());
    for (const auto& [column, characters] : widths) {
        std::string d;
        PutU16(d, static_cast<unsigned>(column));
        PutU16(d, static_cast<unsigned>(column));
        PutU16(d, static_cast<unsigned>(std::clamp(std::nearbyint(characters * 256), 0.0, 65535.0)));
        PutU16(d, 15);
        PutU16(d, 0);
        PutU8(d, 0);
        WriteRecord(s, 0x007D, d);
    }
    std::string dims;
    if (lastRow_ < 0) {
        PutU16(dims, 0);
        PutU16(dims, 0);
        PutU16(dims, 0);
        PutU16(dims, 0);
    } else {
        PutU16(dims, static_cast<unsigned>(firstRow_));
        PutU16(dims, static_cast<unsigned>(lastRow_ + 1));
        PutU16(dims, static_cast<unsigned>(firstColumn_));
        PutU16(dims, static_cast<unsigned>(lastColumn_ + 1));
    }
    PutU16(dims, 0);
    WriteRecord(s, 0x0200, dims);
    if (n == 1)
        s.append("\x3E\x02\x0A\x00\xB6\x02\x00\x00\x00\x00\x00\x00\x00\x00", 14);
    if (Preferences().PageMargins) {
        const double margins[]
            = { Page().LeftMarginPx(), Page().RightMarginPx(), Page().TopMarginPx(), Page().BottomMarginPx() };
        for (unsigned i = 0; i < 4; ++i) {
            std::string d;
            PutDouble(d, margins[i] / PPI());
            WriteRecord(s, 0x0026 + i, d);
        }
    }
    if (Preferences().PrintGridLines)
        WriteRecord(s, 0x002B, std::string("\x01\x00\x00\x00", 4));
    SheetPrologue(s);
    s += cellBuffer_;
    cellBuffer_.clear();
    WriteRecord(s, 0x000A, {});

    std::string name = "Sheet" + std::to_string(n);
    if (OnNeedSheetName) {
        std::string asked = name;
        OnNeedSheetName(*this, asked, n);
        const bool repeated
            = std::any_of(sheets_.begin(), sheets_.end(), [&](const Sheet& sh) { return sh.name == asked; });
        if (validSheetName(asked) && !repeated)
            name = asked;
    }
    sheets_.push_back(Sheet { name, std::move(s) });
    RestartSheetRows();
    firstRow_ = firstColumn_ = 0;
    lastRow_ = lastColumn_ = -1;
}

void TgtCustomExcelEngine::EndDocumentOutput()
{
    const int per = Preferences().PagesPerWorksheet;
    if (sheets_.empty() || !cellBuffer_.empty() || !(per > 0 && pagesDone_ > 0 && pagesDone_ % per == 0))
        FinishSheet();
    const int codePage = OutputCodePage();
    std::vector<std::string> sheetData;
    sheetData.reserve(sheets_.size());
    for (auto& sheet : sheets_) {
        sheetData.push_back(
            ResolvePendingLabels(sheet.data, [&](std::string& head, std::u16string_view text, std::size_t maxBytes) {
                return encodeLabel(head, text, maxBytes, codePage);
            }));
        std::string().swap(sheet.data);
    }
    const std::string globals = buildGlobals(codePage, sheetData);
    std::vector<std::string_view> workbook { globals };
    workbook.insert(workbook.end(), sheetData.begin(), sheetData.end());
    WriteCompoundDocument(workbook, codePage, [this](std::string_view bytes) { WriteOutput(bytes); });
    sheets_.clear();
}

void TgtCustomExcelEngine::AppendPendingObjectText(std::string_view head, std::u16string_view text)
{
    CountText(text);
    AppendPendingLabel(cellBuffer_, TgtLabelForm { 0x005D, 255, false, false }, head, text);
}

std::string TgtCustomExcelEngine::EncodeObjectText(std::string&, std::u16string_view text, int codePage)
{
    long long lost = 0;
    std::string bytes = CutHeldToBytes(text, codePage, 255, CodePageCoverage(), lost);
    TextLossReport().addUnencodable(codePage, lost);
    return bytes;
}

std::string TgtCustomExcelEngine::encodeLabel(
    std::string& head, std::u16string_view text, std::size_t maxBytes, int codePage)
{
    if (head.size() != kLabelHead)
        return EncodeObjectText(head, text, codePage);
    const int page = CellCodePage(text, codePage, CodePageCoverage());
    if (page != codePage) {
        // LABEL: row, column, XF, then the text.
        const unsigned xf = std::uint8_t(head[4]) | (unsigned(std::uint8_t(head[5])) << 8);
        const int copy = pageFormats_.CellXF(static_cast<int>(xf), page, CellAttribs(), FontRecordCount());
        head[4] = static_cast<char>(copy & 0xFF);
        head[5] = static_cast<char>((copy >> 8) & 0xFF);
    }
    long long lost = 0;
    std::string bytes = CutHeldToBytes(text, page, maxBytes, CodePageCoverage(), lost);
    TextLossReport().addUnencodable(page, lost);
    return bytes;
}

std::string TgtCustomExcelEngine::EightBit(const std::u16string& text) const
{
    return UnicodeToCodePage(text, OutputCodePage());
}

}  // namespace lumatype
