#pragma once
// TgtBMPEngine: the raster writer of Windows bitmap files, one per page, in the chosen pixel
// format (1, 8, 24 or 32 bits; 1 bit when Monochrome is set).
#include "images/gtCstGfxEng.h"

namespace lumatype {

class TgtBMPEngine : public TgtCustomGraphicsEngine {
public:
    TgtBMPEngine();

    TgtPixelFormat PixelFormat = TgtPixelFormat::pf24bit;
    bool Monochrome = false;

protected:
    TgtPageEncoder PageEncoder() const override;
};

}  // namespace lumatype
