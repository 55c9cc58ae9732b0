// Image-stream items: JPEG bytes are written as they are, a BMP file as its pixels, and other
// bytes are left out; pdfimages finds each written image, plain and encrypted.
#include "PdfEngineSupport.h"
#include "PdfReaders.h"
#include "engine/gtImageEncoders.h"
#include "platform/Bitmap.h"
#include "platform/Bmp.h"

#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::test;

namespace {

std::shared_ptr<TgtImageStream> StreamItem(std::string data, double x, double y)
{
    auto item = std::make_shared<TgtImageStream>();
    item->Data = std::move(data);
    item->DataLength = static_cast<int>(item->Data.size());
    item->X = x;
    item->Y = y;
    item->Width = 60;
    item->Height = 40;
    return item;
}

}  // namespace

TEST(PdfImageStream, JpegAndBmpStreamsBecomeImages)
{
    if (!HavePdfReaders())
        GTEST_SKIP();
    Bitmap jpegPicture(30, 20);
    jpegPicture.fill(RGBColor(10, 120, 200));
    Bitmap bmpPicture(16, 12);
    bmpPicture.fill(RGBColor(200, 20, 20));
    for (bool encrypted : { false, true }) {
        SCOPED_TRACE(encrypted ? "encrypted" : "plain");
        TempDir dir;
        auto engine = MakePdfEngine(dir);
        engine->Encryption.Enabled = encrypted;
        engine->BeginDoc();
        engine->CurrentItems().push_back(StreamItem(EncodeJpeg(jpegPicture, 80), 25, 25));
        engine->CurrentItems().push_back(StreamItem(EncodeBmp(bmpPicture), 25, 100));
        engine->CurrentItems().push_back(StreamItem("not an image", 25, 200));
        engine->CurrentItems().push_back(StreamItem("\xFF\xD8\xFF\xC0\x00", 25, 250));  // a JPEG cut short
        engine->EndDoc();
        const std::string file = dir.file("doc.pdf");
        auto check = QpdfCheck(file);
        EXPECT_EQ(check.status, 0) << check.out;
        EXPECT_EQ(check.out.find("WARNING"), std::string::npos) << check.out;
        const std::string list = RunProgramText("pdfimages", { "-list", file });
        EXPECT_NE(list.find("30    20  rgb     3   8  jpeg"), std::string::npos) << list;
        EXPECT_NE(list.find("16    12  rgb     3   8  image"), std::string::npos) << list;
        // Header, rule and the two images.
        EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 4) << list;
    }
}
