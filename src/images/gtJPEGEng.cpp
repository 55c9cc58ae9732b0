#include "images/gtJPEGEng.h"

#include "engine/gtImageEncoders.h"

namespace lumatype {

TgtJPEGEngine::TgtJPEGEngine()
{
    FileExtension = "jpg";
    FileDescription = "JPEG File Interchange Format";
}

std::string TgtJPEGEngine::EncodePage(Bitmap& bitmap)
{
    ApplyPixelFormat(bitmap, Monochrome, PixelFormat);
    const bool gray = bitmap.pixelFormat() == lumatype::PixelFormat::pf1bit;
    return EncodeJpeg(bitmap, Quality, TgtJpegOptions { ProgressiveEncoding, gray });
}

}  // namespace lumatype
