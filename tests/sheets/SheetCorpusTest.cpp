// Real pages end to end: the corpus highlighted to RTF, written by each spreadsheet engine, read
// back by the independent readers; every source line comes back as its row's cells.
#include "SheetSupport.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace lumatype;
using namespace lumatype::test;

namespace {

std::string stripped(const std::string& s)
{
    std::string out;
    for (char c : s)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out += c;
    return out;
}

// The page's RTF as Convert To RTF writes it.
std::string CorpusRtf(const TempDir& dir, const std::string& page)
{
    const std::string rtf = dir.file(page + ".rtf");
    RunOutput r = runProgram(cliPath(),
        { "--data", dataDir(), "convert", "--to", "rtf", "--out", rtf, corpusDir() + "/whatwg-html/" + page });
    EXPECT_EQ(r.status, 0) << r.err;
    return readFile(rtf);
}

// Every non-blank source line equals the cells of one row, or of the rows it wrapped into.
void ExpectLinesComeBack(const std::string& source, const std::vector<SheetCells>& sheets)
{
    std::vector<std::string> rows;
    for (const auto& cells : sheets) {
        int current = -1;
        for (const auto& [at, v] : cells) {
            if (at.first != current) {
                rows.emplace_back();
                current = at.first;
            }
            rows.back() += stripped(v);
        }
    }
    std::istringstream in(source);
    std::string line;
    size_t row = 0;
    int lines = 0;
    while (std::getline(in, line)) {
        const std::string want = stripped(line);
        if (want.empty())
            continue;
        std::string got;
        while (row < rows.size() && got.size() < want.size())
            got += rows[row++];
        ASSERT_EQ(got, want) << "source line " << lines;
        ++lines;
    }
    EXPECT_EQ(row, rows.size());
}

std::vector<SheetCells> SsconvertCells(const std::string& file)
{
    std::string messages;
    auto csv = SsconvertSheets(file, messages);
    EXPECT_EQ(messages, "") << file;
    std::vector<SheetCells> sheets;
    for (const auto& rows : csv)
        sheets.push_back(CsvCells(rows));
    return sheets;
}

template <class Engine> std::string Convert(const TempDir& dir, const std::string& rtf, const std::string& name)
{
    auto engine = MakeSheetEngine<Engine>(dir, name);
    RenderRtf(*engine, rtf);
    return OutputOf(*engine);
}

}  // namespace

TEST(SheetCorpus, PagesComeBackFromEveryFormat)
{
    if (!HaveWorkbookReaders() || !HaveSsconvert())
        GTEST_SKIP() << "xlrd, olefile or ssconvert missing";
    for (const std::string page : { "small.html", "medium.html" }) {
        TempDir dir;
        const std::string rtf = CorpusRtf(dir, page);
        const std::string source = readFile(corpusDir() + "/whatwg-html/" + page);

        const std::string xls = Convert<TgtExcelEngine>(dir, rtf, "book");
        WorkbookRead read = ReadWorkbook(xls);
        ASSERT_EQ(read.status, 0) << read.error;
        EXPECT_TRUE(read.log.empty()) << read.log.front();
        ExpectLinesComeBack(source, read.sheets);
        ExpectLinesComeBack(source, SsconvertCells(xls));

        ExpectLinesComeBack(source, SsconvertCells(Convert<TgtLotusEngine>(dir, rtf, "book")));
        ExpectLinesComeBack(source, SsconvertCells(Convert<TgtQuattroProEngine>(dir, rtf, "book")));
    }
}

TEST(SheetCorpus, LibreOfficeOpensAllThree)
{
    if (!HaveLibreOffice())
        GTEST_SKIP() << "LibreOffice missing";
    TempDir dir;
    const std::string rtf = CorpusRtf(dir, "small.html");
    const std::vector<std::string> files = { Convert<TgtExcelEngine>(dir, rtf, "book-xls"),
        Convert<TgtLotusEngine>(dir, rtf, "book-wk1"), Convert<TgtQuattroProEngine>(dir, rtf, "book-wb1") };
    std::string messages;
    const auto sheets = LibreOfficeSheets(files, dir, messages);
    for (const auto& f : files) {
        ASSERT_TRUE(sheets.count(f)) << f << "\n" << messages;
        bool found = false;
        for (const auto& [at, v] : CsvCells(sheets.at(f)))
            found = found || v.find("Stability") != std::string::npos;
        EXPECT_TRUE(found) << f;
    }
}
