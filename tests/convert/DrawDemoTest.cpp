// The demonstration document of the direct drawing operations comes out alike in PDF, PNG and
// SVG: page 1 of each, drawn by independent renderers (poppler's pdftoppm, librsvg), is compared
// block by block (the edges of each block's ink) and cell by cell (the ink in each cell), with
// tolerances for the renderers' glyph shapes that a moved block still exceeds. Every file passes
// its format's reader.
#include "convert/DrawDemo.h"
#include "convert/ExportFormats.h"
#include "support/TestPaths.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace lumatype;
using namespace lumatype::test;

namespace {

// A page picture as grey levels.
struct Grey {
    int width = 0, height = 0;
    std::vector<unsigned char> v;
    unsigned char at(int x, int y) const { return v[static_cast<size_t>(y) * width + x]; }
};

Grey load(const std::string& png)
{
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << png;
    cairo_surface_flush(s);
    Grey g;
    g.width = cairo_image_surface_get_width(s);
    g.height = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    g.v.resize(static_cast<size_t>(g.width) * g.height);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const unsigned char* p = data + y * stride + x * 4;  // B G R A, premultiplied
            const int alpha = p[3];
            // Transparent pixels are paper.
            const int grey = (p[0] + p[1] + p[2]) / 3 + (255 - alpha);
            g.v[static_cast<size_t>(y) * g.width + x] = static_cast<unsigned char>(std::min(255, grey));
        }
    cairo_surface_destroy(s);
    return g;
}

constexpr int kCell = 16;

// The share of inked pixels in each kCell × kCell cell.
std::vector<double> inkCells(const Grey& g)
{
    const int cw = (g.width + kCell - 1) / kCell, ch = (g.height + kCell - 1) / kCell;
    std::vector<double> cells(static_cast<size_t>(cw) * ch);
    for (int cy = 0; cy < ch; ++cy)
        for (int cx = 0; cx < cw; ++cx) {
            int ink = 0, all = 0;
            for (int y = cy * kCell; y < std::min(g.height, (cy + 1) * kCell); ++y)
                for (int x = cx * kCell; x < std::min(g.width, (cx + 1) * kCell); ++x) {
                    ++all;
                    ink += g.at(x, y) < 200;
                }
            cells[static_cast<size_t>(cy) * cw + cx] = double(ink) / all;
        }
    return cells;
}

// Cells whose ink differs by more than a quarter of the cell.
int differingCells(const Grey& a, const Grey& b)
{
    const auto ca = inkCells(a), cb = inkCells(b);
    int n = 0;
    for (size_t i = 0; i < std::min(ca.size(), cb.size()); ++i)
        n += std::fabs(ca[i] - cb[i]) > 0.15;
    return n;
}

// The picture with the block `r` (left, top, right, bottom) moved `dx` pixels to the right.
Grey moved(const Grey& g, int left, int top, int right, int bottom, int dx)
{
    Grey out = g;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right + dx; ++x)
            out.v[static_cast<size_t>(y) * g.width + x] = 255;
        for (int x = left; x < right; ++x)
            out.v[static_cast<size_t>(y) * g.width + x + dx] = g.at(x, y);
    }
    return out;
}

std::vector<std::string> write(const char* format, const TempDir& dir)
{
    const ExportFormat* f = FindExportFormat(format);
    EXPECT_NE(f, nullptr);
    return f ? WriteDrawDemo(*f, dir.file(std::string("demo.") + format)) : std::vector<std::string> {};
}

// Up to this many cells of 16 × 16 pixels may differ between two renderings of page 1 (the page
// has 50 × 71 cells; the renderers' own glyph shapes and anti-aliasing account for a few).
constexpr int kCellTolerance = 15;

// The blocks of page 1 (page pixels): header, title lines, text boxes, shapes, images,
// paragraphs, table, footer.
struct Block {
    const char* name;
    int left, top, right, bottom;
};
constexpr Block kBlocks[] = { { "header", 0, 20, 794, 70 }, { "title", 40, 70, 560, 130 },
    { "text boxes", 40, 150, 530, 265 }, { "shapes", 40, 270, 760, 362 }, { "images", 40, 365, 640, 470 },
    { "paragraphs", 40, 470, 760, 575 }, { "table", 40, 575, 760, 1060 }, { "footer", 40, 1063, 760, 1100 } };

// How far the ink of two pictures strays within a block: the largest move of its left, top or
// bottom edge, or of its right edge less 3 pixels (glyph widths differ between renderers and a
// line of text may end a little further on).
int blockDeviation(const Grey& a, const Grey& b, const Block& block)
{
    auto edges = [&](const Grey& g) {
        int l = block.right, t = block.bottom, r = block.left, bottom = block.top;
        for (int y = block.top; y < block.bottom; ++y)
            for (int x = block.left; x < block.right; ++x)
                if (g.at(x, y) < 200) {
                    l = std::min(l, x);
                    r = std::max(r, x);
                    t = std::min(t, y);
                    bottom = std::max(bottom, y);
                }
        return std::array<int, 4> { l, t, r, bottom };
    };
    const auto ea = edges(a), eb = edges(b);
    return std::max(
        { std::abs(ea[0] - eb[0]), std::abs(ea[1] - eb[1]), std::abs(ea[2] - eb[2]) - 3, std::abs(ea[3] - eb[3]) });
}

constexpr int kEdgeTolerance = 3;

int worstBlock(const Grey& a, const Grey& b)
{
    int worst = 0;
    for (const Block& block : kBlocks) {
        const int d = blockDeviation(a, b, block);
        EXPECT_GE(d, 0);
        if (d > kEdgeTolerance)
            ADD_FAILURE() << "" << block.name << " differs by " << d << " pixels";
        worst = std::max(worst, d);
    }
    return worst;
}

}  // namespace

TEST(DrawDemo, FirstPagesAgreeAcrossPdfPngAndSvg)
{
    for (const char* program : { "pdftoppm", "rsvg-convert" })
        if (!haveProgram(program))
            GTEST_SKIP() << program << " is not installed";
    TempDir dir;
    const auto pdf = write("pdf", dir);
    const auto png = write("png", dir);
    const auto svg = write("svg", dir);
    ASSERT_EQ(pdf.size(), 1u);
    ASSERT_EQ(png.size(), 4u);  // one file a page
    ASSERT_EQ(svg.size(), 4u);
    ASSERT_EQ(
        runProgram("pdftoppm", { "-r", "96", "-png", "-f", "1", "-l", "1", "-singlefile", pdf[0], dir.file("pdf") })
            .status,
        0);
    ASSERT_EQ(runProgram("rsvg-convert", { svg[0], "-o", dir.file("svg.png") }).status, 0);
    const Grey ours = load(png[0]), fromPdf = load(dir.file("pdf.png")), fromSvg = load(dir.file("svg.png"));
    ASSERT_EQ(ours.width, 794);
    ASSERT_EQ(ours.height, 1123);
    ASSERT_EQ(fromPdf.width, ours.width);
    ASSERT_EQ(fromPdf.height, ours.height);
    ASSERT_EQ(fromSvg.width, ours.width);
    ASSERT_EQ(fromSvg.height, ours.height);

    EXPECT_LE(differingCells(ours, fromPdf), kCellTolerance);
    EXPECT_LE(differingCells(ours, fromSvg), kCellTolerance);
    EXPECT_LE(differingCells(fromPdf, fromSvg), kCellTolerance);
    worstBlock(ours, fromPdf);
    worstBlock(ours, fromSvg);
    worstBlock(fromPdf, fromSvg);

    // The tolerances still see a block that moved: the shapes' row by 12 pixels, the first text
    // box by 10, the paragraphs by 5.
    EXPECT_GT(differingCells(moved(ours, 40, 270, 740, 360, 12), fromPdf), kCellTolerance);
    EXPECT_GT(blockDeviation(moved(ours, 40, 158, 345, 262, 10), fromSvg, kBlocks[2]), kEdgeTolerance);
    EXPECT_GT(blockDeviation(moved(ours, 40, 470, 755, 570, 5), fromPdf, kBlocks[5]), kEdgeTolerance);
}

TEST(DrawDemo, EveryFileReadsBackInItsFormatsReader)
{
    for (const char* program : { "qpdf", "pngcheck", "xmllint", "jpeginfo", "pdftotext" })
        if (!haveProgram(program))
            GTEST_SKIP() << program << " is not installed";
    TempDir dir;
    const auto pdf = write("pdf", dir);
    ASSERT_EQ(pdf.size(), 1u);
    EXPECT_EQ(runProgram("qpdf", { "--check", pdf[0] }).status, 0);
    // The header carries each page's own number.
    for (int page = 1; page <= 4; ++page) {
        const std::string n = std::to_string(page);
        const RunOutput text = runProgram("pdftotext", { "-f", n, "-l", n, "-layout", pdf[0], "-" });
        EXPECT_NE(text.out.find("Page " + n + " of 4"), std::string::npos) << text.out;
        EXPECT_NE(text.out.find("Drawing demonstration: every page carries this footer"), std::string::npos);
    }
    for (const auto& png : write("png", dir))
        EXPECT_EQ(runProgram("pngcheck", { png }).status, 0) << png;
    for (const auto& svg : write("svg", dir))
        EXPECT_EQ(runProgram("xmllint", { "--noout", svg }).status, 0) << svg;
    for (const auto& jpg : write("jpg", dir))
        EXPECT_EQ(runProgram("jpeginfo", { "-c", jpg }).status, 0) << jpg;
    const auto bmp = write("bmp", dir);
    ASSERT_EQ(bmp.size(), 4u);
    EXPECT_EQ(readFile(bmp[0]).substr(0, 2), "BM");
}
