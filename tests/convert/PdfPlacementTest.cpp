// The PDF shows the text where our own page rendering puts it: page 1 of a converted page, as
// poppler's pdftoppm draws it, against the same page recorded by the rich-text control and
// rendered by our metafile player: the text block's edges and the rows its lines stand on.
#include "convert/PageSetup.h"
#include "support/TestPaths.h"

#include <algorithm>
#include <cairo.h>
#include <gtest/gtest.h>
#include <vector>

using namespace lumatype::test;

namespace {

struct Ink {
    std::vector<bool> rows;  // rows holding ink
    std::vector<bool> cols;  // columns holding ink
};

Ink inkOf(const std::string& png)
{
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << png;
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    Ink ink { std::vector<bool>(static_cast<size_t>(h)), std::vector<bool>(static_cast<size_t>(w)) };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = data + y * stride + x * 4;  // B G R A
            if ((p[0] + p[1] + p[2]) / 3 < 160)
                ink.rows[static_cast<size_t>(y)] = ink.cols[static_cast<size_t>(x)] = true;
        }
    cairo_surface_destroy(s);
    return ink;
}

int first(const std::vector<bool>& v) { return static_cast<int>(std::find(v.begin(), v.end(), true) - v.begin()); }
int last(const std::vector<bool>& v) { return static_cast<int>(v.rend() - std::find(v.rbegin(), v.rend(), true)) - 1; }

// Share of the inked rows of `a` that have ink in `b` within `slack` rows: lines that stand where
// the other picture has them, give or take the rasterisers' rounding.
double rowsMatched(const Ink& a, const Ink& b, int slack)
{
    int inked = 0, matched = 0;
    const int h = static_cast<int>(a.rows.size());
    for (int y = 0; y < h; ++y) {
        if (!a.rows[static_cast<size_t>(y)])
            continue;
        ++inked;
        for (int d = -slack; d <= slack; ++d)
            if (y + d >= 0 && y + d < h && b.rows[static_cast<size_t>(y + d)]) {
                ++matched;
                break;
            }
    }
    return inked ? double(matched) / inked : 0;
}

}  // namespace

TEST(PdfPlacement, TextStandsWhereOurPageRenderingPutsIt)
{
    if (!haveProgram("pdftoppm"))
        GTEST_SKIP() << "pdftoppm is not installed";
    TempDir dir;
    const std::string source = sourceDir() + "/samples/welcome.html";
    ASSERT_EQ(runProgram(cliPath(), { "convert", "--to", "pdf", "--embed", "full", "--out", dir.file("w.pdf"), source })
                  .status,
        0);
    ASSERT_EQ(runProgram(cliPath(), { "convert", "--to", "rtf", "--out", dir.file("w.rtf"), source }).status, 0);
    // The PDF's text area: the default page setup's (no Properties.ini in the data folder).
    const lumatype::Rect area = lumatype::PageSetup {}.TextAreaPx(96);
    ASSERT_EQ(runProgram(cliPath(),
                  { "rtf", "pages", dir.file("w.rtf"), "--left", std::to_string(area.left), "--top",
                      std::to_string(area.top), "--right", std::to_string(area.right), "--bottom",
                      std::to_string(area.bottom), "--out", dir.file("p") })
                  .status,
        0);
    ASSERT_EQ(runProgram(cliPath(), { "emf", "render", dir.file("p1.emf"), dir.file("ours.png") }).status, 0);
    ASSERT_EQ(runProgram("pdftoppm",
                  { "-r", "96", "-png", "-f", "1", "-l", "1", "-singlefile", dir.file("w.pdf"), dir.file("pdf") })
                  .status,
        0);

    Ink ours = inkOf(dir.file("ours.png"));
    Ink pdf = inkOf(dir.file("pdf.png"));
    ASSERT_EQ(ours.rows.size(), pdf.rows.size());  // the same page size
    ASSERT_LT(first(ours.rows), last(ours.rows));
    // The text block stands in the same place, and its lines on the same rows.
    EXPECT_NEAR(first(pdf.rows), first(ours.rows), 4);
    EXPECT_NEAR(last(pdf.rows), last(ours.rows), 4);
    EXPECT_NEAR(first(pdf.cols), first(ours.cols), 3);
    EXPECT_NEAR(last(pdf.cols), last(ours.cols), 8);
    EXPECT_GT(rowsMatched(ours, pdf, 3), 0.97);
    EXPECT_GT(rowsMatched(pdf, ours, 3), 0.97);
}
