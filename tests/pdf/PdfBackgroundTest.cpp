// The page background picture in each of its ten display types: one image object that
// pdfimages finds, drawn where the display type puts it, or tiled over the whole page by one
// tiling pattern, as poppler draws it.
#include "PdfEngineSupport.h"
#include "PdfReaders.h"
#include "platform/Bitmap.h"

#include <gtest/gtest.h>
#include <regex>

using namespace lumatype;
using namespace lumatype::test;

namespace {

// The "w 0 0 h x y cm" placements of /Img0 in the uncompressed file.
std::vector<std::pair<double, double>> Placements(const std::string& plain)
{
    std::vector<std::pair<double, double>> at;
    static const std::regex cm(R"(([-\d.]+) 0 0 ([-\d.]+) ([-\d.]+) ([-\d.]+) cm\s*/Img0 Do)");
    for (auto it = std::sregex_iterator(plain.begin(), plain.end(), cm); it != std::sregex_iterator(); ++it)
        at.emplace_back(std::stod((*it)[3]), std::stod((*it)[4]));
    return at;
}

// A two-page document with `picture` as its background, `text` on page 1; the file's name.
std::string WriteOnBackground(
    const TempDir& dir, std::shared_ptr<Bitmap> picture, TgtBackgroundDisplayType type, const std::u16string& text)
{
    auto engine = MakePdfEngine(dir);
    engine->BackgroundImage = std::make_shared<TgtGraphic>();
    engine->BackgroundImage->Image = std::move(picture);
    engine->BackgroundImageDisplayType = type;
    engine->BeginDoc();
    engine->CurrentItems().push_back(TextItem(text, 25, 25));
    engine->NewPage();
    engine->EndDoc();
    return dir.file("doc.pdf");
}

}  // namespace

TEST(PdfBackground, EveryDisplayTypePlacesThePicture)
{
    if (!HavePdfReaders())
        GTEST_SKIP();
    using enum TgtBackgroundDisplayType;
    auto picture = std::make_shared<Bitmap>(200, 150);
    picture->fill(RGBColor(200, 30, 30));
    // Page A4 at 96 px per inch: 793.7 × 1122.5 px → 595.3 × 841.9 pt; the picture 150 × 112.5 pt.
    const struct {
        TgtBackgroundDisplayType type;
        double x, y;  // lower-left corner in points (for the single placements)
    } cases[] = {
        { dtTopLeft, 0, 729.4 },
        { dtTopCenter, 222.75, 729.4 },
        { dtTopRight, 445.5, 729.4 },
        { dtCenterLeft, 0, 364.9 },
        { dtCenter, 222.75, 364.9 },
        { dtCenterRight, 445.5, 364.9 },
        { dtBottomLeft, 0, 0 },
        { dtBottomCenter, 222.75, 0 },
        { dtBottomRight, 445.5, 0 },
        { dtTile, 0, 0 },
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string file = WriteOnBackground(dir, picture, c.type, u"über dem Bild");
        ExpectReadable(file, "über dem Bild");
        const auto at = Placements(QpdfUncompressed(file).out);
        const std::string list = RunProgramText("pdfimages", { "-list", file });
        if (c.type == dtTile) {
            // One fill with the picture's tiling pattern, whose cell draws the picture once.
            ASSERT_EQ(at.size(), 1u);
            EXPECT_EQ(at[0], std::make_pair(0.0, 0.0));
        } else {
            ASSERT_EQ(at.size(), 2u) << int(c.type);  // once per page
            EXPECT_NEAR(at[0].first, c.x, 1) << int(c.type);
            EXPECT_NEAR(at[0].second, c.y, 1) << int(c.type);
            EXPECT_NE(list.find("200   150  rgb"), std::string::npos) << list;
        }
        // One image object, shared by every page.
        EXPECT_EQ(
            QpdfUncompressed(file).out.find("/Subtype /Image", QpdfUncompressed(file).out.find("/Subtype /Image") + 1),
            std::string::npos);
    }
}

TEST(PdfBackground, ATiledTextureIsOnePatternThatCoversThePage)
{
    if (!HavePdfReaders() || !haveProgram("pdftoppm"))
        GTEST_SKIP();
    // A 4 × 4 texture: a red column, then three blue ones (3 pt × 3 pt on the page); one tile per
    // placement would be some 56,000 placements on A4.
    auto texture = std::make_shared<Bitmap>(4, 4);
    texture->fill(RGBColor(0, 0, 255));
    for (int y = 0; y < 4; ++y)
        texture->setPixel(0, y, RGBColor(255, 0, 0));
    TempDir dir;
    const std::string file
        = WriteOnBackground(dir, texture, TgtBackgroundDisplayType::dtTile, u"Über dem Muster — текст");
    ExpectReadable(file, "Über dem Muster — текст");
    const std::string plain = QpdfUncompressed(file).out;
    auto count = [&](const char* pattern) {
        const std::regex re(pattern);
        return std::distance(std::sregex_iterator(plain.begin(), plain.end(), re), std::sregex_iterator());
    };
    EXPECT_EQ(count(R"(/Img0\s+Do)"), 1) << "drawn once, inside the pattern";
    EXPECT_EQ(count(R"(/PaintType 1\b)"), 1);
    // One fill of the whole page on each page.
    EXPECT_EQ(count(R"(/Pattern\s+cs\s+/PI\s+scn\s+0\.0000\s+0\.0000\s+595\.27\d+\s+841\.88\d+\s+re\s+f)"), 2);

    // At 96 dpi a texture pixel is a device pixel: columns 4k red, the rest blue (not the white
    // of the page), at the top, the middle and the bottom of the page alike, and on page 2.
    for (int page : { 1, 2 }) {
        const PageRaster r = RenderPage(file, page, 96);
        ASSERT_GT(r.width, 790);
        ASSERT_GT(r.height, 1120);
        for (int y : { 150, r.height / 2 + 1, r.height - 3 })
            for (int x : { 4, r.width / 2 - 4, r.width - 10 }) {
                x -= x % 4;
                for (int dx = 0; dx < 4; ++dx) {
                    const auto px = r.at(x + dx, y);
                    // The reader's sampling lets an edge bleed a little into its neighbour.
                    const int redOverBlue = dx == 0 ? px[0] - px[2] : px[2] - px[0];
                    EXPECT_GT(redOverBlue, 100) << "page " << page << " at " << x + dx << "," << y;
                    EXPECT_EQ(px[1], 0) << "page " << page << " at " << x + dx << "," << y;
                }
            }
    }
}
