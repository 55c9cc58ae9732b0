// The metafile interpreter's bitmap records: images, bands, combined transfers, pattern fills,
// and metafiles recorded at another input resolution.
#include "MetafileTestSupport.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::test;

TEST(MetafileProcessor, PatternFills)
{
    // Each case patBlts with a solid red brush over a yellow background and gives the one
    // rectangle item expected, so a pen coloured from the background instead of the brush fails
    // the colour check.
    struct Case {
        const char* name;
        Rect dest;
        int bkMode;
        std::uint32_t penStyle;
        Color penColor;
        std::uint32_t brushStyle;
    } cases[] = {
        { "zero height", { 10, 10, 50, 10 }, OPAQUE, PS_SOLID, clRed, BS_NULL },
        { "zero width", { 10, 10, 10, 50 }, OPAQUE, PS_SOLID, clRed, BS_NULL },
        { "opaque", { 10, 10, 50, 30 }, OPAQUE, PS_SOLID, clRed, BS_SOLID },
        { "transparent", { 10, 10, 50, 30 }, TRANSPARENT, PS_NULL, clRed, BS_SOLID },
    };
    // A dest with zero height or width comes out as a solid red outline with no fill. A dest with
    // area becomes a filled rectangle whose pen is solid over an opaque background and absent over
    // a transparent one.
    for (const auto& c : cases) {
        auto emf = recordEmf([&](Canvas& cv) {
            cv.setBkMode(c.bkMode);
            cv.setBkColor(clYellow);
            cv.selectBrush(Brush::solid(clRed));
            cv.setROP2(R2_COPYPEN);
            cv.patBlt(c.dest);
        });
        RecordingWriter w;
        auto shapes = itemsOf<TgtShapeItem>(interpret(w, emf));
        ASSERT_EQ(shapes.size(), 1u) << c.name;
        EXPECT_EQ(shapes[0]->Kind, TgtShapeKind::skRectangle) << c.name;
        EXPECT_EQ(shapes[0]->Pen.style, c.penStyle) << c.name;
        EXPECT_EQ(shapes[0]->Pen.color, c.penColor) << c.name;
        EXPECT_EQ(shapes[0]->Brush.style, c.brushStyle) << c.name;
        // Every case starts at the dest's top-left corner 10,10, whether or not it has area.
        EXPECT_EQ(shapes[0]->Points[0], (PointF { 10, 10 })) << c.name;
    }
}

TEST(MetafileProcessor, BitmapsBecomeImages)
{
    // A 4 × 3 red bitmap with one blue corner pixel, so the stored image shows whether its rows
    // keep their order.
    Bitmap bmp(4, 3);
    bmp.fill(clRed);
    bmp.setPixel(0, 0, clBlue);
    auto emf = recordEmf([&](Canvas& c) {
        // The stretch destination 20,30 to 28,36 gives the 8x6 item, while the plain draw keeps
        // the bitmap's own 4x3.
        c.stretchBlt({ 20, 30, 28, 36 }, bmp, { 0, 0, 4, 3 });
        c.drawBitmap(100, 100, bmp);
    });
    RecordingWriter w;
    auto items = interpret(w, emf);
    EXPECT_EQ(describe(items), "image 20,30 8x6 | image 100,100 4x3");
    auto images = itemsOf<TgtImageItem>(items);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_TRUE(images[0]->ImageSettings.Stretch);
    EXPECT_FALSE(images[1]->ImageSettings.Stretch);
    // Each bitmap record adds its own entry to the writer's image list, and the item's ImageIndex
    // selects that entry.
    ASSERT_EQ(w.ImageList().size(), 2u);
    const Bitmap& got = *w.ImageList()[images[1]->ImageIndex]->Image;
    EXPECT_EQ(got.width(), 4);
    // Blue at 0,0 and red at 3,2 show the image is not flipped vertically.
    EXPECT_EQ(got.pixel(0, 0), clBlue);
    EXPECT_EQ(got.pixel(3, 2), clRed);
}

TEST(MetafileProcessor, StretchedTransferOntoThePreviousImageCombines)
{
    Bitmap red(2, 2), blue(2, 2);
    red.fill(clRed);
    blue.fill(clBlue);
    auto emf = recordEmf([&](Canvas& c) {
        c.stretchBlt({ 10, 10, 20, 20 }, red, { 0, 0, 2, 2 });
        // SRCPAINT ORs blue onto red in the same rectangle, giving fuchsia. The transfer is merged
        // into the previous image, so only one image item remains.
        c.stretchBlt({ 10, 10, 20, 20 }, blue, { 0, 0, 2, 2 }, SRCPAINT);
    });
    RecordingWriter w;
    auto images = itemsOf<TgtImageItem>(interpret(w, emf));
    ASSERT_EQ(images.size(), 1u);
    const Bitmap& got = *w.ImageList()[images[0]->ImageIndex]->Image;
    EXPECT_EQ(got.pixel(0, 0), clFuchsia);
}

TEST(MetafileProcessor, SetDibitsBandsJoinIntoOneImage)
{
    // A 2 × 4 bottom-up picture sent in two bands of two rows.
    auto band = [](emf::EmfWriter& out, std::uint32_t start, Color c) {
        // The offsets follow from the layout: 8 bytes of type and size, a 16-byte bounds rect and
        // thirteen 4-byte fields end at 76, where the 40-byte bitmap header starts, and 76 + 40 =
        // 116 is where the pixels begin.
        out.begin(emf::EMR_SETDIBITSTODEVICE);
        out.rect({ 5, 5, 6, 8 });
        out.i32(5);   // xDest
        out.i32(5);   // yDest
        out.i32(0);   // xSrc
        out.i32(0);   // ySrc
        out.i32(2);   // cxSrc
        out.i32(4);   // cySrc
        out.u32(76);  // offBmiSrc
        out.u32(40);
        out.u32(116);  // offBitsSrc
        out.u32(16);
        out.u32(0);      // DIB_RGB_COLORS
        out.u32(start);  // iStartScan
        out.u32(2);      // cScans
        // The header holds size 40, width 2, a positive height of 4 (so bottom-up), one plane and
        // 24 bits per pixel, then 24 zero bytes make up the 40.
        out.u32(40);
        out.i32(2);
        out.i32(4);
        out.u16(1);
        out.u16(24);
        out.zeros(24);
        // Each row is two 3-byte pixels in blue, green, red order, padded from 6 to 8 bytes, so
        // two rows give the 16 bytes declared for the bits.
        for (int row = 0; row < 2; ++row) {
            for (int x = 0; x < 2; ++x) {
                out.u8(GetBValue(c));
                out.u8(GetGValue(c));
                out.u8(GetRValue(c));
            }
            out.zeros(2);
        }
        out.end();
    };
    auto emf = handEmf([&](emf::EmfWriter& out) {
        // The first band carries scans 0 and 1 of the 2 × 4 picture, and the second carries scans
        // 2 and 3.
        band(out, 0, clRed);
        band(out, 2, clBlue);
    });
    RecordingWriter w;
    auto images = itemsOf<TgtImageItem>(interpret(w, emf));
    // Both bands land in one image of the full height, not two images of 2 rows each.
    ASSERT_EQ(images.size(), 1u);
    const Bitmap& got = *w.ImageList()[images[0]->ImageIndex]->Image;
    EXPECT_EQ(got.width(), 2);
    EXPECT_EQ(got.height(), 4);
}

TEST(MetafileProcessor, MetafilesAtAnotherInputResolution)
{
    auto emf = recordEmf([](Canvas& c) { c.rectangle({ 100, 100, 200, 200 }); });
    // The same rectangle is checked with the default capabilities and with ecMetafileAnyInputRes
    // added.
    for (bool replay : { true, false }) {
        RecordingWriter w;
        // An input resolution of twice the writer's PPI halves the metafile's coordinates: 100
        // becomes 50 and 200 becomes 100.
        w.InputXRes = w.InputYRes = 2 * w.PPI();
        if (!replay)
            w.SetEngineCapabilities(ecText | ecImage | ecShape | ecMetafileAnyInputRes);
        w.BeginDoc();
        // ProcessMetafile runs inside an open document, and its items are read from CurrentItems
        // before EndDoc.
        w.ProcessMetafile(std::string_view(reinterpret_cast<const char*>(emf.data()), emf.size()), 0, 0);
        auto shapes = itemsOf<TgtShapeItem>(w.CurrentItems());
        ASSERT_EQ(shapes.size(), 1u) << replay;
        EXPECT_NEAR(shapes[0]->Points[0].x, 50, 1) << replay;
        EXPECT_NEAR(shapes[0]->Points[1].y, 100, 1) << replay;
        w.EndDoc();
    }
}
