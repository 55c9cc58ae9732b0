// The PDF writer with pages written as they close: the file is the one written at EndDoc.
#include "PdfEngineSupport.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

using namespace lumatype;
using namespace lumatype::test;

namespace {

std::string writeRichText(bool early, int& pagesHeldAfterLayout)
{
    TempDir dir;
    auto engine = MakePdfEngine(dir);
    std::ostringstream out;
    engine->Preferences().OutputToUserStream = true;
    engine->UserStream = &out;
    engine->RenderPagesEarly = early;
    std::string rtf = "{\\rtf1{\\fonttbl{\\f0 Courier New;}}{\\colortbl;\\red200\\green0\\blue0;}\\f0\\fs20 ";
    for (int i = 0; i < 150; ++i)
        rtf += "line " + std::to_string(i) + " {\\cf1 of <b>text</b>}\\par ";
    rtf += "}";
    engine->BeginDoc();
    engine->RenderRichTextString(rtf, 0, -1, clWhite, 25, 25, 600, 800);
    pagesHeldAfterLayout = 0;
    for (const auto& page : engine->PageList())
        pagesHeldAfterLayout += page != nullptr;
    engine->EndDoc();
    // The creation date is the only part that depends on the moment of writing.
    return std::regex_replace(out.str(), std::regex("Date <[0-9A-Fa-f]+>"), "Date <>");
}

}  // namespace

TEST(PdfEarlyPages, FileIsTheSameAsWrittenAtTheEnd)
{
    int heldEarly = 0, heldAtEnd = 0;
    const std::string early = writeRichText(true, heldEarly);
    const std::string atEnd = writeRichText(false, heldAtEnd);
    ASSERT_GE(heldAtEnd, 3);  // several pages
    EXPECT_EQ(heldEarly, 1);  // only the page still open
    EXPECT_EQ(early, atEnd);
}
