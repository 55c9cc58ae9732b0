// The PDF writer with pages written as they close: the file is the one written at EndDoc, and
// what is added to the document after its first page was written still reaches the file.
#include "PdfEngineSupport.h"
#include "PdfReaders.h"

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

TEST(PdfEarlyPages, OutlineFormAndScriptsAddedAfterTheFirstPageWasWrittenAreKept)
{
    if (!HavePdfReaders())
        GTEST_SKIP();
    for (const bool afterEachPage : { true, false }) {
        SCOPED_TRACE(afterEachPage ? "process after each page" : "pages rendered early");
        TempDir dir;
        auto engine = MakePdfEngine(dir);
        engine->Preferences().ProcessAfterEachPage = afterEachPage;
        engine->RenderPagesEarly = !afterEachPage;
        engine->BeginDoc();
        engine->CurrentItems().push_back(TextItem(u"page one", 25, 25));
        engine->NewPage();  // page 1, and with it the catalog, is written now
        const int part = engine->AddTOCEntry(u"Première partie", -1, 1, 100);
        engine->AddTOCEntry(u"Раздел два", part, 2, 200);
        TgtPDFFormField field;
        field.Page = 2;
        field.X = 25;
        field.Y = 150;
        field.Width = 120;
        field.Height = 20;
        field.Name = u"late";
        field.Value = u"Ümlaut";
        engine->FormFields.push_back(field);
        engine->DocEventJSAction.BeforePrint = "app.alert('late');";
        engine->CurrentItems().push_back(TextItem(u"page two — zweite Seite", 25, 25));
        ASSERT_NO_THROW(engine->EndDoc());

        const std::string file = dir.file("doc.pdf");
        ExpectReadable(file, "page two — zweite Seite");
        // The catalog the cross-reference table names holds all three.
        const std::string catalog = RunProgramText("qpdf", { "--show-object=1", file });
        for (const char* key : { "/Outlines", "/AcroForm", "/AA" })
            EXPECT_NE(catalog.find(key), std::string::npos) << key << " in " << catalog;
        const std::string json
            = RunProgramText("qpdf", { "--json", "--json-key=outlines", "--json-key=acroform", file });
        for (const char* expected : { "\"title\": \"Première partie\"", "\"title\": \"Раздел два\"",
                 "\"destpageposfrom1\": 2", "\"fullname\": \"late\"", "\"hasacroform\": true" })
            EXPECT_NE(json.find(expected), std::string::npos) << expected << " in " << json;
        EXPECT_NE(QpdfUncompressed(file).out.find("/JS (app.alert\\('late'\\);)"), std::string::npos);
    }
}
