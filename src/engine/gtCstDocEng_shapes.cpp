// The base shape operations: a writer that does not draw a kind of shape itself still gets it,
// drawn onto a transparent bitmap handed to RenderShapeBitmap. Also the base text box.
#include "engine/gtCstDocEng.h"

#include "platform/Bitmap.h"
#include "platform/FontManager.h"
#include "platform/RasterCanvas.h"

#include <algorithm>
#include <cmath>

namespace lumatype {

namespace {

// Rounds each coordinate with std::nearbyint, which in the default rounding mode sends halves to
// the even neighbour: (2.5, 3.5) becomes (2, 4).
Point rounded(double x, double y)
{
    return Point { static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y)) };
}

}  // namespace

// Takes the bounding box of the points and draws the shape on a bitmap of that size plus `margin`.
// `draw` gets the offsets (-minX, -minY), so the box's top-left corner lands at pixel (0, 0). The
// bitmap is then placed back at (minX, minY) through RenderShapeBitmap. Nothing is drawn if the
// list is empty, a coordinate is not finite, or the bitmap would be too large.
void TgtCustomDocumentEngine::rasterise(const std::vector<PointF>& points,
    const std::function<void(Canvas&, double, double)>& draw, const lumatype::Pen& pen, const lumatype::Brush* brush,
    int margin)
{
    if (points.empty())
        return;
    double minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const PointF& p : points) {
        // One NaN or infinite coordinate drops the whole shape, because the box and the bitmap
        // size could not be computed.
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Example: x from 10.2 to 30.7 gives ceil(20.5) = 21, plus margin 2, so 23 pixels. The floor
    // of 1 keeps a vertical or horizontal line at least one pixel wide.
    const double w = std::max(1.0, std::ceil(maxX - minX) + margin);
    const double h = std::max(1.0, std::ceil(maxY - minY) + margin);
    // The area is checked in double, so a huge width times height cannot overflow int before the
    // pixel limit is tested.
    if (w > kMaxBitmapSide || h > kMaxBitmapSide || w * h > double(kMaxBitmapPixels))
        return;
    // A background colour the shape does not use becomes the transparent colour.
    Color key = clWhite;
    // A white pen or brush would have its own pixels made transparent, so the key switches to
    // another colour. Only the pen and brush colours are checked.
    if (pen.color == key || (brush && brush->color == key))
        key = RGBColor(255, 0, 254);
    RasterCanvas canvas(static_cast<int>(w), static_cast<int>(h), key);
    canvas.selectPen(pen);
    // With no brush the interior is left in the key colour, so it shows through once the bitmap is
    // marked transparent.
    canvas.selectBrush(brush ? *brush : Brush::clear());
    draw(canvas, -minX, -minY);
    Bitmap bmp = canvas.bitmap();
    bmp.transparent = true;
    bmp.transparentColor = key;
    // The bitmap goes at the unrounded box corner, while the shape inside it was drawn at rounded
    // shifted coordinates.
    RenderShapeBitmap(bmp, minX, minY);
}

void TgtCustomDocumentEngine::RenderLine(const lumatype::Pen& pen, double x1, double y1, double x2, double y2)
{
    rasterise(
        { { x1, y1 }, { x2, y2 } },
        [&](Canvas& c, double dx, double dy) {
            Point a = rounded(x1 + dx, y1 + dy), b = rounded(x2 + dx, y2 + dy);
            c.moveTo(a.x, a.y);
            c.lineTo(b.x, b.y);
        },
        pen, nullptr, 0);
}

void TgtCustomDocumentEngine::RenderRectangle(
    const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2)
{
    rasterise(
        { { x1, y1 }, { x2, y2 } },
        [&](Canvas& c, double dx, double dy) {
            Point a = rounded(x1 + dx, y1 + dy), b = rounded(x2 + dx, y2 + dy);
            c.rectangle(Rect { a.x, a.y, b.x, b.y });
        },
        pen, &brush, 0);
}

void TgtCustomDocumentEngine::RenderRoundRect(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1,
    double y1, double x2, double y2, double cw, double ch)
{
    rasterise(
        { { x1, y1 }, { x2, y2 } },
        [&](Canvas& c, double dx, double dy) {
            Point a = rounded(x1 + dx, y1 + dy), b = rounded(x2 + dx, y2 + dy);
            // The corner sizes are rounded but not shifted, because they are extents, not
            // positions.
            c.roundRect(Rect { a.x, a.y, b.x, b.y }, static_cast<int>(std::nearbyint(cw)),
                static_cast<int>(std::nearbyint(ch)));
        },
        pen, &brush, 0);
}

void TgtCustomDocumentEngine::RenderEllipse(
    const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2)
{
    rasterise(
        { { x1, y1 }, { x2, y2 } },
        [&](Canvas& c, double dx, double dy) {
            Point a = rounded(x1 + dx, y1 + dy), b = rounded(x2 + dx, y2 + dy);
            c.ellipse(Rect { a.x, a.y, b.x, b.y });
        },
        pen, &brush, 0);
}

// An outline uses polyline, which joins consecutive points but does not join the last point back
// to the first. Only a filled polygon gets the brush and the 2-pixel margin.
void TgtCustomDocumentEngine::RenderPolygon(
    const std::vector<PointF>& points, const lumatype::Brush& brush, const lumatype::Pen& pen, bool filled)
{
    rasterise(
        points,
        [&](Canvas& c, double dx, double dy) {
            std::vector<Point> pts;
            for (const PointF& p : points)
                pts.push_back(rounded(p.x + dx, p.y + dy));
            if (filled)
                c.polygon(pts);
            else
                c.polyline(pts);
        },
        pen, filled ? &brush : nullptr, filled ? 2 : 0);
}

// Joins the points of every sub-shape into one list and keeps each sub-shape's count, so
// polyPolygon or polyPolyline can split them apart again. The pen and brush come from the first
// sub-shape only. An item with no sub-shapes draws nothing.
void TgtCustomDocumentEngine::RenderPolyShape(TgtPolyShapeItem& item, bool filled)
{
    if (item.Shapes.empty())
        return;
    std::vector<PointF> all;
    std::vector<int> counts;
    for (const TgtShapeItem& s : item.Shapes) {
        all.insert(all.end(), s.Points.begin(), s.Points.end());
        counts.push_back(s.PointCount());
    }
    const TgtShapeItem& first = item.Shapes.front();
    rasterise(
        all,
        [&](Canvas& c, double dx, double dy) {
            std::vector<Point> pts;
            for (const PointF& p : all)
                pts.push_back(rounded(p.x + dx, p.y + dy));
            // ALTERNATE fills areas crossed by an odd number of edges, so overlaps become holes;
            // WINDING fills every area with a nonzero winding number.
            c.setPolyFillMode(item.AlternateFill ? ALTERNATE : WINDING);
            if (filled)
                c.polyPolygon(pts, counts);
            else
                c.polyPolyline(pts, counts);
        },
        first.Pen, filled ? &first.Brush : nullptr, 2);
}

// Reads counts from index 1 onward and treats negative counts as zero. It stops at the first count
// that would run past the points. Example: 10 points and Counts {c0, 4, 4, 5} keep 4 and 4 (8
// points), and 5 is dropped because 13 > 10. With no usable count nothing is drawn.
void TgtCustomDocumentEngine::RenderPolyPolygon(TgtPolyPolygonItem& item)
{
    std::vector<int> counts;
    std::size_t total = 0;
    for (std::size_t i = 1; i < item.Counts.size(); ++i) {
        const int n = std::max(0, item.Counts[i]);
        if (total + n > item.Points.size())
            break;
        counts.push_back(n);
        total += n;
    }
    if (counts.empty())
        return;
    // Only the points that the counts cover are copied, so trailing points neither widen the
    // bounding box nor reach polyPolygon.
    std::vector<PointF> used(item.Points.begin(), item.Points.begin() + static_cast<long>(total));
    rasterise(
        used,
        [&](Canvas& c, double dx, double dy) {
            std::vector<Point> pts;
            for (const PointF& p : used)
                pts.push_back(rounded(p.x + dx, p.y + dy));
            c.setPolyFillMode(item.AlternateFill ? ALTERNATE : WINDING);
            c.polyPolygon(pts, counts);
        },
        item.Pen, &item.Brush, 2);
}

namespace {

// Arc-like shapes: bounding box corners, then the start and end points.
template <class DrawFn> void arcShape(const std::vector<PointF>& p, Canvas& c, double dx, double dy, DrawFn fn)
{
    // p[0] and p[1] are the corners of the bounding box; p[2] and p[3] are the start and end
    // points, rounded after the same shift.
    Point a = rounded(p[0].x + dx, p[0].y + dy), b = rounded(p[1].x + dx, p[1].y + dy);
    fn(Rect { a.x, a.y, b.x, b.y }, rounded(p[2].x + dx, p[2].y + dy), rounded(p[3].x + dx, p[3].y + dy));
}

}  // namespace

void TgtCustomDocumentEngine::RenderArc(
    const lumatype::Pen& pen, double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    std::vector<PointF> p { { x1, y1 }, { x2, y2 }, { x3, y3 }, { x4, y4 } };
    // Only the two box corners size the bitmap. The start and end points set directions and can
    // lie outside the box.
    rasterise(
        { p[0], p[1] },
        [&](Canvas& c, double dx, double dy) {
            arcShape(p, c, dx, dy, [&](Rect r, Point s, Point e) { c.arc(r, s, e); });
        },
        pen, nullptr, 0);
}

void TgtCustomDocumentEngine::RenderPie(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1,
    double x2, double y2, double x3, double y3, double x4, double y4)
{
    std::vector<PointF> p { { x1, y1 }, { x2, y2 }, { x3, y3 }, { x4, y4 } };
    rasterise(
        { p[0], p[1] },
        [&](Canvas& c, double dx, double dy) {
            arcShape(p, c, dx, dy, [&](Rect r, Point s, Point e) { c.pie(r, s, e); });
        },
        pen, &brush, 0);
}

void TgtCustomDocumentEngine::RenderChord(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1,
    double x2, double y2, double x3, double y3, double x4, double y4)
{
    std::vector<PointF> p { { x1, y1 }, { x2, y2 }, { x3, y3 }, { x4, y4 } };
    rasterise(
        { p[0], p[1] },
        [&](Canvas& c, double dx, double dy) {
            arcShape(p, c, dx, dy, [&](Rect r, Point s, Point e) { c.chord(r, s, e); });
        },
        pen, &brush, 0);
}

void TgtCustomDocumentEngine::RenderPolyBezier(const std::vector<PointF>& points, const lumatype::Pen& pen)
{
    // Fewer than four points cannot make one cubic segment, so nothing is drawn.
    if (points.size() < 4)
        return;
    rasterise(
        points,
        [&](Canvas& c, double dx, double dy) {
            std::vector<Point> pts;
            // Whole segments only: a start point and three points per segment.
            const std::size_t n = 1 + (points.size() - 1) / 3 * 3;
            for (std::size_t i = 0; i < n; ++i)
                pts.push_back(rounded(points[i].x + dx, points[i].y + dy));
            c.polyBezier(pts);
        },
        pen, nullptr, 0);
}

// Draws each frame side that is switched on, then fills the box with the brush and no outline,
// then lays out the text. Each step is a separate call to the shape or text routines.
void TgtCustomDocumentEngine::RenderTextBox(TgtTextBoxItem& item)
{
    const double l = item.X, t = item.Y, r = item.X + item.Width, b = item.Y + item.Height;
    if (item.Frame.IsLeft)
        RenderLine(item.Pen, l, t, l, b);
    if (item.Frame.IsTop)
        RenderLine(item.Pen, l, t, r, t);
    if (item.Frame.IsRight)
        RenderLine(item.Pen, r, t, r, b);
    if (item.Frame.IsBottom)
        RenderLine(item.Pen, l, b, r, b);
    // The fill gets a null pen, so the box edges come only from the frame sides chosen above.
    lumatype::Pen clearPen = item.Pen;
    clearPen.style = PS_NULL;
    RenderRectangle(clearPen, item.Brush, l, t, r, b);
    // The lines over the box, on a clear background.
    TgtTextItem lines = item;
    lines.Brush.style = BS_NULL;
    // The frame's pixel sizes serve as the insets between the box edges and the text.
    LayoutTextInBox(lines, item.HorzAlignment, item.Frame.LeftPx(), item.Frame.TopPx(), item.Frame.RightPx(),
        item.Frame.BottomPx(), item.Height, item.Width, item.VertAlignment);
}

}  // namespace lumatype
