// The Excel writer: workbook structure, cells as xlrd and ssconvert read them, sheets per pages,
// number detection, colours, code pages.
#include "SheetSupport.h"

#include "sheets/gtExcelOLEStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace lumatype;
using namespace lumatype::test;

namespace {

unsigned u16(const std::string& s, size_t at)
{
    return static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8);
}

int count(const std::vector<std::pair<unsigned, std::string>>& records, unsigned type)
{
    return static_cast<int>(std::count_if(records.begin(), records.end(), [&](auto& r) { return r.first == type; }));
}

// xlrd's cells and ssconvert's agree (ssconvert's CSV starts at the first used row and column).
void ExpectReadersAgree(const std::string& file, const WorkbookRead& read)
{
    std::string messages;
    auto csv = SsconvertSheets(file, messages, static_cast<int>(read.sheets.size()));
    EXPECT_EQ(messages, "");
    ASSERT_GE(csv.size(), read.sheets.size());
    for (size_t s = 0; s < read.sheets.size(); ++s) {
        SheetCells expected;
        int minRow = 1 << 30, minCol = 1 << 30;
        for (const auto& [at, v] : read.sheets[s]) {
            minRow = std::min(minRow, at.first);
            minCol = std::min(minCol, at.second);
        }
        for (const auto& [at, v] : read.sheets[s]) {
            std::string value = v;
            if (value.rfind("n:", 0) == 0) {
                value = value.substr(2);
                if (value.size() > 2 && value.compare(value.size() - 2, 2, ".0") == 0)
                    value.resize(value.size() - 2);
            }
            expected[{ at.first - minRow, at.second - minCol }] = value;
        }
        EXPECT_EQ(CsvCells(csv[s]), expected) << "sheet " << s;
    }
}

WorkbookRead ReadCleanly(const std::string& file)
{
    WorkbookRead read = ReadWorkbook(file);
    EXPECT_EQ(read.status, 0) << read.error;
    EXPECT_TRUE(read.log.empty()) << read.log.front();
    return read;
}

class ExcelWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HaveWorkbookReaders() || !HaveSsconvert())
            GTEST_SKIP() << "xlrd, olefile or ssconvert missing";
    }
    TempDir dir;
};

}  // namespace

TEST_F(ExcelWriter, OnePageWorkbook)
{
    auto engine = MakeSheetEngine<TgtExcelEngine>(dir);
    RenderRtf(*engine, RtfOfLines({ "<html>", "  <p class=\"x\">Hello</p>", "", "</html>" }));
    const std::string file = OutputOf(*engine);
    WorkbookRead read = ReadCleanly(file);
    EXPECT_NE(read.streams.find("Book"), std::string::npos);
    EXPECT_NE(read.streams.find("SummaryInformation"), std::string::npos);
    EXPECT_EQ(read.codePage, 1252);
    ASSERT_EQ(read.sheetNames, std::vector<std::string> { "Sheet1" });
    std::vector<std::string> texts;
    for (const auto& [at, v] : read.sheets[0])
        texts.push_back(v);
    EXPECT_EQ(texts, (std::vector<std::string> { "<html>", "<p class=\"x\">Hello</p>", "</html>" }));
    ExpectReadersAgree(file, read);

    const std::string book = BookStream(file);
    EXPECT_GE(book.size(), 4096u);
    const auto records = Records(book);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().first, 0x0809u);
    EXPECT_EQ(u16(records.front().second, 2), 0x0005u);  // workbook globals
    // Four default fonts and the one font of the text; fifteen style formats, the default cell
    // format and one per cell attribute.
    EXPECT_EQ(count(records, 0x0031), 5);
    EXPECT_EQ(count(records, 0x00E0), 17);
    EXPECT_EQ(count(records, 0x0085), 1);
    EXPECT_EQ(count(records, 0x0204), 3);
    EXPECT_EQ(count(records, 0x023E), 1);
    EXPECT_EQ(count(records, 0x000A), 2);
}

TEST_F(ExcelWriter, PagesPerWorksheetStartsSheetsWithRowsFromTheTop)
{
    auto engine = MakeSheetEngine<TgtExcelEngine>(dir);
    engine->Preferences().PagesPerWorksheet = 2;
    engine->BeginDoc();
    for (int page = 1; page <= 5; ++page) {
        if (page > 1)
            engine->NewPage();
        AddText(*engine, u"page " + std::u16string(1, char16_t(u'0' + page)), 0, 0);
    }
    engine->EndDoc();
    WorkbookRead read = ReadCleanly(OutputOf(*engine));
    ASSERT_EQ(read.sheetNames, (std::vector<std::string> { "Sheet1", "Sheet2", "Sheet3" }));
    ASSERT_EQ(read.sheets[2].size(), 1u);
    EXPECT_EQ(read.sheets[2].begin()->first, std::make_pair(0, 0));
    EXPECT_EQ(read.sheets[2].begin()->second, "page 5");
    ASSERT_EQ(read.sheets[1].size(), 2u);
    EXPECT_EQ(read.sheets[1].begin()->first.first, 0);
    EXPECT_GT(std::next(read.sheets[1].begin())->first.first, 0);
    ExpectReadersAgree(OutputOf(*engine), read);
}

TEST_F(ExcelWriter, SheetNamesFromTheEvent)
{
    auto engine = MakeSheetEngine<TgtExcelEngine>(dir);
    engine->Preferences().PagesPerWorksheet = 1;
    engine->OnNeedSheetName = [](TgtCustomExcelEngine&, std::string& name, int n) {
        name = n == 1 ? "Intro" : n == 2 ? "Intro" : "bad/name";
    };
    engine->BeginDoc();
    for (int page = 1; page <= 3; ++page) {
        if (page > 1)
            engine->NewPage();
        AddText(*engine, u"x", 0, 0);
    }
    engine->EndDoc();
    EXPECT_EQ(ReadCleanly(OutputOf(*engine)).sheetNames, (std::vector<std::string> { "Intro", "Sheet2", "Sheet3" }));
}

TEST_F(ExcelWriter, AutoFormatCellsWritesNumbers)
{
    auto engine = MakeSheetEngine<TgtExcelEngine>(dir);
    engine->Preferences().AutoFormatCells = true;
    LocaleInfo::inject(LocaleInfo { '.', ',', '/', ':', "$" });
    RenderRtf(*engine, RtfOfLines({ "12-", "3.25", "(7)", "1,234", "$5.50", "abc" }));
    LocaleInfo::inject(std::nullopt);
    WorkbookRead read = ReadCleanly(OutputOf(*engine));
    std::vector<std::string> values;
    for (const auto& [at, v] : read.sheets[0])
        values.push_back(v);
    EXPECT_EQ(values, (std::vector<std::string> { "n:-12.0", "n:3.25", "n:-7.0", "n:1234.0", "n:5.5", "abc" }));
    ExpectReadersAgree(OutputOf(*engine), read);
}

TEST_F(ExcelWriter, FontLikeTheBackgroundIsWrittenInTheTextColour)
{
    auto engine = MakeSheetEngine<TgtExcelEngine>(dir);
    engine->BeginDoc();
    lumatype::Font font = lumatype::Font::make("Arial", 10);
    auto item = AddText(*engine, u"hidden?", 0, 0, font);
    item->Font.color = ResolveColor(clWindow);
    engine->EndDoc();
    const auto records = Records(BookStream(OutputOf(*engine)));
    std::vector<std::string> fonts, palette;
    for (const auto& [type, data] : records) {
        if (type == 0x0031)
            fonts.push_back(data);
        if (type == 0x0092)
            palette.push_back(data);
    }
    ASSERT_EQ(fonts.size(), 5u);
    ASSERT_EQ(palette.size(), 1u);
    const unsigned index = u16(fonts[4], 4) - 8;
    ASSERT_LT(4 + index * 4 + 2, palette[0].size());
    const Color text = ResolveColor(clWindowText);
    EXPECT_EQ(static_cast<unsigned char>(palette[0][2 + index * 4]), GetRValue(text));
    EXPECT_EQ(static_cast<unsigned char>(palette[0][3 + index * 4]), GetGValue(text));
    EXPECT_EQ(static_cast<unsigned char>(palette[0][4 + index * 4]), GetBValue(text));
}

TEST_F(ExcelWriter, TextGetsTheCodePageThatHoldsIt)
{
    struct Case {
        std::vector<std::string> lines;
        int codePage;
        std::vector<std::string> cells;  // through each cell's font (see read_sheet.py)
        std::map<int, long long> lost;   // code page → characters written "?"
    };
    const std::vector<Case> cases = {
        { { "plain", "café" }, 1252, { "plain", "café" }, {} },
        { { "Привет, мир", "Ещё строка" }, 1251, { "Привет, мир", "Ещё строка" }, {} },
        // A single-byte page by the majority of the text; a line in another script goes out in its
        // own page, with a font of that character set.
        { { "Привет, мир", "Ещё строка", "Καλημέρα ά ½" }, 1251, { "Привет, мир", "Ещё строка", "Καλημέρα ά ½" }, {} },
        { { "Καλημέρα κόσμε", "Привет" }, 1253, { "Καλημέρα κόσμε", "Привет" }, {} },
        { { "Привет", "Ещё", "สวัสดี" }, 1251, { "Привет", "Ещё", "สวัสดี" }, {} },
        // A double-byte page only for Han, kana or Hangul; a change of script starts a text run of
        // its own (its own font), which takes a cell of its own.
        { { "Привет", "и 中文" }, 932, { "Привет", "и", "中文" }, {} },
        // Byte 0x80 of code page 936 (the euro) is refused by GBK readers: its cell takes another page.
        { { "简体中文", "€5" }, 936, { "简体中文", "€5" }, {} },
        // What no code page holds is written "?" and counted against the page of its cell.
        { { "Привет", "नमस्ते" }, 1251, { "Привет", "??????" }, { { 1251, 6 } } },
    };
    for (const auto& c : cases) {
        TempDir out;
        auto engine = MakeSheetEngine<TgtExcelEngine>(out);
        RenderRtf(*engine, RtfOfLines(c.lines));
        WorkbookRead read = ReadCleanly(OutputOf(*engine));
        EXPECT_EQ(read.codePage, c.codePage) << c.lines[0];
        std::vector<std::string> texts;
        for (const auto& [at, v] : read.sheets[0])
            texts.push_back(v);
        EXPECT_EQ(texts, c.cells);
        EXPECT_EQ(engine->TextLossReport().unencodable, c.lost) << c.lines[0];
        ExpectReadersAgree(OutputOf(*engine), read);
    }
}

TEST(ExcelCompoundDocument, StreamSectors)
{
    struct Case {
        std::uint64_t workbook;
        std::uint32_t bookSize;
    };
    for (const Case& c : { Case { 3000, 4096 }, Case { 5000, 5120 }, Case { 100, 4096 }, Case { 4096, 4608 } })
        EXPECT_EQ(CompoundLayout(c.workbook).BookSize, c.bookSize) << c.workbook;
    // The allocation table covers every sector, its index continues in chained sectors.
    for (std::uint64_t size : { 56'000ull, 7'500'000ull, 16'000'000ull, 40'000'000ull }) {
        const TgtCompoundLayout l = CompoundLayout(size);
        const std::uint32_t sectors = l.DirectorySector + 1;
        EXPECT_GE(l.FatSectors * 128u, sectors) << size;
        EXPECT_LT((l.FatSectors - 1) * 128u, sectors) << size;
        const std::uint32_t indexed = 109 + l.IndexSectors * 127;
        EXPECT_GE(indexed, l.FatSectors) << size;
    }
    EXPECT_EQ(CompoundLayout(16'000'000).IndexSectors, 2u);
}

TEST_F(ExcelWriter, CompoundDocumentWithTwoIndexSectorsOpens)
{
    // A 16 MB stream needs more allocation-table sectors than the header and one index sector hold.
    std::string book(16'000'000, 'x');
    const std::string file = dir.file("big.ole");
    std::string bytes;
    WriteCompoundDocument(book, 1252, [&](std::string_view b) { bytes.append(b); });
    writeFile(file, bytes);
    const std::string read = BookStream(file);
    ASSERT_EQ(read.size(), CompoundLayout(book.size()).BookSize);
    EXPECT_EQ(read.substr(0, book.size()), book);
}

TEST_F(ExcelWriter, SheetOptionsAndBorders)
{
    auto engine = MakeSheetEngine<TgtExcelEngine>(dir);
    engine->Preferences().PrintGridLines = true;
    engine->Preferences().PageMargins = true;
    engine->CellBorder = TgtCellBorder { true, cbsThin, clRed };
    engine->BeginDoc();
    engine->SetColumnWidth(2, 20);
    AddText(*engine, u"framed", 0, 0);
    engine->EndDoc();
    const std::string file = OutputOf(*engine);
    WorkbookRead read = ReadCleanly(file);
    ExpectReadersAgree(file, read);
    const auto records = Records(BookStream(file));
    EXPECT_EQ(count(records, 0x002B), 1);
    for (unsigned margin = 0x0026; margin <= 0x0029; ++margin)
        EXPECT_EQ(count(records, margin), 1) << margin;
    std::string colinfo, lastXf;
    for (const auto& [type, data] : records) {
        if (type == 0x007D)
            colinfo = data;
        if (type == 0x00E0)
            lastXf = data;
    }
    ASSERT_EQ(colinfo.size(), 11u);
    EXPECT_EQ(u16(colinfo, 0), 2u);
    EXPECT_EQ(u16(colinfo, 4), 20u * 256);
    // A thin border on all four edges in the cell's format.
    ASSERT_EQ(lastXf.size(), 16u);
    EXPECT_EQ(static_cast<unsigned char>(lastXf[10]) & 0xC0, 0x40);
    EXPECT_EQ(static_cast<unsigned char>(lastXf[12]), 0x49);
}
