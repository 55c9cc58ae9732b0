// Pages rendered as they close (RenderPagesEarly): a page goes to the writer and is freed when the
// next one opens, the writer sees the same calls as at EndDoc, and a page that could render
// differently at the end is kept for EndDoc together with every page after it.
#include "RecordingWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace lumatype;
using lumatype::test::RecordingWriter;

namespace {

// Builds a one-line text item at 10,20; the tests' expected "RenderText 10 20 '…'" calls come from
// these two coordinates.
std::shared_ptr<TgtTextItem> text(std::u16string s)
{
    auto t = std::make_shared<TgtTextItem>();
    t->X = 10;
    t->Y = 20;
    t->Lines = { std::move(s) };
    return t;
}

// Fills each of three pages with `fill(engine, pageNo)`; records which pages are still held
// right after the third page opens, and every call the writer received.
struct DocumentRun {
    // One flag per PageList entry, read once page 3 has opened: true where the page object is
    // still held, false where its slot was emptied after it was rendered early.
    std::vector<bool> heldAfterThirdPageOpens;
    std::vector<std::string> calls;
};

// `early` sets the engine's RenderPagesEarly and `writerAllows` sets whether the recording writer
// accepts early pages; a test runs the same `fill` with early on and off and compares the two call
// lists.
DocumentRun runDocument(bool early, bool writerAllows, const std::function<void(RecordingWriter&, int)>& fill)
{
    RecordingWriter e;
    e.RenderPagesEarly = early;
    e.allowEarlyPages = writerAllows;
    e.BeginDoc();
    DocumentRun run;
    for (int page = 1; page <= 3; ++page) {
        // Opening a page closes the one before it, and with early rendering that is the moment the
        // closed page may be written and freed.
        if (page > 1)
            e.NewPage();
        fill(e, page);
    }
    // Read before EndDoc, because EndDoc renders whatever pages are still held.
    for (const auto& p : e.PageList())
        run.heldAfterThirdPageOpens.push_back(p != nullptr);
    e.EndDoc();
    // The calls are copied out before the engine goes out of scope at the end of this function.
    run.calls = e.calls;
    return run;
}

}  // namespace

TEST(EarlyPages, ClosedPagesAreWrittenAndFreedWithTheSameCalls)
{
    // Each page gets one text naming its number: for page 2, u'0' + 2 gives the character '2', so
    // the text is "page 2".
    auto fill = [](RecordingWriter& e, int page) {
        e.CurrentItems().push_back(text(u"page " + std::u16string(1, static_cast<char16_t>(u'0' + page))));
    };
    const DocumentRun early = runDocument(true, true, fill);
    const DocumentRun atEnd = runDocument(false, true, fill);
    // Pages 1 and 2 were freed as pages 2 and 3 opened, while page 3 is still the open page.
    EXPECT_EQ(early.heldAfterThirdPageOpens, (std::vector<bool> { false, false, true }));
    EXPECT_EQ(atEnd.heldAfterThirdPageOpens, (std::vector<bool> { true, true, true }));
    // Early rendering must not change what the writer receives: the whole call list equals the one
    // made at EndDoc.
    EXPECT_EQ(early.calls, atEnd.calls);
    std::vector<std::string> begins;
    for (const auto& c : early.calls)
        if (c.rfind("BeginPage", 0) == 0 || c.rfind("RenderText", 0) == 0)
            begins.push_back(c);
    EXPECT_EQ(begins,
        (std::vector<std::string> { "BeginPage 1", "RenderText 10 20 'page 1'", "BeginPage 2",
            "RenderText 10 20 'page 2'", "BeginPage 3", "RenderText 10 20 'page 3'" }));
}

TEST(EarlyPages, PagesThatCouldRenderDifferentlyAtTheEndAreKept)
{
    struct Case {
        const char* name;
        bool writerAllows;
        std::function<void(RecordingWriter&, int)> fill;
        std::vector<bool> held;
    };
    const std::vector<Case> cases = {
        { "page count variable on page 2 keeps pages 2 and 3", true,
            [](RecordingWriter& e, int page) {
                // The page count is known only at the end, so page 2 is kept. Page 3 holds plain
                // text but is kept too, because it comes after a kept page, while page 1 is freed.
                e.CurrentItems().push_back(text(page == 2 ? u"of <%PgCnt%>" : u"plain"));
            },
            { false, true, true } },
        { "variable in the separate text list", true,
            [](RecordingWriter& e, int page) {
                // A variable in the separate text list of page 1 keeps that page, and with it
                // pages 2 and 3.
                if (page == 1)
                    e.CurrentTextItems().push_back(text(u"<%Title%>"));
            },
            { true, true, true } },
        { "band content keeps every page", true,
            [](RecordingWriter& e, int page) {
                // Footer band content on page 1 keeps page 1 and every page after it.
                if (page == 1)
                    e.Band(bkFooter).Items.push_back(text(u"footer"));
            },
            { true, true, true } },
        { "an item shared with the next page", true,
            [](RecordingWriter& e, int page) {
                // Static, so the same item is still there when page 2 is filled. Resetting it
                // after page 2 lets the second run of this case start from a fresh item.
                static TgtItemPtr shared;
                if (page == 1) {
                    shared = text(u"table row");
                    // The same item is pushed onto pages 1 and 2, and every page is expected to be
                    // held.
                    e.CurrentItems().push_back(shared);
                } else if (page == 2) {
                    e.CurrentItems().push_back(shared);
                    shared.reset();
                }
            },
            { true, true, true } },
        { "paragraph", true,
            [](RecordingWriter& e, int page) {
                // A paragraph item on page 2 keeps pages 2 and 3, while page 1 goes early.
                if (page == 2)
                    e.CurrentItems().push_back(std::make_shared<TgtParagraphItem>());
            },
            { false, true, true } },
        { "writer that renders only at the end", false, [](RecordingWriter&, int) {}, { true, true, true } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DocumentRun early = runDocument(true, c.writerAllows, c.fill);
        EXPECT_EQ(early.heldAfterThirdPageOpens, c.held);
        // Whatever was held, the writer must see the same calls as with early rendering off.
        EXPECT_EQ(early.calls, runDocument(false, c.writerAllows, c.fill).calls);
    }
}
