#pragma once
// TgtJPEGEngine: the raster writer of JPEG files, one per page, baseline or progressive at a
// quality of 1 to 100; Monochrome pages are written black and white as one grey component.
#include "images/gtCstGfxEng.h"

namespace lumatype {

class TgtJPEGEngine : public TgtCustomGraphicsEngine {
public:
    TgtJPEGEngine();

    int Quality = 100;  // 1..100
    bool ProgressiveEncoding = false;
    bool Monochrome = false;
    TgtPixelFormat PixelFormat = TgtPixelFormat::pf24bit;

protected:
    TgtPageEncoder PageEncoder() const override;
};

}  // namespace lumatype
