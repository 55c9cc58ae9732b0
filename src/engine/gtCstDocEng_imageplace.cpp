// Direct drawing of images: a graphic placed at its own size or fitted into a rectangle by the
// placement flags of ImageSettings, an image whose encoded bytes travel with the item, and a
// graphic drawn on the page's recording canvas.
#include "engine/gtCstDocEng.h"

#include "engine/gtPageRecording.h"
#include "platform/Canvas.h"

#include <cmath>

namespace lumatype {

namespace {

// std::nearbyint follows the current rounding mode; under the default mode, 2.5 rounds to 2.
int roundInt(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

// `rect` is converted to pixels but not yet offset by the drawing area.
void TgtCustomDocumentEngine::placeImage(RectF rect, int imageIndex)
{
    if (!canDraw(ecImage, ItemsToRender.irImage))
        return;
    // The rectangle is moved into page pixels before the area test and the index check.
    rect = { rect.left + drawingArea_.left, rect.top + drawingArea_.top, rect.right + drawingArea_.left,
        rect.bottom + drawingArea_.top };
    // An index out of range, an empty slot or a start point outside the area places nothing, and
    // no error is reported.
    if (imageIndex < 0 || imageIndex >= static_cast<int>(imageList_.size()) || !imageList_[imageIndex]
        || !inArea(rect.left, rect.top))
        return;
    const TgtGraphic& g = *imageList_[imageIndex];
    auto item = std::make_shared<TgtImageItem>();
    item->Bounds = rect;
    item->X = rect.left;
    item->Y = rect.top;
    item->ImageSettings = ImageSettings;
    const TgtImageSettings& s = ImageSettings;
    if (s.ActualSize) {
        // With ActualSize, the graphic's pixels are scaled from SourceDPI to ppi_. With SourceDPI
        // 300 and ppi_ 96 the scale is 3.125, so a graphic 600 pixels wide becomes 192. The bounds
        // are rebuilt from that size, and the requested rectangle's size is not used.
        const double scale = s.SourceDPI > 0 ? double(s.SourceDPI) / ppi_ : 1.0;
        item->Width = g.Width / scale;
        item->Height = g.Height / scale;
        item->Bounds = { item->X, item->Y, item->X + item->Width, item->Y + item->Height };
    } else {
        double W = rect.width(), H = rect.height();
        const double w = g.Width, h = g.Height;
        // The aspect ratio is kept only when stretching, or when the graphic exceeds the rectangle
        // in either direction. For example, a 400 by 200 graphic in a 300 by 300 rectangle gives r
        // = 2 and fitted = 150, so the image becomes 300 by 150.
        if (s.KeepAspectRatio && (s.Stretch || w > W || h > H) && w > 0 && h > 0) {
            const double r = w / h;
            if (w > h) {
                const double fitted = W / r;
                if (H < fitted)
                    W = H * r;
                else
                    H = fitted;
            } else {
                const double fitted = H * r;
                if (W < fitted)
                    H = W / r;
                else
                    W = fitted;
            }
        }
        item->Width = roundInt(W);
        item->Height = roundInt(H);
        // Centring uses the unrounded W and H. In the example above, the image moves down by (300
        // - 150) / 2 = 75.
        if (s.Center) {
            item->X += (rect.width() - W) / 2;
            item->Y += (rect.height() - H) / 2;
        }
    }
    // The frame and pen go with the item only when DrawFrame is set; the brush always does.
    if (s.DrawFrame) {
        item->Frame = ItemFrame;
        item->Pen = Pen;
    }
    item->Brush = Brush;
    item->ImageIndex = imageIndex;
    addItem(std::move(item));
}

void TgtCustomDocumentEngine::DrawImageAt(TgtGraphicPtr graphic, double x, double y)
{
    if (!canDraw(ecImage, ItemsToRender.irImage) || !graphic)
        return;
    const int w = graphic->Width, h = graphic->Height;
    // The width and height are read before the graphic is moved into AddImage. An index of -1
    // means the graphic was refused, and then nothing is drawn.
    const int index = AddImage(std::move(graphic));
    if (index < 0)
        return;
    const double left = ToDeviceX(x), top = ToDeviceY(y);
    // The graphic's pixels are taken as 96 per inch.
    placeImage({ left, top, left + w * ppi_ / 96.0, top + h * ppi_ / 96.0 }, index);
}

void TgtCustomDocumentEngine::DrawImageRect(const RectF& rect, TgtGraphicPtr graphic)
{
    if (!canDraw(ecImage, ItemsToRender.irImage))
        return;
    // AddImage reports unsupported graphics; DrawImageIndex then converts the rectangle and places
    // the image.
    const int index = AddImage(std::move(graphic));
    if (index >= 0)
        DrawImageIndex(rect, index);
}

void TgtCustomDocumentEngine::DrawImageIndex(const RectF& rect, int imageIndex)
{
    placeImage(
        { ToDeviceX(rect.left), ToDeviceY(rect.top), ToDeviceX(rect.right), ToDeviceY(rect.bottom) }, imageIndex);
}

void TgtCustomDocumentEngine::DrawImageStream(
    const RectF& rect, int formatCode, int dataLength, const std::string& data)
{
    if (!canDraw(ecImage, ItemsToRender.irImage))
        return;
    auto item = std::make_shared<TgtImageStream>();
    item->Bounds = { ToDeviceX(rect.left), ToDeviceY(rect.top), ToDeviceX(rect.right), ToDeviceY(rect.bottom) };
    item->X = item->Bounds.left;
    item->Y = item->Bounds.top;
    item->Width = item->Bounds.width();
    item->Height = item->Bounds.height();
    item->Data = data;
    item->FormatCode = formatCode;
    item->DataLength = dataLength;
    item->ImageSettings = ImageSettings;
    item->Brush = Brush;
    // The encoded bytes are also stored as a stream graphic appended straight to imageList_,
    // without AddImage's kind check. The item refers to it by the new last index.
    auto graphic = std::make_shared<TgtGraphic>();
    graphic->Kind = TgtGraphicKind::gkStream;
    graphic->Bytes = data;
    imageList_.push_back(std::move(graphic));
    item->ImageIndex = static_cast<int>(imageList_.size()) - 1;
    addItem(std::move(item));
}

void TgtCustomDocumentEngine::DrawGraphic(const RectF& rect, const TgtGraphic& graphic)
{
    // Draws directly onto the page's recording canvas instead of adding an item, and does nothing
    // when RecordingCanvas returns null.
    Canvas* canvas = RecordingCanvas();
    if (!canvas)
        return;
    // Only unitFactor_ is applied, so the rectangle is not offset by the drawing area and does not
    // pass through ToDeviceX or ToDeviceY.
    const Rect dest { roundInt(rect.left * unitFactor_), roundInt(rect.top * unitFactor_),
        roundInt(rect.right * unitFactor_), roundInt(rect.bottom * unitFactor_) };
    if (dest.isEmpty())
        return;
    // A decoded image takes precedence over the graphic's kind. A metafile without one is rendered
    // on white at the destination's size. Any other kind draws nothing.
    if (graphic.Image && !graphic.Image->isEmpty()) {
        canvas->stretchBlt(dest, *graphic.Image, Rect { 0, 0, graphic.Image->width(), graphic.Image->height() });
    } else if (graphic.Kind == TgtGraphicKind::gkMetafile) {
        const Bitmap picture = TgtPageRecording::RenderToBitmap(graphic.Bytes, dest.width(), dest.height(), clWhite);
        canvas->stretchBlt(dest, picture, Rect { 0, 0, picture.width(), picture.height() });
    }
}

void TgtCustomDocumentEngine::PlayMetafile(std::string_view emf, double x, double y)
{
    // The point is converted to device units; nothing happens when no document is in progress.
    if (inProgress_)
        ProcessMetafile(emf, ToDeviceX(x), ToDeviceY(y));
}

}  // namespace lumatype
