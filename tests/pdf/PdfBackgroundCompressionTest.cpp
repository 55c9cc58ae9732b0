// The PDF writer compressing finished pages on a second thread: the file is byte for byte the
// one a single thread writes (apart from the creation date), whether pages are written as they
// close or at the end, with annotations written while a page is still being compressed.
#include "PdfEngineSupport.h"
#include "PdfReaders.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

using namespace lumatype;
using namespace lumatype::test;

namespace {

struct Case {
    bool background;
    bool early;
    bool links;
};

std::string writeDocument(const Case& c)
{
    TempDir dir;
    auto engine = MakePdfEngine(dir);
    std::ostringstream out;
    engine->Preferences().OutputToUserStream = true;
    engine->UserStream = &out;
    engine->RenderPagesEarly = c.early;
    engine->CompressInBackground = c.background;
    engine->Preferences().ActiveHyperLinks = c.links;
    std::string rtf = "{\\rtf1{\\fonttbl{\\f0 Courier New;}}{\\colortbl;\\red200\\green0\\blue0;}\\f0\\fs20 ";
    for (int i = 0; i < 200; ++i)
        rtf += "line " + std::to_string(i) + " {\\cf1 of <b>text</b>} see http://example.com/" + std::to_string(i)
            + "\\par ";
    rtf += "}";
    engine->BeginDoc();
    if (c.links) {
        engine->LinkAnnotations.push_back(
            { 1, 25, 100, 200, 20, { TgtPDFActionKind::akURI, "http://example.com/x" }, 2, clRed });
        engine->LinkAnnotations.push_back({ 3, 25, 100, 200, 20, { TgtPDFActionKind::akGoTo, "", 1 }, 0, clBlue });
    }
    engine->RenderRichTextString(rtf, 0, -1, clWhite, 25, 25, 600, 800);
    engine->EndDoc();
    return out.str();
}

// The creation date is the only part that depends on the moment of writing.
std::string withoutDates(const std::string& pdf)
{
    return std::regex_replace(pdf, std::regex("Date <[0-9A-Fa-f]+>"), "Date <>");
}

}  // namespace

TEST(PdfBackgroundCompression, FileIsTheSameAsASingleThreadWritesIt)
{
    for (bool early : { true, false })
        for (bool links : { false, true }) {
            SCOPED_TRACE(std::string(early ? "early" : "at the end") + (links ? ", links" : ""));
            const std::string background = writeDocument({ true, early, links });
            const std::string single = writeDocument({ false, early, links });
            const std::regex page("/Type/Page/Parent");
            EXPECT_GE(std::distance(std::sregex_iterator(single.begin(), single.end(), page), {}), 3);
            EXPECT_EQ(withoutDates(background), withoutDates(single));
            if (HavePdfReaders() && early && links) {
                TempDir dir;
                WriteFileAtomically(dir.file("doc.pdf"), background);
                const ReaderResult check = QpdfCheck(dir.file("doc.pdf"));
                EXPECT_EQ(check.status, 0) << check.out;
            }
        }
}
