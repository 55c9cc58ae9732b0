// The page background picture in each of its ten display types: one image object that
// pdfimages finds, drawn where the display type puts it (or tiled over the whole page).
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
        auto engine = MakePdfEngine(dir);
        engine->BackgroundImage = std::make_shared<TgtGraphic>();
        engine->BackgroundImage->Image = picture;
        engine->BackgroundImageDisplayType = c.type;
        engine->BeginDoc();
        engine->CurrentItems().push_back(TextItem(u"over the picture", 25, 25));
        engine->NewPage();
        engine->EndDoc();
        const std::string file = dir.file("doc.pdf");
        auto check = QpdfCheck(file);
        EXPECT_EQ(check.status, 0) << check.out;
        EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;
        const auto at = Placements(QpdfUncompressed(file).out);
        const std::string list = RunProgramText("pdfimages", { "-list", file });
        if (c.type == dtTile) {
            // 794 / 200 → 4 columns, 1123 / 150 → 8 rows, on each of the two pages.
            EXPECT_EQ(at.size(), 2u * 4 * 8);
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
