// Paragraphs and tables flowing over pages, the engine's saved states and reopening a page.
#include "RecordingWriter.h"
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lumatype;
using lumatype::test::RecordingWriter;

namespace {

// One line height, taken as the height of W in the engine's current font.
double lineHeight(RecordingWriter& e) { return e.MeasureText(u"W", e.Font).cy; }

// Picks the paragraph items out of a page's list; the raw pointers stay valid only while the list
// keeps its items.
std::vector<TgtParagraphItem*> paragraphsOf(const TgtItemList& items)
{
    std::vector<TgtParagraphItem*> out;
    for (const auto& i : items)
        if (auto* p = dynamic_cast<TgtParagraphItem*>(i.get()))
            out.push_back(p);
    return out;
}

}  // namespace

TEST(DirectFlow, ParagraphFlowsDownTheArea)
{
    RecordingWriter e;
    e.BeginDoc();
    e.TextFormatting.SetSpaceBefore(10);
    e.TextFormatting.SetLeftIndent(20);
    e.TextFormatting.SetRightIndent(30);
    e.BeginPara();
    // AddParagraphText returns the space left below the paragraph: the area's bottom less 10 of
    // space before and one line.
    const double left = e.AddParagraphText(u"first paragraph ");
    e.AddParagraphText(u"continues");
    e.EndPara();
    e.BeginPara();
    e.AddParagraphText(u"second");
    e.EndPara();
    const auto paras = paragraphsOf(e.CurrentItems());
    ASSERT_EQ(paras.size(), 2u);
    const double l = lineHeight(e);
    EXPECT_EQ(paras[0]->Y, 10);
    // Width is the area less the 20 left indent and the 30 right indent.
    EXPECT_NEAR(paras[0]->Width, e.DrawingArea().right - 50, 1e-9);
    EXPECT_EQ(paras[0]->Lines, std::vector<std::u16string> { u"first paragraph continues" });
    EXPECT_NEAR(left, e.DrawingArea().bottom - 10 - l, 1e-9);
    EXPECT_EQ(paras[0]->Height, l);
    // The second paragraph adds its own 10 of space before after the first's 10 + l, so it starts
    // at 20 + l.
    EXPECT_EQ(paras[1]->Y, 10 + l + 10);
    EXPECT_EQ(e.FlowPosition(), 10 + l + 10 + l);
    e.AddParagraphText(u"no open paragraph");  // ignored
    e.baseLayout = true;
    e.EndDoc();
    // Rendered at the left indent of 20; the second Y is compared after 20 + l is truncated to
    // int.
    EXPECT_EQ(e.callsStarting("RenderText"),
        (std::vector<std::string> { "RenderText 20 10 'first paragraph continues'",
            "RenderText 20 " + std::to_string(static_cast<int>(20 + l)) + " 'second'" }));
}

TEST(DirectFlow, ParagraphOfTwoAndAHalfPagesEndsOnTheThirdPage)
{
    for (bool autoPaginate : { true, false }) {
        RecordingWriter e;
        e.AutoPaginate = autoPaginate;
        e.Page().SetHeight(200);
        e.Page().SetWidth(300);
        e.BeginDoc();
        const double l = lineHeight(e);
        // perPage lines fit a page 200 high; total is two and a half pages' worth, each line ended
        // by CR LF.
        const int perPage = static_cast<int>(std::floor(200 / l));
        const int total = perPage * 2 + perPage / 2;
        e.BeginPara();
        std::u16string text;
        for (int i = 0; i < total; ++i)
            text += u"line\r\n";
        e.AddParagraphText(text);
        e.EndPara();
        if (!autoPaginate) {
            EXPECT_EQ(e.PageCount(), 1);  // the lines that did not fit are not placed
            continue;
        }
        // With AutoPaginate the overflow opens pages 2 and 3, each holding one paragraph item
        // whose lines fit in 200.
        EXPECT_EQ(e.PageCount(), 3);
        EXPECT_EQ(e.CurrentPage(), 3);
        int placed = 0;
        for (const auto& page : e.PageList()) {
            const auto paras = paragraphsOf(page->Items);
            ASSERT_EQ(paras.size(), 1u);
            EXPECT_LE(paras[0]->Lines.size() * l, 200);
            placed += static_cast<int>(paras[0]->Lines.size());
        }
        EXPECT_EQ(placed, total);
        const auto last = paragraphsOf(e.PageList()[2]->Items);
        // Flow on the last page ends right under that page's share of lines.
        EXPECT_EQ(e.FlowPosition(), last[0]->Lines.size() * l);
        EXPECT_EQ(last[0]->Height, last[0]->Lines.size() * l);
    }
}

TEST(DirectFlow, ParagraphOverflowEndsWhenNoPageHoldsALine)
{
    RecordingWriter e;
    e.Page().SetHeight(5);  // lower than one line
    e.BeginDoc();
    e.BeginPara();
    // Four lines, none of which fits a page 5 high; each still goes on a page of its own, so the
    // overflow comes to an end.
    e.AddParagraphText(u"a\nb\nc\nd");
    e.EndPara();
    EXPECT_EQ(e.PageCount(), 4);  // one line a page, at least
}

TEST(DirectFlow, HundredRowTableStartsFiftySixRowsOnA4)
{
    RecordingWriter e;
    e.BeginDoc();
    // A4 in pixels at 96 per inch: 56 rows of 20 take 1120, and a 57th would reach 1140, past the
    // page.
    ASSERT_NEAR(e.Page().Height(), 1122.52, 0.01);
    auto* columns = e.StartTable(2, 0, 0);
    ASSERT_NE(columns, nullptr);
    (*columns)[0].Width = 100;
    (*columns)[1].Width = 150;
    for (int r = 0; r < 100; ++r) {
        e.NewTableRow(20);
        // Each cell's text is "row " and the last digit of the row number.
        e.TableCellText(0, u"row " + std::u16string(1, static_cast<char16_t>(u'0' + r % 10)));
    }
    e.FinishTable();
    ASSERT_EQ(e.TablePaginations().size(), 1u);
    const TgtTablePagination& p = e.TablePaginations()[0];
    EXPECT_EQ(p.FirstPage, 1);
    // Rows started on each page from FirstPage on: 56 on page 1 and 44 on page 2, then a trailing
    // 0.
    EXPECT_EQ(p.RowCounts, (std::vector<int> { 56, 44, 0 }));
    EXPECT_EQ(e.PageCount(), 2);
    e.baseLayout = true;
    e.EndDoc();
    // Page 2 starts its rows at the top; 100 rows of 2 cells, each a rectangle and 4 lines.
    EXPECT_EQ(e.callsStarting("RenderTable").size(), 2u);
    EXPECT_EQ(e.callsStarting("RenderRectangle").size(), 200u);
    // Each cell draws one rectangle and four border lines, so 100 rows of 2 cells give 200
    // rectangles and 800 lines.
    EXPECT_EQ(e.callsStarting("RenderLine").size(), 800u);
    EXPECT_EQ(e.texts.size(), 100u);
    const auto rects = e.callsStarting("RenderRectangle");
    // The rectangle index is row * 2 + column, so 111 is row 55 column 1 and 113 is row 56 column
    // 1. Column 1 starts at x 100, after column 0's width.
    EXPECT_EQ(rects[111], "RenderRectangle 100,1100 250,1120");  // row 55, the last of page 1, column 1
    EXPECT_EQ(rects[113], "RenderRectangle 100,0 250,20");       // row 56, the first of page 2
}

TEST(DirectFlow, TableRowsGrowToTheirCellsAndAreCutToThePage)
{
    RecordingWriter e;
    e.TableSettings.SetCellInsets(2, 3, 2, 3);
    e.TableSettings.SetDefaultColumnWidth(60);
    e.TableSettings.SetDefaultRowHeight(5000);
    e.BeginDoc();
    // Rows can be added only after StartTable; without a table the call returns -1.
    EXPECT_EQ(e.NewTableRow(), -1);  // no table
    auto* columns = e.StartTable(3, 10, 10);
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ((*columns)[2].Width, 60);
    // The first row, 10 high, leaves the area's bottom less 10.
    EXPECT_EQ(e.NewTableRow(10), e.DrawingArea().bottom - 10);
    e.TableCellText(0, u"several words that wrap in a narrow column");
    // Column 5 does not exist in a table of 3 columns, so this text is dropped and row 0 keeps two
    // cells.
    e.TableCellText(5, u"no such column");
    e.TableCellImage(
        1,
        [] {
            auto g = std::make_shared<TgtGraphic>();
            g->Image = std::make_shared<Bitmap>(100, 50);
            g->Width = 100;
            g->Height = 50;
            return g;
        }(),
        100, 50);
    e.NewTableRow();  // the default height is lowered below the page's content height
    e.NewTableRow(100000);
    e.FinishTable();
    const TgtTableItem& t = *e.TablePaginations().at(0).Table;
    const double l = lineHeight(e);
    ASSERT_EQ(t.RowHeights.size(), 3u);
    // Row 0 grows to at least three wrapped lines plus 6 of vertical insets.
    EXPECT_GE(t.RowHeights[0], std::nearbyint(3 * l + 6));
    EXPECT_EQ(t.Rows[0].size(), 2u);
    auto& image = dynamic_cast<TgtImageItem&>(*t.Rows[0][1]);
    // 60 wide less 4 of insets gives 56; 100 by 50 scaled to 56 keeps the 2:1 ratio, giving 28.
    EXPECT_EQ(image.Width, 56);   // the column less the insets
    EXPECT_EQ(image.Height, 28);  // keeping its aspect ratio
    const double content = e.Page().Height();
    // The too-tall default row and the 100000-high row are cut to the page, and each row then
    // starts a page of its own: counts of 1, 1, 1 and a trailing 0.
    EXPECT_EQ(t.RowHeights[1], std::nearbyint(content - 1));
    EXPECT_EQ(t.RowHeights[2], std::floor(content));
    EXPECT_EQ(e.TablePaginations()[0].RowCounts, (std::vector<int> { 1, 1, 1, 0 }));
}

TEST(DirectFlow, AutoWidthColumnsWidenAndTitlesOpenTheTable)
{
    RecordingWriter e;
    e.TableSettings.AutoWidth = true;
    e.TableSettings.ShowTitles = true;
    e.TableSettings.SetTitleHeight(30);
    e.TableSettings.SetDefaultColumnWidth(10);
    e.BeginDoc();
    auto* columns = e.StartTable(2, 0, 0);
    (*columns)[0].Title = u"Name";
    (*columns)[1].Title = u"Page <%Pg#%>";
    e.NewTableRow(12);
    e.TableCellText(1, u"a rather long cell text");
    e.FinishTable();
    // AutoWidth has widened column 1 from its default of 10 to more than its cell text.
    EXPECT_GT((*e.TablePaginations()[0].Table).Columns[1].Width, e.MeasureText(u"a rather long cell text", e.Font).cx);
    e.baseLayout = true;
    e.EndDoc();
    ASSERT_EQ(e.shown.size(), 3u);
    EXPECT_EQ(e.shown[0], u"Name");
    // Titles are drawn before the cells, and the page token in a title is filled in.
    EXPECT_EQ(e.shown[1], u"Page 1");
    EXPECT_EQ(e.shown[2], u"a rather long cell text");
}

TEST(DirectFlow, CellDrawEventChangesFramesAndBrushes)
{
    RecordingWriter e;
    e.TableSettings.SetDefaultColumnWidth(50);
    // The handler removes the side borders of every cell and fills the cell at row 0, column 1
    // red.
    e.OnCellDraw = [](TgtCustomDocumentEngine&, int row, int column, Pen&, Brush& brush, Font&, TgtFrame& frame) {
        frame.IsLeft = frame.IsRight = false;
        if (row == 0 && column == 1)
            brush = Brush::solid(clRed);
    };
    e.BeginDoc();
    e.StartTable(2, 0, 0);
    e.NewTableRow(20);
    e.FinishTable();
    e.baseLayout = true;
    e.EndDoc();
    // Two cells left with only their top and bottom borders give 4 lines instead of 8.
    EXPECT_EQ(e.callsStarting("RenderLine").size(), 4u);
}

TEST(DirectFlow, EngineStatesRestoreTheDrawingState)
{
    RecordingWriter e;
    std::vector<std::string> errors;
    e.OnErrorMessage = [&](TgtCustomDocumentEngine&, const std::exception& ex) { errors.push_back(ex.what()); };
    // With no document there is nothing to save, so -1 comes back.
    EXPECT_EQ(e.SaveEngineState(), -1);  // no document
    e.BeginDoc();
    e.ClearEngineStates();
    // After the states are cleared, -1 finds no last state and reports one error.
    e.RestoreEngineState(-1);
    EXPECT_EQ(errors, std::vector<std::string> { "Not a valid Engine State identifier" });
    e.Font.weight = FW_BOLD;
    e.TextFormatting.Alignment = 3;
    e.TableSettings.SetDefaultRowHeight(17);
    const int first = e.SaveEngineState();
    e.Font.weight = FW_NORMAL;
    e.TextFormatting.Alignment = 1;
    e.TableSettings.SetDefaultRowHeight(3);
    e.SetTextRotation(45);
    const int second = e.SaveEngineState();
    EXPECT_EQ(second, first + 1);
    e.Font.italic = true;
    // -1 restores the latest state and leaves it saved, so it can be restored again below.
    e.RestoreEngineState(-1);  // the last one, which stays
    EXPECT_FALSE(e.Font.italic);
    EXPECT_EQ(e.TextFormatting.Alignment, 1);
    e.RestoreEngineState(first);
    EXPECT_TRUE(e.Font.bold());
    EXPECT_EQ(e.TextFormatting.Alignment, 3);
    EXPECT_EQ(e.TableSettings.DefaultRowHeight(), 17);
    EXPECT_EQ(e.TextRotation, 45);  // not part of a state
    e.RestoreEngineState(-1);
    EXPECT_EQ(e.TableSettings.DefaultRowHeight(), 3);
    for (int bad : { -2, second + 1 })
        e.RestoreEngineState(bad);
    // -2 and one past the last id each add an error to the one from before.
    EXPECT_EQ(errors.size(), 3u);
    e.OnErrorMessage = nullptr;
    // With no handler, the same failure is thrown instead.
    EXPECT_THROW(e.RestoreEngineState(99), EInvalidEngineState);
}

TEST(DirectFlow, SetActivePageReopensAnEarlierPage)
{
    RecordingWriter e;
    std::vector<std::string> errors;
    e.OnErrorMessage = [&](TgtCustomDocumentEngine&, const std::exception& ex) { errors.push_back(ex.what()); };
    // This is the first of the four Invalid Page Number errors.
    e.SetActivePage(1);  // no document: no pages
    e.BeginDoc();
    e.PlaceText(0, 0, u"one");
    e.NewPage();
    e.PlaceText(0, 0, u"two");
    e.BeginPara();
    e.AddParagraphText(u"flow");
    e.EndPara();
    const double flowOfTwo = e.FlowPosition();
    for (int bad : { 0, 3, -1 })
        e.SetActivePage(bad);
    EXPECT_EQ(errors, std::vector<std::string>(4, "Invalid Page Number"));
    e.SetActivePage(1);
    EXPECT_EQ(e.CurrentPage(), 1);
    // Reopening page 1 brings back that page's flow position, which was 0.
    EXPECT_EQ(e.FlowPosition(), 0);
    e.PlaceText(0, 20, u"one again");
    e.SetActivePage(2);
    EXPECT_EQ(e.FlowPosition(), flowOfTwo);
    e.NewPage();  // still after the last page
    EXPECT_EQ(e.CurrentPage(), 3);
    e.EndDoc();
    // Texts are drawn page by page, so the late text on page 1 comes before two.
    EXPECT_EQ(e.texts, (std::vector<std::u16string> { u"one", u"one again", u"two" }));

    RecordingWriter each;
    each.Preferences().ProcessAfterEachPage = true;
    each.OnErrorMessage = e.OnErrorMessage;
    each.BeginDoc();
    each.NewPage();
    // ProcessAfterEachPage has already rendered page 1. Neither call changes the page or reports
    // an error, so errors stays at 4.
    each.SetActivePage(1);  // pages are already rendered: nothing
    each.SetActivePage(0);
    EXPECT_EQ(each.CurrentPage(), 2);
    EXPECT_EQ(errors.size(), 4u);
}
