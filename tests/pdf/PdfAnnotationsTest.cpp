// Text notes, bordered links, form fields and page thumbnails: qpdf accepts the file, plain and
// encrypted, and lists every field of the interactive form with its name and kind.
#include "PdfEngineSupport.h"
#include "PdfReaders.h"
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::test;

namespace {

void Write(const TempDir& dir, bool encrypted, bool links)
{
    auto engine = MakePdfEngine(dir);
    if (encrypted) {
        engine->Encryption.Enabled = true;
        engine->Encryption.OwnerPassword = "owner";
        engine->Encryption.UserPassword = "user";
    }
    engine->Preferences().ActiveHyperLinks = links;
    engine->BeginDoc();
    using enum TgtPDFFieldKind;
    engine->TextAnnotations.push_back({ 1, 300, 40, 24, 24, u"Reviewer", u"Check this line (twice)", true, clYellow });
    engine->LinkAnnotations.push_back(
        { 1, 25, 100, 200, 20, { TgtPDFActionKind::akURI, "http://example.com/x" }, 2, clRed });
    engine->LinkAnnotations.push_back({ 2, 25, 100, 200, 20, { TgtPDFActionKind::akGoTo, "", 1 }, 0, clBlue });
    auto field = [&](TgtPDFFieldKind kind, int page, double y, const char16_t* name, const char16_t* value) {
        TgtPDFFormField f;
        f.Kind = kind;
        f.Page = page;
        f.X = 25;
        f.Y = y;
        f.Width = 120;
        f.Height = 20;
        f.Name = name;
        f.Value = value;
        return &engine->FormFields.emplace_back(f);
    };
    field(fkText, 1, 150, u"name", u"Ann Ümlaut");
    field(fkCheckBox, 1, 180, u"agree", u"")->Checked = true;
    field(fkComboBox, 2, 150, u"colour", u"green")->Options = { u"red", u"green" };
    field(fkListBox, 2, 180, u"size", u"S")->Options = { u"S", u"M", u"L" };
    field(fkPushButton, 2, 260, u"go", u"Go")->Action = { TgtPDFActionKind::akJavaScript, "app.alert('go');", 1 };
    auto thumbnail = std::make_shared<Bitmap>(20, 28);
    thumbnail->fill(clGray);
    engine->Thumbnails[2] = thumbnail;
    engine->CurrentItems().push_back(TextItem(u"page one", 25, 25));
    engine->NewPage();
    engine->CurrentItems().push_back(TextItem(u"page two", 25, 25));
    engine->EndDoc();
}

}  // namespace

TEST(PdfAnnotations, NotesLinksAndFieldsAreListedByQpdf)
{
    if (!HavePdfReaders())
        GTEST_SKIP();
    for (bool encrypted : { false, true })
        for (bool links : { true, false }) {
            SCOPED_TRACE(std::string(encrypted ? "encrypted" : "plain") + (links ? ", links on" : ", links off"));
            TempDir dir;
            Write(dir, encrypted, links);
            const std::string file = dir.file("doc.pdf");
            const std::string password = encrypted ? "user" : "";
            auto check = QpdfCheck(file, password);
            EXPECT_EQ(check.status, 0) << check.out;
            EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;
            std::vector<std::string> args = { "--json" };
            if (encrypted)
                args.push_back("--password=user");
            args.push_back(file);
            const std::string json = RunProgramText("qpdf", args);
            for (const char* name : { "\"fullname\": \"name\"", "\"fullname\": \"agree\"", "\"fullname\": \"colour\"",
                     "\"fullname\": \"size\"", "\"fullname\": \"go\"", "\"fieldtype\": \"/Tx\"",
                     "\"fieldtype\": \"/Ch\"", "\"value\": \"u:Ann Ümlaut\"", "\"value\": \"u:green\"",
                     "\"/Contents\": \"u:Check this line (twice)\"" })
                EXPECT_NE(json.find(name), std::string::npos) << name;
            const std::string plain = QpdfUncompressed(file, password).out;
            for (const char* part : { "/Subtype /Text", "/Border [\n", "/URI (http://example.com/x)", "/S /GoTo",
                     "/JS (app.alert\\('go'\\);)", "/NeedAppearances true", "/Thumb " })
                EXPECT_NE(plain.find(part), std::string::npos) << part;
            auto urls = RunProgramText("pdfinfo", { "-url", "-upw", password, file });
            EXPECT_NE(urls.find("http://example.com/x"), std::string::npos) << urls;
        }
}
