// TgtCustomGraphicsEngine: drawing a page's items onto the page picture.
#include "images/gtCstGfxEng.h"

#include "platform/RasterCanvas.h"
#include "platform/emf/EmfRecorder.h"

#include <cmath>

namespace lumatype {

namespace {

int px(double v) { return static_cast<int>(std::nearbyint(v)); }

Point pt(double x, double y) { return { px(x), px(y) }; }

Rect box(double x1, double y1, double x2, double y2) { return Rect { px(x1), px(y1), px(x2), px(y2) }; }

std::vector<Point> points(const std::vector<PointF>& from)
{
    std::vector<Point> to;
    to.reserve(from.size());
    for (const PointF& p : from)
        to.push_back(pt(p.x, p.y));
    return to;
}

// The image with its frame: larger by the pen width on each framed side, the frame lines centred
// half a pen width inside the edges. `left` and `top` receive what was added on those sides.
Bitmap framed(const Bitmap& image, const TgtImageItem& item, int& left, int& top)
{
    const int w = std::max(1, item.Pen.width);
    const TgtFrame& f = item.Frame;
    left = f.IsLeft ? w : 0;
    top = f.IsTop ? w : 0;
    const int width = image.width() + left + (f.IsRight ? w : 0);
    const int height = image.height() + top + (f.IsBottom ? w : 0);
    RasterCanvas canvas(width, height, ResolveColor(item.Brush.color));
    canvas.drawBitmap(left, top, image);
    canvas.selectPen(item.Pen);
    const int half = w / 2;
    auto line = [&](int x1, int y1, int x2, int y2) {
        canvas.moveTo(x1, y1);
        canvas.lineTo(x2, y2);
    };
    if (f.IsLeft)
        line(half, 0, half, height);
    if (f.IsRight)
        line(width - w + half, 0, width - w + half, height);
    if (f.IsTop)
        line(0, half, width, half);
    if (f.IsBottom)
        line(0, height - w + half, width, height - w + half);
    Bitmap result = canvas.bitmap();
    result.setPixelFormat(image.pixelFormat());
    return result;
}

}  // namespace

void TgtCustomGraphicsEngine::RenderText(TgtTextItem& item)
{
    if (item.Lines.empty())
        return;
    Canvas& c = PageCanvas();
    const std::u16string text = ExpandVariables(item.Lines.front(), true);
    lumatype::Font font = item.Font;
    c.selectFont(font);
    c.setTextColor(font.color);
    const lumatype::Brush& brush = item.Brush;
    if (brush.style == BS_SOLID || brush.isNull() || item.Angle != 0) {
        // A clear brush, or one in the window colour, leaves the text background transparent.
        const bool transparent = brush.isNull() || ResolveColor(brush.color) == ResolveColor(clWindow);
        c.setBkMode(transparent ? TRANSPARENT : OPAQUE);
        c.setBkColor(brush.color);
    } else {
        // A patterned background is drawn as a box under the text.
        const Size extent = MeasureText(text, font);
        RenderRectangle(
            lumatype::Pen { PS_NULL, 1, clBlack }, brush, item.X, item.Y, item.X + extent.cx, item.Y + extent.cy);
        c.setBkMode(TRANSPARENT);
    }
    c.selectBrush(brush);
    const std::uint32_t direction = item.RightToLeft ? std::uint32_t(ETO_RTLREADING) : 0u;
    if (item.HasClipRect) {
        const Rect clip = box(item.ClipRect.left, item.ClipRect.top, item.ClipRect.right, item.ClipRect.bottom);
        c.extTextOut(px(item.X), px(item.Y), ETO_CLIPPED | direction, &clip, text);
    } else {
        font.escapement = item.Angle * 10;
        font.orientation = font.escapement;
        c.selectFont(font);
        c.extTextOut(px(item.X), px(item.Y), direction, nullptr, text);
    }
}

void TgtCustomGraphicsEngine::RenderImage(TgtImageItem& item)
{
    std::unique_ptr<Bitmap> image = ImageToBitmap(item);
    if (!image || image->isEmpty())
        return;
    Bitmap picture = std::move(*image);
    int x = px(item.X), y = px(item.Y);
    if (item.ImageSettings.DrawFrame) {
        int left = 0, top = 0;
        picture = framed(picture, item, left, top);
        x -= left;
        y -= top;
    }
    if (item.ImageSettings.Rotation % 360 != 0) {
        Point offset;
        picture = picture.rotated(item.ImageSettings.Rotation, ResolveColor(BackgroundColor), &offset);
        x += offset.x;
        y += offset.y;
    }
    PageCanvas().drawBitmap(x, y, picture);
}

void TgtCustomGraphicsEngine::ShapeTools(const lumatype::Pen& pen, const lumatype::Brush* brush)
{
    Canvas& c = PageCanvas();
    c.selectPen(pen);
    if (brush)
        c.selectBrush(*brush);
}

void TgtCustomGraphicsEngine::RenderLine(const lumatype::Pen& pen, double x1, double y1, double x2, double y2)
{
    ShapeTools(pen, nullptr);
    Canvas& c = PageCanvas();
    c.moveTo(px(x1), px(y1));
    c.lineTo(px(x2), px(y2));
}

void TgtCustomGraphicsEngine::RenderRectangle(
    const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2)
{
    ShapeTools(pen, &brush);
    PageCanvas().rectangle(box(x1, y1, x2, y2));
    PageCanvas().selectBrush(lumatype::Brush::solid(clWhite));
}

void TgtCustomGraphicsEngine::RenderRoundRect(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1,
    double y1, double x2, double y2, double cornerWidth, double cornerHeight)
{
    ShapeTools(pen, &brush);
    PageCanvas().roundRect(box(x1, y1, x2, y2), px(cornerWidth), px(cornerHeight));
    PageCanvas().selectBrush(lumatype::Brush::solid(clWhite));
}

void TgtCustomGraphicsEngine::RenderEllipse(
    const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2)
{
    ShapeTools(pen, &brush);
    PageCanvas().ellipse(box(x1, y1, x2, y2));
    PageCanvas().selectBrush(lumatype::Brush::solid(clWhite));
}

void TgtCustomGraphicsEngine::RenderPolygon(
    const std::vector<PointF>& pts, const lumatype::Brush& brush, const lumatype::Pen& pen, bool filled)
{
    ShapeTools(pen, filled ? &brush : nullptr);
    if (filled) {
        PageCanvas().polygon(points(pts));
        PageCanvas().selectBrush(lumatype::Brush::solid(clWhite));
    } else {
        PageCanvas().polyline(points(pts));
    }
}

void TgtCustomGraphicsEngine::RenderArc(
    const lumatype::Pen& pen, double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    ShapeTools(pen, nullptr);
    PageCanvas().arc(box(x1, y1, x2, y2), pt(x3, y3), pt(x4, y4));
}

void TgtCustomGraphicsEngine::RenderPie(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1,
    double x2, double y2, double x3, double y3, double x4, double y4)
{
    ShapeTools(pen, &brush);
    PageCanvas().pie(box(x1, y1, x2, y2), pt(x3, y3), pt(x4, y4));
    PageCanvas().selectBrush(lumatype::Brush::solid(clWhite));
}

void TgtCustomGraphicsEngine::RenderChord(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1,
    double x2, double y2, double x3, double y3, double x4, double y4)
{
    ShapeTools(pen, &brush);
    PageCanvas().chord(box(x1, y1, x2, y2), pt(x3, y3), pt(x4, y4));
    PageCanvas().selectBrush(lumatype::Brush::solid(clWhite));
}

void TgtCustomGraphicsEngine::RenderPolyBezier(const std::vector<PointF>& pts, const lumatype::Pen& pen)
{
    ShapeTools(pen, nullptr);
    PageCanvas().polyBezier(points(pts));
}

}  // namespace lumatype
