// The PNG writer's file, chunk by chunk, checked against pngcheck and PIL.
#include "ImageTestSupport.h"
#include "engine/gtFlateFilter.h"
#include "engine/gtImageEncoders.h"
#include "images/gtPNGEng.h"

#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::test;

namespace {

// Two uppercase hex digits per byte, high nibble first, e.g. "\x0E\xC4" gives "0EC4".
std::string Hex(const std::string& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Collapses each run of consecutive IDAT chunks into one entry, so expected sequences do not
// depend on how many chunks the image data needs.
std::vector<std::string> Types(const std::vector<PngChunk>& chunks)
{
    std::vector<std::string> types;
    for (const PngChunk& c : chunks)
        if (types.empty() || types.back() != c.type || c.type != "IDAT")
            types.push_back(c.type);
    return types;
}

// Renders SmallRtf() with the engine and returns page 1's bytes.
std::string PageOne(TgtPNGEngine& engine, const TempDir& dir, const std::string& name)
{
    RenderRtf(engine, SmallRtf());
    return readFile(dir.file(name + "1.png"));
}

}  // namespace

TEST(PngEngine, DefaultChunkSequence)
{
    TempDir dir;
    auto engine = MakeImageEngine<TgtPNGEngine>(dir, "code");
    engine->DocInfo.Title = u"Title text";
    const std::string png = PageOne(*engine, dir, "code");
    const auto chunks = PngChunks(png);
    // Six zTXt chunks follow the image data, one per document-info keyword listed below.
    EXPECT_EQ(Types(chunks),
        (std::vector<std::string> { "IHDR", "tRNS", "IDAT", "zTXt", "zTXt", "zTXt", "zTXt", "zTXt", "zTXt", "IEND" }));
    ASSERT_FALSE(chunks.empty());
    EXPECT_EQ(Hex(chunks[0].data),
        "0000031A0000046308020000"
        "00");  // 794 x 1123, depth 8, RGB
    EXPECT_EQ(Hex(chunks[1].data), "00FF00FF00FF");
    const char* keywords[] = { "Title", "Author", "Software", "Copyright", "Description", "Comment" };
    std::size_t k = 0;
    for (const PngChunk& c : chunks)
        if (c.type == "zTXt") {
            ASSERT_LT(k, 6u);
            EXPECT_EQ(c.data.substr(0, c.data.find('\0')), keywords[k++]);
            // The byte after the keyword's terminating zero is the compression method, expected to
            // be 0.
            EXPECT_EQ(c.data[c.data.find('\0') + 1], '\0');  // compression method
        }
    // The chunk checks above need no external tools; only pngcheck and PIL are skipped without
    // them.
    if (!HaveImageReaders())
        GTEST_SKIP();
    RunOutput check = runProgram("pngcheck", { "-v", dir.file("code1.png") });
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(Probe({ "text", dir.file("code1.png"), "Title" }), "Title text");
    EXPECT_NE(Probe({ "text", dir.file("code1.png"), "Copyright" }).find("Lumatype"), std::string::npos);
}

TEST(PngEngine, ImageDataSplitsIntoChunksOf10240Bytes)
{
    struct Case {
        std::size_t bytes;
        std::vector<std::size_t> chunks;
    } cases[] = {
        { 0, {} },
        { 1, { 1 } },
        { 10240, { 10240 } },
        { 20480, { 10240, 10240 } },
        { 20481, { 10240, 10240, 1 } },
    };
    for (const Case& c : cases) {
        std::string out(PngSignature());
        const std::string data(c.bytes, 'x');
        AppendPngImageData(out, data);
        std::vector<std::size_t> sizes;
        std::string joined;
        for (const PngChunk& chunk : PngChunks(out)) {
            EXPECT_EQ(chunk.type, "IDAT");
            sizes.push_back(chunk.data.size());
            joined += chunk.data;
        }
        EXPECT_EQ(sizes, c.chunks) << c.bytes;
        EXPECT_EQ(joined, data);
    }
}

TEST(PngEngine, ImageAlphaIsKeptAsAByte)
{
    TgtPNGTransparency t;
    t.SetImageAlpha(50);
    // 50% becomes 50 * 255 / 100 = 127.5, kept as 127; reading back, 127 * 100 / 255 = 49.8 gives
    // 49, so the round trip loses a point, while 100 maps to 255 and back exactly.
    EXPECT_EQ(t.AlphaByte(), 127);
    EXPECT_EQ(t.ImageAlpha(), 49);
    t.SetImageAlpha(100);
    EXPECT_EQ(t.AlphaByte(), 255);
    EXPECT_EQ(t.ImageAlpha(), 100);
    // Enabled stays on only for a colour type with an alpha channel.
    t.SetEnabled(true);
    // A plain transparency object turns Enabled off again, whereas one constructed with true
    // ignores SetEnabled(false).
    t.SetEnabled(false);
    EXPECT_FALSE(t.Enabled());
    TgtPNGTransparency alpha(true);
    alpha.SetEnabled(false);
    EXPECT_TRUE(alpha.Enabled());
}

TEST(PngEngine, ColourTypes)
{
    struct Case {
        TgtPNGColorType type;
        char typeByte;
        const char* trns;  // hex, empty: no tRNS chunk
        const char* mode;  // as PIL reads the file
    } cases[] = {
        { ctGrayscale, 0, "0080", "L" },
        { ctRGB, 2, "008000800080", "RGB" },
        { ctRGBA, 6, "", "RGBA" },
        { ctGrayAlpha, 4, "", "LA" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TempDir dir;
        auto engine = MakeImageEngine<TgtPNGEngine>(dir, "c");
        engine->ColorType = c.type;
        // The grey 0x808080 shows up as 16-bit samples of 0x0080 in tRNS, once for grayscale and
        // three times for RGB; the alpha types get no tRNS chunk, so IDAT follows IHDR directly.
        engine->Transparency.TransColor = 0x808080;
        engine->Transparency.SetImageAlpha(100);
        const auto chunks = PngChunks(PageOne(*engine, dir, "c"));
        ASSERT_GE(chunks.size(), 3u);
        // Byte 9 of the IHDR data is the PNG colour type.
        EXPECT_EQ(chunks[0].data[9], c.typeByte);
        if (*c.trns) {
            EXPECT_EQ(chunks[1].type, "tRNS");
            EXPECT_EQ(Hex(chunks[1].data), c.trns);
        } else {
            EXPECT_EQ(chunks[1].type, "IDAT");
        }
        if (!HaveImageReaders())
            continue;
        RunOutput check = runProgram("pngcheck", { "-v", dir.file("c1.png") });
        EXPECT_EQ(check.status, 0) << check.out;
        EXPECT_EQ(Probe({ "info", dir.file("c1.png") }), std::string("PNG ") + c.mode + " 794 1123");
        EXPECT_EQ(Probe({ "pixel", dir.file("c1.png"), "0", "0" }), "255 255 255");
        EXPECT_NE(Probe({ "dark", dir.file("c1.png") }), "none");
    }
}

TEST(PngEngine, PixelDimensionsWhenAsked)
{
    TempDir dir;
    auto engine = MakeImageEngine<TgtPNGEngine>(dir, "d");
    engine->PixelDimensions.Enabled = true;
    engine->PixelDimensions.XPixelsPerUnit = 3780;
    engine->PixelDimensions.YPixelsPerUnit = 3780;
    engine->PixelDimensions.UnitSpecifier = usMeter;
    const auto chunks = PngChunks(PageOne(*engine, dir, "d"));
    ASSERT_GE(chunks.size(), 2u);
    EXPECT_EQ(chunks[1].type, "pHYs");
    // 3780 is 0x0EC4, written as four big-endian bytes for X and again for Y, then one unit byte
    // for usMeter.
    EXPECT_EQ(Hex(chunks[1].data), "00000EC400000EC401");
    if (!HaveImageReaders())
        GTEST_SKIP();
    EXPECT_EQ(runProgram("pngcheck", { "-v", dir.file("d1.png") }).status, 0);
}

TEST(PngEngine, ScaleXDoublesTheHeaderWidth)
{
    TempDir dir;
    auto engine = MakeImageEngine<TgtPNGEngine>(dir, "s");
    engine->ScaleX = 2;
    const auto chunks = PngChunks(PageOne(*engine, dir, "s"));
    ASSERT_FALSE(chunks.empty());
    // 1588 is 2 * 794; the height stays 1123.
    EXPECT_EQ(Hex(chunks[0].data.substr(0, 8)), "0000063400000463");  // 1588 x 1123
    std::string packed;
    for (const PngChunk& c : chunks)
        if (c.type == "IDAT")
            packed += c.data;
    const std::string raw = TgtFlateFilter().Decode(packed);
    // Each decoded row holds one filter byte plus three RGB bytes per pixel: (1588 * 3 + 1) *
    // 1123.
    EXPECT_EQ(raw.size(), (1588u * 3 + 1) * 1123u);  // every row as long as the header says
}

TEST(PngEngine, TextOutsideLatin1KeepsItsCharacters)
{
    TempDir dir;
    auto engine = MakeImageEngine<TgtPNGEngine>(dir, "u");
    engine->DocInfo.Title = u"Caf\u00e9";
    engine->DocInfo.Author = u"\u041f\u0451\u0442\u0440 \u20ac";
    const auto chunks = PngChunks(PageOne(*engine, dir, "u"));
    int ztxt = 0, itxt = 0;
    for (const PngChunk& c : chunks) {
        ztxt += c.type == "zTXt";
        itxt += c.type == "iTXt";
    }
    // "Café" fits Latin-1 and stays in zTXt, while the Cyrillic and euro Author goes into the
    // single iTXt chunk.
    EXPECT_EQ(ztxt, 5);
    EXPECT_EQ(itxt, 1);
    if (!HaveImageReaders())
        GTEST_SKIP();
    EXPECT_EQ(runProgram("pngcheck", { "-v", dir.file("u1.png") }).status, 0);
    // The probe prints the text back as UTF-8 bytes.
    EXPECT_EQ(Probe({ "text", dir.file("u1.png"), "Title" }), "Caf\xc3\xa9");
    EXPECT_EQ(Probe({ "text", dir.file("u1.png"), "Author" }), "\xd0\x9f\xd1\x91\xd1\x82\xd1\x80 \xe2\x82\xac");
}
