#include "platform/FontManager.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

using namespace lumatype;

namespace {

Font font(const std::string& name, int height, bool bold = false, bool italic = false)
{
    Font f;
    f.name = name;
    f.height = height;
    f.weight = bold ? FW_BOLD : FW_NORMAL;
    f.italic = italic;
    return f;
}

// Advances of a text's characters measured with FreeType alone, hinted, at `ppem` pixels.
std::vector<int> freetypeAdvances(const FontFace& face, int ppem, std::u16string_view text)
{
    FT_Library lib = nullptr;
    FT_Face ft = nullptr;
    std::vector<int> out;
    if (FT_Init_FreeType(&lib) != 0)
        return out;
    if (FT_New_Face(lib, face.path.c_str(), face.index, &ft) == 0) {
        FT_Set_Pixel_Sizes(ft, 0, FT_UInt(ppem));
        for (char16_t c : text) {
            FT_Load_Char(ft, c, FT_LOAD_DEFAULT);
            out.push_back(int((ft->glyph->advance.x + 32) >> 6));
        }
        FT_Done_Face(ft);
    }
    FT_Done_FreeType(lib);
    return out;
}

}  // namespace

TEST(FontManager, MatchesFamiliesLikeTheDesktop)
{
    FontManager& fm = FontManager::instance();
    const std::string sansSerif = fm.face(font("sans-serif", -13)).family;
    ASSERT_FALSE(sansSerif.empty());
    const struct {
        const char* asked;
        std::string expected;
    } cases[] = {
        { "Courier New", "Liberation Mono" },
        { "Times New Roman", "Liberation Serif" },
        { "Arial", "Liberation Sans" },
        { "Tahoma", sansSerif },
        { "No Such Font At All", sansSerif },
        { "DejaVu Sans Mono", "DejaVu Sans Mono" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(fm.face(font(c.asked, -13)).family, c.expected) << c.asked;
    const FontFace boldItalic = fm.face(font("Courier New", -13, true, true));
    EXPECT_NE(boldItalic.path.find("LiberationMono-BoldItalic"), std::string::npos) << boldItalic.path;
    EXPECT_FALSE(boldItalic.syntheticBold);
}

TEST(FontManager, WidthsAgreeWithFreeTypeForMonospacedAndProportionalFaces)
{
    FontManager& fm = FontManager::instance();
    const std::u16string text = u"Hello, World! iiiWWW 0123";
    for (const char* name : { "Courier New", "Arial", "Times New Roman", "DejaVu Sans" })
        for (int px : { 11, 13, 16, 27 }) {
            const Font f = font(name, -px);
            const std::vector<int> expected = freetypeAdvances(fm.face(f), px, text);
            ASSERT_EQ(expected.size(), text.size());
            EXPECT_EQ(fm.charAdvances(f, text), expected) << name << " " << px;
            int sum = 0;
            for (int a : expected)
                sum += a;
            const Size size = fm.measureText(text, f);
            EXPECT_EQ(size.cx, sum) << name;
            const TextMetrics tm = fm.metrics(f);
            EXPECT_EQ(size.cy, tm.ascent + tm.descent);
        }
    // Metric-compatible faces give the widths of the faces they stand for, in 1/1000 em.
    EXPECT_EQ(fm.charWidth(font("Courier New", -1000), 'W'), 600);
    EXPECT_EQ(fm.charWidth(font("Arial", -1000), 'i'), 222);
    EXPECT_EQ(fm.charWidth(font("Arial", -1000), 'H'), 722);
    EXPECT_EQ(fm.charWidth(font("Arial", -1000), ' '), 278);
    EXPECT_EQ(fm.charWidth(font("Courier New", -13), 'i'), 8);
}

TEST(FontManager, EmptyTextMeasuresAsOneBlankOfWidthOne)
{
    FontManager& fm = FontManager::instance();
    const Font f = font("Arial", -13);
    EXPECT_EQ(fm.measureText(u"", f), (Size { 1, fm.metrics(f).height }));
}

TEST(FontManager, SurrogatePairsMeasureAsOneCharacter)
{
    FontManager& fm = FontManager::instance();
    const Font f = font("DejaVu Sans", -20);
    const std::vector<int> adv = fm.charAdvances(f, u"a\U0001D400b");
    ASSERT_EQ(adv.size(), 4u);
    EXPECT_EQ(adv[2], 0);
    EXPECT_EQ(fm.measureText(u"a\U0001D400b", f).cx, adv[0] + adv[1] + adv[3]);
}

TEST(FontManager, TextMetricsLikeGdi)
{
    FontManager& fm = FontManager::instance();
    // Liberation Mono: 2048 units per em, Windows ascent 1705, descent 615.
    const TextMetrics mono = fm.metrics(font("Courier New", -13));
    EXPECT_EQ(mono.ascent, 11);
    EXPECT_EQ(mono.descent, 4);
    EXPECT_EQ(mono.height, 15);
    EXPECT_EQ(mono.internalLeading, 2);
    EXPECT_EQ(mono.aveCharWidth, 8);
    EXPECT_TRUE(mono.fixedPitch);
    EXPECT_TRUE(mono.trueType);
    EXPECT_EQ(mono.pitchAndFamily, int(FF_MODERN) | TMPF_TRUETYPE | TMPF_VECTOR);

    const TextMetrics sans = fm.metrics(font("Arial", -1000));
    EXPECT_FALSE(sans.fixedPitch);
    EXPECT_EQ(sans.pitchAndFamily, int(FF_SWISS) | TMPF_TRUETYPE | TMPF_VECTOR | TMPF_FIXED_PITCH);
    EXPECT_EQ(sans.charset, ANSI_CHARSET);
    EXPECT_EQ(fm.metrics(font("Times New Roman", -13)).pitchAndFamily & 0xF0, FF_ROMAN);

    // A positive height asks for the cell height instead of the em.
    const TextMetrics cell = fm.metrics(font("Arial", 30));
    EXPECT_NEAR(cell.height, 30, 1);
    EXPECT_GT(cell.internalLeading, 0);
}

TEST(FontManager, OutlineMetricsForFontDescriptors)
{
    FontManager& fm = FontManager::instance();
    const OutlineMetrics italic = fm.outlineMetrics(font("Times New Roman", -1000, false, true));
    EXPECT_EQ(italic.emSquare, 2048);
    EXPECT_LT(italic.italicAngle, -100);
    EXPECT_LT(italic.underscorePosition, 0);
    EXPECT_GT(italic.underscoreSize, 0);
    EXPECT_GT(italic.strikeoutPosition, 0);
    EXPECT_GT(italic.capHeight, 500);
    EXPECT_LT(italic.capHeight, italic.ascent);
    EXPECT_LT(italic.fontBox.left, italic.fontBox.right);
    EXPECT_GT(italic.fontBox.top, 0);
    EXPECT_LT(italic.fontBox.bottom, 0);
    EXPECT_EQ(fm.outlineMetrics(font("Arial", -1000)).italicAngle, 0);
}

TEST(FontManager, CharsetsOfDejaVuSansFromItsCodePageBits)
{
    const std::vector<std::uint8_t> sets = FontManager::instance().supportedCharsets("DejaVu Sans");
    for (std::uint8_t expected :
        { ANSI_CHARSET, EASTEUROPE_CHARSET, RUSSIAN_CHARSET, GREEK_CHARSET, TURKISH_CHARSET, BALTIC_CHARSET })
        EXPECT_TRUE(std::find(sets.begin(), sets.end(), expected) != sets.end()) << int(expected);
    EXPECT_TRUE(std::find(sets.begin(), sets.end(), SHIFTJIS_CHARSET) == sets.end());
    EXPECT_TRUE(std::is_sorted(sets.begin(), sets.end()));
    // A family that is not installed answers for the face that stands in for it.
    EXPECT_FALSE(FontManager::instance().supportedCharsets("Courier New").empty());
}

TEST(FontManager, FamilyNamesAndFontFileBytes)
{
    FontManager& fm = FontManager::instance();
    const std::vector<std::string> names = fm.familyNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    for (const char* expected : { "DejaVu Sans", "Liberation Mono", "Liberation Sans", "Liberation Serif" })
        EXPECT_TRUE(std::binary_search(names.begin(), names.end(), expected)) << expected;

    const Font f = font("Courier New", -13);
    const std::string bytes = fm.fontFileBytes(f);
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\0\1\0\0", 4));
    std::ifstream file(fm.face(f).path, std::ios::binary | std::ios::ate);
    EXPECT_EQ(std::size_t(file.tellg()), bytes.size());
}

// A PDF names each font as the installed family spells it, whatever the case it was asked in.
TEST(FontManager, InstalledSpellingIgnoresCase)
{
    FontManager& fm = FontManager::instance();
    const struct {
        const char* asked;
        const char* spelled;
    } cases[] = {
        { "DejaVu Sans", "DejaVu Sans" },
        { "dejavu sans", "DejaVu Sans" },
        { "LIBERATION MONO", "Liberation Mono" },
        { "Liberation serif", "Liberation Serif" },
        { "No Such Family Ωμέγα", "No Such Family Ωμέγα" },  // not installed: kept as asked
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(fm.installedSpelling(c.asked), c.spelled) << c.asked;
}

TEST(FontManager, CharacterMapAndGlyphWidths)
{
    FontManager& fm = FontManager::instance();
    const Font f = font("Arial", -13);
    const auto map = fm.characterMap(f);
    const auto widths = fm.glyphWidths1000(f);
    const auto a = std::find_if(map.begin(), map.end(), [](const auto& e) { return e.first == U'H'; });
    ASSERT_NE(a, map.end());
    ASSERT_LT(a->second, widths.size());
    EXPECT_EQ(widths[a->second], 722);
    EXPECT_TRUE(std::is_sorted(map.begin(), map.end()));
}

TEST(FontManager, SyntheticBoldWidensByOnePixel)
{
    FontManager& fm = FontManager::instance();
    // DejaVu Math TeX Gyre comes in one weight only.
    const Font regular = font("DejaVu Math TeX Gyre", -20);
    Font bold = regular;
    bold.weight = FW_BOLD;
    const FontFace face = fm.face(bold);
    if (face.family != "DejaVu Math TeX Gyre")
        GTEST_SKIP() << "face not installed";
    EXPECT_TRUE(face.syntheticBold);
    EXPECT_EQ(fm.charWidth(bold, 'a'), fm.charWidth(regular, 'a') + 1);
    EXPECT_EQ(fm.metrics(bold).weight, FW_BOLD);
}

// Fonts asked for in turn, more of them than the manager keeps at hand, each differing from
// another in one thing only: every answer is that font's own, as a manager asked for it alone
// gives it ("Aé Ω" in each: the widths differ by weight, slant and size).
TEST(FontManager, FontsAskedForInTurnAreToldApartByWeightSlantSizeAndName)
{
    const Font regular = font("Liberation Sans", -16);
    Font red = regular;
    red.color = 0x0000FF;  // the colour plays no part in measuring
    const std::vector<Font> fonts = { regular, font("Liberation Sans", -16, true),
        font("Liberation Sans", -16, false, true), font("Liberation Sans", -17), font("Liberation Serif", -16),
        font("Liberation Mono", -16), red };
    const std::u16string text = u"Aé Ω wide";
    std::vector<int> widths, heights, ascents;
    for (const Font& f : fonts) {
        FontManager alone;
        widths.push_back(alone.measureText(text, f).cx);
        heights.push_back(alone.metrics(f).height);
        ascents.push_back(alone.metrics(f).ascent);
    }
    EXPECT_NE(widths[0], widths[1]);  // the cases do differ
    EXPECT_NE(widths[0], widths[3]);
    EXPECT_EQ(widths[0], widths[6]);

    FontManager shared;
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < fonts.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(shared.measureText(text, fonts[i]).cx, widths[i]);
            EXPECT_EQ(shared.metrics(fonts[i]).height, heights[i]);
            EXPECT_EQ(shared.metrics(fonts[i]).ascent, ascents[i]);
            EXPECT_EQ(shared.charWidth(fonts[i], u'W'), FontManager().charWidth(fonts[i], u'W'));
        }
}

// A manager lent to a thread is its instance() while the loan lasts, also on a thread started
// later (what keeps a document's fonts for the next); afterwards the thread has its own again.
TEST(FontManager, ALentManagerIsTheThreadsInstanceWhileLent)
{
    FontManager kept;
    FontManager* own = &FontManager::instance();
    EXPECT_NE(own, &kept);
    {
        const FontManager::Lend lend(kept);
        EXPECT_EQ(&FontManager::instance(), &kept);
        {
            FontManager inner;
            const FontManager::Lend nested(inner);
            EXPECT_EQ(&FontManager::instance(), &inner);
        }
        EXPECT_EQ(&FontManager::instance(), &kept);
    }
    EXPECT_EQ(&FontManager::instance(), own);
    const Font f = font("Liberation Mono", 16);
    const int width = kept.charWidth(f, U'W');
    for (int run = 0; run < 2; ++run)
        std::thread([&] {
            const FontManager::Lend lend(kept);
            EXPECT_EQ(&FontManager::instance(), &kept);
            EXPECT_EQ(FontManager::instance().charWidth(f, U'W'), width);
        }).join();
}
