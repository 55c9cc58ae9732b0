#include "images/gtPNGSettings.h"

#include <algorithm>

namespace lumatype {

std::uint8_t PngColorTypeByte(TgtPNGColorType type)
{
    switch (type) {
    case ctGrayscale:
        return 0;
    case ctRGBA:
        return 6;
    case ctGrayAlpha:
        return 4;
    default:
        return 2;
    }
}

void TgtPNGTransparency::SetImageAlpha(int percent)
{
    alpha_ = static_cast<std::uint8_t>(std::clamp(percent, 0, 100) * 255 / 100);
}

}  // namespace lumatype
