// Metafiles written by LibreOffice and Inkscape: read without a malformed record, and
// rendered where LibreOffice's own rendering (the PNG kept beside each) shows the same ink.
#include "platform/CodePage.h"
#include "platform/emf/EmfDump.h"
#include "platform/emf/EmfReader.h"
#include "platform/emf/EmfRender.h"
#include "support/TestPaths.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace lumatype::emf {
namespace {

std::string fixture(const std::string& name) { return test::fixturesDir() + "/emf/" + name; }

struct Fixture {
    const char* name;
    std::vector<const char*> texts;  // text the file draws
    double minOverlap;               // share of inked grid cells both renderings agree on
};

const Fixture kFixtures[] = {
    { "lo_shapes", { "Hello Sans", "Serif Bold", "Mono italic 123" }, 0.8 },
    { "lo_text", { "for (int i = 0; i < n; ++i)", "return total;", "Größe Äpfel", "кириллица" }, 0.8 },
    { "ink_shapes", { "Hello Sans", "Serif Bold", "Mono italic 123" }, 0.85 },
    { "ink_text", { "// a comment line", "Größe Äpfel", "кириллица" }, 0.75 },
};

// Pixels as 0xRRGGBB, from a PNG file or a rendered bitmap.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> px;
    std::uint32_t at(int x, int y) const { return px[std::size_t(y) * width + x]; }
};

Image loadPng(const std::string& path)
{
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s(
        cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
    Image img;
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
        return img;
    cairo_surface_flush(s.get());
    img.width = cairo_image_surface_get_width(s.get());
    img.height = cairo_image_surface_get_height(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    const bool alpha = cairo_image_surface_get_format(s.get()) == CAIRO_FORMAT_ARGB32;
    const unsigned char* data = cairo_image_surface_get_data(s.get());
    for (int y = 0; y < img.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < img.width; ++x) {
            std::uint32_t p = row[x];
            // Premultiplied over white.
            unsigned a = alpha ? p >> 24 : 255;
            auto over = [a](unsigned c) { return c + (255 - a); };
            img.px.push_back((over((p >> 16) & 255) << 16) | (over((p >> 8) & 255) << 8) | over(p & 255));
        }
    }
    return img;
}

Image fromBitmap(const Bitmap& b)
{
    Image img { b.width(), b.height(), {} };
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            Color c = b.pixel(x, y);
            img.px.push_back((std::uint32_t(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c));
        }
    return img;
}

bool inked(std::uint32_t rgb) { return ((rgb >> 16) & 255) < 200 || ((rgb >> 8) & 255) < 200 || (rgb & 255) < 200; }

Rect inkBounds(const Image& img)
{
    Rect r { img.width, img.height, -1, -1 };
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (inked(img.at(x, y)))
                r = { std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1), std::max(r.bottom, y + 1) };
    return r;
}

// Cells of 6 × 6 pixels from each image's ink top-left: the share of cells inked in either
// image that are inked in both.
double inkOverlap(const Image& a, Rect ba, const Image& b, Rect bb)
{
    const int cell = 6;
    const int w = std::max(ba.width(), bb.width()), h = std::max(ba.height(), bb.height());
    auto cellInked = [cell](const Image& img, Rect box, int cx, int cy) {
        int n = 0;
        for (int y = box.top + cy * cell; y < box.top + (cy + 1) * cell && y < img.height; ++y)
            for (int x = box.left + cx * cell; x < box.left + (cx + 1) * cell && x < img.width; ++x)
                n += inked(img.at(x, y));
        return n >= 3;
    };
    int both = 0, either = 0;
    for (int cy = 0; cy * cell < h; ++cy)
        for (int cx = 0; cx * cell < w; ++cx) {
            bool ia = cellInked(a, ba, cx, cy), ib = cellInked(b, bb, cx, cy);
            both += ia && ib;
            either += ia || ib;
        }
    return either ? double(both) / either : 0;
}

class MetafileFixture : public ::testing::TestWithParam<Fixture> { };

TEST_P(MetafileFixture, ReadsWithoutAMalformedRecord)
{
    const Fixture& f = GetParam();
    auto reader = EmfReader::fromFile(fixture(std::string(f.name) + ".emf"));
    ASSERT_TRUE(reader.isEmf()) << reader.error();
    EXPECT_EQ(reader.malformedCount(), 0u) << dumpMetafile(reader);
    EXPECT_GT(reader.records().size(), 20u);
    EXPECT_EQ(reader.records().back().type, EMR_EOF);
    std::u16string all;
    for (const auto& r : reader.records())
        if (r.type == EMR_EXTTEXTOUTW)
            all += parseExtTextOut(r)->text() + u"\n";
    for (const char* t : f.texts)
        EXPECT_NE(all.find(Utf8ToUtf16(t)), std::u16string::npos) << t;
}

TEST_P(MetafileFixture, RendersWhereLibreOfficeDrawsTheSameInk)
{
    const Fixture& f = GetParam();
    auto reader = EmfReader::fromFile(fixture(std::string(f.name) + ".emf"));
    Image ours = fromBitmap(renderMetafile(reader));
    Image theirs = loadPng(fixture(std::string(f.name) + ".png"));
    ASSERT_GT(theirs.width, 0);
    Rect a = inkBounds(ours), b = inkBounds(theirs);
    ASSERT_GT(a.width(), 0);
    EXPECT_NEAR(a.width(), b.width(), std::max(6.0, b.width() * 0.04)) << f.name;
    EXPECT_NEAR(a.height(), b.height(), std::max(6.0, b.height() * 0.04)) << f.name;
    // LibreOffice centres the picture on an A4 page; ours is the picture alone.
    double overlap = inkOverlap(ours, a, theirs, b);
    EXPECT_GE(overlap, f.minOverlap) << f.name;
    RecordProperty("overlap", std::to_string(overlap));
}

INSTANTIATE_TEST_SUITE_P(Producers, MetafileFixture, ::testing::ValuesIn(kFixtures),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EmfRender, ScaleEnlargesThePicture)
{
    auto reader = EmfReader::fromFile(fixture("lo_shapes.emf"));
    Bitmap one = renderMetafile(reader, 1.0), two = renderMetafile(reader, 2.0);
    EXPECT_NEAR(two.width(), 2 * one.width(), 1);
    EXPECT_NEAR(two.height(), 2 * one.height(), 1);
    Rect a = inkBounds(fromBitmap(one)), b = inkBounds(fromBitmap(two));
    EXPECT_NEAR(b.left, 2 * a.left, 3);
    EXPECT_NEAR(b.width(), 2 * a.width(), 4);
    EXPECT_NEAR(b.height(), 2 * a.height(), 4);
}

TEST(EmfCli, DumpsAndRendersAMetafile)
{
    test::TempDir dir;
    auto dump = test::runProgram(test::cliPath(), { "emf", "dump", fixture("lo_text.emf") });
    EXPECT_EQ(dump.status, 0) << dump.err;
    EXPECT_NE(dump.out.find("0 EMR_HEADER (1) 108 bytes: bounds"), std::string::npos);
    EXPECT_NE(
        dump.out.find(
            "EMR_EXTTEXTOUTW (84) 240 bytes: at (-46, 483) options 0x2 \"for (int i = 0; i < n; ++i)\" dx 212 211"),
        std::string::npos)
        << dump.out;
    EXPECT_NE(dump.out.find("note: header counts 62 records, 63 found"), std::string::npos);

    std::string broken = test::readFile(fixture("lo_text.emf"));
    broken.resize(broken.size() - 30);
    test::writeFile(dir.file("broken.emf"), broken);
    auto bad = test::runProgram(test::cliPath(), { "emf", "dump", dir.file("broken.emf") });
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.out.find("MALFORMED: record of"), std::string::npos) << bad.out;

    auto render = test::runProgram(
        test::cliPath(), { "emf", "render", fixture("ink_shapes.emf"), dir.file("page.png"), "--scale", "1.5" });
    ASSERT_EQ(render.status, 0) << render.err;
    Image png = loadPng(dir.file("page.png"));
    EXPECT_EQ(png.width, 601);  // 10599 hundredths of a millimetre at 96 per inch, × 1.5
    if (test::haveProgram("pngcheck")) {
        EXPECT_EQ(test::runProgram("pngcheck", { "-q", dir.file("page.png") }).status, 0);
    }

    auto notEmf = test::runProgram(test::cliPath(), { "emf", "render", fixture("README.md"), dir.file("x.png") });
    EXPECT_EQ(notEmf.status, 1);
    EXPECT_NE(notEmf.err.find("not an enhanced metafile"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.png")));
    EXPECT_EQ(test::runProgram(
                  test::cliPath(), { "emf", "render", fixture("ink_shapes.emf"), dir.file("x.png"), "--scale", "0" })
                  .status,
        2);
}

}  // namespace
}  // namespace lumatype::emf
