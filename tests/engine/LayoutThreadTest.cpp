// Rich text laid out on a thread of its own: the writer receives exactly what the engine's own
// loop gives it (something drawn after the text included), a page with something drawn first
// is laid out on the engine's thread, and a document stopped part-way stops the layout and gives
// the control back intact.
#include "RecordingWriter.h"
#include "engine/gtErrors.h"
#include "platform/Canvas.h"
#include "platform/richedit/RichEdit.h"

#include <gtest/gtest.h>

using namespace lumatype;
using lumatype::test::RecordingWriter;

namespace {

// Lines in two faces and colours, some long enough to wrap, on many pages.
std::string manyPages()
{
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}{\\f1 Liberation Sans;}}"
                      "{\\colortbl;\\red0\\green0\\blue255;\\red128\\green0\\blue0;}\\f0\\fs20 ";
    for (int i = 0; i < 400; ++i) {
        rtf += "{\\cf1 <line " + std::to_string(i) + ">}{\\f1\\cf2 ";
        rtf += std::string(static_cast<std::size_t>(i % 7) * 25, 'x');
        rtf += "}\\par ";
    }
    return rtf + "}";
}

struct Rendering {
    std::vector<std::string> calls;
    int pages = 0;
};

Rendering render(RichEdit& control, bool ownThread, Color background, bool drawFirst, bool drawAfter = false)
{
    RecordingWriter w;
    w.LayoutOnOwnThread = ownThread;
    w.BeginDoc();
    if (drawFirst)
        w.RecordingCanvas()->fillRect(Rect { 0, 0, 10, 10 }, Brush::solid(clRed));
    w.RenderRichText(control, 0, -1, background, 25, 25, 600, 800);
    if (drawAfter)
        w.RecordingCanvas()->fillRect(Rect { 30, 30, 60, 60 }, Brush::solid(clBlue));
    Rendering run;
    run.pages = w.PageCount();
    w.EndDoc();
    run.calls = w.calls;
    return run;
}

}  // namespace

TEST(LayoutThread, WriterReceivesWhatTheEnginesOwnLoopGives)
{
    RichEdit control;
    control.loadFromString(manyPages());
    struct Case {
        const char* name;
        Color background;
        bool drawFirst, drawAfter;
    } cases[] = { { "white", clWhite, false, false }, { "filled", clYellow, false, false },
        { "drawn first", clWhite, true, false }, { "drawn after", clWhite, false, true } };
    for (const auto& c : cases) {
        const Rendering alone = render(control, false, c.background, c.drawFirst, c.drawAfter);
        const Rendering alongside = render(control, true, c.background, c.drawFirst, c.drawAfter);
        EXPECT_GT(alone.pages, 5) << c.name;
        EXPECT_EQ(alongside.pages, alone.pages) << c.name;
        EXPECT_EQ(alongside.calls, alone.calls) << c.name;
    }
}

TEST(LayoutThread, DocumentStoppedPartWayStopsTheLayout)
{
    RichEdit control;
    control.loadFromString(manyPages());
    const Rendering whole = render(control, true, clWhite, false);
    {
        RecordingWriter w;
        w.MaxPages = 2;
        w.BeginDoc();
        EXPECT_THROW(w.RenderRichText(control, 0, -1, clWhite, 25, 25, 600, 800), ETooManyPages);
        EXPECT_FALSE(w.DocumentInProgress());
    }
    // The control measures with this thread's fonts again and lays out as before.
    EXPECT_EQ(render(control, true, clWhite, false).calls, whole.calls);
    EXPECT_EQ(render(control, false, clWhite, false).calls, whole.calls);
}
