// Word wrapping and justification of the direct drawing operations.
#include "engine/gtTextLayout.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lumatype;

namespace {

// One font for every measurement, so widths taken here with TextWidth and widths handed to
// WrapText and JustifyLine refer to the same glyph metrics.
const Font kFont = Font::make("Arial", 10);

// Concatenates the pieces with nothing between them; because wrapped lines keep their own blanks
// and breaks, the result equals the wrapped text exactly when no character was lost.
std::u16string joined(const std::vector<std::u16string>& lines)
{
    std::u16string s;
    for (const auto& l : lines)
        s += l;
    return s;
}

}  // namespace

TEST(TextLayout, WrapsAtBlanksAndKeepsEveryCharacter)
{
    // Trailing blanks are part of these widths: w holds exactly "alpha beta " and narrow exactly
    // "alpha ", so the expected splits fall right after those blanks.
    const double w = TextWidth(u"alpha beta ", kFont);
    const double narrow = TextWidth(u"alpha ", kFont);
    struct Case {
        std::u16string text;
        double width;
        std::vector<std::u16string> lines;
    };
    const Case cases[] = {
        { u"alpha beta alpha beta", w, { u"alpha beta ", u"alpha beta" } },
        { u"alpha  beta", narrow, { u"alpha ", u" beta" } },  // a blank after a blank starts the next word
        { u"one\r\ntwo", w, { u"one\r\n", u"two" } },         // CR LF is one break
        { u"one\n\ntwo", w, { u"one\r\n", u"\r\n", u"two" } },
        { u"one\n", w, { u"one\r\n" } },  // the empty last line goes
        { u"", w, { u"" } },
    };
    for (const Case& c : cases) {
        std::vector<std::u16string> lines;
        // The same width serves as first and later line width, and the return value is that width
        // rounded by std::nearbyint.
        EXPECT_EQ(WrapText(c.text, lines, kFont, false, c.width, c.width), static_cast<int>(std::nearbyint(c.width)));
        EXPECT_EQ(lines, c.lines) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(TextLayout, AWordWiderThanTheLineIsCutIntoPiecesThatJoinToIt)
{
    const std::u16string word = u"Supercalifragilisticexpialidocious";
    // 1.0 is narrower than any character, so at that width every piece is a single character.
    for (double width : { 20.0, 37.0, 60.0, 1.0 }) {
        std::vector<std::u16string> lines;
        WrapText(u"ab " + word + u" cd", lines, kFont, false, width, width);
        EXPECT_EQ(joined(lines), u"ab " + word + u" cd") << width;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_FALSE(lines[i].empty()) << width;
            // Every piece but single characters fits.
            if (lines[i].size() > 1 && lines[i].back() != u' ') {
                // Pieces ending in a blank are skipped as well, so a trailing blank may carry a
                // line past the width.
                EXPECT_LE(TextWidth(lines[i], kFont), width) << width;
            }
        }
    }
    std::vector<std::u16string> lines;
    WrapText(word, lines, kFont, false, 30, 30);
    EXPECT_EQ(joined(lines), word);
    EXPECT_GT(lines.size(), 3u);
    EXPECT_LE(TextWidth(lines[0], kFont), 30);
    EXPECT_GT(TextWidth(lines[0] + lines[1].substr(0, 1), kFont), 30);  // each piece the longest that fits
}

TEST(TextLayout, ContinuesTheLastLineAndHonoursTheFirstWidth)
{
    // The vector already holds "start ", and the new text continues that last line instead of
    // opening a new one.
    std::vector<std::u16string> lines { u"start " };
    WrapText(u"more words here", lines, kFont, false, 1000, 1000);
    EXPECT_EQ(lines, std::vector<std::u16string> { u"start more words here" });

    std::vector<std::u16string> narrowFirst;
    const double w = TextWidth(u"aaaa ", kFont);
    // The first line may only be as wide as "aaaa ", later lines twice that, so only the first
    // break comes early.
    WrapText(u"aaaa bb aaaa bb", narrowFirst, kFont, false, TextWidth(u"aaaa ", kFont), 2 * w);
    EXPECT_EQ(narrowFirst, (std::vector<std::u16string> { u"aaaa ", u"bb aaaa bb" }));
}

TEST(TextLayout, NoWrapAndNoWidth)
{
    std::vector<std::u16string> lines { u"old" };
    // With no-wrap set, the old contents are replaced by the whole text on one line; the returned
    // width is that of the text plus a trailing blank plus 4, with 2 as the last argument.
    const int needed = WrapText(u"one long line", lines, kFont, true, 5, 5, 2);
    EXPECT_EQ(lines, std::vector<std::u16string> { u"one long line" });
    EXPECT_EQ(needed, static_cast<int>(std::nearbyint(TextWidth(u"one long line ", kFont) + 4)));
    EXPECT_EQ(WrapText(u"text", lines, kFont, false, 0, 0), 0);
    // A negative later width comes back rounded, -3.4 to -3, and neither this call nor the
    // zero-width one changes lines.
    EXPECT_EQ(WrapText(u"text", lines, kFont, false, 10, -3.4), -3);
    EXPECT_EQ(lines, std::vector<std::u16string> { u"one long line" });
}

TEST(TextLayout, JustifySpreadsBlanksBetweenWordsOrCharacters)
{
    const double blank = TextWidth(u" ", kFont);
    const std::u16string line = u"a b c";
    const double width = TextWidth(line, kFont) + 5 * blank;
    // 5 blanks over 2 gaps: 2 after the first word, 3 after the second.
    EXPECT_EQ(JustifyLine(line, kFont, width), u"a   b    c");
    // Without blanks the extra blanks go between characters, later gaps taking more: 3 over 2 gaps
    // gives 1 then 2.
    EXPECT_EQ(JustifyLine(u"abc", kFont, TextWidth(u"abc", kFont) + 3 * blank), u"a b  c");
    EXPECT_EQ(JustifyLine(u"", kFont, 100), u"");
    EXPECT_EQ(JustifyLine(line, kFont, TextWidth(line, kFont)), line);  // no room: unchanged
    // Leading blanks stay as they are and do not count as a gap, so the one extra blank goes
    // between "lead" and "x".
    EXPECT_EQ(JustifyLine(u"  lead x", kFont, TextWidth(u"  lead x", kFont) + blank), u"  lead  x");
}
