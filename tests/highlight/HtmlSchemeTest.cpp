// data/html.sch on a page with markup, a style sheet, a script, PHP and ASP, and on the corpus.
#include "HtmlPages.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::test;

namespace {

// A piece of a line and the attribute every byte of it must get.
struct PieceRow {
    int line;
    const char* piece;
    int attr;
};

void expectPieces(const std::vector<std::string>& lines, const Parsed& parsed, const std::vector<PieceRow>& rows)
{
    for (const PieceRow& r : rows) {
        const std::string& line = lines[static_cast<size_t>(r.line)];
        const size_t at = line.find(r.piece);
        ASSERT_NE(at, std::string::npos) << r.piece;
        const std::vector<int>& attrs = parsed.attrs[static_cast<size_t>(r.line)];
        for (size_t k = at; k < at + std::strlen(r.piece); ++k)
            EXPECT_EQ(attrs[k], r.attr) << "line " << r.line << " '" << r.piece << "' at byte " << k - at;
    }
}

}  // namespace

TEST(HtmlScheme, PageGetsTheExpectedAttributes)
{
    TSyntaxParser parser;
    loadHtmlScheme(parser);
    const std::vector<std::string> lines = fileLines(fixturesDir() + "/highlight/page.php");
    const Parsed parsed = ParseLines(parser, lines);
    expectPieces(lines, parsed, {
        { 0, "<!DOCTYPE html>", Doctype },
        { 1, "<html", Tag },
        { 1, "lang", Param },
        { 1, "\"en\"", Value },
        { 1, ">", Tag },
        { 2, "<!-- a comment -->", Comment },
        { 3, "<title>", Tag },
        { 3, "Caf", Text },
        { 3, "&eacute;", Entity },
        { 3, "&amp;", Entity },
        { 3, "&#169;", Entity },
        { 3, "&#x20AC;", Entity },
        { 3, "</title>", Tag },
        { 4, "<style", Tag },
        { 4, "type", Param },
        { 5, "body", CssSelector },
        { 5, "home", CssSelector },
        { 5, "main", CssSelector },
        { 5, "{", ScriptSymbol },
        { 5, "color", ScriptKeyword },
        { 5, "#ff0000", ScriptNumber },
        { 5, "10px", ScriptNumber },
        { 5, "1.5em", ScriptNumber },
        { 5, "margin", ScriptKeyword },
        { 6, "/* style comment */", ScriptComment },
        { 7, "</style>", Tag },
        { 8, "<script", Tag },
        { 8, "src", Param },
        { 8, "\"app.js\"", Value },
        { 9, "var", ScriptKeyword },
        { 9, "count", ScriptText },
        { 9, "0x1F", ScriptNumber },
        { 9, "// script comment", ScriptComment },
        { 10, "function", ScriptKeyword },
        { 10, "\"Hi \"", ScriptString },
        { 10, "return", ScriptKeyword },
        { 11, "</script>", Tag },
        { 14, "<p", Tag },
        { 14, "class", Param },
        { 14, "intro", Value },
        { 14, "Hello", Text },
        { 14, "<?php", ScriptSymbol },
        { 14, "echo", ScriptKeyword },
        { 14, "$user", PhpVariable },
        { 14, "/* php comment */", ScriptComment },
        { 14, "?>", ScriptSymbol },
        { 14, "and", Text },
        { 14, "<%", ScriptSymbol },
        { 14, "Response", ScriptKeyword },
        { 14, "\"asp\"", ScriptString },
        { 14, "%>", ScriptSymbol },
        { 14, "</p>", Tag },
        { 16, "</html>", Tag },
    });
    // After the page the tokenizer is back in the outermost block.
    EXPECT_EQ(parsed.states.back() >> 24, 0u);
    // The resolved attributes follow the global text styles by name.
    EXPECT_EQ(parser.GetAttrFont(Comment).color, 0x808080u);
    EXPECT_TRUE(parser.GetAttrFont(Comment).italic);
    EXPECT_TRUE(parser.GetAttrFont(ScriptKeyword).bold());
    EXPECT_EQ(parser.GetAttrFont(Tag).name, "Courier New");
}

TEST(HtmlScheme, CorpusPagesTokenize)
{
    TSyntaxParser parser;
    loadHtmlScheme(parser);
    for (const char* page : { "small.html", "medium.html", "large.html" }) {
        const std::vector<std::string> lines = fileLines(corpusDir() + "/whatwg-html/" + page);
        ASSERT_GT(lines.size(), 100u) << page;
        const Parsed parsed = ParseLines(parser, lines);
        size_t tagBytes = 0, bytes = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(parsed.attrs[i].size(), lines[i].size());
            bytes += lines[i].size();
            tagBytes += static_cast<size_t>(std::count(parsed.attrs[i].begin(), parsed.attrs[i].end(), Tag));
        }
        // Markup is recognised throughout: a real page has plenty of tags.
        EXPECT_GT(tagBytes * 20, bytes) << page;
    }
}

// An element whose name only begins with "script" or "style" is markup, not code; a script or
// style element ends at its end tag also with blanks before the closing bracket.
TEST(HtmlScheme, OnlyScriptAndStyleElementsHoldCode)
{
    TSyntaxParser parser;
    loadHtmlScheme(parser);
    const std::vector<std::string> lines = {
        "<scripts>var x</scripts><styles>p { }</styles>",
        "<script>var y</script ><p>var z</p>",
    };
    const Parsed parsed = ParseLines(parser, lines);
    expectPieces(lines, parsed, {
        { 0, "var", Text },
        { 0, "</scripts>", Tag },
        { 0, "{", Text },
        { 0, "}", Text },
        { 1, "var", ScriptKeyword },
        { 1, "</script >", Tag },
        { 1, "z", Text },
    });
    EXPECT_EQ(parsed.states.back() >> 24, 0u);
}
