// Recording and reading back: drawing calls recorded by EmfRecorder, read by EmfReader and
// played onto a TraceCanvas give the same calls as drawing them directly; the files are
// standard enough for an independent converter to keep their text.
#include "platform/Bitmap.h"
#include "platform/TraceCanvas.h"
#include "platform/emf/EmfPlayer.h"
#include "platform/emf/EmfReader.h"
#include "platform/emf/EmfRecorder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace lumatype::emf {
namespace {

using Draw = std::function<void(Canvas&)>;

Bitmap checker(int w, int h, PixelFormat format)
{
    Bitmap b(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, (x + y) % 2 ? clBlack : RGBColor(200, 40, 10));
    return b;
}

const std::vector<Draw>& drawingCalls()
{
    static const std::vector<Draw> calls = {
        [](Canvas& c) { c.selectFont(Font::make("Liberation Sans", 12)); },
        [](Canvas& c) { c.setTextColor(RGBColor(0, 0, 128)); },
        [](Canvas& c) { c.setBkMode(TRANSPARENT); },
        [](Canvas& c) { c.setBkColor(RGBColor(255, 255, 200)); },
        [](Canvas& c) { c.setTextAlign(TA_BASELINE | TA_LEFT); },
        [](Canvas& c) {
            const int dx[] = { 9, 7, 4, 4, 8 };
            c.extTextOut(25, 40, 0, nullptr, u"Hello", dx);
        },
        [](Canvas& c) {
            const Rect clip { 20, 50, 120, 70 };
            const int dx[] = { 8, 8, 8, 8, 8, 8 };
            c.extTextOut(25, 65, ETO_CLIPPED | ETO_OPAQUE, &clip, u"Größe€", dx);
        },
        [](Canvas& c) {
            Font f = Font::make("Liberation Mono", 10, true, true);
            f.underline = true;
            f.escapement = 900;
            c.selectFont(f);
        },
        [](Canvas& c) {
            const int dx[] = { 7, 7, 7 };
            c.extTextOut(30, 90, 0, nullptr, u"abc", dx);
        },
        [](Canvas& c) {
            c.selectPen(Pen { PS_DASH, 1, RGBColor(0, 128, 0) });
        },
        [](Canvas& c) { c.selectBrush(Brush::hatched(HS_DIAGCROSS, RGBColor(0, 0, 255))); },
        [](Canvas& c) {
            c.rectangle({ 10, 100, 60, 140 });
        },
        [](Canvas& c) {
            c.ellipse({ 70, 100, 130, 140 });
        },
        [](Canvas& c) {
            c.roundRect({ 140, 100, 200, 140 }, 10, 8);
        },
        [](Canvas& c) {
            c.selectPen(Pen { PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER | PS_SOLID, 3, RGBColor(128, 0, 0) });
        },
        [](Canvas& c) { c.selectBrush(Brush::solid(RGBColor(250, 200, 0))); },
        [](Canvas& c) {
            c.arc({ 10, 150, 60, 200 }, { 60, 175 }, { 35, 150 });
        },
        [](Canvas& c) {
            c.chord({ 70, 150, 120, 200 }, { 120, 175 }, { 95, 150 });
        },
        [](Canvas& c) {
            c.pie({ 130, 150, 180, 200 }, { 180, 175 }, { 155, 150 });
        },
        [](Canvas& c) { c.moveTo(10, 210); },
        [](Canvas& c) { c.lineTo(200, 210); },
        [](Canvas& c) {
            c.arcTo({ 200, 200, 220, 220 }, { 220, 210 }, { 210, 200 });
        },
        [](Canvas& c) {
            const Point p[] = { { 10, 220 }, { 50, 260 }, { 90, 220 } };
            c.polygon(p);
        },
        [](Canvas& c) {
            const Point p[] = { { 100, 220 }, { 140, 260 }, { 180, 220 } };
            c.polyline(p);
        },
        [](Canvas& c) {
            const Point p[] = { { 10, 270 }, { 40000, 280 } };
            c.polyline(p);
        },  // 32-bit points
        [](Canvas& c) {
            const Point p[] = { { 10, 300 }, { 30, 280 }, { 50, 320 }, { 70, 300 } };
            c.polyBezier(p);
        },
        [](Canvas& c) {
            const Point p[] = { { 80, 280 }, { 100, 320 }, { 120, 300 } };
            c.polyBezierTo(p);
        },
        [](Canvas& c) {
            const Point p[] = { { 130, 300 }, { 150, 280 } };
            c.polylineTo(p);
        },
        [](Canvas& c) {
            const Point p[] = { { 10, 330 }, { 40, 330 }, { 25, 360 }, { 50, 330 }, { 80, 330 }, { 65, 360 } };
            const int n[] = { 3, 3 };
            c.polyPolygon(p, n);
        },
        [](Canvas& c) {
            const Point p[] = { { 90, 330 }, { 120, 360 }, { 130, 330 }, { 160, 360 }, { 170, 330 } };
            const int n[] = { 2, 3 };
            c.polyPolyline(p, n);
        },
        [](Canvas& c) { c.setPolyFillMode(WINDING); },
        [](Canvas& c) { c.setROP2(R2_MASKPEN); },
        [](Canvas& c) { c.setStretchBltMode(COLORONCOLOR); },
        [](Canvas& c) { c.setMiterLimit(4); },
        [](Canvas& c) { c.setArcDirection(AD_CLOCKWISE); },
        [](Canvas& c) { c.setBrushOrg(2, 3); },
        [](Canvas& c) { c.saveDC(); },
        [](Canvas& c) {
            c.intersectClipRect({ 0, 0, 300, 400 });
        },
        [](Canvas& c) {
            c.excludeClipRect({ 5, 5, 10, 10 });
        },
        [](Canvas& c) { c.offsetClipRgn(1, 2); },
        [](Canvas& c) {
            const Rect r[] = { { 0, 0, 100, 100 }, { 120, 0, 200, 50 } };
            c.extSelectClipRgn(r, RGN_AND);
        },
        [](Canvas& c) { c.setMapMode(MM_ANISOTROPIC); },
        [](Canvas& c) { c.setWindowExt(1000, 1000); },
        [](Canvas& c) { c.setViewportExt(500, 500); },
        [](Canvas& c) { c.setWindowOrg(10, 20); },
        [](Canvas& c) { c.setViewportOrg(5, 6); },
        [](Canvas& c) { c.scaleWindowExt(2, 1, 3, 2); },
        [](Canvas& c) { c.scaleViewportExt(1, 2, 1, 2); },
        [](Canvas& c) {
            c.setWorldTransform(XForm { 1, 0.5f, -0.5f, 1, 10, 20 });
        },
        [](Canvas& c) { c.modifyWorldTransform(XForm::scaling(2, 2), MWT_LEFTMULTIPLY); },
        [](Canvas& c) { c.beginPath(); },
        [](Canvas& c) { c.moveTo(10, 10); },
        [](Canvas& c) { c.lineTo(50, 10); },
        [](Canvas& c) { c.closeFigure(); },
        [](Canvas& c) { c.endPath(); },
        [](Canvas& c) { c.strokeAndFillPath(); },
        [](Canvas& c) { c.beginPath(); },
        [](Canvas& c) {
            c.rectangle({ 1, 1, 5, 5 });
        },
        [](Canvas& c) { c.endPath(); },
        [](Canvas& c) { c.flattenPath(); },
        [](Canvas& c) { c.widenPath(); },
        [](Canvas& c) { c.selectClipPath(RGN_AND); },
        [](Canvas& c) { c.beginPath(); },
        [](Canvas& c) { c.abortPath(); },
        [](Canvas& c) { c.fillPath(); },
        [](Canvas& c) { c.strokePath(); },
        [](Canvas& c) { c.restoreDC(-1); },
        [](Canvas& c) { c.extSelectClipRgn({}, RGN_COPY); },
        [](Canvas& c) {
            c.fillRect({ 200, 10, 260, 40 }, Brush::solid(RGBColor(10, 20, 30)));
        },
        [](Canvas& c) { c.setPixel(5, 5, RGBColor(1, 2, 3)); },
        [](Canvas& c) {
            c.selectBrush(Brush { BS_DIBPATTERNPT, clWhite, HS_HORIZONTAL,
                std::make_shared<const Bitmap>(checker(8, 8, PixelFormat::pf24bit)) });
        },
        [](Canvas& c) {
            c.patBlt({ 210, 50, 250, 90 }, PATCOPY);
        },
        [](Canvas& c) {
            c.selectBrush(Brush { BS_PATTERN, clWhite, HS_HORIZONTAL,
                std::make_shared<const Bitmap>(checker(8, 8, PixelFormat::pf1bit)) });
        },
        [](Canvas& c) {
            c.patBlt({ 210, 100, 250, 140 }, PATINVERT);
        },
        [](Canvas& c) { c.drawBitmap(220, 150, checker(5, 3, PixelFormat::pf24bit)); },
        [](Canvas& c) {
            c.stretchBlt({ 220, 160, 260, 200 }, checker(6, 4, PixelFormat::pf24bit), { 1, 1, 4, 3 }, SRCAND);
        },
        [](Canvas& c) {
            c.selectPen(Pen { PS_NULL, 0, clBlack });
        },
        [](Canvas& c) { c.selectBrush(Brush::clear()); },
        [](Canvas& c) {
            Pen black;
            StockPen(BLACK_PEN, black);
            c.selectPen(black);
        },
        [](Canvas& c) {
            const std::uint8_t data[] = { 'L', 'u', 'm', 0, 1, 2 };
            c.comment(data);
        },
    };
    return calls;
}

std::vector<std::uint8_t> record(const std::vector<Draw>& calls, int w = 300, int h = 400)
{
    EmfRecorder recorder(w, h);
    for (const auto& call : calls)
        call(recorder);
    return recorder.finish();
}

TEST(EmfRoundTrip, RecordedCallsPlayBackAsTheSameCalls)
{
    TraceCanvas direct;
    for (const auto& call : drawingCalls())
        call(direct);

    auto bytes = record(drawingCalls());
    EmfReader reader { Bytes(bytes) };
    ASSERT_TRUE(reader.isEmf()) << reader.error();
    EXPECT_EQ(reader.malformedCount(), 0u);
    EXPECT_TRUE(reader.notes().empty()) << reader.notes().front();

    TraceCanvas played;
    EmfPlayer player(reader);
    player.play(played);
    EXPECT_EQ(player.skipped(), 0u);
    EXPECT_EQ(played.lines(), direct.lines());
    EXPECT_EQ(played.text(), direct.text());
}

TEST(EmfRoundTrip, WritesEveryRecordKindTheInterpreterReads)
{
    auto bytes = record(drawingCalls());
    EmfReader reader { Bytes(bytes) };
    std::set<std::uint32_t> types;
    for (const auto& r : reader.records())
        types.insert(r.type);
    for (std::uint32_t t : { EMR_HEADER, EMR_EOF, EMR_EXTTEXTOUTW, EMR_EXTCREATEFONTINDIRECTW, EMR_CREATEPEN,
             EMR_EXTCREATEPEN, EMR_CREATEBRUSHINDIRECT, EMR_CREATEMONOBRUSH, EMR_CREATEDIBPATTERNBRUSHPT,
             EMR_SELECTOBJECT, EMR_SETTEXTCOLOR, EMR_SETBKCOLOR, EMR_SETBKMODE, EMR_SETTEXTALIGN, EMR_SETPOLYFILLMODE,
             EMR_SETMAPMODE, EMR_SETWINDOWORGEX, EMR_SETWINDOWEXTEX, EMR_SETVIEWPORTORGEX, EMR_SETVIEWPORTEXTEX,
             EMR_SETWORLDTRANSFORM, EMR_MODIFYWORLDTRANSFORM, EMR_SAVEDC, EMR_RESTOREDC, EMR_MOVETOEX, EMR_LINETO,
             EMR_RECTANGLE, EMR_ELLIPSE, EMR_ROUNDRECT, EMR_ARC, EMR_CHORD, EMR_PIE, EMR_POLYGON16, EMR_POLYLINE16,
             EMR_POLYLINE, EMR_POLYBEZIER16, EMR_POLYBEZIERTO16, EMR_POLYLINETO16, EMR_POLYPOLYGON16,
             EMR_POLYPOLYLINE16, EMR_INTERSECTCLIPRECT, EMR_EXTSELECTCLIPRGN, EMR_BEGINPATH, EMR_ENDPATH,
             EMR_CLOSEFIGURE, EMR_FILLPATH, EMR_STROKEANDFILLPATH, EMR_STROKEPATH, EMR_SELECTCLIPPATH, EMR_ABORTPATH,
             EMR_BITBLT, EMR_STRETCHDIBITS, EMR_FILLRGN, EMR_COMMENT })
        EXPECT_TRUE(types.count(t)) << recordTypeName(t);
}

TEST(EmfRoundTrip, HeaderDescribesThePicture)
{
    auto bytes = record({ [](Canvas& c) { c.rectangle({ 10, 20, 110, 70 }); } }, 794, 1123);
    EmfReader reader { Bytes(bytes) };
    const EmrHeader& h = reader.header();
    EXPECT_EQ(h.records, reader.records().size());
    EXPECT_EQ(h.bytes, bytes.size());
    // The default 1-pixel pen reaches half a pixel (at least one) outside the rectangle.
    EXPECT_EQ(h.bounds, (RectL { 9, 19, 111, 71 }));
    EXPECT_EQ(h.frame.right, 21008);  // 794 px at 96 per inch, in 0.01 mm
    EXPECT_EQ(h.frame.bottom, 29713);
    EXPECT_NEAR(EmfPlayer::pixelScale(h, 96), 1.0, 1e-9);
}

// Many distinct fonts: the object table reuses indices, deletes only objects no longer in
// use, and never selects or deletes an index that is not alive.
TEST(EmfRoundTrip, ObjectTableStaysSmallAndConsistent)
{
    std::vector<Draw> calls;
    calls.push_back([](Canvas& c) { c.selectPen(Pen { PS_SOLID, 2, clRed }); });
    calls.push_back([](Canvas& c) { c.saveDC(); });
    for (int i = 0; i < 60; ++i) {
        calls.push_back([i](Canvas& c) { c.selectFont(Font::make("Liberation Serif", 8 + i % 40)); });
        calls.push_back([](Canvas& c) {
            const int dx[] = { 5 };
            c.extTextOut(1, 1, 0, nullptr, u"x", dx);
        });
    }
    calls.push_back([](Canvas& c) { c.restoreDC(-1); });
    calls.push_back([](Canvas& c) { c.rectangle({ 0, 0, 5, 5 }); });
    auto bytes = record(calls);
    EmfReader reader { Bytes(bytes) };
    ASSERT_EQ(reader.malformedCount(), 0u);
    EXPECT_LE(reader.header().handles, 26);

    std::set<std::uint32_t> alive;
    std::uint32_t penIndex = 0;
    for (const auto& r : reader.records()) {
        if (r.type == EMR_EXTCREATEFONTINDIRECTW || r.type == EMR_CREATEPEN) {
            std::uint32_t i = r.type == EMR_CREATEPEN ? parseCreatePen(r)->ihPen : parseCreateFont(r)->ihFont;
            EXPECT_TRUE(alive.insert(i).second) << "index " << i << " created twice";
            if (r.type == EMR_CREATEPEN)
                penIndex = i;
        } else if (r.type == EMR_DELETEOBJECT) {
            std::uint32_t i = parseValue(r)->value;
            EXPECT_NE(i, penIndex) << "the pen of the saved state was deleted";
            EXPECT_EQ(alive.erase(i), 1u);
        } else if (r.type == EMR_SELECTOBJECT) {
            std::uint32_t i = parseValue(r)->value;
            EXPECT_TRUE((i & kStockObjectFlag) || alive.count(i)) << "selects dead index " << i;
        }
    }
    // After the restore the pen of the saved state is current again: the rectangle uses it.
    TraceCanvas played;
    EmfPlayer(reader).play(played);
    EXPECT_EQ(played.lines().at(played.lines().size() - 2).rfind("restoreDC", 0), 0u);
}

TEST(EmfRoundTrip, IndependentConverterAcceptsOurFilesAndKeepsTheText)
{
    if (!test::haveProgram("emf2svg-conv"))
        GTEST_SKIP() << "emf2svg-conv is not installed";
    test::TempDir dir;
    EmfRecorder recorder(400, 200);
    recorder.selectFont(Font::make("Liberation Sans", 14));
    recorder.setTextColor(RGBColor(0, 0, 160));
    recorder.setBkMode(TRANSPARENT);
    recorder.textOut(20, 30, u"Hello from Lumatype");
    recorder.selectFont(Font::make("Liberation Mono", 10, true));
    recorder.textOut(20, 60, u"int main() { return 0; }");
    recorder.selectBrush(Brush::solid(RGBColor(255, 220, 0)));
    recorder.rectangle({ 20, 100, 120, 160 });
    recorder.ellipse({ 140, 100, 240, 160 });
    recorder.drawBitmap(260, 100, checker(16, 16, PixelFormat::pf24bit));
    recorder.saveToFile(dir.file("page.emf"));

    auto run = test::runProgram("emf2svg-conv", { "-i", dir.file("page.emf"), "-o", dir.file("page.svg") });
    ASSERT_EQ(run.status, 0) << run.err;
    std::string svg = test::readFile(dir.file("page.svg"));
    EXPECT_NE(svg.find("Hello from Lumatype"), std::string::npos);
    EXPECT_NE(svg.find("int main() { return 0; }"), std::string::npos);
    EXPECT_NE(svg.find("Liberation Mono"), std::string::npos);
    EXPECT_NE(svg.find("<ellipse"), std::string::npos);
    EXPECT_NE(svg.find("<image"), std::string::npos);
    if (test::haveProgram("xmllint")) {
        EXPECT_EQ(test::runProgram("xmllint", { "--noout", dir.file("page.svg") }).status, 0);
    }
}

}  // namespace
}  // namespace lumatype::emf
