// Hostile text and schemes: the tokenizer must end, stay in bounds and keep its states valid.
#include "SchemeBuilders.h"
#include "support/TestPaths.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::test;

namespace {

// Loads the real HTML scheme from the source tree, so the rows below exercise its blocks.
void loadHtml(TSyntaxParser& parser) { parser.SyntaxScheme().LoadFromFile(sourceDir() + "/data/html.sch"); }

// A block that is its own parent (its ID and ParentID are both 0, like block 0's ID), entered
// at "(" and left after ")": every "(" nests one level deeper.
void selfNesting(TSyntaxScheme& s, bool inclusive)
{
    s.SyntaxVersion = 3;
    s.SyntaxBlocks[0].FIText = 1;
    AddChildBlock(s, 0, 0, 2, { "(", ")", inclusive, true });
}

}  // namespace

TEST(BadInput, OddBytesAndHugeLines)
{
    TSyntaxParser parser;
    loadHtml(parser);
    // 1 << 20 is 1,048,576 bytes, so each long row is one mebibyte.
    const size_t mega = 1 << 20;
    const std::string rows[] = {
        std::string("a\0b<\0p\0 x=\"\0\">\0&\0;", 19),
        "\xFF\xFE<\xC3(\x80\x80 \"\xF0\x9F",
        std::string(mega, '<'),
        std::string(mega, 'a'),
        std::string(mega, '&'),
        std::string(mega, '"'),
        std::string(mega, '\0'),
        "<script>" + std::string(mega, '/'),
        "<style>" + std::string(mega, '{'),
        "<?php " + std::string(mega, '$'),
        "<!--" + std::string(mega, '-'),
    };
    uint32_t state = 0;
    for (const std::string& text : rows) {
        // 0x7F marks every slot, so any byte the parser skips would still hold it afterwards.
        std::string attrs(text.size(), '\x7F');
        // Each row starts from the state the previous row ended in, so an open script, style, PHP
        // or comment block carries into the next row.
        state = parser.ParseLine(text, state, attrs);
        ASSERT_EQ(attrs.size(), text.size());
        EXPECT_EQ(attrs.find('\x7F'), std::string::npos) << "every byte gets an attribute";
        // The top byte of the state is the chain index and must stay inside ChainList.
        EXPECT_LT(state >> 24, parser.SyntaxScheme().Compiled().ChainList.size());
    }
}

TEST(BadInput, ChainsBeyondWhatAStateCarries)
{
    for (bool inclusive : { true, false }) {
        TSyntaxParser parser;
        selfNesting(parser.SyntaxScheme(), inclusive);
        parser.Rebuild();
        // 600 opening brackets need more chains than a state can carry. Nesting stops at the
        // deepest chain that fits, and 600 closings still return to chain 0.
        Parsed p = ParseLines(parser, { std::string(600, '('), std::string(600, ')') + "x" });
        EXPECT_LE(parser.SyntaxScheme().Compiled().ChainList.size(), kMaxChains);
        EXPECT_EQ(p.states[0] >> 24, kMaxChains - 1) << "the deepest chain that fits";
        EXPECT_EQ(p.states[1] >> 24, 0u) << "every level is left again";
        // The trailing x, after every level is closed, gets block 0's text attribute 1.
        EXPECT_EQ(p.attrs[1].back(), 1);
    }
}

TEST(BadInput, MoreThan64DelimitersInOneBlock)
{
    TSyntaxParser parser;
    TSyntaxScheme& s = parser.SyntaxScheme();
    s.SyntaxVersion = 3;
    s.SyntaxBlocks[0].FIText = 1;
    TSyntaxBlock& b = AddChildBlock(s, 1, 0, 2, { "<0:", ":0>", true, true });
    // Items 0 to 69 make 70 delimiters, more than the 6 bits the state keeps for a delimiter index
    // can tell apart.
    for (int i = 1; i < 70; ++i)
        b.BlockDelimiters.push_back({ "<" + std::to_string(i) + ":", ":" + std::to_string(i) + ">", true, true });
    parser.Rebuild();
    Parsed p = ParseLines(parser, { "a <69: b", "c :5> d :69> e" });
    // Bits 16–21 hold the index modulo 64, so item 69 is stored as 5.
    EXPECT_EQ(p.states[0] >> 16 & 0x3F, 69u & 0x3F);
    // The block is left at its own closing delimiter, not at that of item 69 mod 64.
    EXPECT_EQ(Digits(p.attrs[1]), "22222222222211");
    EXPECT_EQ(p.states[1] >> 24, 0u);
}

TEST(BadInput, CyclicParentsAndSelfEntryEnd)
{
    TSyntaxParser parser;
    TSyntaxScheme& s = parser.SyntaxScheme();
    s.SyntaxVersion = 3;
    // Block 0 names block 1 as its parent while block 1 sits in block 0. Both enter on every x and
    // have no end delimiter.
    s.SyntaxBlocks[0].ParentID = 1;
    s.SyntaxBlocks[0].FIText = 1;
    s.SyntaxBlocks[0].BlockDelimiters.push_back({ "x", "", false, true });
    AddChildBlock(s, 1, 0, 2, { "x", "", false, true });
    parser.Rebuild();
    Parsed p = ParseLines(parser, { "x x x x", std::string(2000, 'x') + " y" });
    EXPECT_LE(parser.SyntaxScheme().Compiled().ChainList.size(), kMaxChains);
    // Every byte of the 2000 x's plus " y", 2002 in all, still gets an attribute.
    EXPECT_EQ(p.attrs[1].size(), 2002u);
}

TEST(BadInput, StatesFromElsewhereAndEmptySchemes)
{
    TSyntaxParser parser;
    BuildCodeScheme(parser.SyntaxScheme());
    parser.Rebuild();
    // Start states a normal parse cannot produce; each must be read as chain 0 and give the same
    // attributes.
    struct Row {
        uint32_t start;
        const char* why;
    } rows[] = {
        { 0xC8000000, "chain index past the list" },
        { 0x00000900, "scan state past the known ones" },
        { 0x00000132, "open comment with an item that does not exist" },
        { 0x00000332, "open multi-line string the block does not have" },
        { 0xFFFFFFFF, "everything set" },
    };
    for (const Row& r : rows) {
        std::string attrs(5, '\0');
        uint32_t end = parser.ParseLine("a /*b", r.start, attrs);
        EXPECT_EQ(end >> 24, 0u) << r.why;
        EXPECT_EQ(Digits({ attrs.begin(), attrs.end() }), "21444") << r.why;
    }
    // A cleared scheme has no blocks: nothing is parsed, nothing is read.
    TSyntaxScheme empty;
    // A cleared scheme has no blocks: ParseLine returns the start state unchanged and leaves the
    // attributes alone.
    empty.Clear();
    parser.SetSyntaxScheme(empty);
    std::string attrs(3, '\x05');
    EXPECT_EQ(parser.ParseLine("abc", 0x1234, attrs), 0x1234u);
    EXPECT_EQ(attrs, "\x05\x05\x05");
    // Text longer than its attribute string is parsed only as far as the attributes go.
    parser.SyntaxScheme().SyntaxBlocks.emplace_back().ID = 0;
    BuildCodeScheme(parser.SyntaxScheme());
    parser.Rebuild();
    std::string shortAttrs(2, '\0');
    // Only two of the six bytes are parsed, since the attribute string holds two slots.
    parser.ParseLine("abcdef", 0, shortAttrs);
    EXPECT_EQ(shortAttrs, "\x02\x02");
    // Attributes longer than the text: only the text's bytes are written, the rest stay.
    std::string longAttrs(20, '\x7F');
    parser.ParseLine("a b;c d", 0, longAttrs);
    EXPECT_EQ(longAttrs.find('\x7F'), 7u);
    EXPECT_EQ(longAttrs.substr(7), std::string(13, '\x7F'));
}

TEST(BadInput, EmptyDelimitersNeverMatch)
{
    TSyntaxParser parser;
    TSyntaxScheme& s = parser.SyntaxScheme();
    s.SyntaxVersion = 3;
    TSyntaxBlock& b = s.SyntaxBlocks[0];
    b.FIText = 1;
    b.UseComments = b.UseMultiLineComments = b.UseSingleLineComments = true;
    b.MultiLineCommentDelimiters.push_back(blockToken(3, "", "*/"));
    // "{" opens a comment whose end is empty, so it runs past the line end into the next line,
    // giving state 0x101 there.
    b.MultiLineCommentDelimiters.push_back(blockToken(4, "{", ""));  // never closes
    b.SingleLineCommentDelimiters.push_back(lineToken(5, ""));
    b.UseStrings = b.UseSingleLineStrings = true;
    b.SingleLineStringDelimiters.push_back(blockToken(6, "", ""));
    TKeywordSet k;
    k.FontID = 7;
    // Only commas and a blank, so no keyword is formed.
    k.Keywords = ",,, ,";
    b.KeywordSets.push_back(k);
    b.UseKeywords = true;
    AddChildBlock(s, 1, 0, -1, { "", "", true, true });
    parser.Rebuild();
    Parsed p = ParseLines(parser, { "a { b */", "c" });
    EXPECT_EQ(Digits(p.attrs[0]), "11444444");
    EXPECT_EQ(Digits(p.attrs[1]), "4");
    EXPECT_EQ(p.states[1], 0x00000101u);
}

// Damaged copies of a real scheme file either load or fail with the scheme error, and whatever
// loads tokenizes random bytes without trouble.
TEST(BadInput, MutatedSchemeFilesAndRandomText)
{
    const std::string original = readFile(sourceDir() + "/data/html.sch");
    // The fixed seed makes every run apply the same 150 rounds of edits, so a failure can be
    // reproduced.
    uint32_t seed = 12345;
    auto next = [&seed] {
        // A linear congruential step; the low 8 bits are dropped because they repeat on short
        // cycles.
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    const char alphabet[] = "<>'#$=+-[](){}.,:\n\0xA9end item object True 255 -1 ";
    int loaded = 0;
    for (int round = 0; round < 150; ++round) {
        std::string text = original;
        // One to four edits per round: replace a byte, erase up to 39 bytes, or insert 1 to 8
        // copies of one alphabet character.
        for (int m = 0, n = 1 + static_cast<int>(next() % 4); m < n; ++m) {
            size_t at = next() % text.size();
            switch (next() % 3) {
            case 0:
                // sizeof alphabet - 1 leaves out the literal's terminating zero.
                text[at] = alphabet[next() % (sizeof alphabet - 1)];
                break;
            case 1:
                text.erase(at, next() % 40);
                break;
            default:
                text.insert(at, 1 + next() % 8, alphabet[next() % (sizeof alphabet - 1)]);
                break;
            }
        }
        TSyntaxParser parser;
        try {
            parser.SyntaxScheme().LoadFromText(text, "mutated.sch");
            ++loaded;
        } catch (const SchemeReadError&) {
            continue;
        }
        std::string line(200, '\0');
        for (char& c : line)
            c = "<>\"'&;/*!-?%$x {}\\#\t\xC3\xA9"[next() % 23];
        uint32_t state = 0;
        for (int i = 0; i < 5; ++i) {
            std::string attrs(line.size(), '\0');
            state = parser.ParseLine(line, state, attrs);
            // Rotating by 37 bytes feeds each pass a different order of the same bytes while the
            // state carries on.
            std::rotate(line.begin(), line.begin() + 37, line.end());
        }
    }
    // At least one damaged file must load, or the tokenizing half would never run.
    EXPECT_GT(loaded, 0);
}
