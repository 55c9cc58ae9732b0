/*
 * Tests the recording canvas: each drawing call becomes one text line with its arguments, and
 * saved states come back on restore. It also checks how mapping modes and world transforms turn
 * logical points into device points, how lines and text move the current position, and that point
 * lists which disagree with their counts are dropped.
 */
#include "platform/FontManager.h"
#include "platform/TraceCanvas.h"

#include <gtest/gtest.h>

using namespace lumatype;

TEST(Canvas, TraceCanvasWritesOneLinePerCall)
{
    TraceCanvas c;
    Font f;
    f.name = "Courier New";
    f.height = -13;
    c.selectFont(f);
    c.selectPen(Pen { PS_DASH, 2, clRed });
    c.selectBrush(Brush::hatched(HS_CROSS, clBlue));
    c.setBkMode(TRANSPARENT);
    c.moveTo(1, 2);
    c.lineTo(3, 4);
    const Point tri[] = { { 0, 0 }, { 10, 0 }, { 5, 8 } };
    c.polygon(tri);
    c.rectangle(Rect { 0, 0, 10, 20 });
    const int dx[] = { 8, 8 };
    const Rect clip { 0, 0, 50, 20 };
    c.extTextOut(5, 6, ETO_CLIPPED, &clip, u"Hi", dx);
    c.saveDC();
    c.restoreDC(-1);
    // Colours print in blue-green-red order, so clRed appears as 0000FF and clBlue as FF0000.
    EXPECT_EQ(c.text(),
        "selectFont \"Courier New\" height=-13 width=0 weight=400 italic=0 underline=0 strikeout=0 charset=1 "
        "pitch=0 escapement=0 orientation=0\n"
        "selectPen style=1 width=2 color=0000FF\n"
        "selectBrush style=2 color=FF0000 hatch=4\n"
        "setBkMode 1\n"
        "moveTo 1,2\n"
        "lineTo 3,4\n"
        "polygon 0,0 10,0 5,8\n"
        "rectangle 0,0,10,20\n"
        "extTextOut 5,6 options=4 rect=0,0,50,20 \"Hi\" dx=[8,8]\n"
        "saveDC\n"
        "restoreDC -1\n");
}

TEST(Canvas, SaveAndRestoreBringBackTheState)
{
    TraceCanvas c;
    c.setTextColor(clRed);
    // saveDC returns the new depth: 1, then 2, then 3.
    EXPECT_EQ(c.saveDC(), 1);
    c.setTextColor(clBlue);
    c.setMapMode(MM_ANISOTROPIC);
    EXPECT_EQ(c.saveDC(), 2);
    c.setTextColor(clGreen);
    EXPECT_EQ(c.saveDC(), 3);
    // The depth is 3, so 4 and −4 reach past the saves, and 0 names none.
    EXPECT_FALSE(c.restoreDC(4));
    EXPECT_FALSE(c.restoreDC(0));
    EXPECT_FALSE(c.restoreDC(-4));
    EXPECT_TRUE(c.restoreDC(2));  // back to the second save, dropping the third
    EXPECT_EQ(c.state().textColor, clBlue);
    EXPECT_EQ(c.saveDepth(), 1);
    EXPECT_TRUE(c.restoreDC(-1));
    EXPECT_EQ(c.state().textColor, clRed);
    // The map mode changed only after the first save, so restoring that save brings back the
    // default.
    EXPECT_EQ(c.state().mapMode, MM_TEXT);
    EXPECT_EQ(c.saveDepth(), 0);
}

TEST(Canvas, MappingModesAndWorldTransforms)
{
    TraceCanvas c;
    c.setMapMode(MM_ANISOTROPIC);
    c.setWindowOrg(100, 100);
    c.setWindowExt(1000, 2000);
    c.setViewportOrg(10, 20);
    c.setViewportExt(500, 500);
    // Worked through: x is (300−100)·500/1000+10 = 110, and y is (500−100)·500/2000+20 = 120.
    EXPECT_EQ(c.toDevice(300, 500), (PointF { 110, 120 }));
    c.setMapMode(MM_ISOTROPIC);  // the smaller scale on both axes
    // The scales 0.5 and 0.25 give 0.25 on both axes: 200·0.25+10 = 60 and 400·0.25+20 = 120.
    EXPECT_EQ(c.toDevice(300, 500), (PointF { 60, 120 }));
    c.setMapMode(MM_TEXT);  // resets window and viewport
    EXPECT_EQ(c.toDevice(7, 9), (PointF { 7, 9 }));
    c.setMapMode(MM_TWIPS);
    // 1440 twips make one inch, which is 96 device units; y comes out negative because this mode's
    // y axis points up.
    const PointF inch = c.toDevice(1440, 1440);
    EXPECT_NEAR(inch.x, 96, 1e-4);
    EXPECT_NEAR(inch.y, -96, 1e-4);
    c.setMapMode(MM_TEXT);

    c.setWorldTransform(XForm::translation(10, 0));
    // (1,1) is scaled to (2,2), then translated to (12,2).
    c.modifyWorldTransform(XForm::scaling(2, 2), MWT_LEFTMULTIPLY);  // scale, then translate
    EXPECT_EQ(c.toDevice(1, 1), (PointF { 12, 2 }));
    // Scaling (12,2) once more gives (24,4).
    c.modifyWorldTransform(XForm::scaling(2, 2), MWT_RIGHTMULTIPLY);  // then scale again
    EXPECT_EQ(c.toDevice(1, 1), (PointF { 24, 4 }));
    c.modifyWorldTransform(XForm {}, MWT_IDENTITY);
    EXPECT_TRUE(c.state().worldTransform.isIdentity());
    const XForm r = XForm::rotation(90);
    const PointF p = r.apply(10, 0);
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.y, -10, 1e-5);  // counter-clockwise on a y-down page
    const PointF back = r.inverted().apply(p);
    EXPECT_NEAR(back.x, 10, 1e-4);
}

TEST(Canvas, CurrentPositionFollowsLinesAndUpdatingText)
{
    TraceCanvas c;
    c.moveTo(5, 5);
    const Point pts[] = { { 6, 6 }, { 7, 9 } };
    c.polylineTo(pts);
    EXPECT_EQ(c.state().currentPosition, (Point { 7, 9 }));
    // With TA_UPDATECP, text starts at the current position rather than at 0,0 and advances by
    // 3+4+5 = 12, taking x from 7 to 19.
    c.setTextAlign(TA_UPDATECP);
    const int dx[] = { 3, 4, 5 };
    c.extTextOut(0, 0, 0, nullptr, u"abc", dx);
    EXPECT_EQ(c.state().currentPosition, (Point { 19, 9 }));
    Font f;
    f.name = "Courier New";
    f.height = -13;
    c.selectFont(f);
    // Without dx, the advance is the measured width of the text in the selected font.
    c.extTextOut(0, 0, 0, nullptr, u"abcd");
    EXPECT_EQ(c.state().currentPosition.x, 19 + FontManager::instance().measureText(u"abcd", f).cx);
}

TEST(Canvas, InconsistentPointListsAreNotPassedOn)
{
    TraceCanvas c;
    const Point pts[] = { { 0, 0 }, { 1, 1 }, { 2, 2 } };
    const int tooMany[] = { 2, 2 };
    const int negative[] = { -1, 4 };
    // Counts of 2+2 need four points, but only three are given.
    c.polyPolygon(pts, tooMany);
    c.polyPolyline(pts, negative);
    c.polyBezier(pts);  // needs 1 + 3n points
    // Two points do not make a whole number of curves.
    c.polyBezierTo(std::span<const Point>(pts, 2));
    const int shortDx[] = { 1 };
    c.extTextOut(0, 0, 0, nullptr, u"ab", shortDx);  // an advance array too short is dropped
    // Only the text call is recorded, without its too-short dx.
    EXPECT_EQ(c.text(), "extTextOut 0,0 options=0 \"ab\"\n");
}
