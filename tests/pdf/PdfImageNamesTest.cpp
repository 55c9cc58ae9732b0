// Image resource names: each written variant of each image has a name of its own, so that every
// placement draws its own picture, as poppler shows it.
#include "PdfEngineSupport.h"
#include "PdfReaders.h"
#include "platform/Bitmap.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>

using namespace lumatype;
using namespace lumatype::test;

TEST(PdfImageNames, ImageOneVariantTenAndImageElevenAreDrawnApart)
{
    if (!HavePdfReaders() || !haveProgram("pdftoppm"))
        GTEST_SKIP();
    TempDir dir;
    auto engine = MakePdfEngine(dir);
    engine->BeginDoc();
    // Twelve pictures of one colour each: image i is grey (10 i), except images 1 (red) and 11 (blue).
    std::vector<int> index;
    for (int i = 0; i < 12; ++i) {
        auto bitmap = std::make_shared<Bitmap>(40, 40);
        bitmap->fill(i == 1 ? RGBColor(255, 0, 0) : i == 11 ? RGBColor(0, 0, 255) : RGBColor(10 * i, 10 * i, 10 * i));
        auto graphic = std::make_shared<TgtGraphic>();
        graphic->Image = bitmap;
        graphic->Width = graphic->Height = 40;
        index.push_back(engine->AddImage(graphic));
    }
    auto place = [&](int image, int quality, double x, double y) {
        auto item = std::make_shared<TgtImageItem>();
        item->ImageIndex = index[static_cast<size_t>(image)];
        item->ImageSettings.JPEGQuality = quality;  // a variant of its own for each quality
        item->X = x;
        item->Y = y;
        item->Width = item->Height = 40;
        engine->CurrentItems().push_back(item);
    };
    // Image 1 in eleven variants (0 to 10), the last at (100, 100); then images 0 and 2 to 11,
    // image 11 at (300, 100).
    for (int v = 0; v <= 10; ++v)
        place(1, 90 + v, v == 10 ? 100 : 20 + 50 * v, v == 10 ? 100 : 400);
    for (int i = 0; i < 12; ++i)
        if (i != 1)
            place(i, 100, i == 11 ? 300 : 20 + 50 * i, i == 11 ? 100 : 600);
    engine->CurrentItems().push_back(TextItem(u"Bilder — картинки", 25, 25));
    engine->EndDoc();

    const std::string file = dir.file("doc.pdf");
    ExpectReadable(file, "Bilder — картинки");
    // 22 variants under 22 names; the unambiguous ones keep index + variant.
    const std::string resources = RunProgramText("qpdf", { "--show-object=5", file });
    std::set<std::string> names;
    static const std::regex name(R"(/(Img[0-9_]+) \d+ 0 R)");
    for (auto it = std::sregex_iterator(resources.begin(), resources.end(), name); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    EXPECT_EQ(names.size(), 22u) << resources;
    for (const char* kept : { "Img10", "Img19", "Img110", "Img00", "Img20" })
        EXPECT_TRUE(names.contains(kept)) << kept << " in " << resources;

    // At 96 dpi a pixel is a pixel: image 1's last variant is red, image 11 blue.
    const PageRaster r = RenderPage(file, 1, 96);
    ASSERT_GT(r.width, 700);
    EXPECT_EQ(r.at(120, 120), (std::array<int, 3> { 255, 0, 0 }));
    EXPECT_EQ(r.at(320, 120), (std::array<int, 3> { 0, 0, 255 }));
}
