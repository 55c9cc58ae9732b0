// The subsetter's output loaded by FreeType, an independent TrueType reader.
#include "pdf/gtPDFFont_subset.h"
#include "support/TestPaths.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

using namespace lumatype::pdf;

namespace {

// Every test here skips rather than fails when this font file is missing.
const char* kFont = "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf";

// Parses a font from memory with FreeType and answers glyph questions about it. It keeps its own
// copy of the bytes because a memory face reads from the caller's buffer until FT_Done_Face, so
// bytes_ has to outlive face_.
class FreeTypeFace {
public:
    explicit FreeTypeFace(const std::string& bytes)
        : bytes_(bytes)
    {
        FT_Init_FreeType(&lib_);
        // ok_ records whether the bytes parsed as a face; when they did not, the destructor
        // releases only the library.
        ok_ = FT_New_Memory_Face(
                  lib_, reinterpret_cast<const FT_Byte*>(bytes_.data()), static_cast<FT_Long>(bytes_.size()), 0, &face_)
            == 0;
    }
    ~FreeTypeFace()
    {
        if (ok_)
            FT_Done_Face(face_);
        FT_Done_FreeType(lib_);
    }
    bool ok() const { return ok_; }
    FT_Face face() const { return face_; }
    // FreeType answers 0 for a character the face does not map.
    unsigned glyph(char32_t c) const { return FT_Get_Char_Index(face_, c); }
    // The outline's point count, or -1 when the glyph does not load.
    int points(unsigned g) const
    {
        // The outline is loaded unscaled, unhinted and with composites expanded, so a composite's
        // count includes the points of its components.
        if (FT_Load_Glyph(face_, g, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING))
            return -1;
        return face_->glyph->outline.n_points;
    }
    bool composite(unsigned g) const
    {
        // NO_RECURSE keeps FreeType from expanding a composite, so the format reports the
        // composite itself rather than a merged outline.
        return FT_Load_Glyph(face_, g, FT_LOAD_NO_SCALE | FT_LOAD_NO_RECURSE) == 0
            && face_->glyph->format == FT_GLYPH_FORMAT_COMPOSITE;
    }

private:
    std::string bytes_;
    FT_Library lib_ {};
    FT_Face face_ {};
    bool ok_ = false;
};

// Sums the data as big-endian 32-bit words with wraparound and drops any tail shorter than four
// bytes; for example, 00 00 00 01 00 00 00 02 gives 3.
uint32_t WholeChecksum(const std::string& s)
{
    uint32_t sum = 0;
    for (size_t i = 0; i + 4 <= s.size(); i += 4)
        sum += static_cast<uint32_t>(static_cast<unsigned char>(s[i]) << 24 | static_cast<unsigned char>(s[i + 1]) << 16
            | static_cast<unsigned char>(s[i + 2]) << 8 | static_cast<unsigned char>(s[i + 3]));
    return sum;
}

}  // namespace

TEST(SubsetTrueTypeFont, KeepsTheUsedOutlinesAndNumbering)
{
    if (!std::filesystem::exists(kFont))
        GTEST_SKIP() << "fonts-liberation2 not installed";
    const std::string font = lumatype::test::readFile(kFont);
    FreeTypeFace original(font);
    ASSERT_TRUE(original.ok());
    std::set<uint16_t> used;
    // Ranging over the literal also visits its terminating U'\0', so used also gets the glyph the
    // face gives U+0000, and the two l's collapse into one set entry.
    for (char32_t c : U"Hello")
        used.insert(static_cast<uint16_t>(original.glyph(c)));

    SubsetResult r = SubsetTrueTypeFont(font, used);
    ASSERT_TRUE(r.subset);
    EXPECT_LT(r.bytes.size(), font.size() / 4);
    EXPECT_EQ(r.bytes.size() % 4, 0u);
    EXPECT_EQ(WholeChecksum(r.bytes), 0xB1B0AFBAu);

    FreeTypeFace subset(r.bytes);
    ASSERT_TRUE(subset.ok());
    // The subset keeps every glyph slot, so glyph ids need no renumbering; unused glyphs only lose
    // their outlines.
    EXPECT_EQ(subset.face()->num_glyphs, original.face()->num_glyphs);
    for (char32_t c : U"Hello") {
        unsigned g = subset.glyph(c);
        EXPECT_EQ(g, original.glyph(c));
        EXPECT_GT(subset.points(g), 0);
        EXPECT_EQ(subset.points(g), original.points(g));
    }
    // An unused glyph is still there, without an outline.
    EXPECT_EQ(subset.points(subset.glyph(U'Z')), 0);
}

TEST(SubsetTrueTypeFont, KeepsTheComponentsOfCompositeGlyphs)
{
    if (!std::filesystem::exists(kFont))
        GTEST_SKIP() << "fonts-liberation2 not installed";
    const std::string font = lumatype::test::readFile(kFont);
    FreeTypeFace original(font);
    ASSERT_TRUE(original.ok());
    // Accented letters are built from the plain letter and the accent.
    std::set<uint16_t> used;
    // The string view stops before the terminator, so only the four letters are looked up.
    for (char32_t c : std::u32string_view(U"żółć"))
        used.insert(static_cast<uint16_t>(original.glyph(c)));
    // This guards the premise: without a composite among the used glyphs, the checks below would
    // prove nothing about components.
    ASSERT_TRUE(std::any_of(used.begin(), used.end(), [&](uint16_t g) { return original.composite(g); }))
        << "the test font builds accented letters from components";
    SubsetResult r = SubsetTrueTypeFont(font, used);
    ASSERT_TRUE(r.subset);
    EXPECT_LT(r.bytes.size(), font.size() / 4);
    FreeTypeFace subset(r.bytes);
    ASSERT_TRUE(subset.ok());
    // points expands composites, so a nonzero count equal to the original's shows that components
    // not listed in used survived.
    for (uint16_t g : used) {
        EXPECT_GT(subset.points(g), 0) << g;
        EXPECT_EQ(subset.points(g), original.points(g)) << g;
    }
    // Letters neither used nor part of a used one have no outline.
    EXPECT_EQ(subset.points(subset.glyph(U'Z')), 0);
}

TEST(SubsetTrueTypeFont, FallsBackToTheWholeFont)
{
    if (!std::filesystem::exists(kFont))
        GTEST_SKIP() << "fonts-liberation2 not installed";
    const std::string font = lumatype::test::readFile(kFont);
    const struct {
        std::string bytes;
        std::set<uint16_t> glyphs;
    } cases[] = {
        { "not a font", { 1 } },
        { font.substr(0, 200), { 1 } },  // directory pointing past the end
        { std::string(12, '\0'), { 1 } },
    };
    // Each input must come back byte for byte with subset false: text that is no font, a font cut
    // off after 200 bytes, and twelve zero bytes.
    for (const auto& c : cases) {
        SubsetResult r = SubsetTrueTypeFont(c.bytes, c.glyphs);
        EXPECT_FALSE(r.subset);
        EXPECT_EQ(r.bytes, c.bytes);
    }
}
