// Images of a document: the image list, pictures of image items for the writers, text
// measurement on the screen device, and the PNG and JPEG encodings writers embed.
#include "engine/gtCstDocEng.h"

#include "engine/gtImageEncoders.h"
#include "engine/gtPageRecording.h"
#include "platform/Bitmap.h"
#include "platform/FontManager.h"

#include <algorithm>
#include <cmath>

namespace lumatype {

namespace {

// 4-bit images map to 8-bit bitmaps, and any format not listed becomes 24-bit.
PixelFormat pixelFormatOf(TgtPixelFormat f)
{
    switch (f) {
    case TgtPixelFormat::pf1bit:
        return PixelFormat::pf1bit;
    case TgtPixelFormat::pf4bit:
    case TgtPixelFormat::pf8bit:
        return PixelFormat::pf8bit;
    case TgtPixelFormat::pf32bit:
        return PixelFormat::pf32bit;
    default:
        return PixelFormat::pf24bit;
    }
}

// A non-finite size becomes 1. Any other size is rounded and held between 1 and kMaxBitmapSide, so
// 0.3 gives 1.
int clampSide(double v)
{
    if (!std::isfinite(v))
        return 1;
    return static_cast<int>(std::clamp(std::nearbyint(v), 1.0, double(kMaxBitmapSide)));
}

}  // namespace

int TgtCustomDocumentEngine::AddImage(TgtGraphicPtr graphic)
{
    // Returns -1 without reporting an error when no document is in progress or the writer takes no
    // images.
    if (!inProgress_ || !(capabilities_ & ecImage))
        return -1;
    // Only bitmaps, icons, metafiles and JPEGs are accepted. A null graphic counts as unsupported
    // and is reported as an error.
    const bool supported = graphic
        && (graphic->Kind == TgtGraphicKind::gkBitmap || graphic->Kind == TgtGraphicKind::gkIcon
            || graphic->Kind == TgtGraphicKind::gkMetafile || graphic->Kind == TgtGraphicKind::gkJPEG);
    if (!supported) {
        ReportError(EUnsupportedGraphics());
        return -1;
    }
    // The engine keeps its own copy; the caller may change or free theirs.
    imageList_.push_back(std::make_shared<TgtGraphic>(*graphic));
    // The returned index is the graphic's position in imageList_, which items store in ImageIndex.
    return static_cast<int>(imageList_.size()) - 1;
}

Size TgtCustomDocumentEngine::MeasureText(const std::u16string& text, const lumatype::Font& font) const
{
    return FontManager::instance().measureText(text, font);
}

std::unique_ptr<Bitmap> TgtCustomDocumentEngine::ImageToBitmap(TgtImageItem& item)
{
    // An index outside the list yields no graphic. The result is then a bitmap of the item's size
    // filled with its brush colour.
    const TgtGraphic* g = item.ImageIndex >= 0 && item.ImageIndex < static_cast<int>(imageList_.size())
        ? imageList_[item.ImageIndex].get()
        : nullptr;
    const PixelFormat format = pixelFormatOf(item.ImageSettings.ImagePixelFormat);
    const Color fill = item.Brush.color;
    // This changes the item itself: unless ActualSize is set, anything that reads the item later
    // sees Stretch switched on.
    if (!item.ImageSettings.ActualSize)
        item.ImageSettings.Stretch = true;
    if (!g) {
        auto bmp = std::make_unique<Bitmap>(clampSide(item.Width), clampSide(item.Height), format);
        bmp->fill(fill);
        return bmp;
    }
    // For transparent images the graphic is combined with SRCAND onto the brush-coloured
    // background, and that colour becomes the bitmap's transparent colour.
    const std::uint32_t rop = item.ImageSettings.Transparent ? SRCAND : SRCCOPY;
    // When the writer has ecImageNativeSize and the item is not at ActualSize, the bitmap keeps
    // the graphic's own pixel size (at least 1 by 1) and the graphic is copied unscaled.
    const bool nativeSize = !item.ImageSettings.ActualSize && (capabilities_ & ecImageNativeSize);
    const int w = nativeSize ? std::max(1, g->Width) : clampSide(item.Width);
    const int h = nativeSize ? std::max(1, g->Height) : clampSide(item.Height);
    auto bmp = std::make_unique<Bitmap>(w, h, format);
    bmp->fill(fill);
    if (item.ImageSettings.Transparent) {
        bmp->transparent = true;
        bmp->transparentColor = fill;
    }
    const Rect dest { 0, 0, w, h };
    if (g->Image && !g->Image->isEmpty()) {
        if (nativeSize)
            bmp->draw(*g->Image, 0, 0, rop);
        else
            bmp->stretchDraw(*g->Image, dest, rop);
    } else if (g->Kind == TgtGraphicKind::gkMetafile) {
        // A metafile without a decoded image is rendered at the bitmap's size over the fill
        // colour.
        Bitmap picture = TgtPageRecording::RenderToBitmap(g->Bytes, w, h, fill);
        bmp->draw(picture, 0, 0, rop);
    }
    return bmp;
}

std::string TgtCustomDocumentEngine::ImageToMetafile(const TgtImageItem& item)
{
    const TgtGraphic* g = item.ImageIndex >= 0 && item.ImageIndex < static_cast<int>(imageList_.size())
        ? imageList_[item.ImageIndex].get()
        : nullptr;
    const int w = clampSide(item.Width), h = clampSide(item.Height);
    Rect dest { 0, 0, w, h };
    // With Center set, an item 200 wide and a graphic 100 wide give left = 50. A graphic wider
    // than the item gives a negative left.
    if (g && item.ImageSettings.Center) {
        // Native size, centred in the item's rectangle.
        const int left = (w - g->Width) / 2, top = (h - g->Height) / 2;
        dest = Rect { left, top, left + g->Width, top + g->Height };
    }
    return TgtPageRecording::GraphicToMetafile(g, w, h, dest);
}

std::string TgtCustomDocumentEngine::BitmapToJpegStream(const Bitmap& bitmap, int quality)
{
    return EncodeJpeg(bitmap, quality);
}

std::string TgtCustomDocumentEngine::BitmapToPngStream(const Bitmap& bitmap, lumatype::Color transparent)
{
    return EncodePng(bitmap, transparent);
}

}  // namespace lumatype
