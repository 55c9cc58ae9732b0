// Each feature of the PDF writer in a file an independent reader accepts: links, encryption,
// embedded and subset fonts, a Cyrillic font, hatch patterns, images and outlines.
#include "PdfEngineSupport.h"
#include "PdfReaders.h"
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::test;

namespace {

// Writes `dir`/doc.pdf after `fill` has put items on the first page; the file's bytes.
template <typename Setup, typename Fill> std::string Write(const TempDir& dir, Setup setup, Fill fill)
{
    auto engine = MakePdfEngine(dir);
    setup(*engine);
    engine->BeginDoc();
    fill(*engine);
    engine->EndDoc();
    return readFile(dir.file("doc.pdf"));
}

void ExpectSound(const std::string& file, const std::string& password = {})
{
    auto check = QpdfCheck(file, password);
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;
}

}  // namespace

TEST(PdfFeatures, LinksBecomeAnnotationsReadersList)
{
    TempDir dir;
    Write(
        dir, [](auto&) {},
        [](TgtPDFEngine& e) {
            e.CurrentItems().push_back(TextItem(u"see http://example.com/a?b=1 now", 25, 25));
            e.CurrentItems().push_back(TextItem(u"or www.example.org and mail me@example.net", 25, 45));
            e.CurrentItems().push_back(TextItem(u"file C:\\docs\\readme.txt here", 25, 65));
        });
    ExpectSound(dir.file("doc.pdf"));
    auto urls = RunProgramText("pdfinfo", { "-url", dir.file("doc.pdf") });
    for (const char* url : { "http://example.com/a?b=1", "www.example.org", "mailto:me@example.net" })
        EXPECT_NE(urls.find(url), std::string::npos) << url << "\n" << urls;
    const std::string plain = QpdfUncompressed(dir.file("doc.pdf")).out;
    EXPECT_NE(plain.find("/S /Launch"), std::string::npos);
    EXPECT_NE(plain.find("/F (/C/docs/readme.txt)"), std::string::npos);
}

TEST(PdfFeatures, EncryptedDocumentsOpenWithTheirPasswords)
{
    if (!HavePdfReaders())
        GTEST_SKIP();
    const struct {
        TgtPDFEncryptionLevel level;
        const char* owner;
        const char* user;
        const char* r;
    } cases[]
        = { { el40bit, "", "", "R = 2" }, { el128bit, "owner", "user", "R = 3" }, { el40bit, "o", "u", "R = 2" } };
    for (const auto& c : cases) {
        TempDir dir;
        Write(
            dir,
            [&](TgtPDFEngine& e) {
                e.Encryption.Enabled = true;
                e.Encryption.Level = c.level;
                e.Encryption.OwnerPassword = c.owner;
                e.Encryption.UserPassword = c.user;
                e.Encryption.UserPermissions = Permit(AllowPrint) | Permit(AllowCopy);
                e.DocInfo.Title = u"Secret";
            },
            [](TgtPDFEngine& e) { e.CurrentItems().push_back(TextItem(u"hidden text www.example.com", 25, 25)); });
        ExpectSound(dir.file("doc.pdf"), c.user);
        auto show = QpdfShowEncryption(dir.file("doc.pdf"), c.user);
        EXPECT_NE(show.out.find(c.r), std::string::npos) << show.out;
        EXPECT_NE(show.out.find("modify other: not allowed"), std::string::npos) << show.out;
        EXPECT_NE(PdfToText(dir.file("doc.pdf"), c.user).out.find("hidden text"), std::string::npos);
        if (*c.user) {
            EXPECT_NE(QpdfCheck(dir.file("doc.pdf"), "wrong").status, 0);
        }
    }
}

TEST(PdfFeatures, EmbeddedAndSubsetFontsAsPdffontsListsThem)
{
    const struct {
        TgtTTFontEmbedding embed;
        const char* emb;
        const char* prefix;
    } cases[] = { { etfNone, " no  no ", "" }, { etfFull, " yes no ", "" }, { etfSubset, " yes yes", "WYOIAS+" } };
    for (const auto& c : cases) {
        TempDir dir;
        Write(
            dir, [&](TgtPDFEngine& e) { e.Preferences().EmbedTrueTypeFonts = c.embed; },
            [](TgtPDFEngine& e) { e.CurrentItems().push_back(TextItem(u"Subset me, please.", 25, 25)); });
        ExpectSound(dir.file("doc.pdf"));
        const std::string fonts = PdfFonts(dir.file("doc.pdf")).out;
        EXPECT_NE(fonts.find(std::string(c.prefix) + "CourierNew"), std::string::npos) << fonts;
        EXPECT_NE(fonts.find(c.emb), std::string::npos) << fonts;
        EXPECT_NE(PdfToText(dir.file("doc.pdf")).out.find("Subset me, please."), std::string::npos);
    }
}

TEST(PdfFeatures, CyrillicTextUsesACompositeFont)
{
    TempDir dir;
    lumatype::Font font = CourierFont();
    font.charset = RUSSIAN_CHARSET;
    Write(
        dir, [](auto&) {},
        [&](TgtPDFEngine& e) {
            e.CurrentItems().push_back(
                TextItem(u"\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440", 25, 25, font));
        });
    ExpectSound(dir.file("doc.pdf"));
    const std::string fonts = PdfFonts(dir.file("doc.pdf")).out;
    EXPECT_NE(fonts.find("CID TrueType"), std::string::npos) << fonts;
    EXPECT_NE(
        PdfToText(dir.file("doc.pdf")).out.find("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"), std::string::npos)
        << PdfToText(dir.file("doc.pdf")).out;
}

TEST(PdfFeatures, HatchPatternsImagesAndOutlines)
{
    TempDir dir;
    auto bitmap = std::make_shared<Bitmap>(8, 4);
    bitmap->fill(RGBColor(200, 0, 0));
    Write(
        dir, [](auto&) {},
        [&](TgtPDFEngine& e) {
            for (std::uint32_t hatch = HS_HORIZONTAL; hatch <= HS_DIAGCROSS; ++hatch) {
                auto shape = std::make_shared<TgtShapeItem>();
                shape->Kind = TgtShapeKind::skRectangle;
                shape->Points = { { 20.0 + 60 * hatch, 100 }, { 70.0 + 60 * hatch, 150 } };
                shape->Brush = lumatype::Brush::hatched(hatch, clBlue);
                e.CurrentItems().push_back(shape);
            }
            auto graphic = std::make_shared<TgtGraphic>();
            graphic->Image = bitmap;
            graphic->Width = 8;
            graphic->Height = 4;
            auto image = std::make_shared<TgtImageItem>();
            image->ImageIndex = e.AddImage(graphic);
            image->X = 30;
            image->Y = 200;
            image->Width = 80;
            image->Height = 40;
            e.CurrentItems().push_back(image);
            const int top = e.AddTOCEntry(u"Chapter", -1, 1, 100);
            e.AddTOCEntry(u"Section", top, 1, 200);
            e.AddTOCLink(u"Home page", -1, "http://example.com");
        });
    ExpectSound(dir.file("doc.pdf"));
    const std::string plain = QpdfUncompressed(dir.file("doc.pdf")).out;
    for (const char* pattern : { "/PH ", "/PV ", "/PFD ", "/PBD ", "/PC ", "/PDC " })
        EXPECT_NE(plain.find(pattern), std::string::npos) << pattern;
    const std::string images = RunProgramText("pdfimages", { "-list", dir.file("doc.pdf") });
    EXPECT_NE(images.find("8     4  rgb     3   8  image"), std::string::npos) << images;
    const std::string outline = RunProgramText("qpdf", { "--json", "--json-key=outlines", dir.file("doc.pdf") });
    for (const char* title : { "\"Chapter\"", "\"Section\"", "\"Home page\"" })
        EXPECT_NE(outline.find(title), std::string::npos) << outline;
}
