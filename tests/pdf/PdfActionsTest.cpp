// Actions in a PDF: document JavaScript, page open and close actions of every kind, and launch
// links, read back by qpdf from plain and encrypted files (an encrypted file's action strings
// must decrypt to their text).
#include "PdfEngineSupport.h"
#include "PdfReaders.h"

#include <gtest/gtest.h>
#include <regex>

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

TEST(PdfActions, AGoToALaterPageNamesThatPage)
{
    if (!HavePdfReaders())
        GTEST_SKIP();
    // A page action and a link on page 1, and a button on page 2, name pages not begun yet; with
    // pages written as they close too.
    for (const bool afterEachPage : { false, true }) {
        SCOPED_TRACE(afterEachPage ? "process after each page" : "pages at the end");
        TempDir dir;
        auto engine = MakePdfEngine(dir);
        engine->Preferences().ProcessAfterEachPage = afterEachPage;
        engine->BeginDoc();
        engine->PageActions[1].OpenAction = { TgtPDFActionKind::akGoTo, "", 2 };
        engine->LinkAnnotations.push_back({ 1, 25, 100, 200, 20, { TgtPDFActionKind::akGoTo, "", 3 }, 1, clBlue });
        TgtPDFFormField button;
        button.Kind = TgtPDFFieldKind::fkPushButton;
        button.Page = 2;
        button.X = 25;
        button.Y = 150;
        button.Width = 80;
        button.Height = 20;
        button.Name = u"weiter";
        button.Value = u"Weiter →";
        button.Action = { TgtPDFActionKind::akGoTo, "", 3 };
        engine->FormFields.push_back(button);
        for (const char16_t* text : { u"première", u"zweite", u"третья" }) {
            if (text[0] != u'p')
                engine->NewPage();
            engine->CurrentItems().push_back(TextItem(text, 25, 25));
        }
        ASSERT_NO_THROW(engine->EndDoc());

        const std::string file = dir.file("doc.pdf");
        ExpectReadable(file, "третья");
        // The destinations are the page objects the page tree lists.
        const std::string pdf = readFile(file);
        std::vector<std::string> kids;
        const std::string tree = ObjectBody(pdf, 2);
        static const std::regex ref(R"((\d+) 0 R)");
        for (auto it = std::sregex_iterator(tree.begin(), tree.end(), ref); it != std::sregex_iterator(); ++it)
            kids.push_back((*it)[1]);
        ASSERT_EQ(kids.size(), 3u) << tree;
        const std::string page1 = ObjectBody(pdf, std::stoi(kids[0]));
        EXPECT_NE(page1.find("/O << /S /GoTo /D [" + kids[1] + " 0 R /Fit] >>"), std::string::npos) << page1;
        const std::string toThird = "/S /GoTo /D [" + kids[2] + " 0 R /Fit]";
        size_t links = 0;
        for (size_t at = pdf.find(toThird); at != std::string::npos; at = pdf.find(toThird, at + 1))
            ++links;
        EXPECT_EQ(links, 2u) << "the link and the button";
    }
}
