// Real RTF through the whole road: loaded, laid into A4 pages recorded as metafiles, and the
// text read back from the metafiles compared with what an independent reader found in the file.
#include "RichEditTestSupport.h"
#include "support/TestPaths.h"

#include "platform/emf/EmfRecorder.h"
#include "platform/richedit/RichEdit.h"
#include "platform/richedit/RichTextPages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace lumatype {
namespace {

struct RecordedPages {
    int count = 0;
    std::vector<std::vector<std::uint8_t>> metafiles;
    std::u16string text;
};

// Lays the control's text into A4 pages with the application's text rectangle.
RecordedPages recordPages(RichEdit& edit)
{
    RecordedPages out;
    std::vector<std::unique_ptr<emf::EmfRecorder>> pages;
    out.count = FormatRichTextPages(edit, RichTextRectTwips(25, 25, 600, 800, 96), 0, -1, [&](int) -> Canvas* {
        pages.push_back(std::make_unique<emf::EmfRecorder>(794, 1123));
        return pages.back().get();
    });
    for (auto& p : pages) {
        out.metafiles.push_back(p->finish());
        out.text += test::emfText(out.metafiles.back());
    }
    return out;
}

std::vector<std::string> fixtureNames()
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(test::fixturesDir() + "/rtf"))
        if (e.path().extension() == ".rtf")
            names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class RtfFixture : public ::testing::TestWithParam<std::string> { };

TEST_P(RtfFixture, PagesHoldTheDocumentsText)
{
    const std::string base = test::fixturesDir() + "/rtf/" + GetParam();
    RichEdit edit;
    edit.loadFromFile(base + ".rtf");
    RecordedPages pages = recordPages(edit);
    const std::string expected = test::withoutBlanks(Utf8ToUtf16(test::readFile(base + ".txt")));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(test::withoutBlanks(edit.text()), expected);
    EXPECT_EQ(test::withoutBlanks(pages.text), expected);
    for (const auto& m : pages.metafiles)
        EXPECT_EQ(emf::EmfReader(m).malformedCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, RtfFixture, ::testing::ValuesIn(fixtureNames()), [](const auto& info) {
    std::string n = info.param;
    std::replace(n.begin(), n.end(), '-', '_');
    return n;
});

TEST(RtfFixtures, PageBreaksBeforeChaptersStartPages)
{
    RichEdit edit;
    edit.loadFromFile(test::fixturesDir() + "/rtf/libreoffice-long.rtf");
    RecordedPages pages = recordPages(edit);
    ASSERT_GE(pages.count, 3);
    int chapterStarts = 0;
    for (const auto& m : pages.metafiles)
        chapterStarts += test::emfText(m).starts_with(u"Chapter");
    EXPECT_EQ(chapterStarts, 3);
}

// A page of the corpus written by our own RTF writer, read back to the source's characters.
TEST(RtfFixtures, CorpusPageThroughTheRtfWriter)
{
    test::TempDir dir;
    const std::string source = test::corpusDir() + "/whatwg-html/small.html";
    std::string scheme = test::dataDir() + "html.sch";
    if (!std::filesystem::exists(scheme))
        scheme = test::fixturesDir() + "/export/int-keyword.sch";
    auto run = test::runProgram(
        test::cliPath(), { "convert", "--to", "rtf", "--scheme", scheme, "--out", dir.file("small.rtf"), source });
    ASSERT_EQ(run.status, 0) << run.err;
    RichEdit edit;
    edit.loadFromFile(dir.file("small.rtf"));
    RecordedPages pages = recordPages(edit);
    EXPECT_GT(pages.count, 5);
    const std::string expected = test::withoutBlanks(Utf8ToUtf16(test::readFile(source)));
    EXPECT_EQ(test::withoutBlanks(pages.text), expected);
}

}  // namespace
}  // namespace lumatype
