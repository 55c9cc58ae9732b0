// The raster writers end to end: rich text in, one BMP, JPEG or PNG file per page out, read back
// by PIL, ImageMagick, pngcheck and jpeginfo.
#include "ImageTestSupport.h"
#include "images/gtBMPEng.h"
#include "images/gtJPEGEng.h"
#include "images/gtPNGEng.h"
#include "images/gtSVGEng.h"
#include "platform/Bitmap.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

using namespace lumatype;
using namespace lumatype::test;
namespace fs = std::filesystem;

namespace {

// One raster format under test: its file extension, the format name PIL reports, and a factory
// making its engine in a temp dir with a given file stem.
struct Format {
    const char* ext;
    const char* pilFormat;
    std::function<std::unique_ptr<TgtCustomGraphicsEngine>(const TempDir&, const std::string&)> make;
};

const Format kFormats[] = {
    { "bmp", "BMP", [](const TempDir& d, const std::string& n) { return MakeImageEngine<TgtBMPEngine>(d, n); } },
    { "jpg", "JPEG", [](const TempDir& d, const std::string& n) { return MakeImageEngine<TgtJPEGEngine>(d, n); } },
    { "png", "PNG", [](const TempDir& d, const std::string& n) { return MakeImageEngine<TgtPNGEngine>(d, n); } },
};

// The reader each format has besides PIL and ImageMagick.
void ExpectAccepted(const std::string& file, const std::string& ext)
{
    // BMP files only get the ImageMagick check below.
    if (ext == "png") {
        RunOutput r = runProgram("pngcheck", { "-v", file });
        EXPECT_EQ(r.status, 0) << r.out;
    } else if (ext == "jpg") {
        RunOutput r = runProgram("jpeginfo", { "-c", file });
        EXPECT_EQ(r.status, 0) << r.out;
        // jpeginfo's -c report contains " OK" for a file that decodes cleanly.
        EXPECT_NE(r.out.find(" OK"), std::string::npos) << r.out;
    }
    RunOutput im = runProgram("identify", { file });
    EXPECT_EQ(im.status, 0) << im.err;
}

}  // namespace

TEST(RasterEngines, EveryPageIsAnA4PictureOnWhite)
{
    if (!HaveImageReaders())
        GTEST_SKIP() << "PIL, pngcheck, jpeginfo or ImageMagick missing";
    for (const Format& f : kFormats) {
        SCOPED_TRACE(f.ext);
        TempDir dir;
        auto engine = f.make(dir, "code");
        EXPECT_EQ(engine->FileExtension, f.ext);
        RenderRtf(*engine, SmallRtf());
        const std::string page = dir.file(std::string("code1.") + f.ext);
        ASSERT_TRUE(fs::exists(page));
        EXPECT_FALSE(fs::exists(dir.file(std::string("code2.") + f.ext)));
        ExpectAccepted(page, f.ext);
        const std::string info = Probe({ "info", page });
        // The probe's info is "FORMAT MODE WIDTH HEIGHT": the first field is the format, and
        // everything after the second space is the size.
        EXPECT_EQ(info.substr(0, info.find(' ')), f.pilFormat);
        EXPECT_EQ(info.substr(info.find(' ', info.find(' ') + 1) + 1), "794 1123");
        EXPECT_EQ(Probe({ "pixel", page, "0", "0" }), "255 255 255");
        // Both corners of the 794 x 1123 page are white.
        EXPECT_EQ(Probe({ "pixel", page, "793", "1122" }), "255 255 255");
        // The text is there, in the text area from (25, 25).
        const std::string dark = Probe({ "dark", page });
        ASSERT_NE(dark, "none");
        int l = 0, t = 0, r = 0, b = 0;
        ASSERT_EQ(std::sscanf(dark.c_str(), "%d %d %d %d", &l, &t, &r, &b), 4);
        // The ink box "left top right bottom" starts just inside the (25, 25) text origin, and a
        // single line of 10 pt text ends above row 45.
        EXPECT_NEAR(l, 26, 3);
        EXPECT_NEAR(t, 28, 4);
        EXPECT_LT(b, 45);
    }
}

TEST(RasterEngines, OneFilePerPageNamedByPageNumberAndTheFirstIsOpened)
{
    for (const Format& f : kFormats) {
        SCOPED_TRACE(f.ext);
        TempDir dir;
        auto engine = f.make(dir, "code");
        std::vector<std::string> opened;
        // Captures the output file list as it stands when EndDoc's after-hook runs.
        engine->OnAfterEndDoc = [&](TgtCustomDocumentEngine& e) { opened = e.OutputFiles(); };
        // Seventy lines run onto exactly a second page.
        RenderRtf(*engine, SmallRtf(70));
        const std::string ext = f.ext;
        EXPECT_TRUE(fs::exists(dir.file("code1." + ext)));
        EXPECT_TRUE(fs::exists(dir.file("code2." + ext)));
        EXPECT_FALSE(fs::exists(dir.file("code3." + ext)));
        ASSERT_EQ(opened.size(), 2u);
        EXPECT_EQ(opened.front(), dir.file("code1." + ext));  // the file EndDoc opens
    }
}

TEST(RasterEngines, OnNeedFileNameNamesEachPage)
{
    TempDir dir;
    auto engine = MakeImageEngine<TgtPNGEngine>(dir, "code");
    std::vector<int> asked;
    // The handler gets each page's number and sets a path without extension; the engine appends
    // ".png", and the default "code" names are never written.
    engine->OnNeedFileName = [&](TgtCustomDocumentEngine&, std::string& name, int page) {
        asked.push_back(page);
        name = dir.file("page-" + std::to_string(page));
    };
    RenderRtf(*engine, SmallRtf(70));
    EXPECT_EQ(asked, (std::vector<int> { 1, 2 }));
    EXPECT_TRUE(fs::exists(dir.file("page-1.png")));
    EXPECT_TRUE(fs::exists(dir.file("page-2.png")));
    EXPECT_FALSE(fs::exists(dir.file("code1.png")));
}

// Page files are put in place on another thread: a page that is written but cannot replace its
// target (a folder stands there) fails the document all the same, with nothing left behind.
template <class Engine> void expectPageThatCannotBePutInPlaceFails(const char* extension)
{
    TempDir dir;
    const std::string blocked = dir.file(std::string("code2.") + extension);
    // A non-empty folder occupies page 2's file name.
    fs::create_directories(blocked);
    writeFile(blocked + "/kept", "a folder where a page should go");
    auto engine = MakeImageEngine<Engine>(dir, "code");
    engine->BeginDoc();
    engine->RenderRichTextString(SmallRtf(200), 0, -1, clWhite, 25, 25, 600, 800);
    // Two hundred lines give more than three pages, so pages after the blocked one are encoded
    // too.
    ASSERT_GT(engine->PageCount(), 3) << extension;
    EXPECT_THROW(engine->EndDoc(), EFileCreateError) << extension;
    EXPECT_EQ(engine->DocumentState(), dsFileCreateFailed) << extension;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        left.push_back(entry.path().filename().string());
    // Every written page is removed; only the blocking folder remains, its file untouched.
    EXPECT_EQ(left, std::vector<std::string> { std::string("code2.") + extension }) << extension;
    EXPECT_TRUE(fs::exists(blocked + "/kept")) << extension;
}

TEST(RasterEngines, APageThatCannotBePutInPlaceFailsTheDocument)
{
    // Run for BMP and SVG.
    expectPageThatCannotBePutInPlaceFails<TgtBMPEngine>("bmp");
    expectPageThatCannotBePutInPlaceFails<TgtSVGEngine>("svg");
}

TEST(RasterEngines, APageThatCannotBeWrittenRemovesTheEarlierPages)
{
    TempDir dir;
    // "blocker" is a regular file, so a path under it cannot be created.
    writeFile(dir.file("blocker"), "a file where a folder should be");
    auto engine = MakeImageEngine<TgtBMPEngine>(dir, "code");
    engine->OnNeedFileName = [&](TgtCustomDocumentEngine&, std::string& name, int page) {
        if (page == 2)
            name = dir.file("blocker/code2");
    };
    engine->BeginDoc();
    engine->RenderRichTextString(SmallRtf(70), 0, -1, clWhite, 25, 25, 600, 800);
    EXPECT_THROW(engine->EndDoc(), EFileCreateError);
    // Page 1 was written before page 2 failed, yet it is removed.
    EXPECT_FALSE(fs::exists(dir.file("code1.bmp")));
    EXPECT_EQ(engine->DocumentState(), dsFileCreateFailed);
    EXPECT_FALSE(engine->DocumentInProgress());
}

TEST(RasterEngines, ScaleStretchesThePage)
{
    if (!HaveImageReaders())
        GTEST_SKIP();
    TempDir dir;
    auto plain = MakeImageEngine<TgtPNGEngine>(dir, "plain");
    RenderRtf(*plain, SmallRtf());
    auto wide = MakeImageEngine<TgtPNGEngine>(dir, "wide");
    wide->ScaleX = 2;
    RenderRtf(*wide, SmallRtf());
    EXPECT_EQ(Probe({ "info", dir.file("wide1.png") }), "PNG RGB 1588 1123");
    int l1, t1, r1, b1, l2, t2, r2, b2;
    ASSERT_EQ(std::sscanf(Probe({ "dark", dir.file("plain1.png") }).c_str(), "%d %d %d %d", &l1, &t1, &r1, &b1), 4);
    ASSERT_EQ(std::sscanf(Probe({ "dark", dir.file("wide1.png") }).c_str(), "%d %d %d %d", &l2, &t2, &r2, &b2), 4);
    // Horizontal positions double with ScaleX = 2, within a few pixels; vertical ones stay put.
    EXPECT_NEAR(l2, 2 * l1, 3);
    EXPECT_NEAR(r2, 2 * r1, 6);
    EXPECT_NEAR(t2, t1, 1);
    EXPECT_NEAR(b2, b1, 1);
}

TEST(RasterEngines, TextBackgroundBoxOnlyForAnOpaqueBrush)
{
    if (!HaveImageReaders())
        GTEST_SKIP();
    struct Case {
        const char* name;
        lumatype::Brush brush;
        const char* between;  // a pixel between two letters, inside the text cell
    } cases[] = {
        { "clear", lumatype::Brush::clear(), "255 255 255" },
        { "window", lumatype::Brush::solid(clWindow), "255 255 255" },
        { "yellow", lumatype::Brush::solid(clYellow), "255 255 0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto engine = MakeImageEngine<TgtBMPEngine>(dir, "t");
        RenderItem(*engine, Text(u"I I", 100, 100, c.brush));
        // "I I": the blank's cell, at its vertical middle, has no ink.
        const Size cell = engine->MeasureText(u"I I", Courier());
        // The middle of the three-character cell falls on the blank between the two I's, halfway
        // down.
        const int x = 100 + cell.cx / 2, y = 100 + cell.cy / 2;
        EXPECT_EQ(Probe({ "pixel", dir.file("t1.bmp"), std::to_string(x), std::to_string(y) }), c.between);
    }
}

TEST(RasterEngines, BackgroundImagePlacement)
{
    using enum TgtBackgroundDisplayType;
    struct Case {
        TgtBackgroundDisplayType type;
        int x, y;
    } cases[] = {
        { dtTopLeft, 0, 0 },
        { dtTopCenter, 392, 0 },
        { dtTopRight, 784, 0 },
        { dtCenterLeft, 0, 556 },
        { dtCenter, 392, 556 },
        { dtCenterRight, 784, 556 },
        { dtBottomLeft, 0, 1113 },
        { dtBottomCenter, 392, 1113 },
        { dtBottomRight, 784, 1113 },
    };
    for (const Case& c : cases) {
        auto at = BackgroundImagePositions(c.type, 794, 1123, 10, 10);
        ASSERT_EQ(at.size(), 1u);
        EXPECT_EQ(at[0].x, c.x);
        EXPECT_EQ(at[0].y, c.y);
    }
    // Tiles cover the page from 0, 0; an oversized picture gets negative offsets.
    auto tiles = BackgroundImagePositions(dtTile, 794, 1123, 100, 200);
    // 794 / 100 rounds up to 8 columns and 1123 / 200 to 6 rows; the last tile starts at 700,
    // 1000.
    EXPECT_EQ(tiles.size(), 8u * 6u);
    EXPECT_EQ(tiles.back().x, 700);
    EXPECT_EQ(tiles.back().y, 1000);
    // (794 - 1000) / 2 = -103; (1123 - 1200) / 2 = -38.5, which gives -38.
    EXPECT_EQ(BackgroundImagePositions(dtCenter, 794, 1123, 1000, 1200)[0].x, -103);
    EXPECT_EQ(BackgroundImagePositions(dtCenter, 794, 1123, 1000, 1200)[0].y, -38);
}

TEST(RasterEngines, BottomRightBackgroundImageOnThePage)
{
    if (!HaveImageReaders())
        GTEST_SKIP();
    TempDir dir;
    auto engine = MakeImageEngine<TgtPNGEngine>(dir, "bg");
    auto red = std::make_shared<Bitmap>(10, 10);
    red->fill(clRed);
    auto graphic = std::make_shared<TgtGraphic>();
    graphic->Image = red;
    graphic->Width = graphic->Height = 10;
    engine->BackgroundImage = graphic;
    engine->BackgroundImageDisplayType = TgtBackgroundDisplayType::dtBottomRight;
    RenderRtf(*engine, SmallRtf());
    const std::string page = dir.file("bg1.png");
    // The 10 x 10 red square covers columns 784 to 793 and rows 1113 to 1122; the pixels just left
    // of it and just above it stay white.
    EXPECT_EQ(Probe({ "pixel", page, "793", "1122" }), "255 0 0");
    EXPECT_EQ(Probe({ "pixel", page, "784", "1113" }), "255 0 0");
    EXPECT_EQ(Probe({ "pixel", page, "783", "1122" }), "255 255 255");
    EXPECT_EQ(Probe({ "pixel", page, "793", "1112" }), "255 255 255");
}

TEST(RasterEngines, BmpPixelFormats)
{
    if (!HaveImageReaders())
        GTEST_SKIP();
    struct Case {
        TgtPixelFormat format;
        bool monochrome;
        int bits;
    } cases[] = {
        { TgtPixelFormat::pf24bit, false, 24 },
        { TgtPixelFormat::pf8bit, false, 8 },
        { TgtPixelFormat::pf1bit, false, 1 },
        { TgtPixelFormat::pf32bit, false, 32 },
        { TgtPixelFormat::pf24bit, true, 1 },
        { TgtPixelFormat::pfDevice, false, 24 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        TempDir dir;
        auto engine = MakeImageEngine<TgtBMPEngine>(dir, "p");
        engine->PixelFormat = c.format;
        engine->Monochrome = c.monochrome;
        RenderRtf(*engine, SmallRtf());
        const std::string file = dir.file("p1.bmp");
        const std::string bytes = readFile(file);
        ASSERT_GT(bytes.size(), 30u);
        // Bytes 28 and 29 hold the BMP info header's bits-per-pixel field, little-endian.
        EXPECT_EQ(static_cast<unsigned char>(bytes[28]) | static_cast<unsigned char>(bytes[29]) << 8, c.bits);
        ExpectAccepted(file, "bmp");
        EXPECT_EQ(Probe({ "pixel", file, "0", "0" }), "255 255 255");
        EXPECT_NE(Probe({ "dark", file }), "none");
    }
}

TEST(RasterEngines, JpegQualityProgressiveAndMonochrome)
{
    if (!HaveImageReaders())
        GTEST_SKIP();
    TempDir dir;
    auto sizeAt = [&](int quality, bool progressive, bool mono, const std::string& name) {
        auto engine = MakeImageEngine<TgtJPEGEngine>(dir, name);
        engine->Quality = quality;
        engine->ProgressiveEncoding = progressive;
        engine->Monochrome = mono;
        // Twenty lines give the encoder enough content for quality to change the file size.
        RenderRtf(*engine, SmallRtf(20));
        const std::string file = dir.file(name + "1.jpg");
        ExpectAccepted(file, "jpg");
        return file;
    };
    const std::string best = sizeAt(100, false, false, "q100");
    const std::string low = sizeAt(10, false, false, "q10");
    const std::string progressive = sizeAt(100, true, false, "prog");
    const std::string mono = sizeAt(100, false, true, "mono");
    EXPECT_LT(fs::file_size(low), fs::file_size(best));
    // jpeginfo's mode column: N normal (baseline), P progressive.
    EXPECT_NE(runProgram("jpeginfo", { best }).out.find(" N JFIF"), std::string::npos);
    EXPECT_NE(runProgram("jpeginfo", { progressive }).out.find(" P JFIF"), std::string::npos);
    // Monochrome writes a single-channel L image instead of RGB.
    EXPECT_EQ(Probe({ "info", mono }), "JPEG L 794 1123");
    EXPECT_EQ(Probe({ "info", best }), "JPEG RGB 794 1123");
}

TEST(RasterEngines, OutputToUserStreamWritesNoFile)
{
    TempDir dir;
    auto engine = MakeImageEngine<TgtPNGEngine>(dir, "s");
    std::ostringstream out;
    engine->Preferences().OutputToUserStream = true;
    engine->UserStream = &out;
    RenderRtf(*engine, SmallRtf());
    EXPECT_FALSE(fs::exists(dir.file("s1.png")));
    // Bytes 1 to 3 of the PNG signature spell "PNG", and the stream ends with an IEND chunk even
    // though no file is created.
    EXPECT_EQ(out.str().substr(1, 3), "PNG");
    EXPECT_EQ(PngChunks(out.str()).back().type, "IEND");
}
