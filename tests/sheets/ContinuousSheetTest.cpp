// The continuous sheet the application writes: one source line a row, pages without gaps,
// each line's indentation kept in its first cell, columns as wide as their widest text; read
// back by xlrd, ssconvert and LibreOffice.
#include "SheetSupport.h"

#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace lumatype;
using namespace lumatype::test;

namespace {

std::string withoutBlanks(const std::string& s, bool asciiOnly = false)
{
    std::string out;
    for (char c : s)
        if (!std::isspace(static_cast<unsigned char>(c)) && !(asciiOnly && static_cast<unsigned char>(c) >= 0x80))
            out += c;
    return out;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// Row i holds line i: its cells joined are the line (blanks aside), and its first cell starts
// with the line's leading blanks; no row comes after the last line with text. `asciiOnly`
// compares only the ASCII characters (Gnumeric takes a Quattro Pro file's text for ISO 8859-1).
void ExpectRowsAreLines(
    const std::vector<std::string>& lines, const SheetCells& cells, const std::string& reader, bool asciiOnly = false)
{
    std::map<int, std::string> rows, first;
    for (const auto& [at, v] : cells) {
        first.try_emplace(at.first, v);
        rows[at.first] += v;
    }
    int last = -1;
    for (size_t i = 0; i < lines.size(); ++i)
        if (!withoutBlanks(lines[i]).empty())
            last = static_cast<int>(i);
    ASSERT_FALSE(rows.empty()) << reader;
    EXPECT_EQ(rows.rbegin()->first, last) << reader;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int r = static_cast<int>(i);
        ASSERT_EQ(withoutBlanks(rows[r], asciiOnly), withoutBlanks(lines[i], asciiOnly))
            << reader << ", line " << i + 1;
        if (withoutBlanks(lines[i]).empty())
            continue;
        const size_t indent = lines[i].find_first_not_of(' ');
        ASSERT_EQ(first[r].substr(0, indent + 1), lines[i].substr(0, indent + 1)) << reader << ", line " << i + 1;
    }
}

// ssconvert's CSV begins at the first row with a cell: the source's leading blank lines go too.
std::vector<std::string> fromFirstText(std::vector<std::string> lines)
{
    while (!lines.empty() && withoutBlanks(lines.front()).empty())
        lines.erase(lines.begin());
    return lines;
}

SheetCells SsconvertCells(const std::string& file)
{
    std::string messages;
    auto csv = SsconvertSheets(file, messages);
    EXPECT_EQ(messages, "") << file;
    return csv.empty() ? SheetCells {} : CsvCells(csv[0]);
}

// A source of several pages: indented lines, runs of blank lines across page ends, and text
// beyond ASCII that all three formats hold.
std::string ScriptSource()
{
    std::string s;
    for (int i = 0; i < 60; ++i) {
        s += "function step" + std::to_string(i) + "($x) {\n";
        s += "    $greeting = 'Grüße, señor';  // line " + std::to_string(i) + "\n";
        if (i % 7 == 0)
            s += "\n\n\n";
        s += "        return $x * " + std::to_string(i) + ";\n}\n";
    }
    return s;
}

}  // namespace

TEST(ContinuousSheet, TheApplicationsSheetsHoldOneLineARow)
{
    if (!HaveWorkbookReaders() || !HaveSsconvert() || !HaveLibreOffice())
        GTEST_SKIP() << "xlrd, olefile, ssconvert or LibreOffice missing";
    TempDir dir;
    std::filesystem::create_directories(dir.file("out"));
    {
        std::ofstream(dir.file("steps.php"), std::ios::binary) << ScriptSource();
        std::ifstream in(corpusDir() + "/whatwg-html/small.html", std::ios::binary);
        std::ofstream(dir.file("small.html"), std::ios::binary) << in.rdbuf();
    }
    struct Written {
        std::string file, source;
        SheetCells ssconvert;  // from the first row with text
        SheetCells xlrd;       // workbooks only
    };
    std::vector<Written> written;
    for (const std::string source : { "small.html", "steps.php" }) {
        RunOutput r = runProgram(cliPath(),
            { "--data", dataDir(), "convert", "--to", "xls,wk1,wb1", "--out-dir", dir.file("out"), dir.file(source) });
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string stem = source.substr(0, source.find('.'));
        const std::vector<std::string> lines = linesOf(readFile(dir.file(source)));
        for (const std::string ext : { "xls", "wk1", "wb1" }) {
            // LibreOffice names its CSV after the file's stem: each file gets its own.
            Written w { dir.file(stem + "-" + ext + "." + ext), source, {}, {} };
            std::filesystem::rename(dir.file("out/" + stem + "." + ext), w.file);
            w.ssconvert = SsconvertCells(w.file);
            ExpectRowsAreLines(fromFirstText(lines), w.ssconvert, "ssconvert " + w.file, ext == "wb1");
            if (ext == "xls") {
                const WorkbookRead read = ReadWorkbook(w.file);
                ASSERT_EQ(read.status, 0) << read.error;
                EXPECT_TRUE(read.log.empty()) << read.log.front();
                ASSERT_EQ(read.sheets.size(), 1u);
                w.xlrd = read.sheets[0];
                ExpectRowsAreLines(lines, w.xlrd, "xlrd " + w.file);
                // Every column is at least as wide as its widest text (a source character is
                // wider than the sheet's unit character).
                for (const auto& [at, v] : w.xlrd) {
                    ASSERT_TRUE(read.columnWidths[0].count(at.second)) << "column " << at.second;
                    EXPECT_GE(read.columnWidths[0].at(at.second), static_cast<int>(Utf8ToUtf16(v).size()) * 256) << v;
                }
            }
            written.push_back(std::move(w));
        }
    }
    std::vector<std::string> files;
    for (const auto& w : written)
        files.push_back(w.file);
    std::string messages;
    const auto calc = LibreOfficeSheets(files, dir, messages);
    for (const auto& w : written) {
        ASSERT_TRUE(calc.count(w.file)) << w.file << "\n" << messages;
        const SheetCells cells = CsvCells(calc.at(w.file));
        const std::vector<std::string> lines = linesOf(readFile(dir.file(w.source)));
        ExpectRowsAreLines(lines, cells, "LibreOffice " + w.file);
        // The readers agree cell for cell (ssconvert's rows start at the first text; it takes a
        // Quattro Pro file's text for ISO 8859-1, so there only the ASCII ones are compared).
        if (!w.xlrd.empty()) {
            EXPECT_EQ(cells, w.xlrd) << w.file;
        }
        const int skipped = static_cast<int>(lines.size() - fromFirstText(lines).size());
        ASSERT_EQ(cells.size(), w.ssconvert.size()) << w.file;
        const bool wb1 = w.file.ends_with(".wb1");
        for (const auto& [at, v] : w.ssconvert) {
            const auto it = cells.find({ at.first + skipped, at.second });
            ASSERT_NE(it, cells.end()) << w.file << " row " << at.first << " column " << at.second;
            if (wb1) {
                EXPECT_EQ(withoutBlanks(it->second, true), withoutBlanks(v, true)) << w.file;
                EXPECT_EQ(it->second.find_first_not_of(' '), v.find_first_not_of(' ')) << w.file << ": " << v;
            } else {
                EXPECT_EQ(it->second, v) << w.file;
            }
        }
    }
}

TEST(ContinuousSheet, PagesFollowWithoutGapsAndEmptyPagesKeepTheirRows)
{
    if (!HaveWorkbookReaders() || !HaveSsconvert())
        GTEST_SKIP() << "xlrd, olefile or ssconvert missing";
    // Three lines a page: the second page holds only blank lines.
    const std::vector<std::string> lines = { "first", "", "  second", "", "", "", "    Grüße, señor", "last" };
    TempDir dir;
    auto run = [&](auto engine) {
        engine->Preferences().ContinuousSheet = true;
        int pages = 0;
        engine->OnAfterEndPage = [&](TgtCustomDocumentEngine&) { ++pages; };
        engine->BeginDoc();
        engine->RenderContinuousRichText(RtfOfLines(lines), clWhite, 3.5 * engine->ContinuousRowPitch());
        engine->EndDoc();
        EXPECT_EQ(pages, 3);
        return OutputOf(*engine);
    };
    const std::string xls = run(MakeSheetEngine<TgtExcelEngine>(dir));
    const WorkbookRead read = ReadWorkbook(xls);
    ASSERT_EQ(read.status, 0) << read.error;
    ExpectRowsAreLines(lines, read.sheets.at(0), "xlrd");
    ExpectRowsAreLines(lines, SsconvertCells(xls), "ssconvert xls");
    ExpectRowsAreLines(lines, SsconvertCells(run(MakeSheetEngine<TgtLotusEngine>(dir))), "ssconvert wk1");
    ExpectRowsAreLines(lines, SsconvertCells(run(MakeSheetEngine<TgtQuattroProEngine>(dir))), "ssconvert wb1", true);
}

TEST(ContinuousSheet, LotusColumnWidthsFitTheirTexts)
{
    TempDir dir;
    auto engine = MakeSheetEngine<TgtLotusEngine>(dir);
    engine->Preferences().ContinuousSheet = true;
    engine->BeginDoc();
    engine->RenderContinuousRichText(RtfOfLines({ "short", std::string(40, 'x') }), clWhite, 800);
    engine->EndDoc();
    std::map<unsigned, unsigned> widths;
    for (const auto& [type, data] : Records(readFile(OutputOf(*engine))))
        if (type == 0x0008 && data.size() == 3)
            widths[static_cast<unsigned char>(data[0]) | (static_cast<unsigned char>(data[1]) << 8)]
                = static_cast<unsigned char>(data[2]);
    ASSERT_TRUE(widths.count(0));
    EXPECT_GE(widths[0], 40u);  // the column of both lines, as wide as the longer
}
