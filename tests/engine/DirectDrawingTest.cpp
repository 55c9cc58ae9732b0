// Direct drawing of text, text boxes and shapes; the bands and their flow positions; text on
// the bands drawn on every page with the page's own number.
#include "RecordingWriter.h"
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

using namespace lumatype;
using lumatype::test::RecordingWriter;

namespace {

// A writer with a document begun on an A4 page in pixels.
struct Doc {
    // Each Doc owns a fresh engine with BeginDoc already called, so placing calls are not refused
    // for want of a document.
    RecordingWriter e;
    Doc() { e.BeginDoc(); }
    TgtItemList& items() { return e.CurrentItems(); }
    // Looks up an item of the current page by position and casts it. at() throws on a bad index
    // and the reference dynamic_cast throws std::bad_cast on a wrong item type, so a mismatch
    // fails the test.
    template <class T> T& item(std::size_t i) { return dynamic_cast<T&>(*items().at(i)); }
};

}  // namespace

TEST(DirectDrawing, TextRotationKeepsTheSignAndReturnsTheTurns)
{
    struct Case {
        int angle, rotation, turns;
    };
    // Whole turns are split off and returned with the angle's sign, and the rest keeps that sign:
    // 370 gives 10 and 1 turn, -370 gives -10 and -1, and 720 gives 0 and 2. 359 has no full turn
    // and stays as it is.
    for (const Case c : { Case { 370, 10, 1 }, Case { -30, -30, 0 }, Case { 720, 0, 2 }, Case { -370, -10, -1 },
             Case { 359, 359, 0 } }) {
        RecordingWriter e;
        EXPECT_EQ(e.SetTextRotation(c.angle), c.turns) << c.angle;
        EXPECT_EQ(e.TextRotation, c.rotation) << c.angle;
    }
}

TEST(DirectDrawing, PlaceTextTakesTheDrawingStateAndTheAreaOffset)
{
    Doc d;
    d.e.Page().SetLeftMargin(0);
    // Rotation, alignment and font are set before PlaceText, so the text item must carry each of
    // them.
    d.e.SetTextRotation(30);
    d.e.SetTextAlignment(2);
    d.e.Font = Font::make("Arial", 14, true);
    d.e.PlaceText(10, 20, u"Hello");
    // Changed only after the text is placed; the checks below still see the anchor exactly as
    // given.
    d.e.SetReferencePoint(rpMargin);
    ASSERT_EQ(d.items().size(), 1u);
    auto& t = d.item<TgtTextItem>(0);
    EXPECT_EQ(t.X, 10);
    EXPECT_EQ(t.Y, 20);
    EXPECT_EQ(t.Lines, std::vector<std::u16string> { u"Hello" });
    EXPECT_EQ(t.Angle, 30);
    EXPECT_EQ(t.Alignment, 2);
    EXPECT_TRUE(t.Font.bold());
    // Plain PlaceText gives no clip rectangle; PlaceClippedText sets one, as the next test checks.
    EXPECT_FALSE(t.HasClipRect);
}

TEST(DirectDrawing, AnchorsOutsideTheHalfOpenAreaAreRefused)
{
    // A4 at 96 PPI is 794 x 1123 pixels (rounded); margins of 50 put the area at 50..744, 50..1073.
    struct Case {
        double x, y;
        bool placed;
    };
    // The area spans 694 by 1023 from its own origin, closed at 0 and open at the far edge. So
    // 693.9, 1022.9 is in, while 694 in x or 1023 in y is out, as is any negative coordinate, even
    // -0.5.
    const Case cases[] = { { 0, 0, true }, { -1, 0, false }, { 0, -0.5, false }, { 693.9, 1022.9, true },
        { 694, 10, false }, { 10, 1023, false } };
    for (const Case& c : cases) {
        RecordingWriter e;
        e.Page().SetLeftMargin(50);
        e.Page().SetRightMargin(50);
        e.Page().SetTopMargin(50);
        e.Page().SetBottomMargin(50);
        e.Page().SetWidth(794);
        e.Page().SetHeight(1123);
        e.BeginDoc();
        e.PlaceText(c.x, c.y, u"x");
        e.PlaceTextBox({ c.x, c.y, c.x + 40, c.y + 40 }, u"box", 0, 0);
        e.PlaceClippedText({ 0, 0, 5, 5 }, c.x, c.y, u"clip");
        // All three placing calls share the anchor check, so a case yields either all three items
        // or none.
        EXPECT_EQ(e.CurrentItems().size(), c.placed ? 3u : 0u) << c.x << "," << c.y;
        if (c.placed) {
            auto& t = dynamic_cast<TgtTextItem&>(*e.CurrentItems()[0]);
            // Accepted anchors are shifted by the 50-pixel margins into page coordinates.
            EXPECT_EQ(t.X, c.x + 50);
            EXPECT_EQ(t.Y, c.y + 50);
            auto& clipped = dynamic_cast<TgtTextItem&>(*e.CurrentItems()[2]);
            EXPECT_TRUE(clipped.HasClipRect);
            EXPECT_EQ(clipped.ClipRect, (RectF { 0, 0, 5, 5 }));  // converted, not offset
        }
    }
}

TEST(DirectDrawing, NothingIsDrawnWithoutDocumentCapabilityOrWish)
{
    // Never given BeginDoc, so both calls are dropped.
    RecordingWriter idle;
    idle.PlaceText(1, 1, u"x");
    idle.DrawLine(0, 0, 5, 5);
    EXPECT_TRUE(idle.CurrentItems().empty());

    Doc noText;
    // Without ecText both text calls are refused; the line still passes, leaving one item.
    noText.e.SetEngineCapabilities(ecImage | ecShape);
    noText.e.PlaceText(1, 1, u"x");
    noText.e.PlaceTextBox({ 0, 0, 10, 10 }, u"x", 0, 0);
    noText.e.DrawLine(0, 0, 5, 5);
    EXPECT_EQ(noText.items().size(), 1u);

    Doc noShapes;
    // Turning off the wish to render shapes drops the rectangle even though shapes are supported;
    // the text still gets through.
    noShapes.e.ItemsToRender.irShape = false;
    noShapes.e.DrawRectangle(true, 0, 0, 5, 5);
    noShapes.e.PlaceText(1, 1, u"x");
    ASSERT_EQ(noShapes.items().size(), 1u);
    EXPECT_EQ(noShapes.items()[0]->Class(), TgtItemClass::icText);
}

TEST(DirectDrawing, ShapesAreClampedIntoTheClosedArea)
{
    Doc d;
    d.e.Page().SetWidth(200);
    d.e.Page().SetHeight(100);
    d.e.Page().SetLeftMargin(10);
    d.e.Page().SetTopMargin(20);
    d.e.NewPage();  // the new settings take effect on the next page
    const RectF a = d.e.DrawingArea();
    // Only the left and top margins are set, so the area reaches the page's own width and height.
    ASSERT_EQ(a, (RectF { 10, 20, 200, 100 }));
    // Emptied so the four shapes below are items 0 to 3.
    d.items().clear();
    // Coordinates are clamped to 0..190 by 0..80 from the area origin and then offset by 10, 20.
    // So -50 becomes the corner 10, 20 and 500 becomes 200, 100; the far ends of the closed area
    // are kept.
    d.e.DrawLine(-50, -50, 500, 500);
    d.e.DrawRoundRect(true, 5, 5, 300, 300, 400, 30);
    // Each vertex is clamped on its own: 1000, 0 becomes 200, 20 and 20, -9 becomes 30, 20.
    d.e.DrawPolygon({ { 0, 0 }, { 1000, 0 }, { 20, -9 } }, false);
    // A pie keeps all four of its points; the bounding corner 1000, 1000 is clamped to 200, 100.
    d.e.DrawPie(true, -1, -1, 10, 10, 1000, 1000, 5, 5);
    ASSERT_EQ(d.items().size(), 4u);
    auto& line = d.item<TgtShapeItem>(0);
    EXPECT_EQ(line.Kind, TgtShapeKind::skLine);
    EXPECT_EQ(line.Points, (std::vector<PointF> { { 10, 20 }, { 190 + 10, 80 + 20 } }));
    // The fill flag decides the brush: the line and the unfilled polygon have none, and the filled
    // round rectangle has one.
    EXPECT_TRUE(line.Brush.isNull());
    auto& round = d.item<TgtShapeItem>(1);
    // The corner size is converted only.
    EXPECT_EQ(round.Points, (std::vector<PointF> { { 15, 25 }, { 200, 100 }, { 400, 30 } }));
    EXPECT_FALSE(round.Brush.isNull());
    auto& poly = d.item<TgtShapeItem>(2);
    EXPECT_EQ(poly.Points, (std::vector<PointF> { { 10, 20 }, { 200, 20 }, { 30, 20 } }));
    EXPECT_TRUE(poly.Brush.isNull());
    auto& pie = d.item<TgtShapeItem>(3);
    EXPECT_EQ(pie.Kind, TgtShapeKind::skPie);
    EXPECT_EQ(pie.PointCount(), 4);
    EXPECT_EQ(pie.Points[2], (PointF { 200, 100 }));
}

TEST(DirectDrawing, EveryShapeOperationMakesItsKind)
{
    Doc d;
    d.e.DrawLine(0, 0, 1, 1);
    d.e.DrawRectangle(false, 0, 0, 1, 1);
    d.e.DrawRoundRect(false, 0, 0, 1, 1, 2, 2);
    d.e.DrawEllipse(true, 0, 0, 1, 1);
    d.e.DrawPolygon({ { 0, 0 }, { 1, 1 }, { 0, 1 } }, true);
    d.e.DrawPolyline({ { 0, 0 }, { 1, 1 } });
    d.e.DrawArc(0, 0, 9, 9, 9, 0, 0, 9);
    d.e.DrawChord(false, 0, 0, 9, 9, 9, 0, 0, 9);
    d.e.DrawPie(false, 0, 0, 9, 9, 9, 0, 0, 9);
    d.e.DrawPolyBezier({ { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 } });
    d.e.DrawPolygon({}, true);  // no points: no shape
    ASSERT_EQ(d.items().size(), 10u);
    // The empty polygon adds nothing, so the ten items follow the call order and item k must have
    // kind k.
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(static_cast<int>(d.item<TgtShapeItem>(k).Kind), k);
    d.e.EndDoc();
    // After EndDoc, each listed render call must appear at least once among the recorded calls.
    for (const char* call : { "RenderLine", "RenderRectangle", "RenderRoundRect", "RenderEllipse", "RenderPolygon",
             "RenderArc", "RenderChord", "RenderPie", "RenderPolyBezier" })
        EXPECT_FALSE(d.e.callsStarting(call).empty()) << call;
}

TEST(DirectDrawing, TextBoxIsClampedWrappedAndLaidOut)
{
    Doc d;
    d.e.Font = Font::make("Arial", 10);
    d.e.ItemFrame.LeftInset = 4;
    d.e.ItemFrame.RightInset = 4;
    d.e.ItemFrame.TopInset = 2;
    // The box spans 700..900 across, past the area's right edge, so its width is cut there. Its
    // 100..400 down fits, so the height stays 300. Alignment 1 is passed as the box's horizontal
    // alignment.
    d.e.PlaceTextBox({ 700, 100, 900, 400 }, u"alpha beta gamma delta epsilon zeta eta theta", 1, 0);
    ASSERT_EQ(d.items().size(), 1u);
    auto& box = d.item<TgtTextBoxItem>(0);
    EXPECT_EQ(box.X, 700);
    EXPECT_NEAR(box.Width, d.e.DrawingArea().right - 700, 1e-9);  // right edge clamped to the area
    EXPECT_EQ(box.Height, 300);
    EXPECT_EQ(box.HorzAlignment, 1);
    EXPECT_GT(box.Lines.size(), 2u);
    d.e.EndDoc();
    // Frame (four sides), background, then each line right-aligned inside the insets.
    EXPECT_EQ(d.e.callsStarting("RenderLine").size(), 4u);
    EXPECT_EQ(d.e.callsStarting("RenderRectangle").size(), 1u);
    // One drawn text for each wrapped line.
    ASSERT_EQ(d.e.texts.size(), box.Lines.size());
    EXPECT_EQ(d.e.texts.front(), u"alpha beta");
}

TEST(DirectDrawing, BandsKeepTheirOwnListsAndFlowPositions)
{
    Doc d;
    d.e.Page().SetHeaderHeight(40);
    d.e.Page().SetFooterHeight(30);
    // NewPage makes the new band heights take effect, as in the clamping test above.
    d.e.NewPage();
    d.e.BeginPara();
    d.e.AddParagraphText(u"body text");
    d.e.EndPara();
    const double bodyFlow = d.e.FlowPosition();
    EXPECT_GT(bodyFlow, 0);
    d.e.BeginHeader();
    EXPECT_EQ(d.e.CurrentBand(), bkHeader);
    // Inside a band the flow position starts at 0 and the area is the band's own strip, 0..40 for
    // a header 40 high.
    EXPECT_EQ(d.e.FlowPosition(), 0);
    EXPECT_EQ(d.e.DrawingArea().top, 0);
    EXPECT_EQ(d.e.DrawingArea().bottom, 40);
    d.e.PlaceText(0, 10, u"head");
    // Y 40 is the open edge of 0..40, so this text is refused and the header keeps one item.
    d.e.PlaceText(0, 40, u"below the header band");  // outside the band's area
    d.e.EndHeader();
    d.e.BeginFooter();
    // The footer strip is the last 30 units of the page.
    EXPECT_NEAR(d.e.DrawingArea().top, d.e.Page().Height() - 30, 1e-9);
    d.e.PlaceText(0, 0, u"foot");
    d.e.EndFooter();
    d.e.EndHeader();  // not in the header: no change
    // Ending the footer returns to the page band and puts the body's flow position back.
    EXPECT_EQ(d.e.CurrentBand(), bkPage);
    EXPECT_EQ(d.e.FlowPosition(), bodyFlow);
    EXPECT_EQ(d.e.Band(bkHeader).Items.size(), 1u);
    EXPECT_EQ(d.e.Band(bkFooter).Items.size(), 1u);
    EXPECT_EQ(d.items().size(), 1u);  // the paragraph only
    // On the page band the area begins below the header, which is 40 high.
    EXPECT_EQ(d.e.DrawingArea().top, 40);
}

TEST(DirectDrawing, BandTextIsDrawnOnEveryPageWithThatPagesNumber)
{
    struct Case {
        const char* name;
        void (TgtCustomDocumentEngine::*begin)();
        void (TgtCustomDocumentEngine::*end)();
        bool processAfterEachPage;
    };
    const Case cases[] = {
        { "header", &TgtCustomDocumentEngine::BeginHeader, &TgtCustomDocumentEngine::EndHeader, false },
        { "footer", &TgtCustomDocumentEngine::BeginFooter, &TgtCustomDocumentEngine::EndFooter, false },
        { "under", &TgtCustomDocumentEngine::BeginUnderPageBand, &TgtCustomDocumentEngine::EndUnderPageBand, false },
        { "over", &TgtCustomDocumentEngine::BeginOverPageBand, &TgtCustomDocumentEngine::EndOverPageBand, false },
        { "header, each page at once", &TgtCustomDocumentEngine::BeginHeader, &TgtCustomDocumentEngine::EndHeader,
            true },
    };
    for (const Case& c : cases) {
        RecordingWriter e;
        e.Page().SetHeaderHeight(30);
        e.Page().SetFooterHeight(30);
        // With ProcessAfterEachPage each page is rendered as it closes, so the page-count token
        // sees only the pages done so far.
        e.Preferences().ProcessAfterEachPage = c.processAfterEachPage;
        e.BeginDoc();
        (e.*c.begin)();
        // The band's text holds page tokens that are filled in for each page as it is drawn; it is
        // placed once but must show on all three pages.
        e.PlaceText(0, 0, u"Page <%Pg#%> of <%PgCnt%>");
        (e.*c.end)();
        e.PlaceText(0, 0, u"one");
        e.NewPage();
        e.PlaceText(0, 0, u"two");
        e.NewPage();
        e.PlaceText(0, 0, u"three");
        e.EndDoc();
        std::vector<std::u16string> pageTexts;
        // Only texts starting with Page come from the band; the body texts one, two and three are
        // left out.
        for (const auto& s : e.shown)
            if (s.starts_with(u"Page"))
                pageTexts.push_back(s);
        // Pages rendered as they close know only the pages so far.
        const std::vector<std::u16string> expected = c.processAfterEachPage
            ? std::vector<std::u16string> { u"Page 1 of 1", u"Page 2 of 2", u"Page 3 of 3" }
            : std::vector<std::u16string> { u"Page 1 of 3", u"Page 2 of 3", u"Page 3 of 3" };
        EXPECT_EQ(pageTexts, expected) << c.name;
    }
}

TEST(DirectDrawing, FirstPageOnlyBitsKeepABandOffLaterPages)
{
    RecordingWriter e;
    // The capabilities include ecFooterFirstPageOnly, so the footer appears only on page 1 while
    // the header repeats: H, F, then H.
    e.SetEngineCapabilities(ecText | ecImage | ecShape | ecFooterFirstPageOnly);
    e.Page().SetHeaderHeight(20);
    e.Page().SetFooterHeight(20);
    e.BeginDoc();
    e.BeginHeader();
    e.PlaceText(0, 0, u"H");
    e.EndHeader();
    e.BeginFooter();
    e.PlaceText(0, 0, u"F");
    e.EndFooter();
    e.NewPage();
    e.EndDoc();
    EXPECT_EQ(e.texts, (std::vector<std::u16string> { u"H", u"F", u"H" }));

    // A band of no height takes nothing.
    RecordingWriter flat;
    // No header height was set here, so the header's area is empty and the text is refused.
    flat.BeginDoc();
    flat.BeginHeader();
    flat.PlaceText(0, 0, u"H");
    EXPECT_TRUE(flat.CurrentItems().empty());
}

TEST(DirectDrawing, TaggedTextRunsStylesAndEscapes)
{
    struct Run {
        std::u16string text;
        bool bold = false, underline = false;
    };
    struct Case {
        std::u16string tagged;
        std::vector<Run> runs;
    };
    // Tags match without regard to case, and an unknown tag such as <X> stays as text. A doubled
    // slash gives one slash, and a slash before < keeps the tag as text. An unfinished tag ends at
    // a blank and stays text. Empty runs, as in <b></b>, make no item.
    const Case cases[] = {
        { u"A<b>B</B>C", { { u"A" }, { u"B", true }, { u"C" } } },
        { u"x<X>y", { { u"x" }, { u"<X>" }, { u"y" } } },
        { u"a//b", { { u"a/b" } } },
        { u"/<B>", { { u"<B>" } } },
        { u"a/b", { { u"a/b" } } },  // a lone '/' is kept
        { u"<U>under", { { u"under", false, true } } },
        { u"<i x", { { u"<i " }, { u"x" } } },  // a tag ends at a blank too
        { u"<b></b>", {} },
    };
    for (const Case& c : cases) {
        Doc d;
        d.e.PlaceTaggedText(10, 20, c.tagged);
        // Each UTF-16 unit is narrowed to char for the failure message; all the cases are plain
        // ASCII.
        const std::string name(c.tagged.begin(), c.tagged.end());
        ASSERT_EQ(d.items().size(), c.runs.size()) << name;
        double x = 10;
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            auto& t = d.item<TgtTextItem>(i);
            EXPECT_EQ(t.Lines.front(), c.runs[i].text) << name;
            EXPECT_EQ(t.Font.bold(), c.runs[i].bold) << name;
            EXPECT_EQ(t.Font.underline, c.runs[i].underline) << name;
            EXPECT_EQ(t.Y, 20);
            EXPECT_EQ(t.X, x) << name;  // each run starts where the previous one's width ends
            // The next run's expected X moves on by the width just measured in this run's font.
            x += d.e.MeasureText(t.Lines.front(), t.Font).cx;
        }
        // Styles switched on by the call are off again afterwards.
        EXPECT_FALSE(d.e.Font.bold()) << name;
        EXPECT_FALSE(d.e.Font.underline) << name;
    }
}

TEST(DirectDrawing, TaggedTextKeepsStylesSetBeforeAndStopsAtTheArea)
{
    Doc d;
    d.e.Font.underline = true;
    // Underline is on beforehand: x is underlined, y after </U> is not, and z turns it on again.
    d.e.PlaceTaggedText(0, 0, u"<U>x</U>y<U>z");
    ASSERT_EQ(d.items().size(), 3u);
    EXPECT_FALSE(d.item<TgtTextItem>(1).Font.underline);
    EXPECT_FALSE(d.e.Font.underline);  // switched off by the text's own </U>, then <U> undone
    Doc edge;
    const double right = edge.e.DrawingArea().right;
    // Two units left of the right edge, "wide" is anchored inside and placed, while the bold run
    // would begin past the edge and is dropped.
    edge.e.PlaceTaggedText(right - 2, 0, u"wide<b>more");
    ASSERT_EQ(edge.items().size(), 1u);  // "more" would start outside the area
}

TEST(DirectDrawing, SteppedTextStandsOneLineApartAlongTheRotation)
{
    Doc d;
    d.e.PlaceSteppedText(u"abc", 1, 100, 100);
    ASSERT_EQ(d.items().size(), 3u);
    // h is one line height of the whole string in the current font.
    const double h = d.e.MeasureText(u"abc", d.e.Font).cy;
    // Unrotated, each character steps down one line, so item i stands at x 100, y 100 + i*h.
    for (int i = 0; i < 3; ++i) {
        auto& t = d.item<TgtTextItem>(i);
        EXPECT_NEAR(t.X, 100, 1e-9);
        EXPECT_NEAR(t.Y, 100 + i * h, 1e-9);
    }
    Doc back;
    back.e.SetTextRotation(90);
    back.e.PlaceSteppedText(u"ab", 0, 100, 100);
    ASSERT_EQ(back.items().size(), 2u);
    // Turned by 90, the step runs along the rotation, so the second character stands h to the left
    // at the same y.
    EXPECT_NEAR(back.item<TgtTextItem>(1).X, 100 - h, 1e-9);
    EXPECT_NEAR(back.item<TgtTextItem>(1).Y, 100, 1e-9);
}

namespace {

TgtGraphicPtr picture(int w, int h)
{
    // A w-by-h bitmap filled blue, wrapped in a graphic whose Width and Height match it.
    auto g = std::make_shared<TgtGraphic>();
    auto bmp = std::make_shared<Bitmap>(w, h);
    bmp->fill(clBlue);
    g->Image = bmp;
    g->Width = w;
    g->Height = h;
    return g;
}

}  // namespace

TEST(DirectDrawing, ImagePlacementFlags)
{
    struct Case {
        const char* name;
        void (*set)(TgtImageSettings&);
        RectF rect;  // in the rectangle of 100 x 50 at 10, 10 given to DrawImageRect
        double width, height;
    };
    // The picture is 40 x 40.
    const Case cases[] = {
        { "plain", [](TgtImageSettings&) {}, { 10, 10, 110, 60 }, 100, 50 },
        { "actual size", [](TgtImageSettings& s) { s.ActualSize = true; }, { 10, 10, 50, 50 }, 40, 40 },
        { "actual size at 192 dpi",
            [](TgtImageSettings& s) {
                // Actual size at 192 dpi halves the picture, so 40 becomes 20 and the image ends
                // at 30, 30.
                s.ActualSize = true;
                s.SourceDPI = 192;
            },
            { 10, 10, 30, 30 }, 20, 20 },
        { "keep aspect, stretched",
            [](TgtImageSettings& s) {
                // Scaled by the smaller ratio, min(100/40, 50/40) = 1.25, so 40 by 40 becomes 50
                // by 50.
                s.KeepAspectRatio = true;
                s.Stretch = true;
            },
            { 10, 10, 110, 60 }, 50, 50 },
        { "keep aspect, small enough", [](TgtImageSettings& s) { s.KeepAspectRatio = true; }, { 10, 10, 110, 60 }, 100,
            50 },
        { "keep aspect, centred",
            [](TgtImageSettings& s) {
                s.KeepAspectRatio = true;
                s.Stretch = true;
                s.Center = true;
            },
            { 10, 10, 110, 60 }, 50, 50 },
    };
    for (const Case& c : cases) {
        Doc d;
        // Each case sets its flags on the fresh engine's image settings, then draws into the 100
        // by 50 rectangle at 10, 10.
        c.set(d.e.ImageSettings);
        d.e.DrawImageRect({ 10, 10, 110, 60 }, picture(40, 40));
        ASSERT_EQ(d.items().size(), 1u) << c.name;
        auto& img = d.item<TgtImageItem>(0);
        EXPECT_EQ(img.Width, c.width) << c.name;
        EXPECT_EQ(img.Height, c.height) << c.name;
        const bool centred = d.e.ImageSettings.Center;
        // Centring a 50-wide image in 100 gives 10 + (100 - 50) / 2 = 35; otherwise the image
        // stays on the left edge at 10.
        EXPECT_EQ(img.X, centred ? 35 : 10) << c.name;
        EXPECT_EQ(img.Bounds, c.rect) << c.name;
        // Each case's engine holds just this one picture, at index 0.
        EXPECT_EQ(img.ImageIndex, 0);
    }
}

TEST(DirectDrawing, ImagesAtTheirSizeByIndexFramedAndAsStreams)
{
    Doc d;
    std::vector<std::string> errors;
    // With a handler set, failures are passed to it instead of being thrown, as the flow test's
    // end shows, so this test collects their messages.
    d.e.OnErrorMessage = [&](TgtCustomDocumentEngine&, const std::exception& ex) { errors.push_back(ex.what()); };
    d.e.ImageSettings.DrawFrame = true;
    d.e.Pen.color = clRed;
    auto g = picture(30, 20);
    d.e.DrawImageAt(g, 5, 6);
    g->Width = 999;  // the engine keeps its own copy
    d.e.DrawImageIndex({ 0, 0, 10, 10 }, 0);
    d.e.DrawImageIndex({ 0, 0, 10, 10 }, 7);  // no such image
    d.e.DrawImageAt(picture(5, 5), -10, 0);   // outside the area: added, not placed
    auto unknown = std::make_shared<TgtGraphic>();
    unknown->Kind = TgtGraphicKind::gkStream;
    d.e.DrawImageRect({ 0, 0, 5, 5 }, unknown);
    d.e.DrawImageStream({ -5, 1, 20, 21 }, 3, 4, "DATA");
    // There are three items: the picture at 5, 6, the reuse of image 0 and the stream. Index 7,
    // the anchor outside the area and the unknown stream graphic add none.
    ASSERT_EQ(d.items().size(), 3u);
    auto& at = d.item<TgtImageItem>(0);
    // Drawn at its own size: 5 + 30 across and 6 + 20 down.
    EXPECT_EQ(at.Bounds, (RectF { 5, 6, 35, 26 }));
    // With DrawFrame on, the item takes the engine's current pen.
    EXPECT_EQ(at.Pen.color, clRed);
    EXPECT_EQ(d.e.ImageList()[0]->Width, 30);
    auto& stream = d.item<TgtImageStream>(2);
    EXPECT_EQ(stream.Bounds, (RectF { -5, 1, 20, 21 }));  // not offset, no anchor check
    EXPECT_EQ(stream.Data, "DATA");
    EXPECT_EQ(stream.FormatCode, 3);
    EXPECT_EQ(stream.DataLength, 4);
    EXPECT_EQ(d.e.ImageList().at(stream.ImageIndex)->Kind, TgtGraphicKind::gkStream);
    // Only the stream-kind graphic without data is reported; the missing index gives no message.
    EXPECT_EQ(errors, std::vector<std::string> { "Unknown Graphics format" });
}
