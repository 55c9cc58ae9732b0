#include "images/gtBMPEng.h"

#include "platform/Bmp.h"

namespace lumatype {

TgtBMPEngine::TgtBMPEngine()
{
    FileExtension = "bmp";
    FileDescription = "Windows Bitmap";
}

std::string TgtBMPEngine::EncodePage(Bitmap& bitmap)
{
    ApplyPixelFormat(bitmap, Monochrome, PixelFormat);
    return EncodeBmp(bitmap);
}

}  // namespace lumatype
