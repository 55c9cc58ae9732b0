#include "Color.h"

#include <array>
#include <cstddef>

namespace lumatype {

namespace {

// The desktop's standard scheme, indexed by COLOR_* number.
constexpr std::array<Color, 31> kSystemColors = {
    RGBColor(200, 200, 200),  // scroll bar
    RGBColor(0, 0, 0),        // desktop background
    RGBColor(153, 180, 209),  // active caption
    RGBColor(191, 205, 219),  // inactive caption
    RGBColor(240, 240, 240),  // menu
    RGBColor(255, 255, 255),  // window
    RGBColor(100, 100, 100),  // window frame
    RGBColor(0, 0, 0),        // menu text
    RGBColor(0, 0, 0),        // window text
    RGBColor(0, 0, 0),        // caption text
    RGBColor(180, 180, 180),  // active border
    RGBColor(244, 247, 252),  // inactive border
    RGBColor(171, 171, 171),  // application workspace
    RGBColor(51, 153, 255),   // highlight
    RGBColor(255, 255, 255),  // highlight text
    RGBColor(240, 240, 240),  // button face
    RGBColor(160, 160, 160),  // button shadow
    RGBColor(109, 109, 109),  // grey text
    RGBColor(0, 0, 0),        // button text
    RGBColor(67, 78, 84),     // inactive caption text
    RGBColor(255, 255, 255),  // button highlight
    RGBColor(105, 105, 105),  // 3D dark shadow
    RGBColor(227, 227, 227),  // 3D light
    RGBColor(0, 0, 0),        // tooltip text
    RGBColor(255, 255, 225),  // tooltip background
    RGBColor(0, 0, 0),        // (unused)
    RGBColor(0, 102, 204),    // hot-tracked item
    RGBColor(185, 209, 234),  // gradient of the active caption
    RGBColor(215, 228, 242),  // gradient of the inactive caption
    RGBColor(51, 153, 255),   // menu highlight
    RGBColor(240, 240, 240),  // menu bar
};

}  // namespace

Color SystemColorValue(int index)
{
    if (index < 0 || index >= int(kSystemColors.size()))
        return 0;
    return kSystemColors[size_t(index)];
}

Color ResolveColor(Color c)
{
    if (IsSystemColor(c))
        return SystemColorValue(int(c & 0xFF));
    return c & 0x00FFFFFFu;
}

}  // namespace lumatype
