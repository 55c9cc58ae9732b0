#include "sheets/gtXLSXEng.h"

#include "office/XmlText.h"
#include "office/ZipPackage.h"
#include "platform/CodePage.h"
#include "sheets/gtSheetCell.h"
#include "sheets/gtSheetValues.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace lumatype {
namespace {

constexpr const char* kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// "FFRRGGBB" of a colour.
std::string argb(Color c)
{
    const Color resolved = ResolveColor(c);
    char text[9];
    std::snprintf(text, sizeof text, "FF%02X%02X%02X", GetRValue(resolved), GetGValue(resolved), GetBValue(resolved));
    return text;
}

// The column's letters: 0 → A, 26 → AA.
std::string columnName(int column)
{
    std::string name;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (c - 1) % 26));
    return name;
}

std::string number(double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(17);
    out << value;
    return out.str();
}

}  // namespace

TgtXLSXEngine::TgtXLSXEngine()
{
    FileExtension = "xlsx";
    FileDescription = "Excel Workbook";
    MaxColumns = kMaxColumns;
}

void TgtXLSXEngine::BeginDocumentOutput()
{
    TgtCustomSpreadSheetEngine::BeginDocumentOutput();
    OpenOutput();
    cells_.clear();
    strings_.clear();
    stringIndex_.clear();
    stringUses_ = 0;
    styles_.clear();
    styleIndex_.clear();
    dropped_ = 0;
}

int TgtXLSXEngine::styleOf(const lumatype::Font& font, const lumatype::Brush& brush)
{
    Style style;
    style.font = font;
    style.font.color = ResolveColor(font.color);
    style.filled = brush.style == BS_SOLID && ResolveColor(brush.color) != clWhite;
    style.fill = style.filled ? ResolveColor(brush.color) : clWhite;
    const std::string key = style.font.name + '\0' + std::to_string(style.font.size()) + ','
        + std::to_string(style.font.color) + ',' + std::to_string(style.fill) + ',' + char('0' + style.font.bold())
        + char('0' + style.font.italic) + char('0' + style.font.underline) + char('0' + style.font.strikeOut)
        + char('0' + style.filled);
    auto [it, added] = styleIndex_.try_emplace(key, static_cast<int>(styles_.size()) + 1);
    if (added)
        styles_.push_back(std::move(style));
    return it->second;
}

int TgtXLSXEngine::sharedString(const std::u16string& text)
{
    ++stringUses_;
    auto [it, added] = stringIndex_.try_emplace(text, static_cast<int>(strings_.size()));
    if (added) {
        std::string escaped;
        AppendXmlText(escaped, Utf16ToUtf8(text), dropped_);
        strings_.push_back(std::move(escaped));
    }
    return it->second;
}

void TgtXLSXEngine::RenderText(TgtTextItem& item)
{
    if (item.Lines.empty())
        return;
    // The continuous sheet keeps a line's leading blanks: they are its indentation.
    const std::u16string line = CellLine(item);
    const std::u16string text = Preferences().ContinuousSheet ? TrimTextRight(line) : TrimText(line);
    if (TrimText(text).empty())
        return;
    CellValueKind kind = ValueKind(text);
    if (auto* sheet = dynamic_cast<TgtSheetTextItem*>(&item))
        kind = sheet->ValueKind;
    const TgtCellPlace place = CellPlaceOf(item, SheetColumnWidth(), SheetRowHeight(), SheetRowOffset());
    CheckSheetRow(place.Row, kMaxRows, FileDescription);
    Cell cell;
    cell.row = place.Row;
    cell.column = std::min(place.Column, kMaxColumns - 1);
    cell.style = styleOf(item.Font, item.Brush);
    if (kind >= cvkInteger && kind <= cvkCurrency)
        if (auto value = NumberText(ParenthesesToMinus(TrimText(text)))) {
            cell.number = true;
            cell.value = *value;
        }
    if (!cell.number)
        cell.value = sharedString(text);
    cells_.push_back(cell);
}

std::string TgtXLSXEngine::worksheetPart()
{
    // Cells go out row by row, left to right; a later text for a cell already written takes its place.
    std::stable_sort(cells_.begin(), cells_.end(),
        [](const Cell& a, const Cell& b) { return a.row != b.row ? a.row < b.row : a.column < b.column; });
    std::string out = kXmlHead;
    out += "<worksheet xmlns=\"";
    out += kMainNs;
    out += "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
    auto widths = ColumnWidths();
    std::sort(widths.begin(), widths.end());
    if (!widths.empty()) {
        out += "<cols>";
        for (const auto& [column, characters] : widths) {
            if (column < 0 || column >= kMaxColumns)
                continue;
            const std::string n = std::to_string(column + 1);
            out += "<col min=\"" + n + "\" max=\"" + n + "\" width=\"" + number(std::clamp(characters, 0.5, 255.0))
                + "\" customWidth=\"1\"/>";
        }
        out += "</cols>";
    }
    out += "<sheetData>";
    int openRow = -1;
    for (size_t i = 0; i < cells_.size(); ++i) {
        const Cell& c = cells_[i];
        if (i + 1 < cells_.size() && cells_[i + 1].row == c.row && cells_[i + 1].column == c.column)
            continue;
        if (c.row != openRow) {
            if (openRow >= 0)
                out += "</row>";
            openRow = c.row;
            out += "<row r=\"" + std::to_string(c.row + 1) + "\">";
        }
        out += "<c r=\"" + columnName(c.column) + std::to_string(c.row + 1) + "\" s=\"" + std::to_string(c.style)
            + "\"";
        out += c.number ? "><v>" + number(c.value) + "</v></c>"
                        : " t=\"s\"><v>" + std::to_string(static_cast<long long>(c.value)) + "</v></c>";
    }
    if (openRow >= 0)
        out += "</row>";
    out += "</sheetData><pageMargins left=\"0.5\" right=\"0.5\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
           "footer=\"0.3\"/></worksheet>";
    std::vector<Cell>().swap(cells_);
    return out;
}

std::string TgtXLSXEngine::sharedStringsPart()
{
    std::string out = kXmlHead;
    out += "<sst xmlns=\"";
    out += kMainNs;
    out += "\" count=\"" + std::to_string(stringUses_) + "\" uniqueCount=\"" + std::to_string(strings_.size()) + "\">";
    for (const std::string& s : strings_) {
        out += "<si><t xml:space=\"preserve\">";
        out += s;
        out += "</t></si>";
    }
    out += "</sst>";
    return out;
}

std::string TgtXLSXEngine::stylesPart() const
{
    std::string fonts = "<font><sz val=\"10\"/><name val=\"Arial\"/></font>";
    std::string fills
        = "<fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill>";
    std::string xfs = "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
    int fillCount = 2;
    for (size_t i = 0; i < styles_.size(); ++i) {
        const Style& s = styles_[i];
        fonts += "<font>";
        if (s.font.bold())
            fonts += "<b/>";
        if (s.font.italic)
            fonts += "<i/>";
        if (s.font.strikeOut)
            fonts += "<strike/>";
        if (s.font.underline)
            fonts += "<u/>";
        fonts += "<sz val=\"" + std::to_string(std::max(1, s.font.size())) + "\"/><color rgb=\"" + argb(s.font.color)
            + "\"/><name val=\"" + XmlText(s.font.name) + "\"/></font>";
        int fillId = 0;
        if (s.filled) {
            fills += "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"" + argb(s.fill)
                + "\"/><bgColor indexed=\"64\"/></patternFill></fill>";
            fillId = fillCount++;
        }
        xfs += "<xf numFmtId=\"0\" fontId=\"" + std::to_string(i + 1) + "\" fillId=\"" + std::to_string(fillId)
            + "\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"" + (s.filled ? " applyFill=\"1\"" : "") + "/>";
    }
    std::string out = kXmlHead;
    out += "<styleSheet xmlns=\"";
    out += kMainNs;
    out += "\"><fonts count=\"" + std::to_string(styles_.size() + 1) + "\">" + fonts + "</fonts><fills count=\""
        + std::to_string(fillCount) + "\">" + fills
        + "</fills><borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
          "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
          "<cellXfs count=\""
        + std::to_string(styles_.size() + 1) + "\">" + xfs
        + "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
          "</styleSheet>";
    return out;
}

std::string TgtXLSXEngine::corePart()
{
    std::string out = kXmlHead;
    out += "<cp:coreProperties "
           "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";
    if (!DocInfo.Title.empty()) {
        out += "<dc:title>";
        AppendXmlText(out, Utf16ToUtf8(DocInfo.Title), dropped_);
        out += "</dc:title>";
    }
    if (!DocInfo.Author.empty()) {
        out += "<dc:creator>";
        AppendXmlText(out, Utf16ToUtf8(DocInfo.Author), dropped_);
        out += "</dc:creator>";
    }
    out += "</cp:coreProperties>";
    return out;
}

void TgtXLSXEngine::EndDocumentOutput()
{
    const std::string sheetType = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
    const std::string relType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    ZipPackage package;
    package.Add("[Content_Types].xml",
        std::string(kXmlHead) + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
            + "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
            + "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
            + "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" + sheetType + "sheet.main+xml\"/>"
            + "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"" + sheetType + "worksheet+xml\"/>"
            + "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"" + sheetType + "sharedStrings+xml\"/>"
            + "<Override PartName=\"/xl/styles.xml\" ContentType=\"" + sheetType + "styles+xml\"/>"
            + "<Override PartName=\"/docProps/core.xml\" "
              "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/></Types>");
    package.Add("_rels/.rels",
        std::string(kXmlHead) + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            + "<Relationship Id=\"rId1\" Type=\"" + relType + "officeDocument\" Target=\"xl/workbook.xml\"/>"
            + "<Relationship Id=\"rId2\" "
              "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
              "Target=\"docProps/core.xml\"/></Relationships>");
    package.Add("xl/workbook.xml",
        std::string(kXmlHead) + "<workbook xmlns=\"" + kMainNs
            + "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
              "<sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    package.Add("xl/_rels/workbook.xml.rels",
        std::string(kXmlHead) + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            + "<Relationship Id=\"rId1\" Type=\"" + relType + "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
            + "<Relationship Id=\"rId2\" Type=\"" + relType + "sharedStrings\" Target=\"sharedStrings.xml\"/>"
            + "<Relationship Id=\"rId3\" Type=\"" + relType + "styles\" Target=\"styles.xml\"/></Relationships>");
    package.Add("xl/worksheets/sheet1.xml", worksheetPart());
    package.Add("xl/sharedStrings.xml", sharedStringsPart());
    package.Add("xl/styles.xml", stylesPart());
    package.Add("docProps/core.xml", corePart());
    std::ostringstream bytes;
    package.WriteTo(bytes);
    WriteOutput(bytes.str());
    TextLossReport().droppedControls += dropped_;
}

}  // namespace lumatype
