// The cell layout of page text: columns from left edges, rows from tops, page stacking.
#include "SheetSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lumatype;
using namespace lumatype::test;

namespace {

struct Cell {
    int row, column;
    std::u16string text;
    bool operator==(const Cell&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Cell& c)
{
    return os << "(" << c.row << "," << c.column << " " << std::string(c.text.begin(), c.text.end()) << ")";
}

// The base layout with a writer that only notes where each text went.
class RecordingSheetEngine : public TgtCustomSpreadSheetEngine {
public:
    std::vector<Cell> cells;

protected:
    void RenderText(TgtTextItem& item) override
    {
        auto& fm = dynamic_cast<TgtFmTextItem&>(item);
        if (!TrimText(item.Lines.front()).empty())
            cells.push_back({ fm.Row + SheetRowOffset(), fm.Column, item.Lines.front() });
    }
};

struct Placed {
    const char16_t* text;
    double x, y;  // in columns and rows of the sheet
    int alignment = 0;
};

class SheetLayout : public ::testing::Test {
protected:
    RecordingSheetEngine engine;
    double w = 0, h = 0;

    void SetUp() override
    {
        engine.SetMeasurementUnit(muPixels);
        engine.Preferences().ShowSetupDialog = false;
        engine.Preferences().OpenAfterCreate = false;
    }
    void begin()
    {
        engine.BeginDoc();
        w = engine.SheetColumnWidth();
        h = engine.SheetRowHeight();
    }
    void place(const std::vector<Placed>& items)
    {
        for (const auto& p : items) {
            auto item = AddText(engine, p.text, p.x * w, p.y * h);
            item->Alignment = static_cast<std::uint8_t>(p.alignment);
        }
    }
    std::vector<Cell> layOut(const std::vector<Placed>& items)
    {
        begin();
        place(items);
        engine.EndDoc();
        return engine.cells;
    }
};

}  // namespace

TEST_F(SheetLayout, ColumnsJoinAndSplit)
{
    struct Case {
        const char* name;
        std::vector<Placed> items;
        std::vector<Cell> expected;
    };
    const std::vector<Case> cases = {
        { "apart on one line: two columns", { { u"a", 0, 0 }, { u"b", 2.2, 0 } }, { { 0, 0, u"a" }, { 0, 2, u"b" } } },
        { "within a column width, rows apart: one column", { { u"a", 0, 0 }, { u"b", 0.3, 1 } },
            { { 0, 0, u"a" }, { 1, 0, u"b" } } },
        { "within a column width on one row: the column splits",
            { { u"ab", 0, 0 }, { u"cd", 0.5, 0 }, { u"ef", 0.4, 1 } },
            { { 0, 0, u"ab" }, { 0, 1, u"cd" }, { 1, 1, u"ef" } } },
        { "tops less than half a line apart share a row", { { u"a", 0, 0 }, { u"b", 2, 0.3 } },
            { { 0, 0, u"a" }, { 0, 2, u"b" } } },
    };
    for (const auto& c : cases) {
        RecordingSheetEngine fresh;
        fresh.SetMeasurementUnit(muPixels);
        fresh.Preferences().ShowSetupDialog = false;
        fresh.Preferences().OpenAfterCreate = false;
        fresh.BeginDoc();
        const double cw = fresh.SheetColumnWidth(), rh = fresh.SheetRowHeight();
        for (const auto& p : c.items)
            AddText(fresh, p.text, p.x * cw, p.y * rh);
        fresh.EndDoc();
        EXPECT_EQ(fresh.cells, c.expected) << c.name;
    }
}

TEST_F(SheetLayout, RightAlignedNumbersShareTheirColumn)
{
    engine.Preferences().ApplyAlignment = true;
    begin();
    const double right = 3 * w;
    const lumatype::Font font = lumatype::Font::make("Courier New", 10);
    for (int i = 0; i < 3; ++i) {
        const std::u16string text = i == 0 ? u"1" : i == 1 ? u"1234567890123" : u"123";
        auto item = AddText(engine, text, 0, (i + 1) * h, font);
        item->X = right - engine.MeasureText(text, font).cx;
        item->Alignment = 1;
    }
    engine.EndDoc();
    ASSERT_EQ(engine.cells.size(), 3u);
    EXPECT_EQ(engine.cells[0].column, engine.cells[1].column);
    EXPECT_EQ(engine.cells[1].column, engine.cells[2].column);
}

TEST_F(SheetLayout, BlankLinesWithRowSpacing)
{
    EXPECT_EQ(layOut({ { u"a", 0, 0 }, { u"b", 0, 5 } }), (std::vector<Cell> { { 0, 0, u"a" }, { 5, 0, u"b" } }));
    RecordingSheetEngine packed;
    packed.SetMeasurementUnit(muPixels);
    packed.Preferences().ShowSetupDialog = false;
    packed.Formatting.RowSpacing = 0;
    packed.BeginDoc();
    AddText(packed, u"a", 0, 0);
    AddText(packed, u"b", 0, 5 * packed.SheetRowHeight());
    packed.EndDoc();
    EXPECT_EQ(packed.cells, (std::vector<Cell> { { 0, 0, u"a" }, { 1, 0, u"b" } }));
}

TEST_F(SheetLayout, ColumnSpacingPacksTheColumns)
{
    engine.Formatting.ColumnSpacing = 1;
    EXPECT_EQ(layOut({ { u"a", 0, 0 }, { u"b", 4, 0 }, { u"c", 9, 0 } }),
        (std::vector<Cell> { { 0, 1, u"a" }, { 0, 3, u"b" }, { 0, 5, u"c" } }));
}

TEST_F(SheetLayout, SecondPageStartsBelowTheFirst)
{
    begin();
    place({ { u"first", 0, 0 } });
    engine.NewPage();
    place({ { u"second", 0, 0 } });
    engine.EndDoc();
    ASSERT_EQ(engine.cells.size(), 2u);
    const int pageRows = static_cast<int>(std::nearbyint(std::nearbyint(engine.Page().HeightPx()) / engine.RowUnit()));
    EXPECT_EQ(engine.cells[1].row, engine.cells[0].row + pageRows + 1);
}

TEST_F(SheetLayout, ColumnsPastTheLastOneJoinIntoIt)
{
    begin();
    for (int c = 250; c < 300; c += 10)
        AddText(engine, u"c" + std::u16string(1, char16_t(u'0' + (c - 250) / 10)), c * w, 0);
    engine.EndDoc();
    ASSERT_FALSE(engine.cells.empty());
    EXPECT_EQ(engine.cells.back(), (Cell { 0, 255, u"c1c2c3c4" }));
    for (const auto& cell : engine.cells)
        EXPECT_LE(cell.column, 255);
}

TEST_F(SheetLayout, FontsAndAttributesAreListedOnce)
{
    begin();
    lumatype::Font f = lumatype::Font::make("Arial", 10);
    f.color = clWindow;  // like the window background
    EXPECT_EQ(engine.AddFont(f), 0);
    EXPECT_EQ(engine.Fonts()[0].color, clWindowText);
    EXPECT_EQ(engine.AddFont(f), 0);
    f.weight = FW_BOLD;
    EXPECT_EQ(engine.AddFont(f), 1);
    const auto brush = lumatype::Brush::solid(clRed);
    EXPECT_EQ(engine.AddCellAttrib(5, 4, false, brush, 0), 0);
    EXPECT_EQ(engine.AddCellAttrib(5, 4, false, brush, 0), 0);
    EXPECT_EQ(engine.AddCellAttrib(5, 4, true, brush, 0), 1);
    engine.EndDoc();
}

TEST_F(SheetLayout, TextsDrawnOverOneAnotherKeepCellsOfTheirOwn)
{
    for (bool multiPass : { false, true }) {
        RecordingSheetEngine e;
        e.SetMeasurementUnit(muPixels);
        e.Preferences().ShowSetupDialog = false;
        e.Preferences().MultiPass = multiPass;
        e.BeginDoc();
        AddText(e, u"abcdef", 0, 0);
        AddText(e, u"gh", 10, 0);
        e.EndDoc();
        ASSERT_EQ(e.cells.size(), 2u);
        EXPECT_EQ(e.cells[0].row, e.cells[1].row);
        EXPECT_NE(e.cells[0].column, e.cells[1].column) << multiPass;
    }
}

namespace {

struct OptionCase {
    const char* name;
    bool applyAlignment, multiPass;
    std::vector<Placed> items;  // a right-aligned item's x is its right edge
    std::vector<Cell> expected;
};

std::vector<Cell> LayOutWith(const OptionCase& c)
{
    RecordingSheetEngine e;
    e.SetMeasurementUnit(muPixels);
    e.Preferences().ShowSetupDialog = false;
    e.Preferences().OpenAfterCreate = false;
    e.Preferences().ApplyAlignment = c.applyAlignment;
    e.Preferences().MultiPass = c.multiPass;
    e.BeginDoc();
    const double cw = e.SheetColumnWidth(), rh = e.SheetRowHeight();
    const lumatype::Font font = lumatype::Font::make("Courier New", 10);
    for (const auto& p : c.items) {
        double x = p.x * cw;
        if (p.alignment == 1)
            x -= e.MeasureText(p.text, font).cx;
        auto item = AddText(e, p.text, x, p.y * rh, font);
        item->Alignment = static_cast<std::uint8_t>(p.alignment);
    }
    e.EndDoc();
    return e.cells;
}

}  // namespace

TEST_F(SheetLayout, ApplyAlignmentPutsRightAlignedTextsUnderWhatTheyLineUpWith)
{
    const std::vector<OptionCase> cases = {
        // Right edges at 4.2 columns: the long number starts in column 2, the short ones in 4;
        // the heading's middle is where the long number's middle is.
        { "off: the short numbers stand apart, in the column of their left edges", false, false,
            { { u"Amount", 2.6, 0 }, { u"1234567890123", 4.2, 1, 1 }, { u"7", 4.2, 2, 1 }, { u"42", 4.2, 3, 1 } },
            { { 0, 2, u"Amount" }, { 1, 2, u"1234567890123" }, { 2, 4, u"7" }, { 3, 4, u"42" } } },
        { "on: the numbers join the heading their left edges reach", true, false,
            { { u"Amount", 2.6, 0 }, { u"1234567890123", 4.2, 1, 1 }, { u"7", 4.2, 2, 1 }, { u"42", 4.2, 3, 1 } },
            { { 0, 3, u"Amount" }, { 1, 3, u"1234567890123" }, { 2, 3, u"7" }, { 3, 3, u"42" } } },
        { "on, nothing above to line up with: the numbers keep one column", true, false,
            { { u"1234567890123", 4.2, 1, 1 }, { u"7", 4.2, 2, 1 } }, { { 1, 4, u"1234567890123" }, { 2, 4, u"7" } } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(LayOutWith(c), c.expected) << c.name;
}

TEST_F(SheetLayout, MultiPassSeparatesTextsThatLandedInOneCell)
{
    // Two texts at one left edge whose tops are less than half a line apart land in one cell.
    const std::vector<Placed> stacked = { { u"upper", 0, 0 }, { u"lower", 0, 0.4 }, { u"next", 0, 1 } };
    const std::vector<OptionCase> cases = {
        { "off: the later text moves a column right", false, false, stacked,
            { { 0, 0, u"upper" }, { 0, 1, u"lower" }, { 1, 0, u"next" } } },
        { "on: the lower text moves a row down, and the rows below with it", false, true, stacked,
            { { 0, 0, u"upper" }, { 1, 0, u"lower" }, { 2, 0, u"next" } } },
        { "on, texts apart: nothing moves", false, true, { { u"a", 0, 0 }, { u"b", 3, 0 }, { u"c", 0, 1 } },
            { { 0, 0, u"a" }, { 0, 3, u"b" }, { 1, 0, u"c" } } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(LayOutWith(c), c.expected) << c.name;
}
