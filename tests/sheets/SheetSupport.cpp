#include "SheetSupport.h"

#include "platform/CodePage.h"

#include <filesystem>
#include <sstream>

namespace lumatype::test {

namespace fs = std::filesystem;

namespace {

std::string scriptPath() { return sourceDir() + "/tests/sheets/read_sheet.py"; }

// The Debian python, where the readers' packages install (a python earlier on PATH may lack them).
std::string python() { return fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : line) {
        if (c == '\t') {
            parts.push_back(part);
            part.clear();
        } else
            part += c;
    }
    parts.push_back(part);
    return parts;
}

std::string unescape(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char n = s[++i];
        out += n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n;
    }
    return out;
}

std::vector<std::vector<std::string>> parseCsv(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false, any = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == ',') {
            row.push_back(field);
            field.clear();
            any = true;
        } else if (c == '\n') {
            row.push_back(field);
            rows.push_back(row);
            row.clear();
            field.clear();
            any = false;
        } else if (c != '\r') {
            field += c;
            any = true;
        }
    }
    if (any) {
        row.push_back(field);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

std::string OutputOf(const TgtCustomDocumentEngine& engine) { return engine.FileName() + "." + engine.FileExtension; }

void RenderRtf(TgtCustomDocumentEngine& engine, const std::string& rtf)
{
    engine.BeginDoc();
    engine.RenderRichTextString(rtf, 0, -1, clWhite, 25, 25, 600, 800);
    engine.EndDoc();
}

std::string RtfOfLines(const std::vector<std::string>& lines, int points)
{
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}"
                      "{\\colortbl;\\red0\\green0\\blue0;}\\f0\\fs"
        + std::to_string(points * 2) + " ";
    for (const auto& line : lines) {
        for (char16_t c : Utf8ToUtf16(line)) {
            if (c == u'\\' || c == u'{' || c == u'}')
                rtf += '\\', rtf += static_cast<char>(c);
            else if (c < 0x80)
                rtf += static_cast<char>(c);
            else
                rtf += "\\u" + std::to_string(static_cast<std::int16_t>(c)) + "?";
        }
        rtf += "\\par\n";
    }
    return rtf + "}";
}

std::shared_ptr<TgtTextItem> AddText(
    TgtCustomDocumentEngine& engine, const std::u16string& text, double x, double y, const lumatype::Font& font)
{
    auto item = std::make_shared<TgtTextItem>();
    item->X = x;
    item->Y = y;
    item->Lines = { text };
    item->Font = font;
    item->Font.color = clBlack;
    item->Brush = lumatype::Brush::clear();
    engine.CurrentTextItems().push_back(item);
    return item;
}

WorkbookRead ReadWorkbook(const std::string& file)
{
    WorkbookRead read;
    RunOutput r = runProgram(python(), { scriptPath(), file });
    read.status = r.status;
    read.error = r.err;
    std::istringstream in(r.out);
    std::string line;
    while (std::getline(in, line)) {
        auto parts = splitTabs(line);
        if (parts[0] == "OLE" && parts.size() > 1)
            read.streams = parts[1];
        else if (parts[0] == "CODEPAGE" && parts.size() > 1)
            read.codePage = std::atoi(parts[1].c_str());
        else if (parts[0] == "SHEET" && parts.size() > 1) {
            read.sheetNames.push_back(unescape(parts[1]));
            read.sheets.emplace_back();
            read.columnWidths.emplace_back();
        } else if (parts[0] == "COLW" && parts.size() > 2 && !read.columnWidths.empty()) {
            read.columnWidths.back()[std::atoi(parts[1].c_str())] = std::atoi(parts[2].c_str());
        } else if (parts[0] == "CELL" && parts.size() > 4 && !read.sheets.empty()) {
            const std::string value = parts[3] == "n" ? "n:" + parts[4] : unescape(parts[4]);
            read.sheets.back()[{ std::atoi(parts[1].c_str()), std::atoi(parts[2].c_str()) }] = value;
        } else if (parts[0] == "LOG" && parts.size() > 1)
            read.log.push_back(unescape(parts[1]));
    }
    return read;
}

std::vector<std::vector<std::vector<std::string>>> SsconvertSheets(
    const std::string& file, std::string& messages, int sheetCount)
{
    TempDir out;
    const std::string pattern = out.file("sheet.%n.csv");
    RunOutput r = runProgram("ssconvert", { "-S", "--export-type=Gnumeric_stf:stf_csv", file, pattern });
    messages = r.out + r.err;
    if (r.status != 0)
        messages += "\nexit status " + std::to_string(r.status);
    std::vector<std::vector<std::vector<std::string>>> sheets;
    for (int i = 0; i < sheetCount || fs::exists(out.file("sheet." + std::to_string(i) + ".csv")); ++i) {
        const std::string name = out.file("sheet." + std::to_string(i) + ".csv");
        sheets.push_back(fs::exists(name) ? parseCsv(readFile(name)) : std::vector<std::vector<std::string>> {});
    }
    return sheets;
}

SheetCells CsvCells(const std::vector<std::vector<std::string>>& rows)
{
    SheetCells cells;
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].empty())
                cells[{ static_cast<int>(r), static_cast<int>(c) }] = rows[r][c];
    return cells;
}

std::map<std::string, std::vector<std::vector<std::string>>> LibreOfficeSheets(
    const std::vector<std::string>& files, const TempDir& dir, std::string& messages)
{
    const std::string out = dir.file("libreoffice-csv");
    // CSV filter options: comma, double quote, UTF-8.
    std::vector<std::string> args = { "-env:UserInstallation=file://" + dir.file("libreoffice-profile"), "--headless",
        "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", out };
    args.insert(args.end(), files.begin(), files.end());
    RunOutput r = runProgram("soffice", args);
    messages = r.out + r.err;
    if (r.status != 0)
        messages += "\nexit status " + std::to_string(r.status);
    std::map<std::string, std::vector<std::vector<std::string>>> sheets;
    for (const auto& f : files) {
        const std::string csv = out + "/" + fs::path(f).stem().string() + ".csv";
        if (fs::exists(csv))
            sheets[f] = parseCsv(readFile(csv));
    }
    return sheets;
}

bool HaveWorkbookReaders() { return runProgram(python(), { "-c", "import xlrd, olefile" }).status == 0; }

bool HaveSsconvert() { return haveProgram("ssconvert"); }

bool HaveLibreOffice() { return haveProgram("soffice"); }

std::vector<std::pair<unsigned, std::string>> Records(const std::string& bytes, size_t from)
{
    std::vector<std::pair<unsigned, std::string>> records;
    size_t at = from;
    while (at + 4 <= bytes.size()) {
        const unsigned type = static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
        const unsigned length
            = static_cast<unsigned char>(bytes[at + 2]) | (static_cast<unsigned char>(bytes[at + 3]) << 8);
        if (at + 4 + length > bytes.size())
            break;
        records.emplace_back(type, bytes.substr(at + 4, length));
        at += 4 + length;
    }
    return records;
}

std::string BookStream(const std::string& file)
{
    return runProgram(python(),
        { "-c",
            "import olefile, sys\n"
            "sys.stdout.buffer.write(olefile.OleFileIO(sys.argv[1]).openstream('Book').read())",
            file })
        .out;
}

}  // namespace lumatype::test
