// The decoration's settings and the pieces shared by the engine road and print: template parts,
// source variables, band places.
#include "convert/PageDecoration.h"
#include "platform/IniFile.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::test;

TEST(PageDecoration, TemplatePartsSplitAtUnescapedBars)
{
    struct Row {
        const char* text;
        std::array<std::string, 3> parts;
    } rows[] = {
        { "", { "", "", "" } },
        { "<%FileName%>", { "<%FileName%>", "", "" } },
        { "|Page <%Pg#%> of <%PgCnt%>|", { "", "Page <%Pg#%> of <%PgCnt%>", "" } },
        { "a|b|c", { "a", "b", "c" } },
        { "a||c", { "a", "", "c" } },
        { "a|b|c|d", { "a", "b", "c|d" } },  // a fourth part stays in the right one
        { "x \\| y|z", { "x | y", "z", "" } },
        { "C:\\\\dir\\file|", { "C:\\dir\\file", "", "" } },  // "\\" a backslash, other backslashes kept
        { "end\\", { "end\\", "", "" } },
    };
    for (const auto& r : rows)
        EXPECT_EQ(SplitBandTemplate(r.text), r.parts) << r.text;
}

TEST(PageDecoration, SourceVariablesNameTheFileAndLeaveOtherNames)
{
    TempDir dir;
    const std::string path = dir.file("page one.html");
    EXPECT_EQ(SourceVariable("FileName", path), "page one.html");
    EXPECT_EQ(SourceVariable("filepath", path), path);
    EXPECT_EQ(SourceVariable("FILENAME", ""), "");
    EXPECT_EQ(SourceVariable("Title", path), std::nullopt);
    auto calc = SourceVariables(path);
    std::u16string value;
    calc(u"FileName", value);
    EXPECT_EQ(value, u"page one.html");
    calc(u"Unknown", value);
    EXPECT_EQ(value, u"<%Unknown%>");
    // A relative path is given in full.
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    EXPECT_EQ(SourceVariable("FilePath", "./a/../b.html"), (dir.path() / "b.html").string());
    std::filesystem::current_path(cwd);
}

TEST(PageDecoration, OptionsIniRoundTripAndDefaults)
{
    TempDir dir;
    IniFile ini(dir.file("Options.ini"));
    EXPECT_EQ(ReadPageDecoration(ini), PageDecoration {});
    EXPECT_FALSE(PageDecoration {}.HasBands());
    const PageDecoration set { "<%FileName%>|x \\| y", "Page <%Pg#%> of <%PgCnt%>", true };
    WritePageDecoration(ini, set);
    EXPECT_EQ(ReadPageDecoration(IniFile(dir.file("Options.ini"))), set);
    const std::string text = readFile(dir.file("Options.ini"));
    EXPECT_NE(text.find("[Page Decoration]\nHeader=<%FileName%>|x \\| y\nFooter=Page <%Pg#%> of <%PgCnt%>\n"
                        "Line Numbers=1\n"),
        std::string::npos)
        << text;
}

// The header sits above the text area and the footer below it, with the rules between; neither
// overlaps the text, and both stay on the page when the margins are small.
TEST(PageDecoration, BandsSitInTheMargins)
{
    struct Row {
        Rect area;
        int pageHeight, lineHeight, ppi;
    } rows[] = {
        { { 25, 25, 600, 800 }, 1123, 13, 96 },
        { { 300, 300, 2200, 3200 }, 3508, 40, 300 },
        { { 25, 5, 600, 1120 }, 1123, 13, 96 },
    };
    for (const auto& r : rows) {
        const BandBoxes b = PlaceBandBoxes(r.area, r.pageHeight, r.lineHeight, r.ppi);
        EXPECT_LE(b.header.bottom, b.headerRuleY);
        EXPECT_LT(b.headerRuleY, std::max(1, r.area.top));
        EXPECT_GE(b.header.top, 0);
        EXPECT_GT(b.footerRuleY, r.area.bottom - 1);
        EXPECT_GE(b.footer.top, b.footerRuleY);
        EXPECT_LE(b.footer.bottom, r.pageHeight);
        EXPECT_EQ(b.header.left, r.area.left);
        EXPECT_EQ(b.footer.right, r.area.right);
        if (r.area.top > 2 * r.lineHeight) {
            EXPECT_EQ(b.header.height(), r.lineHeight);
        }
    }
}
