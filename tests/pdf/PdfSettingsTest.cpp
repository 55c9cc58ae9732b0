// Engine settings that change the file: compression, viewer preferences, transitions, and a
// document without text.
#include "PdfEngineSupport.h"
#include "PdfReaders.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

using namespace lumatype;
using namespace lumatype::test;

TEST(PdfSettings, TableOfSettingsAndWhatTheyWrite)
{
    const struct {
        const char* what;
        std::function<void(TgtPDFEngine&)> setup;
        bool withText;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    } cases[] = {
        { "defaults", [](TgtPDFEngine&) {}, true, { "/Filter /FlateDecode", "/Dur 1/Trans <</Type/Trans/D 1/S/R >>" },
            {} },
        { "no compression", [](TgtPDFEngine& e) { e.Compression.Enabled = false; }, true,
            { "/Length 8 0 R\r\n", "BT\r\n0 Tr\r\n" }, { "FlateDecode" } },
        { "stored blocks", [](TgtPDFEngine& e) { e.Compression.Level = clFastest; }, true,
            { "/Filter /FlateDecode", "BT\r\n0 Tr\r\n" }, {} },
        { "viewer preferences",
            [](TgtPDFEngine& e) {
                e.ViewerPreferences.PageMode = pmFullScreen;
                e.ViewerPreferences.PageLayout = plTwoColumnLeft;
                e.ViewerPreferences.HideToolBar = e.ViewerPreferences.CenterWindow = true;
                e.ViewerPreferences.NonFullScreenPageMode = nfspmUseThumbs;
            },
            true,
            { "/PageMode/FullScreen/PageLayout/TwoColumnLeft/ViewerPreferences <</CenterWindow true/HideToolbar "
              "true/NonFullScreenPageMode/UseThumbs >>" },
            {} },
        { "transition",
            [](TgtPDFEngine& e) {
                e.ViewerPreferences.PresentationMode.Duration = 3;
                e.ViewerPreferences.PresentationMode.TransitionEffect = teSplitVerticalOutward;
            },
            true, { "/Dur 3/Trans <</Type/Trans/D 3/S/Split/Dm/V/M/O >>" }, {} },
        // The white full-page background is drawn first on every page, text or not.
        { "no text", [](TgtPDFEngine& e) { e.Compression.Enabled = false; }, false,
            { "[/PDF /Text /ImageC]",
                "q 1.0000 0 0 1.0000 0 0 cm\r\n\r\nq\r\n1.0000 1.0000 1.0000 rg n 0.0000 0.0000 "
                "595.2744 841.8888 re f \r\nQ" },
            { "/Font <<" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        auto engine = MakePdfEngine(dir);
        c.setup(*engine);
        engine->BeginDoc();
        if (c.withText)
            engine->CurrentItems().push_back(TextItem(u"text", 25, 25));
        engine->EndDoc();
        const std::string pdf = readFile(dir.file("doc.pdf"));
        for (const char* s : c.present)
            EXPECT_NE(pdf.find(s), std::string::npos) << s;
        for (const char* s : c.absent)
            EXPECT_EQ(pdf.find(s), std::string::npos) << s;
        auto check = QpdfCheck(dir.file("doc.pdf"));
        EXPECT_EQ(check.status, 0) << check.out;
        EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;
    }
}

TEST(PdfSettings, UserStreamIsWrittenAndNoFileRecorded)
{
    TempDir dir;
    auto engine = MakePdfEngine(dir);
    std::ostringstream out;
    engine->Preferences().OutputToUserStream = true;
    engine->UserStream = &out;
    engine->BeginDoc();
    engine->CurrentItems().push_back(TextItem(u"to a stream", 25, 25));
    engine->EndDoc();
    EXPECT_EQ(out.str().substr(0, 8), "%PDF-1.4");
    EXPECT_EQ(out.str().substr(out.str().size() - 5), "%%EOF");
    EXPECT_FALSE(std::filesystem::exists(dir.file("doc.pdf")));
}
