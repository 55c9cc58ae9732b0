/*
 * Exercises the bitmap type and its BMP and DIB codecs: round trips in each pixel format,
 * hand-built DIBs with bit-field masks and run-length data, refusal of malformed input with a
 * reason, and the stretch, rotate, monochrome and raster-operation calls. The helpers header and
 * put32 assemble a 40-byte info header in little-endian order. ReadDib takes that header apart
 * from its pixel bytes, while ReadBmp takes a whole file. The last test damages encoded files by
 * truncation and by seeded byte changes, so whatever it finds recurs on each run.
 */
#include "platform/Bmp.h"
#include "platform/Error.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

using namespace lumatype;
using lumatype::test::TempDir;

namespace {

// A small picture with distinct colours in each corner.
Bitmap sample(PixelFormat format)
{
    // The picture is five pixels wide, so 24-bit rows of 15 bytes need padding. The 1-bit format
    // has only black and white, so its corners stay black where the other formats use red and a
    // custom colour, which keeps the round trip exact.
    Bitmap b(5, 3, format);
    b.fill(clWhite);
    b.setPixel(0, 0, clBlack);
    b.setPixel(4, 0, format == PixelFormat::pf1bit ? clBlack : clRed);
    b.setPixel(0, 2, format == PixelFormat::pf1bit ? clBlack : RGBColor(10, 20, 30));
    return b;
}

// The span borrows the string's buffer and is valid only while that string lives; callers pass
// temporaries, which last to the end of the full expression.
std::span<const std::uint8_t> bytes(const std::string& s)
{
    return { reinterpret_cast<const std::uint8_t*>(s.data()), s.size() };
}

// Appends the least significant byte first: 0x0000F800 becomes 00 F8 00 00.
void put32(std::vector<std::uint8_t>& v, std::uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v.push_back(std::uint8_t(x >> (8 * i)));
}

// A BITMAPINFOHEADER with the given fields (planes 1, no colour table).
std::vector<std::uint8_t> header(
    std::int32_t w, std::int32_t h, std::uint16_t bits, std::uint32_t compression = 0, std::uint32_t colorsUsed = 0)
{
    std::vector<std::uint8_t> v;
    put32(v, 40);
    put32(v, std::uint32_t(w));
    put32(v, std::uint32_t(h));
    // Writes planes as the 16-bit value 1, then the bit count, low byte first.
    v.push_back(1), v.push_back(0), v.push_back(std::uint8_t(bits)), v.push_back(std::uint8_t(bits >> 8));
    put32(v, compression);
    put32(v, 0), put32(v, 0), put32(v, 0);
    put32(v, colorsUsed);
    put32(v, 0);
    return v;
}

}  // namespace

TEST(Bitmap, BmpRoundTripInEveryPixelFormat)
{
    TempDir dir;
    // Every pixel must come back exactly, in the same format that was saved.
    for (PixelFormat f : { PixelFormat::pf1bit, PixelFormat::pf8bit, PixelFormat::pf24bit, PixelFormat::pf32bit }) {
        const Bitmap b = sample(f);
        const std::string path = dir.file("sample" + std::to_string(BitsPerPixel(f)) + ".bmp");
        SaveBmpFile(path, b);
        const BitmapResult back = LoadBmpFile(path);
        ASSERT_TRUE(back) << back.error;
        EXPECT_EQ(back.bitmap->pixelFormat(), f);
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                EXPECT_EQ(back.bitmap->pixel(x, y), b.pixel(x, y)) << BitsPerPixel(f) << " " << x << "," << y;
        // An independent reader accepts the file.
        if (lumatype::test::haveProgram("gdk-pixbuf-csource")) {
            const auto run = lumatype::test::runProgram("gdk-pixbuf-csource", { "--raw", path });
            EXPECT_EQ(run.status, 0) << run.err;
        }
    }
}

TEST(Bitmap, ReadsTopDownBitFieldsAndRunLengthEncodedDibs)
{
    // 2 × 2 top-down 16-bit 5-6-5.
    std::vector<std::uint8_t> info = header(2, -2, 16, BI_BITFIELDS);
    // These are the red, green and blue masks. With height −2, the first row in the data is row 0;
    // its first pixel's bytes 00 F8 read as 0xF800, all red bits, hence clRed.
    put32(info, 0xF800), put32(info, 0x07E0), put32(info, 0x001F);
    const std::vector<std::uint8_t> bits = { 0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF };
    BitmapResult r = ReadDib(info, bits);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.bitmap->pixel(0, 0), clRed);
    EXPECT_EQ(r.bitmap->pixel(1, 0), clLime);
    EXPECT_EQ(r.bitmap->pixel(0, 1), clBlue);
    EXPECT_EQ(r.bitmap->pixel(1, 1), clWhite);

    // 4 × 2 RLE8: bottom row a run of colour 1, top row absolute 0 1 0 1.
    std::vector<std::uint8_t> rle = header(4, 2, 8, BI_RLE8, 2);
    // The colour table holds index 0 as black and index 1 as white.
    put32(rle, 0x000000), put32(rle, 0xFFFFFF);
    // Traced as pairs: 4,1 paints four pixels of index 1; 0,0 ends the line; 0,4 starts an
    // absolute run of 0 1 0 1; 0,1 ends the bitmap. Rows run bottom-up, so the first row written
    // is y = 1.
    const std::vector<std::uint8_t> data = { 4, 1, 0, 0, 0, 4, 0, 1, 0, 1, 0, 1 };
    r = ReadDib(rle, data);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.bitmap->pixel(0, 1), clWhite);
    EXPECT_EQ(r.bitmap->pixel(3, 1), clWhite);
    EXPECT_EQ(r.bitmap->pixel(0, 0), clBlack);
    EXPECT_EQ(r.bitmap->pixel(1, 0), clWhite);
}

TEST(Bitmap, MalformedDibsAreRefusedWithAReason)
{
    std::vector<std::uint8_t> tooBig = header(3, 2, 24);
    tooBig[0] = 200;  // header size beyond the data
    // With colours used set to 0, an 8-bit header implies a full table, but only one four-byte
    // entry follows.
    std::vector<std::uint8_t> truncatedTable = header(2, 2, 8);
    put32(truncatedTable, 0);  // one of 256 entries
    const std::vector<std::uint8_t> enoughBits(64, 0);
    const struct {
        const char* name;
        std::vector<std::uint8_t> info;
        std::vector<std::uint8_t> bits;
    } cases[] = {
        { "empty", {}, {} },
        { "header size beyond data", tooBig, enoughBits },
        { "unknown header size",
            [] {
                auto v = header(2, 2, 24);
                // Only the size field changes, so the refusal can come from it alone.
                v[0] = 20;
                return v;
            }(),
            enoughBits },
        { "zero width", header(0, 2, 24), enoughBits },
        { "negative width", header(-5, 2, 24), enoughBits },
        { "zero height", header(2, 0, 24), enoughBits },
        { "huge", header(100000, 100000, 24), enoughBits },
        { "too many pixels", header(60000, 60000, 1), enoughBits },
        { "bit count 7", header(2, 2, 7), enoughBits },
        { "RLE8 at 24 bits", header(2, 2, 24, BI_RLE8), enoughBits },
        { "JPEG compression", header(2, 2, 24, 4), enoughBits },
        { "top-down RLE", header(2, -2, 8, BI_RLE8, 1), enoughBits },
        { "colours used beyond bit count", header(2, 2, 1, 0, 3), enoughBits },
        { "colour table truncated", truncatedTable, enoughBits },
        { "bit fields without masks", header(2, 2, 32, BI_BITFIELDS), enoughBits },
        { "bits truncated", header(3, 2, 24), std::vector<std::uint8_t>(23, 0) },
        { "run-length picture larger than its data could paint", header(60000, 4000, 8, BI_RLE8, 1), enoughBits },
    };
    // Each case must fail and carry a non-empty reason; the name only labels the failure message.
    for (const auto& c : cases) {
        const BitmapResult r = ReadDib(c.info, c.bits);
        EXPECT_FALSE(r) << c.name;
        EXPECT_FALSE(r.error.empty()) << c.name;
    }
    // Exactly enough bits is fine: 3 × 24-bit pixels pad to 12 bytes a row.
    EXPECT_TRUE(ReadDib(header(3, 2, 24), std::vector<std::uint8_t>(24, 0)));
    EXPECT_FALSE(ReadBmp(bytes("BMnot really a bitmap file at all")));
    EXPECT_THROW(Bitmap(70000, 1), Error);
}

TEST(Bitmap, StretchRotateAndMonochrome)
{
    Bitmap src(2, 1);
    src.setPixel(0, 0, clRed);
    src.setPixel(1, 0, clBlue);

    Bitmap big(4, 2);
    // Stretching 2 × 1 to 4 × 2 gives each source pixel a 2 × 2 block: (1,1) lies in the red left
    // half and (2,0) in the blue right half.
    big.stretchDraw(src, Rect { 0, 0, 4, 2 });
    EXPECT_EQ(big.pixel(1, 1), clRed);
    EXPECT_EQ(big.pixel(2, 0), clBlue);
    Bitmap mirrored(2, 1);
    // Left 2 and right 0 give a width of −2, so the blue right pixel lands at x = 0.
    mirrored.stretchDraw(src, Rect { 2, 0, 0, 1 });  // negative width mirrors
    EXPECT_EQ(mirrored.pixel(0, 0), clBlue);

    Point offset;
    // Turned a quarter, the 2 × 1 picture becomes 1 × 2; rotated also fills offset, which is
    // (0,−2) here.
    const Bitmap turned = src.rotated(90, clWhite, &offset);  // counter-clockwise
    ASSERT_EQ(turned.width(), 1);
    ASSERT_EQ(turned.height(), 2);
    EXPECT_EQ(turned.pixel(0, 0), clBlue);  // the right end goes up
    EXPECT_EQ(turned.pixel(0, 1), clRed);
    EXPECT_EQ(offset, (Point { 0, -2 }));
    // At 45°, the 2 × 1 picture's bounding box is 3 × 3.
    const Bitmap tilted = src.rotated(45, clWhite);
    EXPECT_EQ(tilted.width(), 3);
    EXPECT_EQ(tilted.height(), 3);
    EXPECT_EQ(tilted.pixel(0, 0), clWhite);  // corners outside the source keep the background

    Bitmap page(3, 1);
    page.setPixel(0, 0, clWhite);
    page.setPixel(1, 0, RGBColor(200, 200, 200));
    page.setPixel(2, 0, clNavy);
    // Grey 200 maps to white and navy maps to black, so the split lies between them.
    page.makeMonochrome();
    EXPECT_EQ(page.pixelFormat(), PixelFormat::pf1bit);
    EXPECT_EQ(page.pixel(0, 0), clWhite);
    EXPECT_EQ(page.pixel(1, 0), clWhite);
    EXPECT_EQ(page.pixel(2, 0), clBlack);

    Bitmap dst(1, 1);
    dst.fill(RGBColor(0xF0, 0x0F, 0xFF));
    Bitmap one(1, 1);
    one.fill(RGBColor(0x3C, 0xFF, 0x00));
    // A per-channel AND: F0&3C = 30, 0F&FF = 0F, FF&00 = 00.
    dst.draw(one, 0, 0, SRCAND);
    EXPECT_EQ(dst.pixel(0, 0), RGBColor(0x30, 0x0F, 0x00));
    // An XOR with the same pixel: 30^3C = 0C, 0F^FF = F0, 00^00 = 00.
    dst.draw(one, 0, 0, SRCINVERT);
    EXPECT_EQ(dst.pixel(0, 0), RGBColor(0x0C, 0xF0, 0x00));
}

TEST(Bitmap, DamagedBitmapFilesNeverReadOutOfBounds)
{
    // Every truncation and a deterministic spray of byte changes over real files; each read
    // must either succeed or fail with a reason (the sanitizer build checks the memory use).
    std::vector<std::string> files;
    files.push_back(EncodeBmp(sample(PixelFormat::pf8bit)));
    files.push_back(EncodeBmp(sample(PixelFormat::pf24bit)));
    std::vector<std::uint8_t> rle = header(4, 2, 8, BI_RLE8, 2);
    put32(rle, 0), put32(rle, 0xFFFFFF);
    // After the earlier runs, the data adds a delta escape 0,2 with offsets 3 and 1, then a run
    // 0,1 that ends the bitmap.
    for (std::uint8_t b : { 4, 1, 0, 0, 0, 4, 0, 1, 0, 1, 0, 2, 3, 1, 0, 1 })
        rle.push_back(b);
    // The DIB is wrapped in a file header by hand: the BM signature, eight zero bytes and a
    // four-byte offset field.
    files.push_back(
        "BM" + std::string(8, '\0') + std::string("\x36\x00\x00\x00", 4) + std::string(rle.begin(), rle.end()));
    std::uint32_t seed = 12345;
    // A fixed linear congruential generator returning the seed's upper bits, so the damage is the
    // same on every run.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 16; };
    for (const std::string& file : files) {
        for (std::size_t n = 0; n <= file.size(); ++n) {
            const BitmapResult r = ReadBmp(bytes(file.substr(0, n)));
            EXPECT_TRUE(r || !r.error.empty());
        }
        for (int round = 0; round < 3000; ++round) {
            std::string damaged = file;
            for (int k = 0; k < 3; ++k)
                damaged[next() % damaged.size()] = char(next());
            const BitmapResult r = ReadBmp(bytes(damaged));
            EXPECT_TRUE(r || !r.error.empty());
        }
    }
}
