// The PDF engine's file structure, checked byte for byte where it is fixed and by qpdf and
// poppler for the rest.
#include "PdfEngineSupport.h"
#include "PdfReaders.h"
#include "platform/SystemInfo.h"

#include <gtest/gtest.h>
#include <locale>

using namespace lumatype;
using namespace lumatype::test;

namespace {

struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

std::string WriteOnePage(const TempDir& dir, const std::u16string& text = u"int main() { return 0; }")
{
    auto engine = MakePdfEngine(dir);
    engine->BeginDoc();
    engine->CurrentItems().push_back(TextItem(text, 25, 25));
    engine->EndDoc();
    return readFile(dir.file("doc.pdf"));
}

}  // namespace

TEST(PdfEngine, OnePageObjectNumbersOrderAndTable)
{
    TempDir dir;
    // Numbers and the file end do not depend on the user's locale.
    const std::locale old = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    LocaleInfo comma;
    comma.decimalSeparator = ',';
    LocaleInfo::inject(comma);
    const std::string pdf = WriteOnePage(dir);
    std::locale::global(old);
    LocaleInfo::inject(std::nullopt);

    EXPECT_EQ(pdf.substr(0, 17), "%PDF-1.4\r\n%\xE2\xE3\xCF\xD3\r\n");
    EXPECT_EQ(ObjectOrder(pdf), (std::vector<int> { 1, 6, 7, 8, 2, 5, 4, 9, 10, 3 }));
    EXPECT_EQ(pdf.substr(pdf.size() - 5), "%%EOF");
    EXPECT_NE(pdf.find("/Size 11\r\n"), std::string::npos);
    EXPECT_NE(pdf.find("xref\r\n0 11\r\n0000000000 65535 f\r\n"), std::string::npos);
    EXPECT_EQ(ObjectBody(pdf, 1),
        "<<\r\n/Type/Catalog/Pages 2 0 R/PageMode/UseNone/PageLayout/OneColumn"
        "/ViewerPreferences << >>\r\n>>\r\n");
    EXPECT_EQ(ObjectBody(pdf, 4), "[/PDF /Text /ImageC]\r\n");
    EXPECT_EQ(ObjectBody(pdf, 5), "<<\r\n/Font <</F0 9 0 R >>\r\n/ProcSet 4 0 R\r\n>>\r\n");
    EXPECT_NE(ObjectBody(pdf, 6).find("/Dur 1/Trans <</Type/Trans/D 1/S/R >>"), std::string::npos);
    EXPECT_NE(ObjectBody(pdf, 9).find("/Subtype /TrueType/Name /F0/BaseFont /CourierNew /Encoding /WinAnsiEncoding"),
        std::string::npos);
    // A monospaced font keeps widths of 600.
    EXPECT_NE(ObjectBody(pdf, 9).find("/Widths [600 600 600"), std::string::npos);
    EXPECT_EQ(ObjectBody(pdf, 9).find("FontFile2"), std::string::npos);
    EXPECT_NE(ObjectBody(pdf, 3).find("/Producer <FEFF00560065006C"), std::string::npos);
    // No "," decimal point anywhere in the page description.
    EXPECT_NE(ObjectBody(pdf, 6).find("/MediaBox [0 0 595.2744 841.8888]"), std::string::npos) << ObjectBody(pdf, 6);

    auto check = QpdfCheck(dir.file("doc.pdf"));
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;
    auto text = PdfToText(dir.file("doc.pdf"));
    EXPECT_NE(text.out.find("int main() { return 0; }"), std::string::npos) << text.out;
}
