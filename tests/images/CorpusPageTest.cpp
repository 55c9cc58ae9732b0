// A real web page through every image writer: as many files as the PDF of the same rich text
// has pages, each accepted by its reader, and page 1 drawn where the PDF draws it (one page
// model for PDF, PNG and SVG).
#include "ImageTestSupport.h"
#include "images/gtBMPEng.h"
#include "images/gtJPEGEng.h"
#include "images/gtPNGEng.h"
#include "images/gtSVGEng.h"
#include "pdf/gtExPDFEng.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

using namespace lumatype;
using namespace lumatype::test;
namespace fs = std::filesystem;

namespace {

int PdfPages(const std::string& pdf)
{
    const std::string info = runProgram("pdfinfo", { pdf }).out;
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

int CountFiles(const TempDir& dir, const std::string& stem, const std::string& ext)
{
    int n = 0;
    while (fs::exists(dir.file(stem + std::to_string(n + 1) + "." + ext)))
        ++n;
    return n;
}

// The middle rows of the text lines of a page image.
std::vector<int> Lines(const std::string& image)
{
    std::vector<int> rows;
    std::istringstream in(Probe({ "lines", image }));
    for (int row; in >> row;)
        rows.push_back(row);
    return rows;
}

// The same lines, each within `tolerance` rows of its counterpart.
bool SameLines(const std::vector<int>& a, const std::vector<int>& b, int tolerance)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}

}  // namespace

TEST(CorpusPage, EveryFormatHasThePdfsPagesAndPageOneMatchesIt)
{
    const std::string source = corpusDir() + "/whatwg-html/small.html";
    if (!fs::exists(source) || !HaveImageReaders() || !haveProgram("pdftoppm") || !haveProgram("rsvg-convert")
        || !haveProgram("xmllint"))
        GTEST_SKIP() << "corpus page or readers missing";
    TempDir dir;
    const std::string rtfFile = dir.file("page.rtf");
    RunOutput made = runProgram(cliPath(), { "convert", "--to", "rtf", "--out", rtfFile, source });
    ASSERT_EQ(made.status, 0) << made.err;
    const std::string rtf = readFile(rtfFile);

    auto pdf = MakeImageEngine<TgtPDFEngine>(dir, "page");
    RenderRtf(*pdf, rtf);
    const int pages = PdfPages(dir.file("page.pdf"));
    ASSERT_GT(pages, 1);

    auto png = MakeImageEngine<TgtPNGEngine>(dir, "page");
    auto bmp = MakeImageEngine<TgtBMPEngine>(dir, "page");
    auto jpg = MakeImageEngine<TgtJPEGEngine>(dir, "page");
    auto svg = MakeImageEngine<TgtSVGEngine>(dir, "page");
    for (TgtCustomDocumentEngine* engine :
        std::initializer_list<TgtCustomDocumentEngine*> { png.get(), bmp.get(), jpg.get(), svg.get() }) {
        SCOPED_TRACE(engine->FileExtension);
        RenderRtf(*engine, rtf);
        EXPECT_EQ(CountFiles(dir, "page", engine->FileExtension), pages);
    }
    for (int n = 1; n <= pages; ++n) {
        const std::string stem = dir.file("page" + std::to_string(n));
        EXPECT_EQ(runProgram("pngcheck", { "-q", stem + ".png" }).status, 0) << n;
        EXPECT_EQ(runProgram("jpeginfo", { "-c", stem + ".jpg" }).status, 0) << n;
        EXPECT_EQ(runProgram("identify", { stem + ".bmp" }).status, 0) << n;
        EXPECT_EQ(runProgram("xmllint", { "--noout", stem + ".svg" }).status, 0) << n;
    }

    // Page 1 as poppler draws the PDF at 96 PPI, and as librsvg draws the SVG.
    ASSERT_EQ(
        runProgram("pdftoppm",
            { "-r", "96", "-f", "1", "-l", "1", "-singlefile", "-png", dir.file("page.pdf"), dir.file("poppler") })
            .status,
        0);
    ASSERT_EQ(
        runProgram("rsvg-convert", { "-b", "white", "-o", dir.file("librsvg.png"), dir.file("page1.svg") }).status, 0);
    const std::string ours = dir.file("page1.png");
    for (const std::string& other : { dir.file("poppler.png"), dir.file("librsvg.png") }) {
        SCOPED_TRACE(other);
        const std::string info = Probe({ "info", other });
        EXPECT_EQ(info.substr(info.size() - 8), "794 1123");
        int l1, t1, r1, b1, l2, t2, r2, b2;
        ASSERT_EQ(std::sscanf(Probe({ "dark", ours }).c_str(), "%d %d %d %d", &l1, &t1, &r1, &b1), 4);
        ASSERT_EQ(std::sscanf(Probe({ "dark", other }).c_str(), "%d %d %d %d", &l2, &t2, &r2, &b2), 4);
        EXPECT_NEAR(l1, l2, 3);
        EXPECT_NEAR(t1, t2, 4);
        EXPECT_NEAR(r1, r2, 12);
        EXPECT_NEAR(b1, b2, 4);
        // The ink of every line lies in the same rows and columns; moved by one line it does not.
        // Every line of text lies in the same rows (the renderers' fonts and baselines differ by
        // a pixel or two); one line moved by a few rows no longer matches.
        const std::vector<int> ourLines = Lines(ours), otherLines = Lines(other);
        EXPECT_GT(ourLines.size(), 20u);
        EXPECT_TRUE(SameLines(ourLines, otherLines, 3)) << ::testing::PrintToString(ourLines) << "\n"
                                                        << ::testing::PrintToString(otherLines);
        std::vector<int> moved = otherLines;
        moved[moved.size() / 2] += 5;
        EXPECT_FALSE(SameLines(ourLines, moved, 3));
    }
}
