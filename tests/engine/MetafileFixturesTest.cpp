// The interpreter on metafiles written by other programs, and on damaged metafiles: it reads
// them all without faulting, finds their text, and places it where a renderer draws it.
#include "MetafileTestSupport.h"
#include "engine/gtItemJson.h"
#include "platform/CodePage.h"
#include "platform/FontManager.h"
#include "platform/SystemInfo.h"
#include "platform/emf/EmfPlayer.h"
#include "platform/emf/EmfReader.h"
#include "platform/emf/EmfRender.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

using namespace lumatype;
using namespace lumatype::test;

namespace {

// Loads a metafile from the emf folder of the test fixtures as raw bytes.
std::vector<std::uint8_t> fixture(const std::string& name)
{
    std::string bytes = readFile(fixturesDir() + "/emf/" + name);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// Joins the first line of each text item in item order and drops every space. A line that the
// producing program split into several runs therefore still matches the space-free expected
// strings.
std::u16string joinedText(const TgtItemList& items)
{
    std::u16string all;
    for (auto* t : itemsOf<TgtTextItem>(items))
        all += t->Lines.front();
    std::erase(all, u' ');
    return all;
}

// A colour counts as ink when its channels sum to less than 600 out of 765, which leaves out white
// and pale anti-aliasing; 200,200,200 sums to exactly 600 and is not dark.
bool dark(Color c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 600; }

// The width the text is drawn with: the sum of its recorded advances.
double drawnWidth(const TgtTextItem& t)
{
    double w = 0;
    for (double a : t.CharAdvances)
        w += a;
    return w;
}

}  // namespace

// Both fixtures must yield the same strings, non-ASCII ones included, and each string is searched
// for anywhere in the joined text.
TEST(MetafileFixtures, TextOfOtherProgramsMetafiles)
{
    struct Case {
        const char* file;
        std::vector<std::u16string> texts;
    } cases[] = {
        { "lo_text.emf", { u"for(inti=0;i<n;++i)", u"//acommentline", u"returntotal;", u"GrößeÄpfel", u"кириллица" } },
        { "ink_text.emf", { u"for(inti=0;i<n;++i)", u"//acommentline", u"returntotal;", u"GrößeÄpfel", u"кириллица" } },
    };
    for (const auto& c : cases) {
        RecordingWriter w;
        const std::u16string all = joinedText(interpret(w, fixture(c.file)));
        for (const auto& t : c.texts)
            EXPECT_NE(all.find(t), std::u16string::npos)
                << c.file << ": " << Utf16ToUtf8(t) << " in " << Utf16ToUtf8(all);
    }
}

TEST(MetafileFixtures, TextItemsLieWhereTheRendererDrawsThem)
{
    for (const char* file : { "lo_text.emf", "ink_text.emf" }) {
        const auto bytes = fixture(file);
        emf::EmfReader reader(emf::Bytes(bytes.data(), bytes.size()));
        ASSERT_TRUE(reader.isEmf());
        // The renderer's own picture of the page is the reference that the items' positions are
        // checked against.
        const Bitmap page = emf::renderMetafile(reader);
        const emf::EmrHeader& h = reader.header();
        // f turns metafile units into screen pixels. The frame is in hundredths of a millimetre,
        // so dividing by 2540 gives inches and multiplying by the PPI gives pixels; negating the
        // frame's left and top moves its corner to pixel 0,0.
        const double f = emf::EmfPlayer::pixelScale(h, screenPPI());
        const double ox = -h.frame.left / 2540.0 * screenPPI(), oy = -h.frame.top / 2540.0 * screenPPI();
        RecordingWriter w;
        auto texts = itemsOf<TgtTextItem>(interpret(w, bytes));
        ASSERT_FALSE(texts.empty()) << file;
        for (TgtTextItem* t : texts) {
            // Only the height of the measured extent is used; the width comes from the recorded
            // advances, which are what the text was drawn with.
            const Size ext = FontManager::instance().measureText(t->Lines.front(), t->Font);
            const double left = t->X * f + ox, top = t->Y * f + oy;
            const double right = left + drawnWidth(*t) * f, bottom = top + ext.cy * f;
            // The ink near the text cell.
            int inkLeft = 1 << 30, inkTop = 1 << 30, inkBottom = -1, count = 0;
            // The search window is the text cell widened by 6 pixels on each side and by 3 above
            // and below, clamped to the page. The starts of 1 << 30 and -1 are replaced by the
            // first dark pixel found.
            for (int y = std::max(0, int(top) - 3); y < std::min(page.height(), int(bottom) + 3); ++y)
                for (int x = std::max(0, int(left) - 6); x < std::min(page.width(), int(right) + 6); ++x)
                    if (dark(page.pixel(x, y))) {
                        ++count;
                        inkLeft = std::min(inkLeft, x);
                        inkTop = std::min(inkTop, y);
                        inkBottom = std::max(inkBottom, y);
                    }
            const std::string what = std::string(file) + ": " + Utf16ToUtf8(t->Lines.front());
            ASSERT_GT(count, 0) << what;
            // A run that continues another on the same line shares its ink at the join.
            const bool continues = std::any_of(texts.begin(), texts.end(), [&](TgtTextItem* o) {
                const double end = (o->X + drawnWidth(*o)) * f + ox;
                return o != t && std::fabs(o->Y - t->Y) < 2 && end > left - 8 && end < left + 2;
            });
            // Another run on nearly the same line (Y within 2 units) that ends between 8 pixels
            // before and 2 pixels after this run's left edge puts its own ink in the window, so
            // the left-edge check is skipped for this run.
            if (!continues) {
                // The first ink must lie within 4 pixels of the computed left edge, while the top
                // and bottom only need to stay inside the 3-pixel margin.
                EXPECT_NEAR(inkLeft, left, 4) << what;
            }
            EXPECT_GE(inkTop, top - 3) << what;
            EXPECT_LE(inkBottom, bottom + 3) << what;
        }
    }
}

TEST(MetafileFixtures, DamagedMetafilesNeverFault)
{
    // A fixed seed makes every run change the same bytes, so a failure repeats.
    std::mt19937 random(12345);
    for (const char* file : { "lo_text.emf", "lo_shapes.emf", "ink_text.emf", "ink_shapes.emf" }) {
        // Each fixture is cut at points spaced 1 + size/97 bytes apart, about a hundred cuts
        // starting with an empty input at cut 0. No result is checked beyond interpret returning.
        const auto good = fixture(file);
        // Cut at many points.
        for (std::size_t cut = 0; cut < good.size(); cut += 1 + good.size() / 97) {
            RecordingWriter w;
            interpret(w, std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(cut)));
        }
        // Random bytes changed, sizes and counts included.
        for (int round = 0; round < 60; ++round) {
            // Each of the 60 rounds overwrites 12 random positions of a fresh copy with random
            // byte values.
            auto bad = good;
            for (int k = 0; k < 12; ++k) {
                std::size_t at = random() % bad.size();
                bad[at] = static_cast<std::uint8_t>(random());
            }
            RecordingWriter w;
            interpret(w, bad);
        }
    }
    // Hostile values in records the interpreter reads.
    auto hostile = handEmf([](emf::EmfWriter& out) {
        // These records carry extreme signed values, zero extents and scales, and object and
        // saved-state indices outside any table.
        out.record(emf::EMR_CREATEPEN, { 0x7FFFFFFF, PS_SOLID, 0x7FFFFFFF, 0, 0 });
        out.record(emf::EMR_CREATEPEN, { 0, PS_SOLID, 1, 0, 0 });
        out.record(emf::EMR_SETMAPMODE, { MM_ANISOTROPIC });
        out.record(emf::EMR_SETWINDOWEXTEX, { 0, 0 });
        out.record(emf::EMR_SCALEWINDOWEXTEX, { 1, 0, 1, 0 });
        out.record(emf::EMR_SCALEVIEWPORTEXTEX, { 0x7FFFFFFF, 1, 0x7FFFFFFF, 1 });
        out.record(emf::EMR_RECTANGLE, { 0x80000000u, 0x7FFFFFFF, 0x7FFFFFFF, 0x80000000u });
        out.record(emf::EMR_RESTOREDC, { 0x80000000u });
        out.record(emf::EMR_RESTOREDC, { 0x7FFFFFFF });
        out.record(emf::EMR_SELECTOBJECT, { 0xFFFFFFFF });
        out.record(emf::EMR_SETTEXTALIGN, { 0xFFFFFFFF });
        out.record(emf::EMR_MODIFYWORLDTRANSFORM, { 0x7F800000, 0x7F800000, 0, 0, 0, 0, 9 });
        out.record(emf::EMR_LINETO, { 5, 5 });
    });
    RecordingWriter w;
    auto items = interpret(w, hostile);
    // The list must still hold items, and every one of them must convert to non-empty JSON.
    EXPECT_FALSE(items.empty());
    for (const auto& item : items)
        EXPECT_FALSE(ItemToJson(*item).empty());
}

TEST(MetafileFixtures, ItemsCommandListsTheInterpretersItems)
{
    // The test runs only where the command-line program has been built.
    if (!std::filesystem::exists(cliPath()))
        GTEST_SKIP() << "lumatype-cli is not built";
    // The expected output is built the way the command runs with --text-separate: the general
    // items first, then the text items after SortTextItems, each as one line of JSON.
    RunOutput out = runProgram(cliPath(), { "items", fixturesDir() + "/emf/lo_text.emf", "--text-separate" });
    ASSERT_EQ(out.status, 0) << out.err;
    RecordingWriter w;
    w.SetKeepTextSeparate(true);
    auto items = interpret(w, fixture("lo_text.emf"));
    TgtItemList general = w.CurrentItems(), texts = w.CurrentTextItems();
    w.SortTextItems(texts);
    std::string expected;
    for (const auto& i : general)
        expected += ItemToJson(*i) + "\n";
    for (const auto& i : texts)
        expected += ItemToJson(*i) + "\n";
    EXPECT_EQ(out.out, expected);
    // A text item must appear, so the comparison never passes with two lists that both lack text.
    EXPECT_NE(out.out.find("\"class\":\"TgtTextItem\""), std::string::npos);
    // A file that is not a metafile must make the command fail.
    EXPECT_NE(runProgram(cliPath(), { "items", fixturesDir() + "/emf/README.md" }).status, 0);
}
