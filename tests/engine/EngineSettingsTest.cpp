// Units, page sizes, the file name, page selection, link detection and variables.
#include "RecordingWriter.h"
#include "engine/gtCstPlnEng.h"
#include "engine/gtFindLink.h"
#include "engine/gtPageRange.h"
#include "platform/SystemInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

using namespace lumatype;
using lumatype::test::RecordingWriter;

TEST(Units, UnitFactorAtTwoResolutions)
{
    // Each factor is the number of pixels per unit: millimetres go through 2.83464 points per
    // millimetre, so at 96 PPI one millimetre is about 3.78 pixels, and a twip is 0.05 of a point.
    struct Case {
        TgtUnitType unit;
        int ppi;
        double factor;
    } cases[] = {
        { muPixels, 96, 1.0 },
        { muInches, 96, 96.0 },
        { muMM, 96, 96 / 72.0 * 2.83464 },
        { muPoints, 96, 96 / 72.0 },
        { muTwips, 96, 96 / 72.0 * 0.05 },
        { muInches, 120, 120.0 },
        { muMM, 120, 120 / 72.0 * 2.83464 },
        { muPixels, 120, 1.0 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(UnitFactorFor(c.unit, c.ppi), c.factor) << int(c.unit) << " at " << c.ppi;
}

TEST(Units, ToDeviceConvertsUserUnitsAndInputResolution)
{
    RecordingWriter e;
    e.SetMeasurementUnit(muPixels);
    // In pixels, with the input resolution equal to the device's, values pass through unchanged.
    EXPECT_EQ(e.ToDeviceX(123.5), 123.5);
    EXPECT_EQ(e.ToDeviceY(-7), -7);
    e.InputXRes = 192;
    e.InputYRes = 48;
    // Input coordinates scale by device PPI over input resolution: 100 * 96 / 192 = 50, and 100 *
    // 96 / 48 = 200.
    EXPECT_DOUBLE_EQ(e.ToDeviceX(100), 50);
    EXPECT_DOUBLE_EQ(e.ToDeviceY(100), 200);
    e.SetMeasurementUnit(muInches);
    EXPECT_DOUBLE_EQ(e.ToDeviceX(1.0), e.PPI());
    EXPECT_DOUBLE_EQ(e.ToDeviceY(2.0), 2.0 * e.PPI());
    // Page lengths are kept in pixels and read in the unit.
    e.Page().SetLeftMargin(0.5);
    EXPECT_DOUBLE_EQ(e.Page().LeftMarginPx(), 48);
    e.SetMeasurementUnit(muPixels);
    EXPECT_DOUBLE_EQ(e.Page().LeftMargin(), 48);
}

TEST(PageSettings, PaperSizesInPixels)
{
    struct Case {
        TgtPaperSize size;
        double w, h;
    } cases[] = {
        { TgtPaperSize::A4, 8.2677, 11.6929 },
        { TgtPaperSize::Letter, 8.5, 11 },
        { TgtPaperSize::ps11X17, 10, 17 },
        { TgtPaperSize::EnvB6, 6.9291, 4.9212 },
        { TgtPaperSize::Ledger, 17, 11 },
        { TgtPaperSize::ISOB4, 9.8425, 13.8976 },
        { TgtPaperSize::FanfoldUS, 14.875, 11 },
        { TgtPaperSize::Note, 8.5, 11 },
    };
    for (const auto& c : cases) {
        // Page settings at 96 PPI, so every expected size is its paper size in inches times 96.
        TgtPageSettings p(96);
        p.SetPaperSize(c.size);
        EXPECT_DOUBLE_EQ(p.WidthPx(), c.w * 96) << int(c.size);
        EXPECT_DOUBLE_EQ(p.HeightPx(), c.h * 96) << int(c.size);
    }
    TgtPageSettings a4(96);
    // A4 is 8.2677 x 96 ≈ 793.7 and 11.6929 x 96 ≈ 1122.5, which round to 794 and 1123.
    EXPECT_EQ(std::lround(a4.WidthPx()), 794);
    EXPECT_EQ(std::lround(a4.HeightPx()), 1123);
    a4.SetOrientation(poLandscape);
    EXPECT_EQ(std::lround(a4.WidthPx()), 1123);
    // A new paper size keeps the landscape orientation, so Letter is 11 inches wide.
    a4.SetPaperSize(TgtPaperSize::Letter);
    EXPECT_DOUBLE_EQ(a4.WidthPx(), 11 * 96.0);
    EXPECT_EQ(PaperSizeInches(TgtPaperSize::Custom).width, 0);
    int sized = 0;
    for (int i = 0; i < kPaperSizeCount; ++i)
        sized += PaperSizeInches(static_cast<TgtPaperSize>(i)).width > 0;
    // Custom has no size of its own, and exactly 40 of the entries have a width.
    EXPECT_EQ(sized, 40);
}

TEST(Engine, DefaultsOfPublishedProperties)
{
    // A bare base engine, to read the defaults with no writer in between.
    TgtCustomDocumentEngine e;
    EXPECT_EQ(e.MeasurementUnit(), muInches);
    EXPECT_EQ(e.ReferencePoint(), rpBand);
    EXPECT_TRUE(e.AutoPaginate);
    EXPECT_EQ(e.BackgroundColor, clWhite);
    EXPECT_EQ(e.Page().PaperSize(), TgtPaperSize::A4);
    EXPECT_EQ(e.Page().Orientation(), poPortrait);
    EXPECT_FALSE(e.PageBorder.AnySide());
    EXPECT_EQ(e.PageBorder.Width, 1);
    EXPECT_EQ(e.ImageSettings.JPEGQuality, 100);
    EXPECT_EQ(e.ImageSettings.SourceDPI, screenPPI());
    EXPECT_EQ(e.ImageSettings.OutputImageFormat, TgtOutputImageFormat::ifBMP);
    const TgtPreferences& p = e.Preferences();
    EXPECT_TRUE(p.OpenAfterCreate && p.ShowSetupDialog && p.CalculateVariables);
    EXPECT_FALSE(p.EmailAfterCreate || p.OutputToUserStream || p.ProcessAfterEachPage);
    EXPECT_EQ(e.EngineCapabilities(), ecText | ecImage | ecShape);
    EXPECT_EQ(e.InputXRes, screenPPI());
    EXPECT_EQ(e.DocumentState(), dsIdle);
    TgtCustomPlainsheetEngine pe;
    EXPECT_TRUE(pe.Preferences().ActiveHyperLinks);
    EXPECT_TRUE(pe.Preferences().OpenAfterCreate);
}

TEST(Engine, FileNameLosesItsExtensionAndIsFixedDuringADocument)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        { "/out/report.pdf", "/out/report" },
        { "report", "report" },
        { "a.b/c", "a.b/c" },
        { "/x/archive.tar.gz", "/x/archive.tar" },
        { "", "" },
    };
    for (const auto& c : cases) {
        RecordingWriter e;
        e.SetFileName(c.in);
        EXPECT_EQ(e.FileName(), c.out) << c.in;
    }
    RecordingWriter e;
    e.SetFileName("/out/first.pdf");
    e.BeginDoc();
    // While a document is in progress the file name is fixed and the new one is ignored.
    e.SetFileName("/out/second.pdf");
    EXPECT_EQ(e.FileName(), "/out/first");
    e.EndDoc();
    // Once the document has ended, a new name takes effect.
    e.SetFileName("/out/second.pdf");
    EXPECT_EQ(e.FileName(), "/out/second");
}

TEST(PagesToRender, Selection)
{
    struct Case {
        const char* spec;
        std::vector<int> selected;  // of pages 1..6
    } cases[] = {
        { "", { 1, 2, 3, 4, 5, 6 } },
        { "2-3,5", { 2, 3, 5 } },
        { " 2 - 3 , 5 ", { 5 } },
        { "4", { 4 } },
        { "\"1,2\",6", { 6 } },
        { "x,3", { 3 } },
        { "-3", {} },
        { "5-", {} },
        { "3-1", {} },
        { "1-2-3", {} },
        { "99999999999999999999", {} },
        { "6-100", { 6 } },
        { "2, 4", { 2, 4 } },
    };
    for (const auto& c : cases) {
        std::vector<int> got;
        for (int n = 1; n <= 6; ++n)
            if (PageSelected(c.spec, n))
                got.push_back(n);
        EXPECT_EQ(got, c.selected) << "'" << c.spec << "'";
    }
}

TEST(FindLink, Table)
{
    struct Case {
        std::u16string text;
        int start;
        std::u16string link;
        // The position is 1-based on return: "see " is four characters, so the link starts at
        // index 4 and pos becomes 5.
        int pos;  // after the call
    } cases[] = {
        { u"see http://example.com/a?b=1 now", 0, u"http://example.com/a?b=1", 5 },
        { u"visit www.example.org.", 0, u"www.example.org.", 7 },
        { u"no links here", 0, u"", 0 },
        { u"mail jo.doe@mail.example.com today", 0, u"jo.doe@mail.example.com", 6 },
        { u"user@localhost only", 0, u"", 0 },
        { u"ftp://files.x/y and http://z.w", 0, u"ftp://files.x/y", 1 },
        { u"ftp://files.x/y and http://z.w x", 16, u"http://z.w", 21 },
        { u"open c:\\docs\\file.txt now", 0, u"c:\\docs\\file.txt", 6 },
        { u"path c:\\docs\\noext", 0, u"", 0 },
        { u"WWW.UPPER.COM", 0, u"WWW.UPPER.COM", 1 },
        { u"http://a.b", 1, u"http://a.b", 1 },
        { u"", 0, u"", 0 },
        { u"abc", 9, u"", 9 },
        // A text without ':', '@' or "www." is passed over unread: links at its very start and
        // end, and texts with only some of what a marker needs.
        { u"www.start.org rest", 0, u"www.start.org", 1 },
        { u"ends with wWw.", 0, u"wWw.", 11 },
        { u"wwww.four.org", 0, u"www.four.org", 2 },
        { u"ww.not.a.link", 0, u"", 0 },
        { u"w.w.w.x", 0, u"", 0 },
        { u"W w w.x", 0, u"", 0 },
        { u"to a@b.cd", 0, u"a@b.cd", 4 },
        { u"d:\\x.y", 0, u"d:\\x.y", 1 },
        { u"a.b::c->d", 0, u"", 0 },
        { u"Foo::bar(a ? b : c)", 0, u"", 0 },
        { u"@param string $x", 0, u"", 0 },
        { u"x.y@example", 0, u"", 0 },
        { u"@since 2.5.0", 0, u"@since", 1 },
    };
    for (const auto& c : cases) {
        int pos = c.start;
        EXPECT_EQ(FindLink(c.text, pos), c.link) << std::string(c.text.begin(), c.text.end());
        // When nothing is found, the position stays where it started, even past the end, as with 9
        // on "abc".
        EXPECT_EQ(pos, c.link.empty() ? c.start : c.pos) << std::string(c.text.begin(), c.text.end());
    }
    for (char16_t ch : std::u16string(u"%&+-./09:=?@AZ_az"))
        EXPECT_TRUE(IsUrlChar(ch));
    for (char16_t ch : std::u16string(u" \"<>\\#~é"))
        EXPECT_FALSE(IsUrlChar(ch));
}

TEST(Outline, EntriesAndLinks)
{
    RecordingWriter e;
    // Entries are refused with -1 while no document is in progress.
    EXPECT_EQ(e.AddTOCEntry(u"idle", -1, 1, 0), -1);
    e.BeginDoc();
    // The arguments are title, parent index, page and Y; each accepted entry returns its index in
    // the list.
    EXPECT_EQ(e.AddTOCEntry(u"One", -1, 1, 10), 0);
    EXPECT_EQ(e.AddTOCEntry(u"Sub", 0, 1, 20), 1);
    EXPECT_EQ(e.AddTOCEntry(u"Bad parent", 5, 1, 0), -1);
    EXPECT_EQ(e.AddTOCEntry(u"Bad parent", -2, 1, 0), -1);
    // Page 2 does not exist yet, so the entry is refused; page 0 is refused as well.
    EXPECT_EQ(e.AddTOCEntry(u"Page 2", -1, 2, 0), -1);
    EXPECT_EQ(e.AddTOCEntry(u"Page 0", -1, 0, 0), -1);
    // A link entry takes a parent and a URL and is stored with PageNo 0; parent 3 is refused
    // because no entry 3 exists yet.
    EXPECT_EQ(e.AddTOCLink(u"Site", 1, "http://x.y"), 2);
    EXPECT_EQ(e.AddTOCLink(u"Bad", 3, "http://x.y"), -1);
    e.NewPage();
    // After NewPage, page 2 is valid and the entry gets the next index, 3.
    EXPECT_EQ(e.AddTOCEntry(u"Page 2", -1, 2, 0), 3);
    ASSERT_EQ(e.TOCList().size(), 4u);
    EXPECT_EQ(e.TOCList()[1].ParentIndex, 0);
    EXPECT_EQ(e.TOCList()[1].Y, 20);
    EXPECT_EQ(e.TOCList()[2].PageNo, 0);
    EXPECT_EQ(e.TOCList()[2].Link, "http://x.y");
    e.EndDoc();
    // EndDoc clears the outline.
    EXPECT_TRUE(e.TOCList().empty());
}

TEST(Variables, Expansion)
{
    RecordingWriter e;
    e.DocInfo.Author = u"Ann";
    e.DocInfo.Title = u"T";
    e.BeginDoc();
    e.NewPage();
    e.NewPage();
    // Variable names ignore case; after two NewPage calls both the page number and the page count
    // are 3.
    EXPECT_EQ(e.ExpandVariables(u"p <%pg#%>/<%PGCNT%> by <%Author%> <%title%>", true), u"p 3/3 by Ann T");
    // With false, <%Pg#%> is left as it is.
    EXPECT_EQ(e.ExpandVariables(u"p <%Pg#%>", false), u"p <%Pg#%>");
    EXPECT_EQ(e.ExpandVariables(u"", true), u"");
    // Empty document fields expand to empty text.
    EXPECT_EQ(e.ExpandVariables(u"<%Subject%>|<%Creator%>", true), u"|");
    EXPECT_EQ(e.ExpandVariables(u"<%ShortDate%>", true).find(u"<%"), std::u16string::npos);
    std::vector<std::u16string> asked;
    e.OnCalcVariables = [&](TgtCustomDocumentEngine&, const std::u16string& name, std::u16string& value) {
        asked.push_back(name);
        value = name == u"Self" ? u"<%Self%>" : u"[" + name + u"]";
    };
    // Names the engine does not know go to the handler. "A" and "a" are asked about once, <%%> and
    // the unclosed "<%B" stay as text, a value holding a marker is not expanded again, and <%Pg#%>
    // with false never reaches the handler.
    EXPECT_EQ(e.ExpandVariables(u"<%A%> <%a%> <%%> <%B <%C%> <%Self%> <%Pg#%>", false),
        u"[A] [A] <%%> <%B [C] <%Self%> <%Pg#%>");
    EXPECT_EQ(asked, (std::vector<std::u16string> { u"A", u"C", u"Self" }));
    e.Preferences().CalculateVariables = false;
    // With CalculateVariables off nothing is expanded, even when true is passed.
    EXPECT_EQ(e.ExpandVariables(u"<%Pg#%>", true), u"<%Pg#%>");
    e.EndDoc();
}

TEST(Variables, ShortDateFollowsTheLocalesOrder)
{
    struct Row {
        const char* format;
        const char* order;
    } rows[] = { { "%m/%d/%y", "MDY" }, { "%d.%m.%Y", "DMY" }, { "%Y-%m-%d", "YMD" }, { "%D", "MDY" }, { "%F", "YMD" },
        { "%e/%m/%Y", "DMY" }, { "", "MDY" } };
    for (const Row& r : rows)
        EXPECT_EQ(DateOrderOf(r.format), r.order) << r.format;

    LocaleInfo german;
    german.dateSeparator = '.';
    german.dateOrder = "DMY";
    // The injected locale sets the date separator and order that <%ShortDate%> uses.
    LocaleInfo::inject(german);
    // Today's date, written with the injected locale's day.month.year order.
    auto today = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local {};
        localtime_r(&now, &local);
        char text[32];
        const std::size_t n = std::strftime(text, sizeof text, "%d.%m.%Y", &local);
        return std::u16string(text, text + n);
    };
    RecordingWriter e;
    e.BeginDoc();
    const std::u16string before = today();
    const std::u16string date = e.ExpandVariables(u"<%ShortDate%>", true);
    const std::u16string after = today();  // the day may turn between the two
    // The injected locale is removed before the assertion, so it is gone even when the check
    // fails.
    LocaleInfo::inject(std::nullopt);
    EXPECT_TRUE(date == before || date == after);
}
