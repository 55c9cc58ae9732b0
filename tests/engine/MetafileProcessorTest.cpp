// The metafile interpreter: every record kind, text placement and alignment, objects, state
// records and clipping, on small metafiles.
#include "MetafileTestSupport.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/FontManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace lumatype;
using namespace lumatype::test;

namespace {

// Returns the single text item in the list. The EXPECT records a wrong count without stopping the
// test. With no text it returns a default item held in a static, so the caller's reference stays
// valid; with several it returns the first.
TgtTextItem& onlyText(const TgtItemList& items)
{
    auto texts = itemsOf<TgtTextItem>(items);
    EXPECT_EQ(texts.size(), 1u);
    static TgtTextItem none;
    return texts.empty() ? none : *texts[0];
}

}  // namespace

TEST(MetafileProcessor, EveryShapeRecordKind)
{
    // Each case draws on a recording canvas and gives the expected description. Items are joined
    // by " | ", the number after shape is the shape kind, and the end-of-file item is not part of
    // the description.
    struct Case {
        const char* name;
        std::function<void(Canvas&)> draw;
        std::string items;
    } cases[] = {
        { "line to",
            [](Canvas& c) {
                c.moveTo(5, 6);
                c.lineTo(30, 40);
            },
            "shape0 5,6 30,40" },
        { "rectangle",
            [](Canvas& c) {
                c.rectangle({ 10, 20, 30, 40 });
            },
            "shape1 10,20 30,40" },
        { "round rect",
            [](Canvas& c) {
                c.roundRect({ 10, 20, 30, 40 }, 6, 8);
            },
            "shape2 10,20 30,40 6,8" },
        { "ellipse",
            [](Canvas& c) {
                c.ellipse({ 10, 20, 30, 40 });
            },
            "shape3 10,20 30,40" },
        { "polygon",
            [](Canvas& c) {
                Point p[] = { { 1, 2 }, { 3, 4 }, { 5, 1 } };
                c.polygon(p);
            },
            "shape4 1,2 3,4 5,1" },
        { "polygon 32-bit",
            [](Canvas& c) {
                // The coordinate 70000 does not fit in 16 bits, yet the result must be the same
                // kind of polygon item as the small case.
                Point p[] = { { 1, 2 }, { 70000, 4 }, { 5, 1 } };
                c.polygon(p);
            },
            "shape4 1,2 70000,4 5,1" },
        { "polyline",
            [](Canvas& c) {
                Point p[] = { { 1, 2 }, { 3, 4 } };
                c.polyline(p);
            },
            "shape5 1,2 3,4" },
        { "polyline 32-bit",
            [](Canvas& c) {
                Point p[] = { { 1, 2 }, { 90000, 4 } };
                c.polyline(p);
            },
            "shape5 1,2 90000,4" },
        { "polyline to",
            [](Canvas& c) {
                // The polyline starts at the current position 9,9 and leaves that position at its
                // last point, so the following line runs from 3,4.
                c.moveTo(9, 9);
                Point p[] = { { 1, 2 }, { 3, 4 } };
                c.polylineTo(p);
                c.lineTo(0, 0);
            },
            "shape5 9,9 1,2 3,4 | shape0 3,4 0,0" },
        { "arc",
            [](Canvas& c) {
                c.arc({ 0, 0, 20, 10 }, { 20, 5 }, { 0, 5 });
            },
            "shape6 0,0 20,10 20,5 0,5" },
        { "chord",
            [](Canvas& c) {
                c.chord({ 0, 0, 20, 10 }, { 20, 5 }, { 0, 5 });
            },
            "shape7 0,0 20,10 20,5 0,5" },
        { "pie",
            [](Canvas& c) {
                c.pie({ 0, 0, 20, 10 }, { 20, 5 }, { 0, 5 });
            },
            "shape8 0,0 20,10 20,5 0,5" },
        { "bezier",
            [](Canvas& c) {
                Point p[] = { { 0, 0 }, { 1, 1 }, { 2, 1 }, { 3, 0 } };
                c.polyBezier(p);
            },
            "shape9 0,0 1,1 2,1 3,0" },
        { "bezier to",
            [](Canvas& c) {
                // As with polyline to, the curve starts at 7,7, and the line after it starts at
                // the curve's last point 3,0.
                c.moveTo(7, 7);
                Point p[] = { { 1, 1 }, { 2, 1 }, { 3, 0 } };
                c.polyBezierTo(p);
                c.lineTo(5, 5);
            },
            "shape9 7,7 1,1 2,1 3,0 | shape0 3,0 5,5" },
        { "poly polygon",
            [](Canvas& c) {
                Point p[] = { { 0, 0 }, { 5, 0 }, { 0, 5 }, { 9, 9 }, { 8, 9 }, { 9, 8 } };
                int n[] = { 3, 3 };
                // Six points in two figures of three come out as one polypolygon item holding the
                // point count and each figure's count.
                c.polyPolygon(p, n);
            },
            "polypolygon 6 3 3" },
        { "poly polyline 16",
            [](Canvas& c) {
                Point p[] = { { 0, 0 }, { 5, 0 }, { 9, 9 }, { 8, 9 } };
                int n[] = { 2, 2 };
                // With small coordinates this gives one polyshape item, whereas the 99999 case
                // below gives one polyline item per figure.
                c.polyPolyline(p, n);
            },
            "polyshape 2" },
        { "poly polyline 32",
            [](Canvas& c) {
                Point p[] = { { 0, 0 }, { 5, 0 }, { 99999, 9 }, { 8, 9 } };
                int n[] = { 2, 2 };
                c.polyPolyline(p, n);
            },
            "shape5 0,0 5,0 | shape5 99999,9 8,9" },
        { "paths",
            [](Canvas& c) {
                // Each path step becomes its own path item numbered by kind: begin 0, end 1, close
                // figure 2, abort 3 and fill 4.
                c.beginPath();
                c.closeFigure();
                c.endPath();
                c.fillPath();
                c.beginPath();
                c.abortPath();
            },
            "path0 | path2 | path1 | path4 | path0 | path3" },
        { "stroke paths",
            [](Canvas& c) {
                // Stroke-and-fill is path kind 5 and stroke is kind 6.
                c.beginPath();
                c.endPath();
                c.strokeAndFillPath();
                c.beginPath();
                c.endPath();
                c.strokePath();
            },
            "path0 | path1 | path5 | path0 | path1 | path6" },
        { "clip path",
            [](Canvas& c) {
                // Selecting the path as the clip region is path kind 7.
                c.beginPath();
                c.endPath();
                c.selectClipPath(RGN_COPY);
            },
            "path0 | path1 | path7" },
        { "clip region",
            [](Canvas& c) {
                Rect r[] = { { 0, 0, 10, 10 }, { 20, 0, 30, 10 } };
                // A region of two rectangles gives a clip item with its rectangle count, and an
                // empty region resets the clip.
                c.extSelectClipRgn(r, RGN_COPY);
                c.extSelectClipRgn({}, RGN_COPY);
            },
            "clip 2 | clip reset" },
        { "intersect clip makes no item",
            [](Canvas& c) {
                // Intersecting the clip with a rectangle makes no item, unlike selecting a region,
                // so only the end-of-file item is produced.
                c.intersectClipRect({ 0, 0, 5, 5 });
            },
            "" },
        { "fill region",
            [](Canvas& c) {
                // A filled rectangle comes out as an ordinary rectangle shape.
                c.fillRect({ 10, 20, 30, 40 }, Brush::solid(clRed));
            },
            "shape1 10,20 30,40" },
        { "restore without save",
            [](Canvas& c) {
                // Saving and then restoring the last saved state emits one clip reset item.
                c.saveDC();
                c.restoreDC(-1);
            },
            "clip reset" },
    };
    for (const auto& c : cases) {
        RecordingWriter w;
        TgtItemList items = interpret(w, recordEmf(c.draw));
        EXPECT_EQ(describe(items), c.items) << c.name;
        // The list is never empty: even a metafile that makes no item ends with the end-of-file
        // item.
        ASSERT_FALSE(items.empty()) << c.name;
        EXPECT_NE(dynamic_cast<TgtEOFItem*>(items.back().get()), nullptr)
            << c.name << ": ends with the end-of-file item";
    }
}

TEST(MetafileProcessor, PolyDrawAndUnknownRecords)
{
    RecordingWriter w;
    auto emf = handEmf([](emf::EmfWriter& out) {
        // A hand-built 16-bit polydraw record: bounds, a point count of 3, three points as 16-bit
        // pairs, then one type byte per point.
        out.begin(emf::EMR_POLYDRAW16);
        out.rect({ 0, 0, 10, 10 });
        out.u32(3);
        for (int i = 0; i < 3; ++i) {
            out.i16(static_cast<std::int16_t>(i));
            out.i16(static_cast<std::int16_t>(2 * i));
        }
        out.u8(6);
        out.u8(2);
        out.u8(3);
        out.end();
        out.record(200, { 1, 2, 3 });               // no such record type
        out.record(emf::EMR_SELECTOBJECT, { 77 });  // beyond the object table
        out.record(emf::EMR_DELETEOBJECT, { 77 });
        out.record(emf::EMR_RECTANGLE, { 1, 1, 4, 4 });
    });
    // The polydraw becomes one item with its point count. The unknown record type and the index
    // 77, beyond the object table for both select and delete, are passed over, and the rectangle
    // after them is still read.
    EXPECT_EQ(describe(interpret(w, emf)), "polydraw 3 | shape1 1,1 4,4");
}

TEST(MetafileProcessor, TextAtItsReferencePointWithOffsets)
{
    RecordingWriter w;
    auto emf = recordEmf([](Canvas& c) {
        c.setBkMode(TRANSPARENT);
        c.textOut(100, 50, u"abc");
    });
    // The offsets 7,9 passed to interpret are added to the reference point, so 100,50 becomes
    // 107,59.
    TgtTextItem& t = onlyText(interpret(w, emf, 7, 9));
    EXPECT_EQ(t.X, 107);
    EXPECT_EQ(t.Y, 59);
    EXPECT_TRUE(t.FromMetafile);
    EXPECT_EQ(t.Lines, std::vector<std::u16string> { u"abc" });
    EXPECT_EQ(t.CharAdvances.size(), 3u);
    // A transparent background gives the text no brush, and without a clip rectangle HasClipRect
    // stays false.
    EXPECT_EQ(t.Brush.style, BS_NULL);
    EXPECT_FALSE(t.HasClipRect);

    auto opaque = recordEmf([](Canvas& c) {
        c.setBkMode(OPAQUE);
        c.setBkColor(clYellow);
        c.setTextColor(clBlue);
        Rect clip { 90, 40, 200, 80 };
        c.extTextOut(100, 50, ETO_CLIPPED, &clip, u"abc");
    });
    // The writer is reused, and the second interpret still yields just this metafile's one text
    // item.
    TgtTextItem& o = onlyText(interpret(w, opaque));
    // An opaque background becomes a solid brush in the background colour, the text colour goes to
    // the font, and ETO_CLIPPED carries its rectangle into ClipRect.
    EXPECT_EQ(o.Brush.style, BS_SOLID);
    EXPECT_EQ(o.Brush.color, clYellow);
    EXPECT_EQ(o.Font.color, clBlue);
    EXPECT_TRUE(o.HasClipRect);
    EXPECT_EQ(o.ClipRect, (RectF { 90, 40, 200, 80 }));
}

TEST(MetafileProcessor, TextAlignmentFlags)
{
    // Each raw alignment value is paired with the flags TextAlignFlagsFor makes from it. Values
    // combine: 30 gives centre and baseline, 11 gives update, right and bottom, and 256 gives the
    // same defaults as 0.
    struct Case {
        std::uint32_t value;
        int flags;
    } cases[] = {
        { 0, taNoUpdate | taLeft | taTop },
        { 24, taNoUpdate | taLeft | taBaseline },
        { 8, taNoUpdate | taLeft | taBottom },
        { 6, taNoUpdate | taCentre | taTop },
        { 2, taNoUpdate | taRight | taTop },
        { 1, taUpdate | taLeft | taTop },
        { 30, taNoUpdate | taCentre | taBaseline },
        { 11, taUpdate | taRight | taBottom },
        { 256, taNoUpdate | taLeft | taTop },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextAlignFlagsFor(c.value), c.flags) << c.value;
}

TEST(MetafileProcessor, TextCellTopLeftForEachAlignment)
{
    Font font = Font::make("Liberation Sans", 12);
    font.color = 0;
    const Size ext = FontManager::instance().measureText(u"Wide text", font);
    // w and h are the measured extent of the string, and s is the font's size at 96 PPI, taken as
    // the distance from the baseline up to the top of the cell.
    const double w = ext.cx, h = ext.cy, s = std::abs(font.size(96));
    // Each case gives the cell's top-left for the reference point 100,50. Centre moves it left by
    // half the width and right by the whole width; baseline moves it up by s and bottom up by h.
    // TA_BOTTOM | TA_RIGHT, for example, gives 100 − w, 50 − h.
    struct Case {
        std::uint32_t align;
        double x, y;
    } cases[] = {
        { TA_TOP | TA_LEFT, 100, 50 },
        { TA_BASELINE | TA_LEFT, 100, 50 - s },
        { TA_BOTTOM | TA_LEFT, 100, 50 - h },
        { TA_TOP | TA_CENTER, 100 - w / 2, 50 },
        { TA_TOP | TA_RIGHT, 100 - w, 50 },
        { TA_BASELINE | TA_CENTER, 100 - w / 2, 50 - s },
        { TA_BOTTOM | TA_RIGHT, 100 - w, 50 - h },
        { TA_BASELINE | TA_RIGHT, 100 - w, 50 - s },
    };
    for (const auto& c : cases) {
        RecordingWriter wr;
        auto emf = recordEmf([&](Canvas& cv) {
            cv.selectFont(font);
            cv.setTextAlign(c.align);
            cv.textOut(100, 50, u"Wide text");
        });
        TgtTextItem& t = onlyText(interpret(wr, emf));
        EXPECT_NEAR(t.X, c.x, 1e-6) << c.align;
        EXPECT_NEAR(t.Y, c.y, 1e-6) << c.align;
    }
    // A font turned by 90 degrees moves the baseline point sideways.
    Font turned = font;
    // An escapement of 900 gives an Angle of 90. The baseline offset s then moves X to 100 − s,
    // and Y stays at 50.
    turned.escapement = 900;
    RecordingWriter wr;
    auto emf = recordEmf([&](Canvas& cv) {
        cv.selectFont(turned);
        cv.setTextAlign(TA_BASELINE);
        cv.textOut(100, 50, u"Up");
    });
    TgtTextItem& t = onlyText(interpret(wr, emf));
    EXPECT_EQ(t.Angle, 90);
    EXPECT_NEAR(t.X, 100 - s, 1e-6);
    EXPECT_NEAR(t.Y, 50, 1e-6);
}

TEST(MetafileProcessor, UpdateCurrentPositionTextRunsOn)
{
    Font font = Font::make("Liberation Mono", 10);
    const double adv = FontManager::instance().measureText(u"ab", font).cx;
    RecordingWriter w;
    auto emf = recordEmf([&](Canvas& c) {
        c.selectFont(font);
        // With TA_UPDATECP the 0,0 arguments are ignored, and each run starts where the previous
        // one ended.
        c.setTextAlign(TA_UPDATECP);
        c.moveTo(10, 20);
        c.textOut(0, 0, u"ab");
        c.textOut(0, 0, u"cd");
    });
    auto texts = itemsOf<TgtTextItem>(interpret(w, emf));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->X, 10);
    // The second run starts after the first run's advance, measured with the same font, and stays
    // on the same line.
    EXPECT_EQ(texts[1]->X, 10 + adv);
    EXPECT_EQ(texts[1]->Y, 20);
}

TEST(MetafileProcessor, OnlyWeight700IsBold)
{
    struct Case {
        int weight;
        bool bold;
    } cases[] = { { 400, false }, { 600, false }, { 700, true }, { 800, false }, { 900, false } };
    // Only weight 700 maps to bold; 600, 800 and 900 do not. Italic, the face name and size 11
    // pass through unchanged.
    for (const auto& c : cases) {
        Font f = Font::make("Liberation Serif", 11);
        f.weight = c.weight;
        f.italic = true;
        RecordingWriter w;
        TgtTextItem& t = onlyText(interpret(w, recordEmf([&](Canvas& cv) {
            cv.selectFont(f);
            cv.textOut(1, 1, u"x");
        })));
        EXPECT_EQ(t.Font.bold(), c.bold) << c.weight;
        EXPECT_TRUE(t.Font.italic);
        EXPECT_EQ(t.Font.name, "Liberation Serif");
        EXPECT_EQ(t.Font.size(96), 11);
    }
}

TEST(MetafileProcessor, StockObjects)
{
    // Each case selects a dashed red pen and a solid blue brush, then the numbered stock object.
    // The expected values show what each number replaced: 0, 1, 3 and 5 change the brush, 6 and 8
    // change the pen, and 17 and 99 change nothing.
    struct Case {
        std::uint32_t stock;
        Pen pen;
        Brush brush;
    } cases[] = {
        { 17, Pen { PS_DASH, 3, clRed }, Brush::solid(clBlue) },  // changes nothing
        { 0, Pen { PS_DASH, 3, clRed }, Brush::solid(clWhite) },
        { 1, Pen { PS_DASH, 3, clRed }, Brush::solid(0xC0C0C0) },
        { 3, Pen { PS_DASH, 3, clRed }, Brush::solid(RGBColor(64, 64, 64)) },
        { 5, Pen { PS_DASH, 3, clRed }, Brush::clear() },
        { 6, Pen { PS_SOLID, 1, clWhite }, Brush::solid(clBlue) },
        { 8, Pen { PS_NULL, 1, 0 }, Brush::solid(clBlue) },
        { 99, Pen { PS_DASH, 3, clRed }, Brush::solid(clBlue) },
    };
    for (const auto& c : cases) {
        auto emf = handEmf([&](emf::EmfWriter& out) {
            out.record(emf::EMR_CREATEPEN, { 1, PS_DASH, 3, 0, clRed });
            out.record(emf::EMR_CREATEBRUSHINDIRECT, { 2, BS_SOLID, clBlue, 0 });
            out.record(emf::EMR_SELECTOBJECT, { 1 });
            out.record(emf::EMR_SELECTOBJECT, { 2 });
            // The high bit marks the index as a stock object rather than a table entry.
            out.record(emf::EMR_SELECTOBJECT, { 0x80000000u | c.stock });
            out.record(emf::EMR_RECTANGLE, { 0, 0, 5, 5 });
        });
        RecordingWriter w;
        auto shapes = itemsOf<TgtShapeItem>(interpret(w, emf));
        ASSERT_EQ(shapes.size(), 1u);
        EXPECT_EQ(shapes[0]->Pen, c.pen) << c.stock;
        EXPECT_EQ(shapes[0]->Brush.style, c.brush.style) << c.stock;
        // A clear brush's colour is not compared.
        if (c.brush.style != BS_NULL) {
            EXPECT_EQ(shapes[0]->Brush.color, c.brush.color) << c.stock;
        }
    }
}

TEST(MetafileProcessor, DeletedAndReplacedObjects)
{
    // Pens go into table indices 1 and 3, and index 2 is never created.
    auto emf = handEmf([&](emf::EmfWriter& out) {
        out.record(emf::EMR_CREATEPEN, { 1, PS_SOLID, 2, 0, clRed });
        out.record(emf::EMR_CREATEPEN, { 3, PS_SOLID, 4, 0, clGreen });  // index 2 skipped
        out.record(emf::EMR_SELECTOBJECT, { 3 });
        out.record(emf::EMR_RECTANGLE, { 0, 0, 5, 5 });
        out.record(emf::EMR_DELETEOBJECT, { 1 });
        // Selecting a deleted index leaves index 3's green pen selected, so the second rectangle
        // keeps it.
        out.record(emf::EMR_SELECTOBJECT, { 1 });  // deleted: no change
        out.record(emf::EMR_RECTANGLE, { 0, 0, 5, 5 });
        // Creating index 1 again makes it usable, and the third rectangle takes the new dotted
        // blue pen.
        out.record(emf::EMR_CREATEPEN, { 1, PS_DOT, 1, 0, clBlue });
        out.record(emf::EMR_SELECTOBJECT, { 1 });
        out.record(emf::EMR_RECTANGLE, { 0, 0, 5, 5 });
    });
    RecordingWriter w;
    auto shapes = itemsOf<TgtShapeItem>(interpret(w, emf));
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0]->Pen.color, clGreen);
    EXPECT_EQ(shapes[0]->Pen.width, 4);
    EXPECT_EQ(shapes[1]->Pen.color, clGreen);
    EXPECT_EQ(shapes[2]->Pen, (Pen { PS_DOT, 1, clBlue }));
}

TEST(MetafileProcessor, RestoreStateAndClipReset)
{
    auto emf = handEmf([&](emf::EmfWriter& out) {
        // Restoring with nothing saved still emits a clip reset and changes nothing else.
        out.record(emf::EMR_RESTOREDC, { static_cast<std::uint32_t>(-1) });  // nothing saved
        out.record(emf::EMR_CREATEPEN, { 1, PS_SOLID, 2, 0, clRed });
        out.record(emf::EMR_SAVEDC, {});
        out.record(emf::EMR_SELECTOBJECT, { 1 });
        // A window extent of 1000 against a viewport extent of 100 scales by 0.1, so 100,200
        // 300,400 becomes 10,20 30,40.
        out.record(emf::EMR_SETMAPMODE, { MM_ANISOTROPIC });
        out.record(emf::EMR_SETWINDOWEXTEX, { 1000, 1000 });
        out.record(emf::EMR_SETVIEWPORTEXTEX, { 100, 100 });
        out.record(emf::EMR_RECTANGLE, { 100, 200, 300, 400 });
        // Restoring the saved state brings back the black pen and the unscaled mapping that were
        // in effect at SAVEDC.
        out.record(emf::EMR_RESTOREDC, { static_cast<std::uint32_t>(-1) });
        out.record(emf::EMR_RECTANGLE, { 100, 200, 300, 400 });
        out.record(emf::EMR_RESTOREDC, { static_cast<std::uint32_t>(-5) });  // names no state
    });
    RecordingWriter w;
    auto items = interpret(w, emf);
    EXPECT_EQ(describe(items), "clip reset | shape1 10,20 30,40 | clip reset | shape1 100,200 300,400 | clip reset");
    auto shapes = itemsOf<TgtShapeItem>(items);
    EXPECT_EQ(shapes[0]->Pen.color, clRed);
    EXPECT_EQ(shapes[1]->Pen.color, clBlack);
}

TEST(MetafileProcessor, WorldTransformAndMapping)
{
    auto emf = recordEmf([](Canvas& c) {
        // The transform x' = 2x + 10, y' = 3y + 20 maps 1,1 to 12,23 and 5,5 to 20,35.
        // Right-multiplying a translation of 100 then adds 100 to x.
        c.setWorldTransform(XForm { 2, 0, 0, 3, 10, 20 });
        c.rectangle({ 1, 1, 5, 5 });
        c.modifyWorldTransform(XForm::translation(100, 0), MWT_RIGHTMULTIPLY);
        c.rectangle({ 1, 1, 5, 5 });
        c.modifyWorldTransform(XForm {}, MWT_IDENTITY);
        // After the identity reset, x maps as (x − 50) × 100/200 + 5 and y as (y − 50) × 200/100 +
        // 5, so 50,50 goes to 5,5 and 250,150 to 105,205.
        c.setMapMode(MM_ANISOTROPIC);
        c.setWindowOrg(50, 50);
        c.setWindowExt(200, 100);
        c.setViewportExt(100, 200);
        c.setViewportOrg(5, 5);
        c.rectangle({ 50, 50, 250, 150 });
        // Back in MM_TEXT the last rectangle comes out unmapped, viewport origin included.
        c.setMapMode(MM_TEXT);
        c.rectangle({ 1, 2, 3, 4 });
    });
    RecordingWriter w;
    EXPECT_EQ(
        describe(interpret(w, emf)), "shape1 12,23 20,35 | shape1 112,23 120,35 | shape1 5,5 105,205 | shape1 1,2 3,4");
}

TEST(MetafileProcessor, ItemsToRenderAndCapabilities)
{
    auto emf = recordEmf([](Canvas& c) {
        Point p[] = { { 0, 0 }, { 1, 1 }, { 2, 1 }, { 3, 0 } };
        c.polyBezier(p);
        c.textOut(5, 5, u"t");
        c.rectangle({ 1, 1, 2, 2 });
    });
    RecordingWriter noShapes;
    // Turning off irShape drops both the bezier and the rectangle but keeps the text.
    noShapes.ItemsToRender.irShape = false;
    EXPECT_EQ(describe(interpret(noShapes, emf)), "text 5,5 t");
    RecordingWriter noText;
    // Capabilities without ecText drop the text item and keep both shapes.
    noText.SetEngineCapabilities(ecImage | ecShape);
    EXPECT_EQ(describe(interpret(noText, emf)), "shape9 0,0 1,1 2,1 3,0 | shape1 1,1 2,2");
    RecordingWriter separate;
    // Keeping text separate sends the one text item to CurrentTextItems and none to CurrentItems.
    separate.SetKeepTextSeparate(true);
    interpret(separate, emf);
    EXPECT_EQ(separate.CurrentTextItems().size(), 1u);
    EXPECT_EQ(itemsOf<TgtTextItem>(separate.CurrentItems()).size(), 0u);
}

// Without an engine: the items go to the target's lists, text to its text list, and only the
// kinds of item it asks for are made.
TEST(MetafileProcessor, IntoATargetsOwnLists)
{
    auto emf = recordEmf([](Canvas& c) {
        c.textOut(5, 5, u"t");
        c.rectangle({ 1, 1, 2, 2 });
    });
    TgtItemList items, text;
    std::vector<TgtGraphicPtr> images;
    // The target holds references, so Process fills the test's own item, text and image
    // containers.
    TgtMetafileTarget target { .Items = items, .TextItems = text, .Images = images };
    // The offsets 10,20 move the text to 15,25 and the rectangle to 11,21 12,22.
    TgtMetafileProcessor(target).Process(emf, 10, 20);
    EXPECT_EQ(describe(text), "text 15,25 t");
    EXPECT_EQ(describe(items), "shape1 11,21 12,22");
    TgtItemList itemsWithoutShapes, textWithoutShapes;
    TgtMetafileTarget noShapes {
        .Items = itemsWithoutShapes, .TextItems = textWithoutShapes, .Images = images, .Shapes = false
    };
    // With Shapes off the rectangle is not made, while the text still is.
    TgtMetafileProcessor(noShapes).Process(emf, 0, 0);
    EXPECT_EQ(describe(textWithoutShapes), "text 5,5 t");
    EXPECT_EQ(describe(itemsWithoutShapes), "");
}

TEST(MetafileProcessor, SymbolFontPrivateUseCharactersByTheirLowByte)
{
    RecordingWriter w;
    // No font selected yet: the symbol flag is on, as at the start of every metafile.
    auto emf = handEmf([](emf::EmfWriter& out) {
        // The offsets follow from the layout: 8 bytes of type and size, a 16-byte bounds rect, 32
        // bytes of mode, scales, reference point, count, string offset and options, then a 16-byte
        // rect and the dx offset reach 76, where the three characters begin. Their 6 bytes plus 2
        // of padding put the advances at 84.
        out.begin(emf::EMR_EXTTEXTOUTW);
        out.rect({ 0, 0, 30, 20 });
        out.u32(1);  // graphics mode
        out.f32(0);
        out.f32(0);
        out.point({ 1, 1 });
        out.u32(3);   // characters
        out.u32(76);  // offString
        out.u32(0);   // options
        out.rect({ 0, 0, 0, 0 });
        out.u32(84);  // offDx
        out.wide(u"\xF041"
                 u"B\x2022");
        out.zeros(2);
        for (int i = 0; i < 3; ++i)
            out.i32(8);
        out.end();
    });
    // With the symbol flag on, the private-use character U+F041 is read by its low byte as A,
    // while B and U+2022, outside that range, pass through unchanged.
    EXPECT_EQ(onlyText(interpret(w, emf)).Lines.front(), u"AB\x2022");
}
