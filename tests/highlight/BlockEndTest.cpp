// Leaving blocks by the two delimiter properties a right delimiter alone cannot say:
// EndAnywhere (the end tag of a script ends it inside a comment, a string or a nested block)
// and EndChars (an unquoted attribute value ends at a blank, a quote or ">").
#include "TokenRows.h"

#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::test;

namespace {

// Block 0 text 1. Block 1 (case-sensitive code) entered after "<s>" and left before "</s";
// text 2, identifiers 3, "//" and "/* */" comments 4, "…" strings 5. Block 2 nested in it
// from "{" to "}" (inclusive), text 6.
void buildCodeInMarkup(TSyntaxScheme& s, bool endAnywhere)
{
    s.SyntaxVersion = 3;
    s.SyntaxBlocks[0].FIText = 1;
    TSyntaxBlock& code = AddChildBlock(s, 1, 0, 2, { "<s>", "</s", false, true });
    code.BlockDelimiters[0].EndAnywhere = endAnywhere;
    code.CaseSensitive = true;
    code.UseIdentifiers = true;
    code.FIIdentifier = 3;
    code.UseComments = code.UseSingleLineComments = code.UseMultiLineComments = true;
    code.SingleLineCommentDelimiters.push_back(lineToken(4, "//"));
    code.MultiLineCommentDelimiters.push_back(blockToken(4, "/*", "*/"));
    code.UseStrings = code.UseSingleLineStrings = true;
    code.SingleLineStringDelimiters.push_back(blockToken(5, "\"", "\""));
    AddChildBlock(s, 2, 1, 6, { "{", "}", true, true });
}

// Block 0 text 1; a tag block from "<" to ">" (inclusive), text 3, identifiers 4, "…" strings
// 6; in it a value block entered after "=" and ended by any of `endChars`, text 5.
void buildTagWithValues(TSyntaxScheme& s, const std::string& endChars)
{
    s.SyntaxVersion = 3;
    s.SyntaxBlocks[0].FIText = 1;
    TSyntaxBlock& tag = AddChildBlock(s, 1, 0, 3, { "<", ">", true, true });
    tag.UseIdentifiers = true;
    tag.FIIdentifier = 4;
    tag.UseStrings = tag.UseSingleLineStrings = true;
    tag.SingleLineStringDelimiters.push_back(blockToken(6, "\"", "\""));
    TSyntaxBlock& value = AddChildBlock(s, 2, 1, 5, { "=", "", false, true });
    for (unsigned char ch : endChars)
        value.BlockDelimiters[0].EndChars.set(ch);
}

}  // namespace

TEST(BlockEnd, EndAnywhereEndsTheBlockInsideTokensAndNestedBlocks)
{
    TSyntaxParser parser;
    buildCodeInMarkup(parser.SyntaxScheme(), true);
    parser.Rebuild();
    // Leaving for chain 0 leaves the delimiter index -1 (0x3F) and the inclusive flag as it was.
    checkRows(parser,
        {
            { "a line comment stops at the end tag", { { { "<s>", 1 }, { "a", 3 }, { "//c", 4 }, { "</s>x", 1 } } },
                { 0x003F0000 } },
            { "so does a string", { { { "<s>", 1 }, { "\"a", 5 }, { "</s>", 1 } } }, { 0x003F0000 } },
            { "a comment open from the line before, end tag in another case (block 0 compares)",
                { { { "<s>", 1 }, { "/* a", 4 } }, { { "b ", 4 }, { "</S>y", 1 } } }, { 0x01400100, 0x003F0000 } },
            { "a block nested in the code ends with it", { { { "<s>", 1 }, { "{a", 6 }, { "</s>", 1 } } },
                { 0x00BF0000 } },
            { "an end tag right after a nested block closed (the minified style sheet)",
                { { { "<s>", 1 }, { "{a}", 6 }, { "</s>", 1 } } }, { 0x00BF0000 } },
        });
}

// The code block of buildCodeInMarkup with two more blocks that end anywhere: "[[" … "]]"
// (inclusive, text 7) in the code, and in that one a block entered after "(" and left before
// "</s" like the code (text 8), so both search the line alike.
void buildNestedEnds(TSyntaxScheme& s)
{
    buildCodeInMarkup(s, true);
    TSyntaxBlock& brackets = AddChildBlock(s, 3, 1, 7, { "[[", "]]", true, true });
    brackets.BlockDelimiters[0].EndAnywhere = true;
    brackets.UseStrings = brackets.UseSingleLineStrings = true;
    brackets.SingleLineStringDelimiters.push_back(blockToken(5, "\"", "\""));
    AddChildBlock(s, 4, 3, 8, { "(", "</s", false, true }).BlockDelimiters[0].EndAnywhere = true;
}

TEST(BlockEnd, NestedBlocksThatEndAnywhereEndWhereTheNearestEndStands)
{
    TSyntaxParser parser;
    buildNestedEnds(parser.SyntaxScheme());
    parser.Rebuild();
    // A token is cut where a block ends: with "]]" part of its block, the string keeps it.
    // Leaving for chain 0 from the inclusive block keeps its inclusive flag (0x00BF0000).
    checkRows(parser,
        {
            { "the inner block's end, then the outer's, on one line",
                { { { "<s>", 1 }, { "a", 3 }, { "[[", 7 }, { "\"b]]", 5 }, { "c", 3 }, { "</s>", 1 } } },
                { 0x003F0000 } },
            { "the outer end inside the inner block's string ends both",
                { { { "<s>", 1 }, { "[[", 7 }, { "\"b", 5 }, { "</s>", 1 } } }, { 0x00BF0000 } },
            { "in and out of the inner block twice; both end at one place, the outer wins",
                { { { "<s>", 1 }, { "[[x]]", 7 }, { "y", 3 }, { "[[", 7 }, { "\"z]]", 5 }, { "</s>", 1 } } },
                { 0x00BF0000 } },
            { "the innermost and the code end alike: the code, outermost, is left",
                { { { "<s>", 1 }, { "[[(", 7 }, { "q", 8 }, { "</s>w", 1 } } }, { 0x003F0000 } },
            { "the inner block's end ends the innermost too",
                { { { "<s>", 1 }, { "[[(", 7 }, { "q]]", 8 }, { "r", 3 } } }, { 0x01400000 } },
            { "an end that comes on a later line", { { { "<s>", 1 }, { "[[b", 7 } }, { { "c]]", 7 }, { "</s>", 1 } } },
                { 0x02800000, 0x00BF0000 } },
        });
}

TEST(BlockEnd, WithoutEndAnywhereTheStoredMeaningHolds)
{
    TSyntaxParser parser;
    buildCodeInMarkup(parser.SyntaxScheme(), false);
    parser.Rebuild();
    checkRows(parser,
        {
            { "the string runs to the line end", { { { "<s>", 1 }, { "\"a</s>b", 5 } } }, { 0x01400000 } },
            { "the comment too", { { { "<s>", 1 }, { "//</s>", 4 } } }, { 0x01400000 } },
        });
}

TEST(BlockEnd, EndAnywhereWithInclusiveDelimitersEndsAfterTheDelimiter)
{
    TSyntaxParser parser;
    TSyntaxScheme& s = parser.SyntaxScheme();
    s.SyntaxVersion = 3;
    s.SyntaxBlocks[0].FIText = 1;
    TSyntaxBlock& b = AddChildBlock(s, 1, 0, 2, { "<s>", "</s>", true, true });
    b.BlockDelimiters[0].EndAnywhere = true;
    b.UseStrings = b.UseSingleLineStrings = true;
    b.SingleLineStringDelimiters.push_back(blockToken(5, "\"", "\""));
    parser.Rebuild();
    checkRows(parser,
        { { "the open string takes the end tag", { { { "x", 1 }, { "<s>", 2 }, { "\"a</s>", 5 }, { "y", 1 } } },
            { 0x00BF0000 } } });
}

TEST(BlockEnd, EndAnywhereDoesNotCutIntoWords)
{
    TSyntaxParser parser;
    TSyntaxScheme& s = parser.SyntaxScheme();
    s.SyntaxVersion = 3;
    s.SyntaxBlocks[0].FIText = 1;
    TSyntaxBlock& b = AddChildBlock(s, 1, 0, 2, { "do", "end", false, true });
    b.BlockDelimiters[0].EndAnywhere = true;
    b.UseStrings = b.UseSingleLineStrings = true;
    b.SingleLineStringDelimiters.push_back(blockToken(5, "\"", "\""));
    parser.Rebuild();
    checkRows(parser,
        { { "end inside bend is no end", { { { "do", 1 }, { " ", 2 }, { "\"bend ", 5 }, { "end x", 1 } } },
            { 0x003F0000 } } });
}

TEST(BlockEnd, AStringCutByTheEndIsReportedWhole)
{
    TSyntaxParser parser;
    buildCodeInMarkup(parser.SyntaxScheme(), true);
    parser.Rebuild();
    std::vector<std::pair<int, std::string>> tokens;
    parser.OnGetToken = [&](TSyntaxParser&, int id, std::string_view text) { tokens.emplace_back(id, text); };
    ParseLines(parser, { "<s>\"a</s>" });
    std::vector<std::pair<int, std::string>> want = { { tkSymbol, "<" }, { tkIdentifier, "s" }, { tkSymbol, ">" },
        { tkSingleLineString, "\"a" }, { tkSymbol, "<" }, { tkSymbol, "/" }, { tkIdentifier, "s" }, { tkSymbol, ">" } };
    EXPECT_EQ(tokens, want);
}

TEST(BlockEnd, EndCharsEndAnUnquotedValue)
{
    TSyntaxParser parser;
    buildTagWithValues(parser.SyntaxScheme(), "\n >\"");
    parser.Rebuild();
    checkRows(parser,
        {
            { "a blank and \">\" end values",
                { { { "<", 3 }, { "a", 4 }, { " ", 3 }, { "b", 4 }, { "=", 3 }, { "c", 5 }, { " ", 3 }, { "d", 4 },
                    { "=", 3 }, { "1%", 5 }, { ">", 3 }, { "x", 1 } } },
                { 0x00BF0000 } },
            { "a quote right after \"=\" is a quoted value",
                { { { "<", 3 }, { "a", 4 }, { " ", 3 }, { "b", 4 }, { "=", 3 }, { "\"c\"", 6 }, { ">", 3 } } },
                { 0x00BF0000 } },
            { "with a line feed among them, the line end ends a value",
                { { { "<", 3 }, { "a", 4 }, { " ", 3 }, { "b", 4 }, { "=", 3 }, { "c", 5 } },
                    { { "d", 4 }, { ">", 3 } } },
                { 0x01800000, 0x00BF0000 } },
        });
}

TEST(BlockEnd, EndCharsWithoutALineFeedCarryTheValueOn)
{
    TSyntaxParser parser;
    buildTagWithValues(parser.SyntaxScheme(), " >");
    parser.Rebuild();
    checkRows(parser,
        { { "the value goes on", { { { "<", 3 }, { "b", 4 }, { "=", 3 }, { "c", 5 } }, { { "d", 5 }, { ">", 3 } } },
            { 0x02000000, 0x00BF0000 } } });
}

TEST(BlockEnd, EndCharsOfAnInclusiveBlockBelongToIt)
{
    TSyntaxParser parser;
    TSyntaxScheme& s = parser.SyntaxScheme();
    s.SyntaxVersion = 3;
    s.SyntaxBlocks[0].FIText = 1;
    AddChildBlock(s, 1, 0, 2, { "%", "", true, true }).BlockDelimiters[0].EndChars.set(';');
    parser.Rebuild();
    checkRows(parser, { { "inclusive", { { { "a", 1 }, { "%bc;", 2 }, { "d", 1 } } }, { 0x00BF0000 } } });
}

// StringEnd: a block between two equal quotes (a shell string, which holds variables of its own)
// ends at the second quote, not at the first, and not where the escape character stands before
// the quote an odd number of times; without it the stored meaning holds and the opening quote
// ends the block at once.
TEST(BlockEnd, StringEndLetsABlockStandBetweenEqualQuotes)
{
    for (const bool stringEnd : { false, true }) {
        SCOPED_TRACE(stringEnd ? "StringEnd" : "stored meaning");
        TSyntaxParser parser;
        TSyntaxScheme& s = parser.SyntaxScheme();
        s.SyntaxVersion = 3;
        s.SyntaxBlocks[0].FIText = 1;
        TSyntaxBlock& quoted = AddChildBlock(s, 1, 0, 2, { "\"", "\"", true, true });
        quoted.BlockDelimiters[0].StringEnd = stringEnd;
        quoted.UseMetaSymbol = true;
        quoted.MetaSymbol = '\\';
        parser.Rebuild();
        if (!stringEnd) {
            checkRows(parser, { { "the opening quote ends it", { { { "a", 1 }, { "\"", 2 }, { "b", 1 } } }, { 0x00BF0000 } } });
            continue;
        }
        checkRows(parser,
            {
                { "closed by the second quote", { { { "a", 1 }, { "\"b c\"", 2 }, { "d", 1 } } }, { 0x00BF0000 } },
                { "an escaped quote goes on", { { { "\"b\\\"c\"", 2 }, { "d", 1 } } }, { 0x00BF0000 } },
                { "an escaped escape does not", { { { "\"b\\\\\"", 2 }, { "d", 1 } } }, { 0x00BF0000 } },
                { "an empty string", { { { "\"\"", 2 }, { "d", 1 } } }, { 0x00BF0000 } },
                { "open at the line end, closed on the next line's first quote",
                    { { { "\"b", 2 } }, { { "c\"", 2 }, { "d", 1 } } }, { 0x01800000, 0x00BF0000 } },
            });
    }
}
