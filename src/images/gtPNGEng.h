#pragma once
// TgtPNGEngine: the raster writer of PNG files, one per page. Every byte of the file is built
// here: the header, the physical pixel size when asked, the transparent colour, the image data
// compressed at zlib level 9 in IDAT chunks of 10240 bytes, the document information as
// compressed text chunks, and the end chunk.
#include "engine/gtDocTypes.h"
#include "images/gtCstGfxEng.h"
#include "images/gtPNGSettings.h"

namespace lumatype {

// The settings a PNG page file is written with.
struct TgtPNGFileSettings {
    TgtPNGColorType ColorType = ctRGB;
    TgtPNGTransparency Transparency;
    TgtPNGPixelDimensions PixelDimensions;
    TgtDocInfo DocInfo;
};

// The copyright line written into every page file.
inline constexpr char16_t kPngCopyright[] = u"Written by Lumatype, the web page source converter";

// A complete PNG file of the bitmap.
std::string EncodePngPage(const Bitmap& bitmap, const TgtPNGFileSettings& settings);

class TgtPNGEngine : public TgtCustomGraphicsEngine {
public:
    TgtPNGEngine();

    TgtPNGColorType ColorType = ctRGB;
    TgtPNGTransparency Transparency { false };
    TgtPNGPixelDimensions PixelDimensions;

protected:
    TgtPageEncoder PageEncoder() const override;
};

}  // namespace lumatype
