// Fax-coded images decoded by an independent reader (poppler's pdfimages) and compared pixel
// by pixel with what was coded.
#include "PdfReaders.h"
#include "pdf/gtCstPDFEng_format.h"
#include "pdf/gtCstPDFEng_objects.h"
#include "pdf/gtExPDFEng_fax.h"
#include "platform/Error.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

using namespace lumatype::pdf;
using namespace lumatype::test;

namespace {

std::string FaxPdf(const std::string& data, int w, int h, int k)
{
    std::string out;
    StringSink sink(out);
    PdfObjectWriter pdf(sink);
    pdf.write("%PDF-1.4\r\n");
    const int page = pdf.allocate(), contents = pdf.allocate(), image = pdf.allocate();
    pdf.writeObject("/Type/Catalog/Pages 2 0 R\r\n", objCatalog);
    pdf.writeObject("/Type/Pages/Count 1/Kids [" + PdfRef(page) + "]\r\n", objPages);
    pdf.writeObject("/Type/Page/Parent 2 0 R/MediaBox [0 0 " + std::to_string(w) + " " + std::to_string(h)
            + "]/Resources 5 0 R/Contents " + PdfRef(contents) + "\r\n",
        page);
    const std::string content = std::to_string(w) + " 0 0 " + std::to_string(h) + " 0 0 cm /Im Do";
    pdf.writeStreamObject("/Length " + std::to_string(content.size()) + "\r\n", contents, content);
    pdf.writeObject("/XObject << /Im " + PdfRef(image) + " >>\r\n", objResources);
    pdf.writeObject("[/PDF /ImageC]", objProcSet);
    pdf.writeStreamObject("/Type/XObject/Subtype/Image/Width " + std::to_string(w) + "/Height " + std::to_string(h)
            + "/BitsPerComponent 1/Filter[/CCITTFaxDecode]/ColorSpace/DeviceGray /DecodeParms [<</K "
            + std::to_string(k) + " /Columns " + std::to_string(w) + " /Rows " + std::to_string(h) + " >>]/Length "
            + std::to_string(data.size()) + "\r\n",
        image, data);
    pdf.writeObject("/Producer (test)\r\n", objInfo);
    pdf.writeXrefAndTrailer("");
    return out;
}

// The image as poppler decodes it (pdfimages writes one-bit images as PBM): one byte per
// pixel, true for black.
std::vector<uint8_t> Decode(const std::string& pdf, const TempDir& dir)
{
    writeFile(dir.file("fax.pdf"), pdf);
    RunOutput r = runProgram("pdfimages", { dir.file("fax.pdf"), dir.file("img") });
    if (r.status != 0)
        return {};
    std::string pbm = readFile(dir.file("img-000.pbm"));
    std::istringstream in(pbm);
    std::string magic;
    int w = 0, h = 0;
    in >> magic >> w >> h;
    in.get();
    if (magic != "P4")
        return {};
    const std::string bits((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t stride = static_cast<size_t>(w + 7) / 8;
    std::vector<uint8_t> pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t at = static_cast<size_t>(y) * stride + static_cast<size_t>(x / 8);
            pixels.push_back(at < bits.size() && (static_cast<unsigned char>(bits[at]) >> (7 - x % 8) & 1));
        }
    return pixels;
}

// A test picture with long runs (over 64 and over 2560 pixels), isolated pixels, edges that
// move by up to three pixels and more between lines, and all-black and all-white lines.
std::vector<uint8_t> Picture(int w, int h)
{
    std::vector<uint8_t> p(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool black = false;
            if (y == 0)
                black = true;
            else if (y == 1)
                black = false;
            else if (y % 7 == 2)
                black = (x * 13 + y) % 5 == 0;
            else
                black = x >= 3 + y * (y % 2 ? 1 : 5) % 97 && x < 200 + (y * 11) % 2700;
            p[static_cast<size_t>(y) * w + x] = black;
        }
    return p;
}

}  // namespace

TEST(FaxEncode, ReadersDecodeBothCodingsToTheSamePixels)
{
    if (!haveProgram("pdfimages"))
        GTEST_SKIP() << "poppler-utils not installed";
    TempDir dir;
    const int w = 2900, h = 40;
    const auto picture = Picture(w, h);
    for (auto [coding, k] : { std::pair { FaxCoding::T4, 0 }, std::pair { FaxCoding::T6, -1 } }) {
        SCOPED_TRACE(k);
        const std::string data = FaxEncode(picture, w, h, coding);
        EXPECT_LT(data.size(), picture.size() / 8);
        auto pixels = Decode(FaxPdf(data, w, h, k), dir);
        ASSERT_EQ(pixels.size(), picture.size());
        size_t wrong = 0;
        for (size_t i = 0; i < pixels.size(); ++i)
            wrong += pixels[i] != picture[i];
        EXPECT_EQ(wrong, 0u);
    }
}

TEST(FaxEncode, RejectsAPixelCountThatDoesNotMatch)
{
    EXPECT_THROW(FaxEncode(std::vector<uint8_t>(10), 4, 3, FaxCoding::T6), lumatype::Error);
}
