// What a page meets at the edges of the formats: a page that runs past the last row of a
// worksheet, a text box drawn before the workbook's code page is settled, more fonts than a
// Quattro Pro style can name.
#include "SheetSupport.h"

#include "platform/CodePage.h"

#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::test;

namespace {

unsigned u16(const std::string& s, size_t at)
{
    return static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8);
}

}  // namespace

TEST(SheetLimits, PageContinuedOnANewSheetIsNotOverlappedByTheNextPage)
{
    if (!HaveWorkbookReaders())
        GTEST_SKIP() << "xlrd or olefile missing";
    TempDir dir;
    auto engine = MakeSheetEngine<TgtExcelEngine>(dir);
    engine->ItemsToRender.irShape = true;
    engine->BeginDoc();
    const double h = engine->SheetRowHeight();
    // A line drawn over every page after its text, a row high, five rows down.
    engine->BeginOverPageBand();
    auto line = std::make_shared<TgtShapeItem>();
    line->Kind = TgtShapeKind::skLine;
    line->Points = { { 10, 5 * h }, { 100, 6 * h } };
    line->Pen = lumatype::Pen { PS_SOLID, 1, clRed };
    engine->CurrentItems().push_back(line);
    engine->EndOverPageBand();
    AddText(*engine, u"top", 0, 0);
    AddText(*engine, u"tail one", 0, 16390 * h);
    AddText(*engine, u"tail two — Grüße", 0, 16391 * h);
    engine->NewPage();
    AddText(*engine, u"next page", 0, 0);
    engine->EndDoc();

    const std::string file = OutputOf(*engine);
    const WorkbookRead read = ReadWorkbook(file);
    ASSERT_EQ(read.status, 0) << read.error;
    EXPECT_TRUE(read.log.empty()) << read.log.front();
    ASSERT_EQ(read.sheets.size(), 2u);
    EXPECT_EQ(read.sheets[0].at({ 0, 0 }), "top");
    const SheetCells& second = read.sheets[1];
    EXPECT_EQ(second.at({ 0, 0 }), "tail one");
    EXPECT_EQ(second.at({ 1, 0 }), "tail two — Grüße");
    int nextRow = -1;
    for (const auto& [at, v] : second)
        if (v == "next page")
            nextRow = at.first;
    EXPECT_GT(nextRow, 1) << "the next page starts below the page before";

    // The line of the first page, drawn after the switch, keeps its row of height on the new sheet.
    int bofs = 0;
    std::vector<std::pair<unsigned, unsigned>> anchors;
    for (const auto& [type, data] : Records(BookStream(file))) {
        if (type == 0x0809)
            ++bofs;
        if (type == 0x005D && bofs == 3)
            anchors.emplace_back(u16(data, 14), u16(data, 22));
    }
    ASSERT_FALSE(anchors.empty());
    for (const auto& [top, bottom] : anchors)
        EXPECT_EQ(bottom, top + 1) << "rows " << top << " to " << bottom;
    EXPECT_EQ(anchors.front().first, 0u);
}

TEST(SheetLimits, TextBoxTextGoesOutInTheWorkbooksCodePage)
{
    TempDir dir;
    auto engine = MakeSheetEngine<TgtExcelEngine>(dir);
    engine->BeginDoc();
    // The box is drawn while its Cyrillic is the only text; the Greek cells drawn after it
    // settle the workbook on the Greek code page.
    auto box = std::make_shared<TgtTextBoxItem>();
    box->X = 300;
    box->Y = 10;
    box->Width = 120;
    box->Height = 40;
    box->Lines = { u"Привет" };
    engine->CurrentItems().push_back(box);
    for (int i = 0; i < 20; ++i)
        AddText(*engine, u"Καλημέρα κόσμε", 0, i * engine->SheetRowHeight());
    engine->EndDoc();

    int codePage = 0;
    std::string boxText;
    for (const auto& [type, data] : Records(BookStream(OutputOf(*engine)))) {
        if (type == 0x0042)
            codePage = static_cast<int>(u16(data, 0));
        if (type == 0x005D && u16(data, 4) == 6)
            boxText = data.substr(70, u16(data, 44));
    }
    EXPECT_EQ(codePage, 1253);
    // The Greek page does not hold the Cyrillic: written "?" and counted, never as Greek letters.
    EXPECT_EQ(boxText, "??????");
    EXPECT_EQ(engine->TextLossReport().unencodable.at(1253), 6);
}

TEST(SheetLimits, QuattroProStylesNameOnlyFontsTheFileHolds)
{
    if (!HaveSsconvert())
        GTEST_SKIP() << "ssconvert missing";
    TempDir dir;
    auto engine = MakeSheetEngine<TgtQuattroProEngine>(dir);
    engine->BeginDoc();
    // 300 colours of one face: more fonts than a STYLE record's one byte can name.
    for (int i = 0; i < 300; ++i) {
        auto item = AddText(*engine, u"cell Grüße " + Utf8ToUtf16(std::to_string(i)), 0, i * engine->SheetRowHeight());
        item->Font.color = RGBColor(static_cast<std::uint8_t>(i % 256), static_cast<std::uint8_t>(i / 256 * 100), 0);
    }
    engine->EndDoc();

    const std::string file = OutputOf(*engine);
    std::vector<std::string> fonts;
    std::vector<unsigned> styleFonts;
    for (const auto& [type, data] : Records(readFile(file))) {
        if (type == 0x00CF)
            fonts.push_back(data.substr(4, data.find('\0', 4) - 4));
        if (type == 0x00CE)
            styleFonts.push_back(static_cast<unsigned char>(data[4]));
    }
    ASSERT_LE(fonts.size(), 255u);
    ASSERT_GE(styleFonts.size(), 2u);
    for (size_t i = 1; i < styleFonts.size(); ++i) {
        ASSERT_GE(styleFonts[i], 1u);
        ASSERT_LE(styleFonts[i], fonts.size());
        EXPECT_EQ(fonts[styleFonts[i] - 1], "Courier New") << "style " << i;
    }
    std::string messages;
    const auto csv = SsconvertSheets(file, messages);
    EXPECT_EQ(messages, "");
    EXPECT_EQ(CsvCells(csv.at(0)).size(), 300u);
}
