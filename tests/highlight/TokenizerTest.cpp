// The tokenizer on small schemes: each row is a sequence of lines (states carried) with the
// expected attribute of every piece of text and the expected end states.
#include "TokenRows.h"

#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::test;

// Going by the rows' descriptions, attribute 1 marks blanks, 2 identifiers, 3 keywords, 4
// comments, 5 strings, 6 integers, 7 floats, 8 hex numbers, 9 symbols and 10 directives in the
// code scheme.
TEST(Tokenizer, CodeSchemeTokens)
{
    TSyntaxParser parser;
    BuildCodeScheme(parser.SyntaxScheme());
    // The scheme is filled first and rebuilt before any line is parsed, as in every test here.
    parser.Rebuild();
    checkRows(parser,
        {
            { "keywords, hex prefix, float, free symbols, line comment",
                { { { "int", 3 }, { " ", 1 }, { "x", 2 }, { " ", 1 }, { "=", 9 }, { " ", 1 }, { "0x1F", 8 }, { " ", 1 },
                    { "+", 9 }, { " ", 1 }, { "2.5e3", 7 }, { ";", 9 }, { " ", 1 }, { "// c /* d", 4 } } },
                { 0 } },
            { "exponent without digits falls back to an integer", { { { "1", 6 }, { "e", 2 }, { "+", 9 } } }, { 0 } },
            { "after a number prefix, an exponent followed by hex digits was hex all along",
                { { { "0x1e5f", 8 }, { " ", 1 }, { "0x7e99b6", 8 }, { ";", 9 } } }, { 0 } },
            { "keyword list split by commas, blanks and line breaks; case-sensitive",
                { { { "while", 3 }, { "(", 9 }, { "Int", 2 }, { ")", 9 }, { " ", 1 }, { "return", 3 } } }, { 0 } },
            { "an escaped quote stays inside the string",
                { { { "s", 2 }, { "=", 9 }, { "\"a\\\"b\"", 5 }, { ";", 9 } } }, { 0 } },
            { "an escaped backslash lets the next quote close", { { { "\"a\\\\\"", 5 }, { "b", 2 } } }, { 0 } },
            { "a string left open ends with its line", { { { "\"abc", 5 } }, { { "x", 2 } } }, { 0, 0 } },
            { "a string ending in the escape character goes on",
                { { { "\"abc\\", 5 } }, { { "de\"", 5 }, { " ", 1 }, { "x", 2 } } }, { 0x00000200, 0 } },
            { "multi-line comment through an empty line",
                { { { "/* a", 4 } }, {}, { { "b */", 4 }, { " ", 1 }, { "c", 2 } } }, { 0x00000100, 0x00000100, 0 } },
            { "a comment closes at its first closing delimiter", { { { "/* a */", 4 }, { " ", 1 }, { "*/", 9 } } },
                { 0 } },
            { "a directive ending in the escape character goes on; a comment ends it",
                { { { "#define X \\", 10 } }, { { "  Y ", 10 }, { "// c", 4 } } }, { 0x00000400, 0 } },
            { "a directive only at the start of a line", { { { "a", 2 }, { " ", 1 }, { "#", 9 }, { "b", 2 } } },
                { 0 } },
        });
}

TEST(Tokenizer, StringNotContinuedWithoutWrapping)
{
    TSyntaxParser parser;
    BuildCodeScheme(parser.SyntaxScheme());
    // Only this flag differs from the code scheme above: the line ending in the escape character
    // that ended in state 0x00000200 there now ends in 0, so "x" on the next line is an identifier
    // again.
    parser.SyntaxScheme().SyntaxBlocks[0].UseMetaToWrapLines = false;
    parser.Rebuild();
    checkRows(parser, { { "no wrapping", { { { "\"abc\\", 5 } }, { { "x", 2 } } }, { 0, 0 } } });
}

TEST(Tokenizer, ExclusiveAndInclusiveBlockDelimiters)
{
    // The same one-child scheme is built twice, differing only in the inclusive flag of the
    // child's delimiters.
    for (bool inclusive : { false, true }) {
        TSyntaxParser parser;
        TSyntaxScheme& s = parser.SyntaxScheme();
        s.SyntaxVersion = 3;
        s.SyntaxBlocks[0].FIText = 1;
        // The rows show the child's text taking attribute 2 against block 0's attribute 1.
        AddChildBlock(s, 1, 0, 2, { "<script>", "</script>", inclusive, true });
        // Inclusive delimiters take the child's attribute 2 with its content, while exclusive ones
        // stay with the surrounding text; the two end states differ by 0x00800000, which carries
        // that flag.
        parser.Rebuild();
        // Leaving a block selects chain 0, whose delimiter index -1 travels as 0x3F; the
        // inclusive flag stays as it was.
        if (inclusive)
            checkRows(parser,
                { { "inclusive", { { { "x", 1 }, { "<script>y</script>", 2 }, { "z", 1 } } }, { 0x00BF0000 } } });
        else
            checkRows(parser,
                { { "exclusive", { { { "x<script>", 1 }, { "y", 2 }, { "</script>z", 1 } } }, { 0x003F0000 } } });
    }
}

TEST(Tokenizer, DelimitersDoNotCutIntoWords)
{
    TSyntaxParser parser;
    TSyntaxScheme& s = parser.SyntaxScheme();
    s.SyntaxVersion = 3;
    s.SyntaxBlocks[0].FIText = 1;
    s.SyntaxBlocks[0].UseComments = s.SyntaxBlocks[0].UseSingleLineComments = true;
    // "rem" opens a single-line comment with attribute 4 in block 0.
    s.SyntaxBlocks[0].SingleLineCommentDelimiters.push_back(lineToken(4, "rem"));
    TSyntaxBlock& inner = AddChildBlock(s, 1, 0, 2, { "begin", "end", true, true });
    inner.UseIdentifiers = true;
    inner.FIIdentifier = 3;
    parser.Rebuild();
    // "bend" is read whole as an identifier, so the "end" inside it does not close the child
    // block; the lone "end" does, and " x" after it is back to block 0's attribute 1. "remark"
    // starts no comment because a letter follows "rem".
    checkRows(parser,
        {
            { "end inside bend does not leave the block",
                { { { "begin", 3 }, { " ", 2 }, { "bend", 3 }, { " ", 2 }, { "end", 3 }, { " x", 1 } } },
                { 0x00BF0000 } },
            { "a comment delimiter needs a word boundary after it", { { { "remark ", 1 }, { "rem x", 4 } } }, { 0 } },
        });
}

TEST(Tokenizer, OnGetTokenReportsWholeTokens)
{
    TSyntaxParser parser;
    BuildCodeScheme(parser.SyntaxScheme());
    parser.Rebuild();
    std::vector<std::pair<int, std::string>> tokens;
    // Collects each reported token's id and text in the order they arrive.
    parser.OnGetToken = [&](TSyntaxParser&, int id, std::string_view text) { tokens.emplace_back(id, text); };
    // The escaped quote stays inside one string token, and the comment spanning two lines arrives
    // as a single token whose text joins both parts with no line break.
    ParseLines(parser, { "x \"a\\\"b\"", "/* c", "d */" });
    std::vector<std::pair<int, std::string>> want = { { tkIdentifier, "x" }, { tkText, " " },
        { tkSingleLineString, "\"a\\\"b\"" }, { tkMultiLineComment, "/* cd */" } };
    EXPECT_EQ(tokens, want);
}

// UseAffixFonts: an identifier found through a prefix, a suffix or a prefix-suffix pair takes
// that item's attribute; without it the stored meaning holds (prefixed and paired: the text
// attribute, suffixed: the identifier attribute).
TEST(Tokenizer, AffixFontsOnlyWhenTheBlockAsksForThem)
{
    for (const bool affixFonts : { false, true }) {
        // Labels any failure with the pass it came from.
        SCOPED_TRACE(affixFonts ? "UseAffixFonts" : "stored meaning");
        TSyntaxParser parser;
        TSyntaxScheme& s = parser.SyntaxScheme();
        s.SyntaxVersion = 3;
        TSyntaxBlock& b = s.SyntaxBlocks[0];
        b.FIText = 1;
        b.FIIdentifier = 2;
        b.FISymbol = 9;
        b.UseSymbols = b.UseIdentifiers = true;
        b.UsePrefixedIdentifiers = b.UseSuffixedIdentifiers = b.UsePrefixedSuffixedIdentifiers = true;
        b.UseKeywords = true;
        TKeywordSet words;
        words.FontID = 3;
        words.Keywords = "if";
        b.KeywordSets.push_back(words);
        b.IdentPrefixes.push_back(lineToken(5, "$"));
        b.IdentSuffixes.push_back(lineToken(6, ":"));
        // Prefix "$", suffix ":" and the "&" ... ";" pair carry attributes 5, 6 and 7, which the
        // rows expect only when UseAffixFonts is on.
        b.IdentPrefixesSuffixes.push_back(blockToken(7, "&", ";"));
        b.UseAffixFonts = affixFonts;
        parser.Rebuild();
        // "word", the keyword "if" and a colon with no word before it, read as a symbol, keep the
        // same attribute in both passes.
        checkRows(parser,
            { { "prefix, suffix, pair, plain word, keyword, lone colon",
                { { { "$v", affixFonts ? 5 : 1 }, { " ", 1 }, { "key:", affixFonts ? 6 : 2 }, { " ", 1 },
                    { "&amp;", affixFonts ? 7 : 1 }, { " ", 1 }, { "word", 2 }, { " ", 1 }, { "if", 3 }, { " ", 1 },
                    { ":", 9 } } },
                { 0 } } });
    }
}
