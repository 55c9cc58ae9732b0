// Text in other scripts as it is seen: every line of the scripts page is drawn with the glyphs of
// its script (a fallback face where the page's face has none), never as "?" or as other glyphs, on
// our page images and in our PDF as poppler draws it. librsvg, drawing our SVG page with its own
// font fallback, is the reference for where each line ends; the same page with its letters
// replaced by "?" shows what the lines would look like without them.
#include "ImageTestSupport.h"
#include "support/ScriptSamples.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace lumatype::test;

namespace {

struct Span {
    int top, bottom, left, right, columns;
};

std::vector<Span> Spans(const std::string& image)
{
    std::vector<Span> spans;
    std::istringstream in(Probe({ "spans", image }));
    for (Span s; in >> s.top >> s.bottom >> s.left >> s.right >> s.columns;)
        spans.push_back(s);
    return spans;
}

// The page with every character outside ASCII replaced by "?".
std::string QuestionMarks(const std::string& utf8)
{
    std::string out;
    for (unsigned char c : utf8)
        if (c < 0x80)
            out += char(c);
        else if (c >= 0xC0)
            out += '?';
    return out;
}

}  // namespace

TEST(ScriptPages, EveryScriptIsDrawnWithItsGlyphsOnThePageImage)
{
    if (!HaveImageReaders() || !haveProgram("rsvg-convert") || !haveProgram("pdftoppm"))
        GTEST_SKIP() << "image readers missing";
    TempDir dir;
    writeFile(dir.file("scripts.html"), kScriptsPage);
    writeFile(dir.file("marks.html"), QuestionMarks(kScriptsPage));
    for (const char* args : { "png scripts", "svg scripts", "pdf scripts", "png marks" }) {
        std::istringstream in(args);
        std::string format, name;
        in >> format >> name;
        RunOutput r = runProgram(cliPath(), { "convert", "--to", format, dir.file(name + ".html") });
        ASSERT_EQ(r.status, 0) << r.err;
    }
    ASSERT_EQ(
        runProgram("rsvg-convert", { "-b", "white", "-o", dir.file("librsvg.png"), dir.file("scripts1.svg") }).status,
        0);

    // The PDF with the default settings (no embedding asked for), as poppler draws it.
    RunOutput poppler = runProgram("pdftoppm",
        { "-r", "96", "-f", "1", "-l", "1", "-singlefile", "-png", dir.file("scripts.pdf"), dir.file("poppler") });
    ASSERT_EQ(poppler.status, 0) << poppler.err;
    EXPECT_EQ(poppler.err, "");

    const std::vector<Span> reference = Spans(dir.file("librsvg.png")), marks = Spans(dir.file("marks1.png"));
    ASSERT_EQ(reference.size(), 10u);
    ASSERT_EQ(marks.size(), reference.size());
    for (const std::string& image : { dir.file("scripts1.png"), dir.file("poppler.png") }) {
        SCOPED_TRACE(image);
        const std::vector<Span> ours = Spans(image);
        ASSERT_EQ(ours.size(), reference.size());
        for (std::size_t line = 2; line <= 8; ++line) {
            SCOPED_TRACE("page line " + std::to_string(line + 1));
            // Each line ends where librsvg ends it (wide CJK glyphs take two cells, "?" one), and
            // its glyphs cover as many columns (none missing, none drawn over each other).
            EXPECT_NEAR(ours[line].right, reference[line].right, 4);
            EXPECT_NEAR(ours[line].columns, reference[line].columns, reference[line].columns * 0.12);
            // And its ink is not that of question marks.
            const int differing = std::stoi(Probe({ "differ", image, dir.file("marks1.png"),
                std::to_string(ours[line].top), std::to_string(ours[line].bottom) }));
            EXPECT_GT(differing, 100);
        }
    }
}
