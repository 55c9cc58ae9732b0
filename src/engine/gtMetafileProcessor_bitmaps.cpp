// The metafile interpreter's bitmap records: bit-block transfers become image items (bands of
// set-DIB-bits records joined, masked and stretched transfers onto the previous image combined
// by their raster operation) and transfers without a bitmap become filled rectangles.
#include "engine/gtCstDocEng.h"
#include "engine/gtEmfNames.h"
#include "engine/gtMetafileProcessor.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Dib.h"

#include <cmath>
#include <vector>

namespace lumatype {

using namespace emf::records;

namespace {

// The bitmap of a record; a set-DIB-bits band holds only its own rows.
BitmapResult decodeSource(const EmrBitmap& b)
{
    // Records other than set-DIB-bits, and headers under 40 bytes, are decoded unchanged.
    if (b.type != EMR_SETDIBITSTODEVICE || b.source.headerSize < 40)
        return ReadDib(b.source.header, b.source.bits, b.usage);
    std::vector<std::uint8_t> header(b.source.header.begin(), b.source.header.end());
    // The band's height is its scan count, capped at 2^30 and signed like the source height so
    // that top-down order is kept. For example, 16 scans with source height -100 give -16.
    const std::int32_t rows = static_cast<std::int32_t>(std::min<std::uint32_t>(b.scanCount, 1u << 30));
    const std::int32_t h = b.source.height < 0 ? -rows : rows;
    // The height goes into bytes 8 to 11 of the copied info header, low byte first.
    for (int i = 0; i < 4; ++i)
        header[8 + i] = static_cast<std::uint8_t>((static_cast<std::uint32_t>(h) >> (8 * i)) & 0xFF);
    return ReadDib(header, b.source.bits, b.usage);
}

bool sameRect(const TgtImageItem& a, double x, double y, double w, double h)
{
    // The comparison is exact, so positions must be computed the same way to match.
    return a.X == x && a.Y == y && a.Width == w && a.Height == h;
}

}  // namespace

void TgtMetafileProcessor::addPatternFill(RectF q)
{
    // Only the resolution factors and offsets are applied here. Callers pass rectangles that are
    // either already transformed without offset, or raw.
    q = { q.left * xResFactor_ + xOff_, q.top * yResFactor_ + yOff_, q.right * xResFactor_ + xOff_,
        q.bottom * yResFactor_ + yOff_ };
    auto shape = std::make_shared<TgtShapeItem>();
    shape->Kind = TgtShapeKind::skRectangle;
    shape->Points = { { q.left, q.top }, { q.right, q.bottom } };
    shape->Brush = brush_;
    shape->Pen = pen_;
    // A rectangle with area is outlined in the background colour, but only in opaque mode. Under
    // R2_COPYPEN the outline takes the brush colour instead.
    if (q.width() != 0 && q.height() != 0) {
        shape->Pen.color = bkColor_;
        shape->Pen.style = bkMode_ == OPAQUE ? PS_SOLID : PS_NULL;
        if (rop2_ == R2_COPYPEN)
            shape->Pen.color = brush_.color;
    } else {
        // A line-thin fill: an outline in the brush's colour.
        shape->Pen.color = brush_.color;
        shape->Brush.style = BS_NULL;
    }
    addGeneral(shape);
}

void TgtMetafileProcessor::on(const EmfRecord& r, const EmrBitmap& b)
{
    // Only these transfers make items; PLGBLT, ALPHABLEND and TRANSPARENTBLT are skipped.
    const bool handled = r.type == EMR_BITBLT || r.type == EMR_STRETCHBLT || r.type == EMR_MASKBLT
        || r.type == EMR_SETDIBITSTODEVICE || r.type == EMR_STRETCHDIBITS;
    // Any record other than the five listed, or any record while every output is disabled,
    // produces nothing.
    if (!handled || !(textEnabled_ || imagesEnabled_ || shapesEnabled_))
        return;
    BitmapResult bmp;
    if (!b.source.empty())
        bmp = decodeSource(b);
    // A source that is missing or does not decode is treated as a pattern fill, which needs shapes
    // to be enabled.
    if (!bmp) {
        // No usable bitmap: a pattern fill.
        if (!shapesEnabled_)
            return;
        RectF q;
        // Both DIB records use their transformed bounds. The other transfers use their raw bounds
        // when text items exist, and otherwise their raw destination. For example, xDest 10 with
        // cxDest 50 gives 10 to 60.
        if (r.type == EMR_SETDIBITSTODEVICE || r.type == EMR_STRETCHDIBITS) {
            q = transformRect(b.bounds, false);
        } else if (textEnabled_ && !textTarget_->empty()) {
            q = { double(b.bounds.left), double(b.bounds.top), double(b.bounds.right), double(b.bounds.bottom) };
        } else {
            q = { double(b.xDest), double(b.yDest), double(b.xDest) + b.cxDest, double(b.yDest) + b.cyDest };
        }
        addPatternFill(q);
        return;
    }
    // A decoded bitmap is dropped when images are disabled.
    if (!imagesEnabled_)
        return;
    addBitmapImage(b, *bmp.bitmap);
}

void TgtMetafileProcessor::addBitmapImage(const EmrBitmap& b, const Bitmap& source)
{
    const PointF origin = transform(b.xDest, b.yDest);
    const PointF corner = transform(double(b.xDest) + b.cxDest, double(b.yDest) + b.cyDest);
    const double w = std::fabs(corner.x - origin.x), h = std::fabs(corner.y - origin.y);
    // The part of the source the record transfers (all of it when the record names none).
    Rect src { b.xSrc, b.ySrc, b.xSrc + b.cxSrc, b.ySrc + b.cySrc };
    // The whole source is used for set-DIB-bits, or when the source rectangle is empty or has a
    // non-positive size.
    if (b.type == EMR_SETDIBITSTODEVICE || src.isEmpty() || b.cxSrc <= 0 || b.cySrc <= 0)
        src = Rect { 0, 0, source.width(), source.height() };
    // Set-DIB-bits, and a zero raster operation, both copy.
    const std::uint32_t rop = (b.type == EMR_SETDIBITSTODEVICE || b.rop == 0) ? SRCCOPY : b.rop;

    // A set-DIB-bits band that continues the previous one is appended to its image.
    if (b.type == EMR_SETDIBITSTODEVICE && b.startScan != 0 && lastBandItem_ && lastBandBitmap_ && !general_->empty()
        && general_->back().get() == lastBandItem_ && lastBandBitmap_->width() == source.width()) {
        // The new rows go below the old ones. For example, 100 rows plus a 20-row band give 120.
        Bitmap grown(lastBandBitmap_->width(), lastBandBitmap_->height() + source.height());
        grown.fill(clWhite);
        grown.draw(*lastBandBitmap_, 0, 0);
        grown.draw(source, 0, lastBandBitmap_->height());
        *lastBandBitmap_ = std::move(grown);
        if (auto& list = target_.Images;
            lastBandItem_->ImageIndex >= 0 && lastBandItem_->ImageIndex < static_cast<int>(list.size())) {
            list[lastBandItem_->ImageIndex]->Width = lastBandBitmap_->width();
            list[lastBandItem_->ImageIndex]->Height = lastBandBitmap_->height();
        }
        // The item grows by the band's rows times the resolution factor. For example, 20 rows at
        // factor 2 add 40.
        lastBandItem_->Height += source.height() * yResFactor_;
        lastBandItem_->Bounds.bottom = lastBandItem_->Bounds.top + lastBandItem_->Height;
        return;
    }

    // Masked and stretched transfers onto the previous image combine with it.
    const bool combining = b.type == EMR_STRETCHBLT || b.type == EMR_MASKBLT || b.type == EMR_STRETCHDIBITS;
    // Combining needs the last item to be an image with exactly the same position and size.
    if (combining && !general_->empty()) {
        if (auto* prev = dynamic_cast<TgtImageItem*>(general_->back().get()); prev
            && sameRect(*prev, origin.x, origin.y, w, h) && prev->ImageIndex >= 0
            && prev->ImageIndex < static_cast<int>(target_.Images.size())) {
            TgtGraphicPtr& g = target_.Images[prev->ImageIndex];
            if (g && g->Image) {
                // The existing image is copied, drawn over with the raster operation, and then put
                // in a new graphic. Any other holder of the old graphic keeps the unchanged image.
                Bitmap combined = *g->Image;
                combined.stretchDraw(source, src, Rect { 0, 0, combined.width(), combined.height() }, rop);
                auto graphic = std::make_shared<TgtGraphic>(*g);
                graphic->Image = std::make_shared<const Bitmap>(std::move(combined));
                g = graphic;
                return;
            }
        }
    }

    // The white fill is what a raster operation combines with, and what shows where the source
    // does not cover.
    auto bitmap = std::make_shared<Bitmap>(src.width(), src.height(), PixelFormat::pf24bit);
    bitmap->fill(clWhite);
    bitmap->stretchDraw(source, src, Rect { 0, 0, src.width(), src.height() }, rop);

    auto item = std::make_shared<TgtImageItem>();
    item->ImageSettings = target_.ImageSettings;
    item->X = std::min(origin.x, corner.x);
    item->Y = std::min(origin.y, corner.y);
    item->Width = w;
    item->Height = h;
    item->Bounds = { item->X, item->Y, item->X + w, item->Y + h };
    item->Pen = pen_;
    item->Brush = brush_;
    if (hasPendingClip_) {
        // If the pending clip's corner differs from the image's position, the image is centred.
        if (pendingClip_.left != item->X || pendingClip_.top != item->Y)
            item->ImageSettings.Center = true;
        if (item->Bounds.left == pendingClip_.left && item->Bounds.top == pendingClip_.top) {
            item->X = pendingClip_.left;
            item->Y = pendingClip_.top;
        }
        // The clip is cleared so that it applies to only one image.
        hasPendingClip_ = false;
        pendingClip_ = {};
    } else if (std::nearbyint(w) != src.width() || std::nearbyint(h) != src.height()) {
        item->ImageSettings.Stretch = true;
    }
    auto graphic = std::make_shared<TgtGraphic>();
    graphic->Kind = TgtGraphicKind::gkBitmap;
    graphic->Width = bitmap->width();
    graphic->Height = bitmap->height();
    graphic->Image = bitmap;
    target_.Images.push_back(graphic);
    item->ImageIndex = static_cast<int>(target_.Images.size()) - 1;
    // Only set-DIB-bits items become band candidates. Continuation also requires the band item to
    // still be the last general item.
    if (b.type == EMR_SETDIBITSTODEVICE) {
        lastBandBitmap_ = bitmap;
        lastBandItem_ = item.get();
    }
    addGeneral(item);
}

}  // namespace lumatype
