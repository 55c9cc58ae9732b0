// Broken and hostile RTF: every case must load, lay out into a bounded number of pages, and
// draw exactly the text it was read as.
#include "RichEditTestSupport.h"

#include "platform/richedit/RichEdit.h"
#include "platform/richedit/RichTextPages.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <random>

namespace lumatype {
namespace {

std::string repeat(const std::string& s, std::size_t n)
{
    std::string out;
    out.reserve(s.size() * n);
    for (std::size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

std::string junk(std::size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(rng() & 0xFF);
    return s;
}

struct MalformedCase {
    const char* name;
    std::function<std::string()> make;
    std::string text;  // the text expected without blanks, when it is known
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class MalformedRtf : public ::testing::TestWithParam<MalformedCase> { };

TEST_P(MalformedRtf, LoadsLaysOutAndDrawsWhatItRead)
{
    RichEdit edit;
    edit.loadFromString(GetParam().make());
    std::deque<test::CapturingCanvas> pages;
    int count = FormatRichTextPages(
        edit, RichTextRectTwips(25, 25, 600, 800, 96), 0, -1, [&](int) -> Canvas* { return &pages.emplace_back(); });
    EXPECT_GE(count, 1);
    EXPECT_LE(count, edit.textLength() + 1);
    std::u16string drawn;
    for (const auto& p : pages) {
        for (const auto& call : p.calls)
            EXPECT_EQ(call.dx.size(), call.text.size());
        drawn += p.text();
    }
    EXPECT_EQ(test::withoutBlanks(drawn), test::withoutBlanks(edit.text()));
    if (!GetParam().text.empty()) {
        EXPECT_EQ(test::withoutBlanks(edit.text()), GetParam().text);
    }
}

const MalformedCase kCases[] = {
    { "closing_braces_first", [] { return "{\\rtf1 a" + repeat("}", 10000) + "b"; }, "ab" },
    { "opening_braces_only", [] { return "{\\rtf1 a" + repeat("{", 200000) + "b"; }, "a" },
    { "binary_junk", [] { return "{\\rtf1 " + junk(200000, 1); }, "" },
    { "binary_junk_in_groups",
        [] { return "{\\rtf1 x{\\*\\foo " + junk(50000, 2) + "}y{\\pict " + junk(50000, 3) + "}z}"; }, "" },
    { "truncated_words", [] { return std::string("{\\rtf1 a\\f\\fs\\u\\'4\\'\\uc\\li-\\b"); }, "a4-" },
    { "huge_font_size", [] { return std::string("{\\rtf1\\fs2147483647 A\\par B\\par C}"); }, "ABC" },
    { "huge_indents",
        [] { return "{\\rtf1\\li2147483647\\ri2147483647\\fi-2147483647 " + repeat("word ", 2000) + "}"; }, "" },
    { "huge_spacing", [] { return "{\\rtf1\\sb2147483647\\sa2147483647\\sl2147483647 " + repeat("p\\par ", 50) + "}"; },
        "" },
    { "exact_tiny_line_spacing", [] { return "{\\rtf1\\sl-1 " + repeat("line\\line ", 3000) + "}"; }, "" },
    { "multiple_line_spacing_huge", [] { return "{\\rtf1\\sl31680\\slmult1 " + repeat("x\\par ", 20) + "}"; }, "" },
    { "tab_stops_far_and_many", [] { return "{\\rtf1" + repeat("\\tx31680", 100) + repeat("a\\tab ", 500) + "}"; },
        "" },
    { "tiny_default_tab", [] { return "{\\rtf1\\deftab1 " + repeat("\\tab x", 500) + "}"; }, "" },
    { "unicode_out_of_range",
        [] { return std::string("{\\rtf1 \\u70000?\\u-70000?\\u2147483647?\\uc-5\\u65?\\uc99999\\u66 abc}"); },
        "\uFFFD\uFFFD\uFFFDA?B" },
    { "missing_font_entry", [] { return std::string("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f12345 text\\deff999 more}"); },
        "textmore" },
    { "font_table_junk", [] { return "{\\rtf1{\\fonttbl{\\f1" + junk(5000, 4) + "}}x}"; }, "" },
    { "colour_index_out_of_range",
        [] { return std::string("{\\rtf1{\\colortbl;\\red999\\green-5\\blue;}\\cf77\\highlight-1\\cb2147483647 x}"); },
        "x" },
    { "picture_bogus_sizes",
        [] { return std::string("{\\rtf1 a{\\pict\\picwgoal-5\\pichgoal2147483647\\picscalex-100 00}b}"); }, "ab" },
    { "nul_and_control_bytes",
        [] {
            return std::string("{\\rtf1 a\0b\x01\x1f"
                               "c}",
                14);
        },
        "abc" },
    { "page_breaks_only", [] { return "{\\rtf1" + repeat("\\page", 500) + "}"; }, "" },
    { "one_megabyte_line", [] { return "{\\rtf1 " + repeat("lorem ipsum dolor ", 60000) + "}"; }, "" },
    { "one_megabyte_word", [] { return "{\\rtf1 " + std::string(1 << 20, 'x') + "}"; }, "" },
    { "plain_binary_not_rtf", [] { return junk(100000, 5); }, "" },
};

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedRtf, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumatype
