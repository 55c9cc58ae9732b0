// Pattern brushes fill with their picture's colour, and poly-draw figures reach the page.
#include "PdfEngineSupport.h"
#include "PdfReaders.h"
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::test;

TEST(PdfShapes, PatternBrushesFillWithTheirColourAndPolyDrawIsDrawn)
{
    if (!HavePdfReaders())
        GTEST_SKIP();
    TempDir dir;
    auto engine = MakePdfEngine(dir);
    engine->BeginDoc();
    // A two-colour pattern: half red, half blue, filled with their mean.
    auto pattern = std::make_shared<Bitmap>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern->setPixel(x, y, x < 4 ? RGBColor(255, 0, 0) : RGBColor(0, 0, 255));
    auto shape = std::make_shared<TgtShapeItem>();
    shape->Kind = TgtShapeKind::skRectangle;
    shape->Points = { { 20, 20 }, { 120, 120 } };
    shape->Brush = lumatype::Brush { BS_DIBPATTERNPT, clWhite, HS_HORIZONTAL, pattern };
    engine->CurrentItems().push_back(shape);
    // Move, line, a Bézier and a closing line.
    auto poly = std::make_shared<TgtPolyDrawItem>();
    poly->Points = { { 200, 200 }, { 300, 200 }, { 320, 220 }, { 340, 260 }, { 300, 300 }, { 200, 300 } };
    poly->Types = { 6, 2, 4, 4, 4, 2 | 1 };
    poly->Pen.color = RGBColor(0, 128, 0);
    engine->CurrentItems().push_back(poly);
    engine->EndDoc();

    const std::string pdf = dir.file("doc.pdf");
    auto check = QpdfCheck(pdf);
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;
    const std::string content = QpdfUncompressed(pdf).out;
    EXPECT_NE(content.find("0.4980 0.0000 0.4980 rg"), std::string::npos) << content;  // (127, 0, 127)
    EXPECT_EQ(content.find("0.0000 0.0000 0.0000 rg"), std::string::npos) << content;  // not solid black
    EXPECT_NE(content.find(" c "), std::string::npos) << content;
    EXPECT_NE(content.find(" h "), std::string::npos) << content;
    EXPECT_NE(content.find("0.0000 0.5020 0.0000 RG"), std::string::npos) << content;
}
