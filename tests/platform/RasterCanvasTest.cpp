#include "platform/RasterCanvas.h"
#include "platform/FontManager.h"

#include <gtest/gtest.h>

using namespace lumatype;

namespace {

// Pixels in a rectangle that are not the colour given.
int countOther(const Bitmap& b, const Rect& r, Color c)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += b.pixel(x, y) != c;
    return n;
}

bool isDark(Color c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 100; }

}  // namespace

TEST(RasterCanvas, FillsRectanglesAndEllipsesWithPenAndBrush)
{
    RasterCanvas c(60, 40);
    c.fillRect(Rect { 10, 10, 20, 15 }, Brush::solid(clRed));
    c.selectPen(Pen { PS_SOLID, 1, clBlue });
    c.selectBrush(Brush::solid(clLime));
    c.rectangle(Rect { 30, 5, 50, 25 });
    c.selectPen(Pen { PS_NULL, 0, clBlack });
    c.ellipse(Rect { 0, 20, 20, 40 });
    const Bitmap b = c.bitmap();
    EXPECT_EQ(b.pixelFormat(), PixelFormat::pf32bit);
    EXPECT_EQ(countOther(b, Rect { 10, 10, 20, 15 }, clRed), 0);
    EXPECT_EQ(b.pixel(20, 12), clWhite);  // right edge excluded
    EXPECT_EQ(b.pixel(9, 12), clWhite);
    EXPECT_EQ(b.pixel(40, 5), clBlue);   // outline on the top row
    EXPECT_EQ(b.pixel(49, 15), clBlue);  // and on right − 1
    EXPECT_EQ(b.pixel(40, 15), clLime);
    EXPECT_EQ(b.pixel(10, 30), clLime);  // ellipse centre
    EXPECT_EQ(b.pixel(1, 21), clWhite);  // corner outside the ellipse
}

TEST(RasterCanvas, DrawsTextInsideItsMeasuredBox)
{
    RasterCanvas c(200, 40);
    Font f;
    f.name = "Courier New";
    f.height = -20;
    c.selectFont(f);
    c.setTextColor(clBlack);
    c.setBkMode(TRANSPARENT);
    c.textOut(10, 5, u"WWWW");
    const Size size = FontManager::instance().measureText(u"WWWW", f);
    const Bitmap b = c.bitmap();
    int inside = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (isDark(b.pixel(x, y))) {
                const bool in = x >= 10 && x < 10 + size.cx && y >= 5 && y < 5 + size.cy;
                EXPECT_TRUE(in) << x << "," << y;
                inside += in;
            }
    EXPECT_GT(inside, 40);

    // Opaque background fills the text cell; right alignment ends the text at the point.
    RasterCanvas d(200, 40);
    d.selectFont(f);
    d.setBkColor(clYellow);
    d.setTextAlign(TA_RIGHT | TA_TOP);
    d.textOut(190, 5, u"WWWW");
    const Bitmap e = d.bitmap();
    EXPECT_EQ(e.pixel(190 - size.cx, 5), clYellow);
    EXPECT_EQ(e.pixel(190, 5), clWhite);
    EXPECT_EQ(e.pixel(189 - size.cx, 5), clWhite);
}

TEST(RasterCanvas, ClipsAndRestoresTheClip)
{
    RasterCanvas c(40, 40);
    c.saveDC();
    c.intersectClipRect(Rect { 10, 10, 20, 20 });
    c.excludeClipRect(Rect { 10, 10, 15, 15 });
    c.fillRect(Rect { 0, 0, 40, 40 }, Brush::solid(clBlack));
    EXPECT_EQ(c.bitmap().pixel(17, 17), clBlack);
    EXPECT_EQ(c.bitmap().pixel(12, 12), clWhite);  // excluded
    EXPECT_EQ(c.bitmap().pixel(25, 25), clWhite);  // outside
    c.restoreDC(-1);
    c.fillRect(Rect { 30, 30, 40, 40 }, Brush::solid(clRed));
    EXPECT_EQ(c.bitmap().pixel(35, 35), clRed);

    const Rect region[] = { { 0, 0, 5, 5 } };
    c.extSelectClipRgn(region, RGN_COPY);
    c.fillRect(Rect { 0, 0, 40, 40 }, Brush::solid(clBlue));
    EXPECT_EQ(c.bitmap().pixel(2, 2), clBlue);
    EXPECT_EQ(c.bitmap().pixel(35, 35), clRed);
    c.extSelectClipRgn({}, RGN_COPY);  // no clip
    c.fillRect(Rect { 0, 0, 40, 40 }, Brush::solid(clGreen));
    EXPECT_EQ(c.bitmap().pixel(35, 35), clGreen);
}

TEST(RasterCanvas, TransformsBitmapsAndPaths)
{
    RasterCanvas c(40, 40);
    c.setWorldTransform(XForm { 2, 0, 0, 2, 10, 0 });
    c.fillRect(Rect { 0, 0, 5, 5 }, Brush::solid(clRed));  // lands at 10..20
    c.setWorldTransform(XForm {});
    Bitmap tile(2, 2);
    tile.fill(clBlue);
    tile.setPixel(1, 1, clYellow);
    c.stretchBlt(Rect { 0, 20, 8, 28 }, tile, Rect { 0, 0, 2, 2 });
    c.beginPath();
    c.moveTo(30, 30);
    c.lineTo(39, 30);
    c.lineTo(39, 39);
    c.closeFigure();
    c.endPath();
    c.selectBrush(Brush::solid(clGreen));
    c.fillPath();
    const Bitmap b = c.bitmap();
    EXPECT_EQ(b.pixel(12, 8), clRed);
    EXPECT_EQ(b.pixel(9, 8), clWhite);
    EXPECT_EQ(b.pixel(21, 8), clWhite);
    EXPECT_EQ(b.pixel(1, 21), clBlue);
    EXPECT_EQ(b.pixel(6, 26), clYellow);  // stretched 4×: source pixel (1,1) covers 4..8
    EXPECT_EQ(b.pixel(37, 33), clGreen);  // inside the triangle
    EXPECT_EQ(b.pixel(32, 37), clWhite);  // below its diagonal
}
