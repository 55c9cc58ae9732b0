// The rich-text control's layout and drawing: positions against advances, wrapping, tabs,
// alignment, baselines, colours, and the page breaks of the engine's page loop.
#include "RichEditTestSupport.h"

#include "platform/FontManager.h"
#include "platform/SystemInfo.h"
#include "platform/richedit/RichEdit.h"
#include "platform/richedit/RichTextPages.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace lumatype {
namespace {

using test::CapturingCanvas;
using test::TextCall;
using test::withoutBlanks;

constexpr int kTwipsPerPixel = 15;  // at 96 PPI

Rect pixelRect(int left, int top, int right, int bottom)
{
    return { left * kTwipsPerPixel, top * kTwipsPerPixel, right * kTwipsPerPixel, bottom * kTwipsPerPixel };
}

class RichEditLayout : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(screenPPI(), 96); }

    // Lays the text into pages of the given pixel rectangle; one canvas per page.
    int paginate(const std::string& rtf, const Rect& px)
    {
        edit.loadFromString(rtf);
        pages.clear();
        return FormatRichTextPages(
            edit, pixelRect(px.left, px.top, px.right, px.bottom), 0, -1, [this](int) -> Canvas* {
                pages.emplace_back();
                return &pages.back();
            });
    }
    std::vector<TextCall> allCalls() const
    {
        std::vector<TextCall> v;
        for (const auto& p : pages)
            v.insert(v.end(), p.calls.begin(), p.calls.end());
        return v;
    }

    RichEdit edit;
    std::deque<CapturingCanvas> pages;
};

const std::string kMixedParagraph
    = R"({\rtf1\ansi{\fonttbl{\f0\fswiss Arial;}{\f1\fmodern Courier New;}{\f2\froman Times New Roman;}})"
      R"(\f0\fs20 The quick brown fox {\f1\fs28\b jumps over} the {\f2\i lazy dog} and keeps running )"
      R"(through the field, past the barn, {\fs36 over the hill} and far away into the distance.\par})";

TEST_F(RichEditLayout, GlyphPositionsFollowTheAdvances)
{
    paginate(kMixedParagraph, { 10, 10, 210, 1000 });
    auto calls = allCalls();
    ASSERT_GT(calls.size(), 5u);
    FontManager& fm = FontManager::instance();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const TextCall& c = calls[i];
        EXPECT_EQ(c.dx, fm.charAdvances(c.font, c.text)) << "call " << i;
        // Left-aligned: a call continues where the previous one on its line ended.
        if (i > 0 && c.x > calls[i - 1].x)
            EXPECT_EQ(c.x, calls[i - 1].right()) << "call " << i;
        else
            EXPECT_EQ(c.x, 10) << "a line starts at the left edge, call " << i;
        // Nothing but trailing blanks passes the right edge.
        EXPECT_LE(c.inkRight(), 210) << "call " << i;
    }
    EXPECT_EQ(withoutBlanks(pages[0].text()), withoutBlanks(edit.text()));
}

TEST_F(RichEditLayout, RunsOfALineShareOneBaseline)
{
    paginate(R"({\rtf1{\fonttbl{\f0 Arial;}}\f0\fs20 small {\fs48 Big} {\fs30 mid}{\super sup}{\sub sub}})",
        { 0, 0, 600, 800 });
    auto calls = allCalls();
    ASSERT_EQ(calls.size(), 6u);
    FontManager& fm = FontManager::instance();
    auto baseline = [&](const TextCall& c) { return c.y + fm.metrics(c.font).ascent; };
    for (int i : { 1, 2, 3 })
        EXPECT_EQ(baseline(calls[std::size_t(i)]), baseline(calls[0]));
    EXPECT_LT(baseline(calls[4]), baseline(calls[0]));      // superscript raised
    EXPECT_GT(baseline(calls[5]), baseline(calls[0]));      // subscript lowered
    EXPECT_GT(calls[4].font.height, calls[0].font.height);  // smaller (heights are negative)
}

// ASCII between letters of another script stays in that script's character set (one text
// call), and a new run starts again in its own set.
TEST_F(RichEditLayout, AsciiInsideOtherScriptTextKeepsItsSet)
{
    paginate(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 \u945?\u946? ab 12 \u947? {\b cd \u948?}})", { 0, 0, 600, 800 });
    const std::vector<TextCall> calls = allCalls();
    auto callWith = [&](std::u16string_view piece) -> const TextCall* {
        for (const TextCall& c : calls)
            if (c.text.find(piece) != std::u16string::npos)
                return &c;
        return nullptr;
    };
    const TextCall* greek = callWith(u"ab 12");
    ASSERT_NE(greek, nullptr);
    EXPECT_EQ(greek->text.substr(0, 10), u"\u03b1\u03b2 ab 12 \u03b3");
    EXPECT_EQ(greek->font.charset, GREEK_CHARSET);
    const TextCall* bold = callWith(u"cd");
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(bold->font.charset, GREEK_CHARSET);
    EXPECT_EQ(bold->text.find(u'\u03b4'), std::u16string::npos);
    const TextCall* delta = callWith(u"\u03b4");
    ASSERT_NE(delta, nullptr);
    EXPECT_EQ(delta->font.charset, GREEK_CHARSET);
}

// A device of another resolution has the text measured afresh for it: the fonts twice as
// tall at twice the resolution, every advance the font's own.
TEST_F(RichEditLayout, AnotherResolutionMeasuresAfresh)
{
    struct FineCanvas : CapturingCanvas {
        int doDeviceResolution() const override { return 192; }
    };
    const std::string rtf
        = R"({\rtf1{\fonttbl{\f0 Arial;}}\f0\fs24 Gr\u252?\u223?e aus {\b K\u246?ln} und Z\u252?rich\par})";
    paginate(rtf, { 0, 0, 600, 800 });
    const std::vector<TextCall> coarse = allCalls();
    FineCanvas fine;
    FormatRichTextPages(edit, pixelRect(0, 0, 600, 800), 0, -1, [&](int) -> Canvas* { return &fine; });
    ASSERT_EQ(fine.calls.size(), coarse.size());
    FontManager& fm = FontManager::instance();
    for (std::size_t i = 0; i < coarse.size(); ++i) {
        EXPECT_EQ(fine.calls[i].text, coarse[i].text) << "call " << i;
        EXPECT_EQ(fine.calls[i].font.height, 2 * coarse[i].font.height) << "call " << i;
        EXPECT_EQ(fine.calls[i].dx, fm.charAdvances(fine.calls[i].font, fine.calls[i].text)) << "call " << i;
    }
}

TEST_F(RichEditLayout, LongWordsBreakBetweenCharacters)
{
    std::string word(300, 'W');
    paginate("{\\rtf1 " + word + " end}", { 0, 0, 100, 2000 });
    auto calls = allCalls();
    ASSERT_GT(calls.size(), 10u);
    for (const TextCall& c : calls)
        EXPECT_LE(c.right(), 100);
    EXPECT_EQ(withoutBlanks(pages[0].text()), word + "end");
}

TEST_F(RichEditLayout, TabStops)
{
    // Default stops every 720 twips (48 px); explicit stops from the left of the text.
    paginate(R"({\rtf1 a\tab b\par\pard\tx1440\tx2160 c\tab d\tab e\tab f})", { 20, 0, 600, 800 });
    auto calls = allCalls();
    std::map<std::u16string, int> x;
    for (const TextCall& c : calls)
        x[c.text] = c.x;
    EXPECT_EQ(x[u"b"], 20 + 48);
    EXPECT_EQ(x[u"d"], 20 + 96);
    EXPECT_EQ(x[u"e"], 20 + 144);
    EXPECT_EQ(x[u"f"], 20 + 192);  // past the last explicit stop: the next default one
}

TEST_F(RichEditLayout, AlignmentAndIndents)
{
    paginate(R"({\rtf1\qr right\par\qc centre\par\pard\li720\ri720 indented\par)"
             R"(\pard\qj one two three four five six seven eight nine ten eleven twelve\par})",
        { 0, 0, 300, 800 });
    auto calls = allCalls();
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[0].right(), 300);
    EXPECT_NEAR(calls[1].x - 0, 300 - calls[1].right(), 1);
    EXPECT_EQ(calls[2].x, 48);
    // The first line of the justified paragraph fills the width; its last line does not.
    EXPECT_EQ(calls[3].inkRight(), 300);
    EXPECT_LT(calls.back().inkRight(), 300);
}

TEST_F(RichEditLayout, ColoursAndHighlight)
{
    paginate(R"({\rtf1{\colortbl;\red255\green0\blue0;\red255\green255\blue0;}plain {\cf1 red} {\highlight2 marked}})",
        { 0, 0, 600, 800 });
    auto calls = allCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].textColor, RGBColor(0, 0, 0));
    EXPECT_EQ(calls[0].bkMode, TRANSPARENT);
    EXPECT_EQ(calls[1].text, u"red");
    EXPECT_EQ(calls[1].textColor, RGBColor(255, 0, 0));
    EXPECT_EQ(calls[3].text, u"marked");
    EXPECT_EQ(calls[3].bkMode, OPAQUE);
    EXPECT_EQ(calls[3].bkColor, RGBColor(255, 255, 0));
}

struct PageCase {
    const char* name;
    std::string rtf;
    int pages;
};

class RichEditPages : public RichEditLayout, public ::testing::WithParamInterface<PageCase> { };

TEST_P(RichEditPages, PageCount)
{
    // A rectangle about three 12-point lines high.
    EXPECT_EQ(paginate(GetParam().rtf, { 25, 25, 400, 85 }), GetParam().pages);
    std::u16string drawn;
    for (const auto& p : pages)
        drawn += p.text();
    EXPECT_EQ(withoutBlanks(drawn), withoutBlanks(edit.text()));
}

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

const PageCase kPageCases[] = {
    { "empty", "{\\rtf1 }", 1 },
    { "empty_paragraph", "{\\rtf1 \\par}", 1 },
    { "one_line", "{\\rtf1 one}", 1 },
    { "trailing_paragraph_end", "{\\rtf1 one\\par}", 1 },
    { "page_break", "{\\rtf1 one\\page two}", 2 },
    { "trailing_page_break", "{\\rtf1 one\\page}", 1 },
    { "two_page_breaks", "{\\rtf1 one\\page\\page three}", 3 },
    { "line_taller_than_page", "{\\rtf1\\fs1000 X}", 1 },
    { "tall_lines_each_advance", "{\\rtf1\\fs1000 X\\par Y\\par Z}", 3 },
    { "plain_text", "one\ntwo\nthree\nfour\nfive\nsix\nseven", 3 },
};

INSTANTIATE_TEST_SUITE_P(Cases, RichEditPages, ::testing::ValuesIn(kPageCases),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RichEditLayout, TextThatFitsExactlyMakesOnePage)
{
    const std::string rtf = "{\\rtf1 one\\par two\\par three}";
    edit.loadFromString(rtf);
    CapturingCanvas probe;
    ASSERT_EQ(edit.formatRange(probe, pixelRect(0, 0, 400, 10000), {}, 0, -1, true), 13);
    ASSERT_EQ(probe.calls.size(), 3u);
    const int lineHeight = probe.calls[1].y - probe.calls[0].y;
    EXPECT_EQ(paginate(rtf, { 0, 0, 400, 3 * lineHeight }), 1);
    EXPECT_EQ(paginate(rtf, { 0, 0, 400, 3 * lineHeight - 1 }), 2);
    EXPECT_EQ(pages[1].text(), u"three");
}

TEST_F(RichEditLayout, RangesAndLength)
{
    edit.loadFromString("{\\rtf1 ab\\par cd}");
    EXPECT_EQ(edit.text(), u"ab\rcd");
    EXPECT_EQ(edit.textLength(), 6);  // five characters and the end of the text
    CapturingCanvas c;
    EXPECT_EQ(edit.formatRange(c, pixelRect(0, 0, 400, 400), {}, 0, 2, true), 2);
    EXPECT_EQ(c.text(), u"ab");
    EXPECT_EQ(edit.formatRange(c, pixelRect(0, 0, 400, 400), {}, 3, -1, false), 5);
    EXPECT_EQ(c.calls.size(), 1u);  // nothing drawn when not asked
    EXPECT_EQ(edit.formatRange(c, pixelRect(0, 0, 400, 400), {}, 99, -1, true), 5);
    edit.clear();
    EXPECT_EQ(edit.textLength(), 0);
    EXPECT_EQ(edit.formatRange(c, pixelRect(0, 0, 400, 400), {}, 0, -1, true), 0);
}

TEST(RichTextRect, EngineArithmetic)
{
    EXPECT_EQ(RichTextRectTwips(25, 25, 600, 800, 96), (Rect { 375, 375, 375 + 8625, 375 + 11625 }));
    EXPECT_EQ(RichTextRectTwips(25, 25, 600, 800, 120), (Rect { 300, 300, 300 + 6900, 300 + 9300 }));
}

}  // namespace
}  // namespace lumatype
