// The document lifecycle: setup dialog, pages, rendering order, page selection, engine states,
// output files and their failure, item dispatch and the reading order of text.
#include "RecordingWriter.h"
#include "engine/gtSetupDialog.h"
#include "platform/Canvas.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace lumatype;
using lumatype::test::RecordingWriter;
using lumatype::test::TempDir;

namespace {

// A one-line text item at the given position.
std::shared_ptr<TgtTextItem> textAt(double x, double y, std::u16string s)
{
    auto t = std::make_shared<TgtTextItem>();
    t->X = x;
    t->Y = y;
    t->Lines = { std::move(s) };
    return t;
}

// A shape item of the given kind through the given points.
std::shared_ptr<TgtShapeItem> shape(TgtShapeKind k, std::vector<PointF> pts)
{
    auto s = std::make_shared<TgtShapeItem>();
    s->Kind = k;
    s->Points = std::move(pts);
    return s;
}

// Clears the global setup dialog provider at the end of its scope, so a provider set by a test is
// gone before later tests run, even when an assertion fails.
struct ProviderGuard {
    ~ProviderGuard() { SetSetupDialogProvider({}); }
};

}  // namespace

TEST(Lifecycle, CancelledSetupDialogLeavesNoDocument)
{
    TempDir dir;
    ProviderGuard guard;
    int shown = 0;
    // The provider counts how often it is asked and cancels every time.
    SetSetupDialogProvider([&](TgtCustomDocumentEngine&) {
        ++shown;
        return TgtModalResult::mrCancel;
    });
    RecordingWriter e;
    // The writer is told to produce a file, so the check on the file below tells whether any
    // output was made.
    e.writeFile = true;
    e.SetFileName(dir.file("out.rec"));
    e.Preferences().ShowSetupDialog = true;
    e.BeginDoc();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(e.DocumentState(), dsCancelled);
    EXPECT_FALSE(e.DocumentInProgress());
    // After a cancelled setup, content and EndDoc do nothing: no calls reach the writer, no file
    // is made and the state stays dsCancelled.
    e.RenderRichTextString("{\\rtf1 Hello}", 0, -1, clWhite, 25, 25, 600, 800);
    e.EndDoc();
    EXPECT_TRUE(e.calls.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.rec")));
    EXPECT_EQ(e.DocumentState(), dsCancelled);

    // Without the preference the dialog is not asked; headless, without a provider, the answer is OK.
    SetSetupDialogProvider({});
    // The same engine starts a new document; with no provider set, the setup step answers OK.
    e.BeginDoc();
    EXPECT_TRUE(e.DocumentInProgress());
    e.EndDoc();
    EXPECT_EQ(e.DocumentState(), dsEnded);
    EXPECT_TRUE(std::filesystem::exists(dir.file("out.rec")));
}

TEST(Lifecycle, PagesAreRenderedInOrderWithEvents)
{
    RecordingWriter e;
    std::vector<std::string> events;
    e.OnBeforeBeginDoc = [&](auto&) { events.push_back("BeforeBeginDoc"); };
    e.OnAfterBeginDoc = [&](auto&) { events.push_back("AfterBeginDoc"); };
    // Read in BeforeBeginPage, CurrentPage gives the number of the page about to be rendered.
    e.OnBeforeBeginPage = [&](auto& s) { events.push_back("BeforeBeginPage " + std::to_string(s.CurrentPage())); };
    e.OnAfterEndPage = [&](auto&) { events.push_back("AfterEndPage"); };
    e.OnBeforeEndDoc = [&](auto&) { events.push_back("BeforeEndDoc"); };
    e.OnAfterEndDoc = [&](auto&) { events.push_back("AfterEndDoc"); };
    e.BeginDoc();
    EXPECT_EQ(e.PageCount(), 1);
    // Drawing on the recording canvas goes into the current page and reaches the writer as text
    // when the page is rendered.
    e.RecordingCanvas()->textOut(10, 20, u"one");
    e.NewPage();
    e.RecordingCanvas()->textOut(10, 20, u"two");
    EXPECT_EQ(e.PageCount(), 2);
    EXPECT_EQ(e.CurrentPage(), 2);
    e.EndDoc();
    // The document events fire once each, and every page gets its BeforeBeginPage and AfterEndPage
    // pair, in page order, between AfterBeginDoc and BeforeEndDoc.
    EXPECT_EQ(events,
        (std::vector<std::string> { "BeforeBeginDoc", "AfterBeginDoc", "BeforeBeginPage 1", "AfterEndPage",
            "BeforeBeginPage 2", "AfterEndPage", "BeforeEndDoc", "AfterEndDoc" }));
    EXPECT_EQ(e.texts, (std::vector<std::u16string> { u"one", u"two" }));
    EXPECT_EQ(e.calls.front(), "BeginDocumentOutput");
    EXPECT_EQ(e.calls.back(), "EndDocumentOutput");
    // EndDoc empties the page list, so the count falls back to 0.
    EXPECT_EQ(e.PageCount(), 0);
    EXPECT_EQ(e.DocumentState(), dsEnded);
}

TEST(Lifecycle, PagesToRenderSkipsPages)
{
    struct Case {
        const char* spec;
        std::vector<std::string> begun;
    } cases[] = {
        { "2-3,5", { "BeginPage 2", "BeginPage 3", "BeginPage 5" } },
        { "", { "BeginPage 1", "BeginPage 2", "BeginPage 3", "BeginPage 4", "BeginPage 5", "BeginPage 6" } },
        { "7", {} },
    };
    for (const auto& c : cases) {
        RecordingWriter e;
        e.PagesToRender = c.spec;
        e.BeginDoc();
        // BeginDoc opens page 1, so five NewPage calls give six pages.
        for (int i = 0; i < 5; ++i)
            e.NewPage();
        e.EndDoc();
        EXPECT_EQ(e.callsStarting("BeginPage"), c.begun) << c.spec;
    }
}

TEST(Lifecycle, ProcessAfterEachPageRendersAsPagesClose)
{
    RecordingWriter e;
    // With this preference, a page is rendered when the next one opens, and its slot in the page
    // list is emptied.
    e.Preferences().ProcessAfterEachPage = true;
    e.BeginDoc();
    e.NewPage();
    EXPECT_EQ(e.callsStarting("BeginPage"), (std::vector<std::string> { "BeginPage 1" }));
    EXPECT_EQ(e.PageList()[0], nullptr);
    e.NewPage();
    e.EndDoc();
    // Page 1 went out at the first NewPage, page 2 at the second, and EndDoc renders page 3, which
    // makes three in all.
    EXPECT_EQ(e.callsStarting("BeginPage").size(), 3u);
}

TEST(Lifecycle, ContentWhileIdleIsIgnored)
{
    RecordingWriter e;
    // There is no recording canvas without a document in progress.
    EXPECT_EQ(e.RecordingCanvas(), nullptr);
    e.NewPage();
    e.EndDoc();
    e.PlayMetafile("not a metafile");
    EXPECT_EQ(e.PageCount(), 0);
    // With no document there is no state to save, so -1 comes back.
    EXPECT_EQ(e.SaveEngineState(), -1);
    EXPECT_TRUE(e.calls.empty());
}

TEST(Lifecycle, EngineStates)
{
    RecordingWriter e;
    std::vector<std::string> errors;
    e.OnErrorMessage = [&](TgtCustomDocumentEngine&, const std::exception& ex) { errors.push_back(ex.what()); };
    e.BeginDoc();
    // Restoring -1, meaning the last saved state, from an emptied list reports one error through
    // the handler.
    e.ClearEngineStates();
    e.RestoreEngineState(-1);
    EXPECT_EQ(errors, (std::vector<std::string> { "Not a valid Engine State identifier" }));
    e.Pen.width = 5;
    // Saved states get consecutive ids.
    const int first = e.SaveEngineState();
    e.Pen.width = 9;
    const int second = e.SaveEngineState();
    EXPECT_EQ(second, first + 1);
    e.Pen.width = 1;
    // -1 restores the last saved state, here the one with width 9.
    e.RestoreEngineState(-1);
    EXPECT_EQ(e.Pen.width, 9);
    e.RestoreEngineState(first);
    EXPECT_EQ(e.Pen.width, 5);
    e.RestoreEngineState(-1);  // the last state stays in the list
    EXPECT_EQ(e.Pen.width, 9);
    e.RestoreEngineState(-2);
    // -2 and 7 are not valid ids, and each adds an error, three in all.
    e.RestoreEngineState(7);
    EXPECT_EQ(errors.size(), 3u);
    e.EndDoc();

    RecordingWriter raising;
    raising.BeginDoc();
    raising.ClearEngineStates();
    // Without an error handler the same failure is thrown as EInvalidEngineState.
    EXPECT_THROW(raising.RestoreEngineState(0), EInvalidEngineState);
    // The drawing state of the start of the document comes back at its end.
    RecordingWriter restoring;
    // The font is set before BeginDoc, and that is the value EndDoc brings back.
    restoring.Font.height = -20;
    restoring.BeginDoc();
    restoring.Font.height = -40;
    restoring.EndDoc();
    EXPECT_EQ(restoring.Font.height, -20);
}

TEST(Lifecycle, OutputFileFailureDeletesTheDocumentsFiles)
{
    TempDir dir;
    // The writer's output step makes two files; the second lies under a path whose folder is a
    // regular file, so creating it fails.
    struct TwoFiles : RecordingWriter {
        std::string second;
        void BeginDocumentOutput() override
        {
            // FileName has no extension, so the first file is "doc.1"; it is written and closed
            // before the failure.
            TgtOutputFile& f = CreateOutputFile(FileName() + ".1");
            f.Write("page one");
            f.Close();
            CreateOutputFile(second);
        }
    } e;
    e.SetFileName(dir.file("doc.rec"));
    test::writeFile(dir.file("plain"), "a file, not a folder");
    e.second = dir.file("plain/doc.2");
    try {
        e.BeginDoc();
        FAIL() << "no error";
    } catch (const EFileCreateError& ex) {
        EXPECT_STREQ(ex.what(),
            "File could not be created!\r\n\r\nPossible cause: It could be in use by some other application");
    }
    // The failed creation leaves the engine in dsFileCreateFailed with no document in progress.
    EXPECT_EQ(e.DocumentState(), dsFileCreateFailed);
    EXPECT_FALSE(e.DocumentInProgress());
    // The file already written for this document is deleted when the later creation fails.
    EXPECT_FALSE(std::filesystem::exists(dir.file("doc.1")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // only "plain" is left
}

TEST(Lifecycle, AFailingWriterKeepsThePreviousFile)
{
    TempDir dir;
    test::writeFile(dir.file("keep.rec"), "old");
    struct Failing : RecordingWriter {
        void EndDocumentOutput() override
        {
            // FileName() is "keep" once the extension is stripped, so adding ".rec" points at the
            // existing file.
            TgtOutputFile& f = CreateOutputFile(FileName() + ".rec");
            f.Write("half");
            throw Error("disk full");
        }
    } e;
    e.SetFileName(dir.file("keep.rec"));
    e.BeginDoc();
    EXPECT_THROW(e.EndDoc(), Error);
    // The writer threw after writing "half", but the previous content is still in place.
    EXPECT_EQ(test::readFile(dir.file("keep.rec")), "old");
}

TEST(RenderItems, DispatchByClassAndKind)
{
    RecordingWriter e;
    TgtItemList list;
    list.push_back(textAt(1, 2, u"t"));
    auto box = std::make_shared<TgtTextBoxItem>();
    box->Width = 50;
    box->Height = 30;
    // All four frame sides are off; the text box still reaches the writer as a RenderRectangle
    // call.
    box->Frame.IsLeft = box->Frame.IsRight = box->Frame.IsTop = box->Frame.IsBottom = false;
    list.push_back(box);
    list.push_back(std::make_shared<TgtImageStream>());
    list.push_back(std::make_shared<TgtImageItem>());
    list.push_back(shape(TgtShapeKind::skLine, { { 0, 0 }, { 5, 5 } }));
    list.push_back(shape(TgtShapeKind::skRectangle, { { 0, 0 }, { 5, 5 } }));
    list.push_back(shape(TgtShapeKind::skRoundRect, { { 0, 0 }, { 5, 5 }, { 2, 2 } }));
    list.push_back(shape(TgtShapeKind::skEllipse, { { 0, 0 }, { 5, 5 } }));
    list.push_back(shape(TgtShapeKind::skPolygon, { { 0, 0 }, { 5, 5 }, { 0, 5 } }));
    list.push_back(shape(TgtShapeKind::skPolyline, { { 0, 0 }, { 5, 5 } }));
    list.push_back(shape(TgtShapeKind::skArc, { { 0, 0 }, { 5, 5 }, { 1, 1 }, { 2, 2 } }));
    list.push_back(shape(TgtShapeKind::skChord, { { 0, 0 }, { 5, 5 }, { 1, 1 }, { 2, 2 } }));
    list.push_back(shape(TgtShapeKind::skPie, { { 0, 0 }, { 5, 5 }, { 1, 1 }, { 2, 2 } }));
    list.push_back(shape(TgtShapeKind::skPolyBezier, { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 } }));
    list.push_back(shape(TgtShapeKind::skLine, {}));  // no points: skipped
    auto polys = std::make_shared<TgtPolyShapeItem>();
    polys->Shapes.push_back(*shape(TgtShapeKind::skPolygon, { { 0, 0 }, { 1, 1 }, { 0, 1 } }));
    list.push_back(polys);
    list.push_back(std::make_shared<TgtPolyShapeItem>());  // empty: skipped
    list.push_back(std::make_shared<TgtTableItem>());
    list.push_back(std::make_shared<TgtParagraphItem>());
    list.push_back(std::make_shared<TgtClipItem>());
    list.push_back(std::make_shared<TgtPathItem>());
    list.push_back(std::make_shared<TgtPolyPolygonItem>());
    list.push_back(std::make_shared<TgtEOFItem>());
    list.push_back(std::make_shared<TgtPolyDrawItem>());
    list.push_back(std::make_shared<TgtBandItem>());
    // Items are dispatched directly, without a document in progress.
    e.RenderItems(list);
    std::vector<std::string> kinds;
    for (const auto& c : e.calls)
        kinds.push_back(c.substr(0, c.find(' ')));
    // Of the 25 items pushed, the line without points and the empty poly shape are skipped,
    // leaving 23 calls, and the band item goes to RenderOtherItem.
    EXPECT_EQ(kinds,
        (std::vector<std::string> { "RenderText", "RenderRectangle", "RenderImageStream", "RenderImage", "RenderLine",
            "RenderRectangle", "RenderRoundRect", "RenderEllipse", "RenderPolygon", "RenderPolyline", "RenderArc",
            "RenderChord", "RenderPie", "RenderPolyBezier", "RenderPolyShape", "RenderTable", "RenderParagraph",
            "RenderClip", "RenderPath", "RenderPolyPolygon", "RenderEOF", "RenderPolyDraw", "RenderOtherItem" }));
}

TEST(RenderItems, ShapesAWriterDoesNotDrawArriveAsBitmaps)
{
    RecordingWriter e;
    // The writer declines shapes, so the engine draws each shape into a bitmap and hands that
    // over.
    e.rasterShapes = true;
    TgtItemList list;
    list.push_back(shape(TgtShapeKind::skRectangle, { { 10, 20 }, { 40, 30 } }));
    list.push_back(shape(TgtShapeKind::skPolygon, { { 5, 5 }, { 15, 5 }, { 10, 25 } }));
    e.RenderItems(list);
    // The rectangle from 10,20 to 40,30 gives a 30x10 bitmap placed at its top-left corner.
    EXPECT_EQ(
        e.calls, (std::vector<std::string> { "RenderShapeBitmap 30x10 at 10,20", "RenderShapeBitmap 12x22 at 5,5" }));
}

TEST(RenderPage, PageBorderFollowsTheMargins)
{
    RecordingWriter e;
    e.Page().SetLeftMargin(10);
    e.Page().SetTopMargin(20);
    e.Page().SetRightMargin(30);
    e.Page().SetBottomMargin(40);
    e.Page().SetWidth(200);
    e.Page().SetHeight(300);
    // All four sides of the page border are drawn.
    e.PageBorder.DrawLeft = e.PageBorder.DrawRight = e.PageBorder.DrawTop = e.PageBorder.DrawBottom = true;
    e.BeginDoc();
    e.EndDoc();
    // The border follows the margin rectangle: its right edge is 200 - 30 = 170 and its bottom
    // edge 300 - 40 = 260.
    EXPECT_EQ(e.callsStarting("RenderLine"),
        (std::vector<std::string> { "RenderLine 10,20 10,260", "RenderLine 170,20 170,260", "RenderLine 10,20 170,20",
            "RenderLine 10,260 170,260" }));
}

TEST(SortTextItems, ReadingOrder)
{
    RecordingWriter e;
    // Items whose Y values differ by up to 2 share a line and are ordered by X: a at 11, b at 10
    // and c at 9 form the first line, while d, c2 and e, near 30, form the second.
    e.LineTolerance = 2;
    TgtItemList list { textAt(50, 10, u"b"), textAt(10, 30, u"d"), textAt(10, 11, u"a"), textAt(90, 30, u"e"),
        textAt(60, 29, u"c2"), textAt(70, 9, u"c") };
    e.SortTextItems(list);
    std::u16string order;
    for (const auto& p : list)
        order += static_cast<TgtTextItem&>(*p).Lines[0] + u" ";
    EXPECT_EQ(order, u"a b c d c2 e ");
}

TEST(Lifecycle, DrawingAreaFollowsTheReferencePoint)
{
    struct Case {
        TgtReferencePoint rp;
        RectF area;
    } cases[] = {
        { rpPage, { 0, 0, 170, 260 } }, { rpMargin, { 10, 20, 170, 260 } },
        { rpBand, { 10, 25, 170, 253 } },  // the page body lies between header and footer
    };
    for (const auto& c : cases) {
        RecordingWriter e;
        e.Page().SetWidth(200);
        e.Page().SetHeight(300);
        e.Page().SetLeftMargin(10);
        e.Page().SetTopMargin(20);
        e.Page().SetRightMargin(30);
        e.Page().SetBottomMargin(40);
        e.Page().SetHeaderHeight(5);
        e.Page().SetFooterHeight(7);
        e.SetReferencePoint(c.rp);
        e.BeginDoc();
        EXPECT_EQ(e.DrawingArea(), c.area) << int(c.rp);
        // Recorded content lands offset by the area's origin.
        e.RecordingCanvas()->textOut(1, 2, u"x");
        e.EndDoc();
        // The text is expected as the third recorded call.
        EXPECT_EQ(e.calls[2],
            "RenderText " + std::to_string(int(c.area.left) + 1) + " " + std::to_string(int(c.area.top) + 2) + " 'x'")
            << int(c.rp);
    }
}
