#include "images/gtBMPEng.h"

#include "platform/Bmp.h"

namespace lumatype {

TgtBMPEngine::TgtBMPEngine()
{
    FileExtension = "bmp";
    FileDescription = "Windows Bitmap";
}

TgtPageEncoder TgtBMPEngine::PageEncoder() const
{
    return [monochrome = Monochrome, format = PixelFormat](Bitmap bitmap) {
        ApplyPixelFormat(bitmap, monochrome, format);
        return EncodeBmp(bitmap);
    };
}

}  // namespace lumatype
