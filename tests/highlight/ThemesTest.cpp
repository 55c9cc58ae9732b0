// Colour themes: the shipped ones load, read well, and the default is the editors' own look;
// a theme is found by its name or file name and only inside its folder.
#include "highlight/dcTheme.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

using namespace lumatype;
using namespace lumatype::test;

namespace {

// Styles of the editors' states (a breakpoint's line, a search match), not of text.
bool isTextStyle(const std::string& name)
{
    return name != "BreakPoint" && name != "Error line" && name != "Marked Block" && name != "Search Match";
}

}  // namespace

TEST(Themes, ContrastRatioAsTheGuidelinesMeasureIt)
{
    struct Case {
        TColor a, b;
        double ratio;
    };
    const Case cases[] = {
        { clBlack, clWhite, 21.0 },
        { clWhite, clWhite, 1.0 },
        { 0x777777, clWhite, 4.48 },  // the grey that just fails 4.5:1
        { 0x808080, clWhite, 3.95 },
        { clWindow, clBlack, 21.0 },  // a system colour through its value
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << std::hex << c.a;
}

TEST(Themes, ShippedThemesReadWellAndTheDefaultIsTheEditorsOwnLook)
{
    const std::vector<TTheme> themes = ListThemes(dataDir());
    ASSERT_GE(themes.size(), 8u);
    EXPECT_EQ(themes.front().Name, "Scheme colours");
    std::set<std::string> names;
    int dark = 0;
    for (const TTheme& theme : themes) {
        SCOPED_TRACE(theme.Name);
        EXPECT_TRUE(names.insert(theme.Name).second) << "named twice";
        const TTheme defaults = DefaultTheme();
        ASSERT_EQ(theme.Styles.size(), defaults.Styles.size());
        if (theme.Name == "Scheme colours") {
            // The look every conversion had before themes, kept as it is (its grey comments
            // included, which read at 3.95:1).
            EXPECT_EQ(theme.BackColor, defaults.BackColor);
            EXPECT_EQ(theme.LineNumberColor, defaults.LineNumberColor);
            for (size_t i = 0; i < theme.Styles.size(); ++i)
                EXPECT_EQ(theme.Styles[i].FontColor, defaults.Styles[i].FontColor) << theme.Styles[i].Name;
            continue;
        }
        dark += ContrastRatio(theme.BackColor, clBlack) < ContrastRatio(theme.BackColor, clWhite);
        for (const TTextStyle& style : theme.Styles) {
            if (!isTextStyle(style.Name))
                continue;
            const TColor back = style.UseMemoColor ? theme.BackColor : style.Color;
            EXPECT_GE(ContrastRatio(style.FontColor, back), 4.5) << style.Name;
        }
        EXPECT_GE(ContrastRatio(theme.LineNumberColor, theme.BackColor), 4.5) << "line numbers";
    }
    EXPECT_GE(dark, 4);  // a high-contrast dark one and three dark palettes
}

TEST(Themes, FoundByNameOrFileNameOnlyInTheirFolder)
{
    TempDir dir;
    namespace fs = std::filesystem;
    fs::create_directories(dir.file("themes"));
    writeFile(dir.file("themes/night-owl.theme"),
        "[Theme]\r\nName=Night Owl\r\n[Background]\r\nColor=$00221100\r\n[Style Comment]\r\nFont Color=$00AABBCC\r\n");
    writeFile(dir.file("outside.theme"), "[Theme]\r\nName=Outside\r\n");
    struct Case {
        const char* asked;
        const char* found;  // nullptr: none
    };
    const Case cases[] = {
        { "Night Owl", "Night Owl" },
        { "night owl", "Night Owl" },
        { "night-owl", "Night Owl" },
        { "scheme colours", "Scheme colours" },  // the default look needs no file
        { "../outside", nullptr },
        { "Outside", nullptr },
        { "", nullptr },
    };
    for (const Case& c : cases) {
        auto theme = FindTheme(dir.path().string(), c.asked);
        if (!c.found) {
            EXPECT_FALSE(theme.has_value()) << c.asked;
            continue;
        }
        ASSERT_TRUE(theme.has_value()) << c.asked;
        EXPECT_EQ(theme->Name, c.found);
    }
    const TTheme owl = *FindTheme(dir.path().string(), "Night Owl");
    EXPECT_EQ(owl.BackColor, TColor(0x00221100));
    // What the file leaves out keeps the default.
    const TTheme defaults = DefaultTheme();
    for (size_t i = 0; i < owl.Styles.size(); ++i)
        EXPECT_EQ(owl.Styles[i].FontColor, owl.Styles[i].Name == "Comment" ? TColor(0x00AABBCC) : defaults.Styles[i].FontColor);

    // Written and read back, a theme is the same.
    SaveTheme(owl, dir.file("themes/copy.theme"));
    const TTheme copy = LoadTheme(dir.file("themes/copy.theme"));
    EXPECT_EQ(copy.Name, owl.Name);
    EXPECT_EQ(copy.BackColor, owl.BackColor);
    EXPECT_EQ(copy.LineNumberColor, owl.LineNumberColor);
    for (size_t i = 0; i < copy.Styles.size(); ++i)
        EXPECT_EQ(copy.Styles[i].FontColor, owl.Styles[i].FontColor);
    EXPECT_THROW(LoadTheme(dir.file("themes/missing.theme")), std::exception);
}
