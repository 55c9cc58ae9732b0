#include "images/gtJPEGEng.h"

#include "engine/gtImageEncoders.h"

namespace lumatype {

TgtJPEGEngine::TgtJPEGEngine()
{
    FileExtension = "jpg";
    FileDescription = "JPEG File Interchange Format";
}

TgtPageEncoder TgtJPEGEngine::PageEncoder() const
{
    return [monochrome = Monochrome, format = PixelFormat, quality = Quality, progressive = ProgressiveEncoding](
               Bitmap bitmap) {
        ApplyPixelFormat(bitmap, monochrome, format);
        const bool gray = bitmap.pixelFormat() == lumatype::PixelFormat::pf1bit;
        return EncodeJpeg(bitmap, quality, TgtJpegOptions { progressive, gray });
    };
}

}  // namespace lumatype
