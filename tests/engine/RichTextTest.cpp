// Rich text laid into pages: page counts, and the text of the items the pages become.
#include "RecordingWriter.h"
#include "platform/CodePage.h"
#include "platform/TextFile.h"
#include "platform/richedit/RichEdit.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

using namespace lumatype;
using namespace lumatype::test;

namespace {

// Text without blanks and line breaks, which layout and readers treat differently.
std::u16string squeezed(std::u16string_view s)
{
    // Drops spaces, tabs, CR, LF, VT, FF, no-break space (0xA0) and the object replacement
    // character (0xFFFC), so "a b\r\n" becomes "ab".
    std::u16string out;
    for (char16_t c : s)
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n' && c != u'\v' && c != u'\f' && c != 0xA0 && c != 0xFFFC)
            out += c;
    return out;
}

struct Rendered {
    int pages = 0;
    std::u16string text;
};

// The application's call: A4 in pixels, margins 25, right edge 600, bottom edge 800.
Rendered render(RichEdit& control)
{
    RecordingWriter w;
    w.BeginDoc();
    w.RenderRichText(control, 0, -1, clWhite, 25, 25, 600, 800);
    // The page count is read before EndDoc is called.
    const int pages = w.PageCount();
    w.EndDoc();
    Rendered r;
    r.pages = pages;
    // The first lines of every text item are concatenated without separators, so comparisons go
    // through squeezed.
    for (const auto& t : w.texts)
        r.text += t;
    // Each counted page must have had exactly one BeginPage call.
    EXPECT_EQ(static_cast<int>(w.callsStarting("BeginPage").size()), pages);
    return r;
}

Rendered renderString(const std::string& rtf)
{
    RichEdit control;
    control.loadFromString(rtf);
    return render(control);
}

std::string paragraphs(int n, const char* separator)
{
    // Each paragraph reads "Line i" followed by the separator, in Courier New at \fs20.
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\\f0\\fs20 ";
    for (int i = 0; i < n; ++i)
        rtf += "Line " + std::to_string(i) + separator;
    return rtf + "}";
}

}  // namespace

TEST(RichText, PageCounts)
{
    struct Case {
        const char* name;
        std::string rtf;
        int pages;
    } cases[] = {
        { "empty", "{\\rtf1 }", 1 }, { "one line", "{\\rtf1 Hello}", 1 },
        { "page breaks", "{\\rtf1 one\\page two\\page three}", 3 },
        { "many lines", paragraphs(200, "\\par "), 0 },  // compared with the control's own pagination below
    };
    for (const auto& c : cases) {
        Rendered r = renderString(c.rtf);
        // A case with 0 pages has no fixed count here; "many lines" is only rendered, and its
        // count is checked against the control below.
        if (c.pages) {
            EXPECT_EQ(r.pages, c.pages) << c.name;
        }
    }
    // A text of k full pages makes k pages: the pages the control fills on its own.
    RichEdit control;
    control.loadFromString(paragraphs(200, "\\par "));
    Rendered r = render(control);
    EXPECT_GT(r.pages, 2);
    int expected = 0;
    {
        RecordingWriter probe;
        probe.BeginDoc();
        int pos = 0;
        // Pixels times 15 gives twips at 96 pixels per inch (1440 / 96): 25, 600 and 800 become
        // 375, 9000 and 12000.
        const Rect twips { 25 * 15, 25 * 15, 600 * 15, 800 * 15 };
        for (;;) {
            // Counting before the exit test includes the last, partly filled page: three calls
            // that end at the text's end give 3.
            ++expected;
            int next = control.formatRange(*probe.RecordingCanvas(), twips, twips, pos, -1, false);
            // The loop stops when the returned position reaches the end of the text, or when it
            // fails to advance, which keeps the loop from running forever.
            if (next >= control.textLength() - 1 || next <= pos)
                break;
            pos = next;
        }
        probe.EndDoc();
    }
    EXPECT_EQ(r.pages, expected);
}

TEST(RichText, PagesCarryTheTextOfTheDocument)
{
    RichEdit control;
    control.loadFromString(paragraphs(150, " \\line text after a line break\\par "));
    Rendered r = render(control);
    EXPECT_EQ(squeezed(r.text), squeezed(control.text()));
}

TEST(RichText, FixturesWrittenByOtherPrograms)
{
    for (const auto& entry : std::filesystem::directory_iterator(fixturesDir() + "/rtf")) {
        // Only .rtf files that have a matching .txt file are used; that file is checked for
        // existence but never read.
        if (entry.path().extension() != ".rtf")
            continue;
        auto txt = entry.path();
        txt.replace_extension(".txt");
        if (!std::filesystem::exists(txt))
            continue;
        RichEdit control;
        control.loadFromFile(entry.path().string());
        Rendered r = render(control);
        EXPECT_EQ(squeezed(r.text), squeezed(control.text())) << entry.path();
        EXPECT_GE(r.pages, 1);
    }
}

TEST(RichText, BackgroundFillsTheTextRectangle)
{
    RecordingWriter w;
    w.BeginDoc();
    w.RenderRichTextString("{\\rtf1 Hi}", 0, -1, clYellow, 25, 25, 600, 800);
    w.EndDoc();
    auto fills = w.callsStarting("RenderRectangle");
    ASSERT_FALSE(fills.empty());
    // The background fill must come first and span the margins exactly, from the left and top edge
    // of 25 to the right edge of 600 and the bottom edge of 800.
    EXPECT_EQ(fills.front(), "RenderRectangle 25,25 600,800");
}

TEST(RichText, CorpusPagesMatchTheControlsPagination)
{
    if (!haveProgram("true") || !std::filesystem::exists(cliPath()))
        GTEST_SKIP() << "lumatype-cli is not built";
    TempDir dir;
    for (const char* page : { "small.html", "medium.html" }) {
        const std::string rtf = dir.file(std::string(page) + ".rtf");
        RunOutput conv
            = runProgram(cliPath(), { "convert", "--to", "rtf", "--out", rtf, corpusDir() + "/whatwg-html/" + page });
        ASSERT_EQ(conv.status, 0) << conv.err;
        RunOutput pages = runProgram(cliPath(), { "rtf", "pages", rtf, "--out", dir.file("p") });
        ASSERT_EQ(pages.status, 0) << pages.err;
        std::smatch m;
        // The first run of digits in the tool's output is taken as its page count.
        ASSERT_TRUE(std::regex_search(pages.out, m, std::regex("([0-9]+)"))) << pages.out;
        RichEdit control;
        control.loadFromFile(rtf);
        Rendered r = render(control);
        EXPECT_EQ(r.pages, std::stoi(m[1])) << page;
        EXPECT_EQ(squeezed(r.text), squeezed(control.text())) << page;
    }
}
