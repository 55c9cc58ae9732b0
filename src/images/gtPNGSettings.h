#pragma once
// Settings of the PNG writer: the colour type of the pages, the transparency written with them
// (one transparent colour, or one alpha value for every pixel) and the physical pixel size.
#include "platform/Color.h"

#include <cstdint>

namespace lumatype {

enum class TgtPNGColorType { ctGrayscale, ctRGB, ctRGBA, ctGrayAlpha };
using enum TgtPNGColorType;

// The colour type byte of the PNG header.
std::uint8_t PngColorTypeByte(TgtPNGColorType type);

class TgtPNGTransparency {
public:
    // Enabled can be switched off only when the colour type has no alpha channel.
    explicit TgtPNGTransparency(bool alphaChannel = false)
        : alphaChannel_(alphaChannel)
        , enabled_(alphaChannel)
    {
    }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on || alphaChannel_; }
    lumatype::Color TransColor = clWhite;
    // A percentage 0..100 kept as an alpha byte: p × 255 div 100 stored, byte × 100 div 255 read.
    int ImageAlpha() const { return alpha_ * 100 / 255; }
    void SetImageAlpha(int percent);
    std::uint8_t AlphaByte() const { return alpha_; }

private:
    bool alphaChannel_;
    bool enabled_;
    std::uint8_t alpha_ = 0;
};

enum class TgtPNGUnitSpecifier { usNone, usMeter };
using enum TgtPNGUnitSpecifier;

struct TgtPNGPixelDimensions {
    bool Enabled = false;
    std::uint32_t XPixelsPerUnit = 1;
    std::uint32_t YPixelsPerUnit = 1;
    TgtPNGUnitSpecifier UnitSpecifier = usNone;
};

}  // namespace lumatype
