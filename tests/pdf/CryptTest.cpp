// The security handler checked the way users' readers check it: a small encrypted file is
// written with it and opened by qpdf and pdftotext.
#include "PdfReaders.h"
#include "pdf/gtCstPDFEng_format.h"
#include "pdf/gtCstPDFEng_objects.h"
#include "pdf/gtPDFCrypt.h"
#include "support/TestPaths.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::pdf;
using lumatype::test::TempDir;

namespace {

// One page showing "Secret text" in Helvetica, strings and stream encrypted.
std::string EncryptedFile(const TgtPDFEncryption& crypt)
{
    std::string out;
    StringSink sink(out);
    PdfObjectWriter w(sink);
    w.write("%PDF-1.4\r\n");
    w.writeObject("/Type/Catalog/Pages 2 0 R\r\n", objCatalog);
    int page = w.allocate(), contents = w.allocate(), font = w.allocate(), encrypt = w.allocate();
    w.writeObject("/Type/Pages/Count 1/Kids [" + PdfRef(page) + "]\r\n", objPages);
    w.writeObject(
        "/Type/Page/Parent 2 0 R/MediaBox [0 0 300 200]/Resources 5 0 R/Contents " + PdfRef(contents) + "\r\n", page);
    std::string content = crypt.EncryptString("BT /F0 12 Tf 20 100 Td (Secret text) Tj ET", contents);
    w.writeStreamObject("/Length " + std::to_string(content.size()) + "\r\n", contents, content);
    w.writeObject("/Font << /F0 " + PdfRef(font) + " >>\r\n", objResources);
    w.writeObject("[/PDF /Text]", objProcSet);
    w.writeObject("/Type/Font/Subtype/Type1/BaseFont/Helvetica\r\n", font);
    w.writeObject(crypt.DictionaryBody(), encrypt);
    w.writeObject(
        "/Producer <" + HexString(crypt.EncryptString(Utf16BEWithMark(u"Tester"), objInfo)) + ">\r\n", objInfo);
    w.writeXrefAndTrailer(crypt.TrailerAdditions(encrypt));
    return out;
}

}  // namespace

TEST(PdfCrypt, PermissionValues)
{
    EXPECT_EQ(PermissionValue(AllUserPermissions, 2), -4);
    EXPECT_EQ(PermissionValue(AllUserPermissions, 3), -4);
    EXPECT_EQ(PermissionValue(0, 2), -64);
    EXPECT_EQ(PermissionValue(0, 3), -3904);
    EXPECT_EQ(PermissionValue(Permit(AllowPrint), 3), -3904 + 4);
    // High-resolution printing only counts together with printing.
    EXPECT_EQ(PermissionValue(Permit(AllowHighResPrint), 3), -3904);
    EXPECT_EQ(PermissionValue(Permit(AllowHighResPrint) | Permit(AllowPrint), 3), -3904 + 4 + 2048);
    EXPECT_EQ(PermissionValue(Permit(AllowFormFill), 2), -64);
}

TEST(PdfCrypt, KeysAndDictionary)
{
    TgtPDFEncryptionSettings s;
    s.Enabled = true;
    s.Level = el40bit;
    TgtPDFEncryption forty(s, "a.pdf", "D:20240101000000+00'00'");
    EXPECT_EQ(forty.keyLength(), 5);
    EXPECT_EQ(forty.ObjectKey(7).size(), 10u);
    EXPECT_EQ(forty.fileIdentifier().size(), 16u);
    EXPECT_EQ(forty.DictionaryBody().substr(0, 16), "/V 1/R 2/P -4/Fi");
    EXPECT_EQ(forty.DictionaryBody().find("/Length 128"), std::string::npos);

    s.Level = el128bit;
    TgtPDFEncryption full(s, "a.pdf", "D:20240101000000+00'00'");
    EXPECT_EQ(full.ObjectKey(7).size(), 16u);
    EXPECT_EQ(full.userEntry().substr(16), std::string(16, '\0'));
    EXPECT_NE(full.DictionaryBody().find("/V 2/R 3/P -4/Length 128/Filter/Standard/O <"), std::string::npos);
    EXPECT_EQ(full.EncryptString("abc", 3).size(), 3u);
    EXPECT_NE(full.EncryptString("abc", 3), full.EncryptString("abc", 4));
    // The identifier depends on the file name and the date.
    EXPECT_NE(TgtPDFEncryption(s, "b.pdf", "D:20240101000000+00'00'").fileIdentifier(), full.fileIdentifier());
}

TEST(PdfCrypt, ReadersOpenTheFileWithTheRightPasswordOnly)
{
    if (!test::HavePdfReaders())
        GTEST_SKIP() << "qpdf/poppler-utils not installed";
    const struct {
        TgtPDFEncryptionLevel level;
        const char* owner;
        const char* user;
        TgtUserPermissions permissions;
        const char* expectR;
        const char* expectP;
        const char* printLine;
        const char* modifyLine;
    } cases[] = {
        { el40bit, "", "", AllUserPermissions, "R = 2", "P = -4", "print low resolution: allowed",
            "modify other: allowed" },
        { el128bit, "", "", AllUserPermissions, "R = 3", "P = -4", "print high resolution: allowed",
            "modify other: allowed" },
        { el40bit, "boss", "reader", Permit(AllowPrint), "R = 2", "P = -60", "print low resolution: allowed",
            "modify other: not allowed" },
        { el128bit, "boss", "reader", Permit(AllowCopy) | Permit(AllowAccessibility), "R = 3", "P = -3376",
            "print low resolution: not allowed", "modify other: not allowed" },
        { el128bit, "chief", "wordé", Permit(AllowModify), "R = 3", "P = -3896", "print low resolution: not allowed",
            "modify other: allowed" },
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.expectR) + " owner '" + c.owner + "' user '" + c.user + "'");
        TgtPDFEncryptionSettings s;
        s.Enabled = true;
        s.Level = c.level;
        s.OwnerPassword = c.owner;
        s.UserPassword = c.user;
        s.UserPermissions = c.permissions;
        const std::string file = dir.file("enc.pdf");
        test::writeFile(file, EncryptedFile(TgtPDFEncryption(s, "enc.pdf", CreationDateString())));

        const std::string user = c.user;
        auto check = test::QpdfCheck(file, user);
        EXPECT_EQ(check.status, 0) << check.out;
        EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;
        auto show = test::QpdfShowEncryption(file, user);
        EXPECT_NE(show.out.find(c.expectR), std::string::npos) << show.out;
        EXPECT_NE(show.out.find(c.expectP), std::string::npos) << show.out;
        EXPECT_NE(show.out.find(c.printLine), std::string::npos) << show.out;
        EXPECT_NE(show.out.find(c.modifyLine), std::string::npos) << show.out;
        if (*c.owner) {
            auto owner = test::QpdfShowEncryption(file, c.owner);
            EXPECT_NE(owner.out.find("Supplied password is owner password"), std::string::npos) << owner.out;
        }
        // pdftotext hands the password over as typed (UTF-8); the file holds it in the ANSI code
        // page, which qpdf tries and poppler does not, so it reads only the ASCII ones here.
        const bool ascii = std::all_of(user.begin(), user.end(), [](char ch) { return ch > 0; });
        auto text = ascii ? test::PdfToText(file, user) : test::PdfToText(file, c.owner, true);
        EXPECT_NE(text.out.find("Secret text"), std::string::npos) << text.out;
        if (!user.empty()) {
            auto wrong = test::QpdfCheck(file, "wrong");
            EXPECT_NE(wrong.status, 0);
            EXPECT_NE(wrong.out.find("invalid password"), std::string::npos) << wrong.out;
        }
    }
}
