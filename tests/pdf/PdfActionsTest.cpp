// Actions in a PDF: document JavaScript, page open and close actions of every kind, and launch
// links, read back by qpdf from plain and encrypted files (an encrypted file's action strings
// must decrypt to their text).
#include "PdfEngineSupport.h"
#include "PdfReaders.h"

#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::test;

namespace {

void Write(const TempDir& dir, bool encrypted)
{
    auto engine = MakePdfEngine(dir);
    if (encrypted) {
        engine->Encryption.Enabled = true;
        engine->Encryption.Level = el128bit;
        engine->Encryption.OwnerPassword = "owner";
        engine->Encryption.UserPassword = "user";
    }
    // The document start clears the extras: they are added to the document in progress.
    engine->BeginDoc();
    engine->DocEventJSAction.BeforePrint = "app.alert('before (print)');";
    engine->PageActions[1].OpenAction = { TgtPDFActionKind::akJavaScript, "app.alert(\"page one\");" };
    engine->PageActions[1].CloseAction = { TgtPDFActionKind::akURI, "http://example.com/closed" };
    engine->PageActions[2].OpenAction = { TgtPDFActionKind::akNamed, "FirstPage" };
    engine->PageActions[2].CloseAction = { TgtPDFActionKind::akGoTo, "", 1 };
    engine->PageActions[3].OpenAction = { TgtPDFActionKind::akLaunch, "/docs/read me.txt" };
    engine->PageActions[3].CloseAction = { TgtPDFActionKind::akGoToR, "other.pdf", 4 };
    engine->CurrentItems().push_back(TextItem(u"file C:\\docs\\readme.txt here", 25, 25));
    engine->NewPage();
    engine->CurrentItems().push_back(TextItem(u"two", 25, 25));
    engine->NewPage();
    engine->CurrentItems().push_back(TextItem(u"three", 25, 25));
    engine->EndDoc();
}

}  // namespace

TEST(PdfActions, ActionsOfEveryKindDecryptToTheirText)
{
    if (!HavePdfReaders())
        GTEST_SKIP();
    for (bool encrypted : { false, true }) {
        TempDir dir;
        Write(dir, encrypted);
        const std::string file = dir.file("doc.pdf");
        const std::string password = encrypted ? "user" : "";
        auto check = QpdfCheck(file, password);
        EXPECT_EQ(check.status, 0) << check.out;
        EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;
        const std::string plain = QpdfUncompressed(file, password).out;
        for (const char* expected : { "/F (/C/docs/readme.txt)", "/JS (app.alert\\('before \\(print\\)'\\);)",
                 "/JS (app.alert\\(\"page one\"\\);)", "/URI (http://example.com/closed)", "/N /FirstPage", "/S /GoTo",
                 "/F (/docs/read me.txt)", "/F (other.pdf)", "/D [\n        3\n" })
            EXPECT_NE(plain.find(expected), std::string::npos) << (encrypted ? "encrypted: " : "plain: ") << expected;
    }
}

TEST(PdfActions, AGoToAPageNotWrittenYetIsAnError)
{
    TempDir dir;
    auto engine = MakePdfEngine(dir);
    engine->BeginDoc();
    engine->PageActions[1].OpenAction = { TgtPDFActionKind::akGoTo, "", 2 };
    engine->CurrentItems().push_back(TextItem(u"one", 25, 25));
    EXPECT_ANY_THROW({
        engine->NewPage();
        engine->EndDoc();
    });
}
