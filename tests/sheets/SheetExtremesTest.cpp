// Extreme and empty input still makes files every reader takes: no pages of text, a page with
// 10,000 rows and 300 columns, a 64 KB line, a workbook past 7 MB.
#include "SheetSupport.h"

#include "sheets/gtExcelOLEStream.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace lumatype;
using namespace lumatype::test;

namespace {

class SheetExtremes : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HaveWorkbookReaders() || !HaveSsconvert())
            GTEST_SKIP() << "xlrd, olefile or ssconvert missing";
    }
    TempDir dir;

    // Every reader takes the three files the engines made; the workbook's cells as xlrd reads them.
    WorkbookRead ExpectReadable(const std::vector<std::string>& files)
    {
        WorkbookRead read;
        for (const auto& file : files) {
            std::string messages;
            auto sheets = SsconvertSheets(file, messages);
            EXPECT_EQ(messages, "") << file;
            if (file.ends_with(".xls")) {
                read = ReadWorkbook(file);
                EXPECT_EQ(read.status, 0) << read.error;
                EXPECT_TRUE(read.log.empty()) << read.log.front();
            }
        }
        return read;
    }

    template <class Fill> std::vector<std::string> WriteAll(Fill fill)
    {
        std::vector<std::string> files;
        auto run = [&](auto engine) {
            engine->BeginDoc();
            fill(*engine);
            engine->EndDoc();
            files.push_back(OutputOf(*engine));
        };
        run(MakeSheetEngine<TgtExcelEngine>(dir));
        run(MakeSheetEngine<TgtLotusEngine>(dir));
        run(MakeSheetEngine<TgtQuattroProEngine>(dir));
        return files;
    }
};

size_t CellCount(const WorkbookRead& read)
{
    size_t n = 0;
    for (const auto& sheet : read.sheets)
        n += sheet.size();
    return n;
}

}  // namespace

TEST_F(SheetExtremes, EmptyPages)
{
    auto files = WriteAll([](TgtCustomDocumentEngine& e) {
        e.NewPage();
        e.NewPage();
    });
    WorkbookRead read = ExpectReadable(files);
    EXPECT_EQ(read.sheetNames, std::vector<std::string> { "Sheet1" });
    EXPECT_EQ(CellCount(read), 0u);
}

TEST_F(SheetExtremes, TenThousandRowsAndThreeHundredColumns)
{
    auto files = WriteAll([](TgtCustomSpreadSheetEngine& e) {
        const double w = e.SheetColumnWidth(), h = e.SheetRowHeight();
        for (int k = 0; k <= 100; ++k)
            AddText(e, u"r" + std::u16string(1, char16_t(u'a' + k % 26)), (k * 3) * w, (k * 100) * h);
        for (int c = 0; c < 300; ++c)
            AddText(e, u"c", c * w, 10000 * h);
    });
    WorkbookRead read = ExpectReadable(files);
    ASSERT_EQ(read.sheets.size(), 1u);
    const SheetCells& cells = read.sheets[0];
    int lastRow = 0;
    for (const auto& [at, v] : cells) {
        EXPECT_LE(at.second, 255);
        lastRow = std::max(lastRow, at.first);
    }
    // The last row holds all 301 texts: 255 cells, then the rest joined in the last column.
    const auto last = cells.find({ lastRow, 255 });
    ASSERT_NE(last, cells.end());
    EXPECT_EQ(last->second, std::string(45, 'c') + "rw");
}

TEST_F(SheetExtremes, LineOf64KB)
{
    std::string line;
    while (line.size() < 65536)
        line += "<span>word</span> ";
    const std::string rtf = RtfOfLines({ line });
    auto xls = MakeSheetEngine<TgtExcelEngine>(dir);
    RenderRtf(*xls, rtf);
    auto lotus = MakeSheetEngine<TgtLotusEngine>(dir);
    RenderRtf(*lotus, rtf);
    auto quattro = MakeSheetEngine<TgtQuattroProEngine>(dir);
    RenderRtf(*quattro, rtf);
    WorkbookRead read = ExpectReadable({ OutputOf(*xls), OutputOf(*lotus), OutputOf(*quattro) });
    std::string joined;
    for (const auto& sheet : read.sheets)
        for (const auto& [at, v] : sheet)
            joined += v;
    std::string want;
    for (char c : line)
        if (c != ' ')
            want += c;
    std::erase(joined, ' ');
    EXPECT_EQ(joined, want);
}

TEST_F(SheetExtremes, WorkbookPastSevenMegabytes)
{
    auto engine = MakeSheetEngine<TgtExcelEngine>(dir);
    engine->BeginDoc();
    const double w = engine->SheetColumnWidth(), h = engine->SheetRowHeight();
    const std::u16string text(50, u'z');
    const int pages = 50, rows = 100, columns = 25;
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            engine->NewPage();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                AddText(*engine, text, c * 8 * w, r * h);  // columns wider than the text
    }
    engine->EndDoc();
    const std::string file = OutputOf(*engine);
    ASSERT_GT(std::filesystem::file_size(file), 7'200'000u);
    ASSERT_GE(CompoundLayout(std::filesystem::file_size(file) - 512 * 64).IndexSectors, 1u);
    WorkbookRead read = ExpectReadable({ file });
    EXPECT_EQ(CellCount(read), static_cast<size_t>(pages * rows * columns));
}
