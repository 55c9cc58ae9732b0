// A turned image lands in the same place on a page image and in the PDF (as poppler draws it at
// 96 PPI): both turn it counter-clockwise about the item's top-left corner.
#include "ImageTestSupport.h"
#include "images/gtPNGEng.h"
#include "pdf/gtExPDFEng.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace lumatype;
using namespace lumatype::test;

namespace {

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

Box DarkBox(const std::string& image)
{
    Box b;
    EXPECT_EQ(std::sscanf(Probe({ "dark", image }).c_str(), "%d %d %d %d", &b.left, &b.top, &b.right, &b.bottom), 4)
        << image;
    return b;
}

// BeginDoc, one 80 x 40 pixel image item at (100, 100) turned by `degrees`, EndDoc.
void RenderTurnedImage(TgtCustomDocumentEngine& engine, int degrees)
{
    auto bitmap = std::make_shared<Bitmap>(40, 20);
    bitmap->fill(RGBColor(160, 0, 0));
    auto graphic = std::make_shared<TgtGraphic>();
    graphic->Image = bitmap;
    graphic->Width = 40;
    graphic->Height = 20;
    engine.BeginDoc();
    auto image = std::make_shared<TgtImageItem>();
    image->ImageIndex = engine.AddImage(graphic);
    image->X = 100;
    image->Y = 100;
    image->Width = 80;
    image->Height = 40;
    image->ImageSettings.Rotation = degrees;
    engine.CurrentItems().push_back(image);
    engine.EndDoc();
}

}  // namespace

TEST(RotatedImage, ThePdfAndThePageImagePutItInTheSamePlace)
{
    if (!HaveImageReaders() || !haveProgram("pdftoppm") || !haveProgram("qpdf"))
        GTEST_SKIP() << "readers missing";
    for (int degrees : { 0, 30, 90, 200, -45 }) {
        SCOPED_TRACE(degrees);
        TempDir dir;
        auto png = MakeImageEngine<TgtPNGEngine>(dir, "page");
        RenderTurnedImage(*png, degrees);
        auto pdf = MakeImageEngine<TgtPDFEngine>(dir, "page");
        RenderTurnedImage(*pdf, degrees);
        EXPECT_EQ(runProgram("qpdf", { "--check", dir.file("page.pdf") }).status, 0);
        ASSERT_EQ(
            runProgram("pdftoppm", { "-r", "96", "-singlefile", "-png", dir.file("page.pdf"), dir.file("poppler") })
                .status,
            0);
        const Box ours = DarkBox(dir.file("page1.png")), poppler = DarkBox(dir.file("poppler.png"));
        if (degrees == 0) {
            EXPECT_NEAR(ours.left, 100, 1);
            EXPECT_NEAR(ours.top, 100, 1);
        } else if (degrees == 90) {  // standing on the item's top-left corner, reaching up
            EXPECT_NEAR(ours.left, 100, 1);
            EXPECT_NEAR(ours.bottom, 100, 1);
            EXPECT_NEAR(ours.top, 20, 1);
        }
        EXPECT_NEAR(poppler.left, ours.left, 2);
        EXPECT_NEAR(poppler.top, ours.top, 2);
        EXPECT_NEAR(poppler.right, ours.right, 2);
        EXPECT_NEAR(poppler.bottom, ours.bottom, 2);
    }
}
