// Images of the engine and the encodings writers share: Flate, PNG and JPEG files (checked by
// independent readers), the image list, pictures of image items, shared settings.
#include "RecordingWriter.h"
#include "engine/gtDocSettings.h"
#include "engine/gtFlateFilter.h"
#include "engine/gtImageEncoders.h"
#include "platform/Bitmap.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <regex>

using namespace lumatype;
using namespace lumatype::test;

namespace {

// Fills a gradient: red is x*7, green y*5, blue 200. The cast wraps large values, so at x = 40 the
// red value 280 becomes 24.
Bitmap sample(int w, int h)
{
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, RGBColor(static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5), 200));
    return b;
}

}  // namespace

// The filter writes its streams' frame itself: every stream must be, byte for byte, the one
// zlib's own compress2 makes at the same level, so the writers' files do not change.
TEST(FlateFilter, StreamsAreZlibsOwnBytes)
{
    // Text shaped like a PDF content stream, repeated with a changing number and non-ASCII text
    // until it exceeds 200000 bytes.
    std::string page;
    for (int i = 0; page.size() < 200000; ++i)
        page += " q BT\r\n0 Tr\r\n0.0000 0.0000 1.0000 rg\r\n/F0 10.0000 Tf\r\n" + std::to_string(i * 7.5) + " Td\r\n[(«ключ»)]TJ\r\nET Q\r\n";
    std::string noise;
    // A linear congruential step gives bytes with little repetition, so deflate gains almost
    // nothing on them.
    for (unsigned x = 12345; noise.size() < 70000;)
        noise += static_cast<char>((x = x * 1103515245 + 12345) >> 23);
    // Pairs each engine level with the compress2 level whose bytes it must reproduce; clDefault
    // maps to zlib's Z_DEFAULT_COMPRESSION.
    const std::pair<TgtCompressionLevel, int> levels[] = { { TgtCompressionLevel::clNone, 0 },
        { TgtCompressionLevel::clFastest, 1 }, { TgtCompressionLevel::clDefault, Z_DEFAULT_COMPRESSION },
        { TgtCompressionLevel::clMax, 9 } };
    // The inputs are one byte, a long run of a single byte, the page text and the noise, so short,
    // highly repetitive, ordinary and poorly compressible data are all covered.
    for (const std::string& source : { std::string("x"), std::string(5537, '\xFF'), page, noise }) {
        for (const auto& [level, zlibLevel] : levels) {
            // compressBound is the largest output compress2 can need for this input; the buffer is
            // cut to the real size once compress2 returns it.
            std::string expected(compressBound(source.size()), '\0');
            uLongf size = expected.size();
            ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(expected.data()), &size,
                          reinterpret_cast<const Bytef*>(source.data()), source.size(), zlibLevel),
                Z_OK);
            expected.resize(size);
            // EXPECT_TRUE on == is used instead of EXPECT_EQ, so a mismatch prints only the size
            // and level rather than both long streams.
            EXPECT_TRUE(TgtFlateFilter().Encode(source, level) == expected) << source.size() << " at " << zlibLevel;
        }
    }
}

TEST(FlateFilter, RoundTripAtEveryLevel)
{
    std::string data;
    for (int i = 0; i < 100000; ++i)
        data += static_cast<char>((i * 31) % 251);
    TgtFlateFilter flate;
    for (auto level : { TgtCompressionLevel::clNone, TgtCompressionLevel::clFastest, TgtCompressionLevel::clDefault,
             TgtCompressionLevel::clMax }) {
        const std::string packed = flate.Encode(data, level);
        // Even at clNone the output is a zlib stream, whose header begins with 0x78 for deflate
        // with a 32K window.
        EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x78);
        EXPECT_EQ(flate.Decode(packed), data);
    }
    // Compression must actually pay: clMax output is smaller than clNone output for this periodic
    // data.
    EXPECT_LT(
        flate.Encode(data, TgtCompressionLevel::clMax).size(), flate.Encode(data, TgtCompressionLevel::clNone).size());
    // Empty text encodes to empty output rather than to an empty zlib stream.
    EXPECT_EQ(flate.EncodeText("", TgtCompressionLevel::clMax), "");
    EXPECT_EQ(flate.DecodeText(flate.EncodeText("text", TgtCompressionLevel::clDefault)), "text");
    // Damaged data gives what could be inflated, without fault.
    std::string packed = flate.Encode(data, TgtCompressionLevel::clMax);
    // A stream cut in half decodes to no more than the original length and does not throw.
    EXPECT_LE(flate.Decode(packed.substr(0, packed.size() / 2)).size(), data.size());
    EXPECT_EQ(flate.Decode("garbage"), "");
    // The base filter does not compress: its Encode gives an empty string.
    TgtFilter none;
    EXPECT_EQ(none.Encode("x", TgtCompressionLevel::clMax), "");
}

TEST(ImageEncoders, PngFileIsReadByPngcheck)
{
    const Bitmap b = sample(300, 70);  // rows large enough for several IDAT chunks
    // RGBColor(1, 2, 3) is passed as the transparent colour, which is what makes the encoder write
    // a tRNS chunk.
    const std::string png = EncodePng(b, RGBColor(1, 2, 3));
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    const std::size_t trns = png.find("tRNS");
    ASSERT_NE(trns, std::string::npos);
    // For an RGB image the tRNS data holds the colour as three 16-bit big-endian samples: 1, 2 and
    // 3.
    EXPECT_EQ(png.substr(trns + 4, 6), std::string("\0\x01\0\x02\0\x03", 6));
    // The last 12 bytes are an empty IEND chunk: zero length, the type, then its CRC.
    EXPECT_EQ(png.substr(png.size() - 12), std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12));
    TempDir dir;
    writeFile(dir.file("a.png"), png);
    // The byte checks above run first, so they still count when pngcheck is not installed.
    if (!haveProgram("pngcheck"))
        GTEST_SKIP() << "pngcheck is not installed";
    RunOutput out = runProgram("pngcheck", { "-v", dir.file("a.png") });
    EXPECT_EQ(out.status, 0) << out.out;
    // The image is reported as 24-bit RGB with no alpha channel, so transparency comes only from
    // the tRNS chunk.
    EXPECT_NE(out.out.find("300 x 70 image, 24-bit RGB"), std::string::npos) << out.out;
}

TEST(ImageEncoders, JpegFileIsReadByJpeginfo)
{
    TempDir dir;
    struct Case {
        int w, h, quality;
    } cases[] = { { 40, 30, 100 }, { 17, 1, 50 }, { 5, 5, 0 }, { 5, 5, 400 } };
    for (const auto& c : cases) {
        const std::string jpg = EncodeJpeg(sample(c.w, c.h), c.quality);
        // Every file has to start with the JPEG start-of-image marker.
        ASSERT_EQ(jpg.substr(0, 2), "\xff\xd8");
        writeFile(dir.file("a.jpg"), jpg);
        // The skip is inside the loop, so the first case's marker check has already run when the
        // tool is missing.
        if (!haveProgram("jpeginfo"))
            GTEST_SKIP() << "jpeginfo is not installed";
        RunOutput out = runProgram("jpeginfo", { "-c", dir.file("a.jpg") });
        EXPECT_EQ(out.status, 0) << out.out;
        const int h = c.h == 1 ? 2 : c.h;  // one row is made two
        std::smatch m;
        // jpeginfo prints the size as "W x H"; the pattern tolerates extra spaces before the
        // height.
        ASSERT_TRUE(std::regex_search(out.out, m, std::regex("([0-9]+) x +([0-9]+)"))) << out.out;
        EXPECT_EQ(std::stoi(m[1]), c.w);
        EXPECT_EQ(std::stoi(m[2]), h);
    }
}

TEST(EngineImages, ImageListAndPictures)
{
    RecordingWriter e;
    std::vector<std::string> errors;
    // With a handler set, errors are passed to it and collected here instead of being thrown.
    e.OnErrorMessage = [&](TgtCustomDocumentEngine&, const std::exception& ex) { errors.push_back(ex.what()); };
    auto stray = std::make_shared<TgtGraphic>();
    stray->Image = std::make_shared<Bitmap>(sample(2, 2));
    EXPECT_EQ(e.AddImage(stray), -1);  // no document in progress
    e.BeginDoc();
    auto stream = std::make_shared<TgtGraphic>();
    stream->Kind = TgtGraphicKind::gkStream;
    // A stream-kind graphic and a null graphic are both refused with -1, and each reports "Unknown
    // Graphics format"; the stray graphic before BeginDoc reported nothing.
    EXPECT_EQ(e.AddImage(stream), -1);
    EXPECT_EQ(e.AddImage(nullptr), -1);
    EXPECT_EQ(errors, (std::vector<std::string> { "Unknown Graphics format", "Unknown Graphics format" }));

    auto g = std::make_shared<TgtGraphic>();
    g->Image = std::make_shared<Bitmap>(sample(10, 5));
    g->Width = 10;
    g->Height = 5;
    const int index = e.AddImage(g);
    // The first image added to a document gets index 0.
    EXPECT_EQ(index, 0);

    TgtImageItem item;
    item.ImageIndex = index;
    item.Width = 20;
    item.Height = 10;
    item.Brush = Brush::solid(clRed);
    // The 10x5 graphic is drawn at the item's 20x10 size, a factor of 2, so bitmap pixel (2,0)
    // shows source pixel (1,0).
    auto bmp = e.ImageToBitmap(item);
    EXPECT_EQ(bmp->width(), 20);
    EXPECT_EQ(bmp->height(), 10);
    EXPECT_TRUE(item.ImageSettings.Stretch);  // the change stays in the item
    EXPECT_EQ(bmp->pixel(2, 0), g->Image->pixel(1, 0));

    item.ImageIndex = 9;  // no graphic: the brush colour only
    auto empty = e.ImageToBitmap(item);
    // With no graphic the bitmap is filled with the item's brush colour.
    EXPECT_EQ(empty->pixel(5, 5), clRed);

    item.ImageIndex = index;
    const std::string emf = e.ImageToMetafile(item);
    // An enhanced metafile carries its " EMF" signature at byte 40 of its header.
    EXPECT_EQ(emf.substr(40, 4), " EMF");
}

TEST(DocSettings, LinkedEnginesFollowUnlessOverridden)
{
    RecordingWriter a, b;
    {
        // The shared settings are destroyed at the end of this block, while both engines live on.
        TgtDocSettings shared;
        shared.SetBackgroundColor(clYellow);
        a.SetSettings(&shared);
        b.SetSettings(&shared);
        EXPECT_EQ(a.BackgroundColor, clYellow);
        // Assigning the property on the engine itself marks it as overridden, so later shared
        // changes skip b.
        b.BackgroundColor = clBlue;  // b's own value
        shared.SetBackgroundColor(clGreen);
        EXPECT_EQ(a.BackgroundColor, clGreen);
        EXPECT_EQ(b.BackgroundColor, clBlue);
        TgtDocInfo info;
        info.Title = u"Shared";
        shared.SetDocInfo(info);
        EXPECT_EQ(a.DocInfo.Title, u"Shared");
        TgtPreferences p;
        p.OpenAfterCreate = false;
        p.ShowSetupDialog = false;
        shared.SetPreferences(p);
        // Unlinking keeps the last value that came through the link, so the red set afterwards
        // does not reach a.
        a.SetSettings(nullptr);
        shared.SetBackgroundColor(clRed);
        EXPECT_EQ(a.BackgroundColor, clGreen);
    }
    EXPECT_EQ(b.Settings(), nullptr);  // the shared settings went away
}
