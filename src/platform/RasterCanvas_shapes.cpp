// RasterCanvas: lines, shapes, fills and bitmaps.
#include "RasterCanvasImpl.h"

#include <algorithm>
#include <cmath>

namespace lumatype {

namespace {

// Starts a new figure at `from` unless the path already ends there (a figure being continued
// inside a path bracket).
void continueFrom(cairo_t* cr, Point from)
{
    if (cairo_has_current_point(cr)) {
        double x = 0, y = 0;
        cairo_get_current_point(cr, &x, &y);
        if (std::fabs(x - from.x) < 1e-3 && std::fabs(y - from.y) < 1e-3)
            return;
    }
    cairo_move_to(cr, from.x, from.y);
}

void addPoints(cairo_t* cr, std::span<const Point> pts, bool close)
{
    if (pts.empty())
        return;
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (std::size_t i = 1; i < pts.size(); ++i)
        cairo_line_to(cr, pts[i].x, pts[i].y);
    if (close)
        cairo_close_path(cr);
}

// Consecutive figures of `counts[i]` points each (the canvas front has checked the counts).
void addFigures(cairo_t* cr, std::span<const Point> pts, std::span<const int> counts, bool close)
{
    std::size_t at = 0;
    for (int n : counts) {
        addPoints(cr, pts.subspan(at, std::size_t(n)), close);
        at += std::size_t(n);
    }
}

void addBeziers(cairo_t* cr, std::span<const Point> pts)
{
    for (std::size_t i = 0; i + 2 < pts.size(); i += 3)
        cairo_curve_to(cr, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, pts[i + 2].x, pts[i + 2].y);
}

// The figure box of a shape: GDI excludes the right and bottom edges, so the outline runs
// through the pixels from left to right − 1.
RectF figureBox(const Rect& r0)
{
    const Rect r = r0.normalized();
    return { double(r.left), double(r.top), double(std::max(r.left, r.right - 1)),
        double(std::max(r.top, r.bottom - 1)) };
}

// Angle of the ray from the box's centre towards `p`, in the ellipse's unit circle.
double rayAngle(const RectF& b, Point p)
{
    const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    const double rx = std::max(b.width() / 2, 1e-9), ry = std::max(b.height() / 2, 1e-9);
    return std::atan2((p.y - cy) / ry, (p.x - cx) / rx);
}

}  // namespace

void RasterCanvas::Impl::ellipseArc(const Rect& box, double a1, double a2, bool counterClockwise)
{
    const RectF b = figureBox(box);
    const double rx = b.width() / 2, ry = b.height() / 2;
    if (rx <= 0 || ry <= 0) {
        cairo_move_to(cr, b.left, b.top);
        cairo_line_to(cr, b.right, b.bottom);
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
    cairo_scale(cr, rx, ry);
    // On a y-down surface, counter-clockwise on screen means decreasing angles.
    if (counterClockwise)
        cairo_arc_negative(cr, 0, 0, 1, a1, a2);
    else
        cairo_arc(cr, 0, 0, 1, a1, a2);
    cairo_restore(cr);
}

void RasterCanvas::doMoveTo(Point) { }

void RasterCanvas::doLineTo(Point p)
{
    impl_->beginShape(*this);
    continueFrom(impl_->cr, state().currentPosition);
    cairo_line_to(impl_->cr, p.x, p.y);
    impl_->endShape(*this, false, true);
}

void RasterCanvas::doPolyline(std::span<const Point> pts)
{
    impl_->beginShape(*this);
    addPoints(impl_->cr, pts, false);
    impl_->endShape(*this, false, true);
}

void RasterCanvas::doPolylineTo(std::span<const Point> pts)
{
    impl_->beginShape(*this);
    continueFrom(impl_->cr, state().currentPosition);
    for (const Point& p : pts)
        cairo_line_to(impl_->cr, p.x, p.y);
    impl_->endShape(*this, false, true);
}

void RasterCanvas::doPolygon(std::span<const Point> pts)
{
    impl_->beginShape(*this);
    addPoints(impl_->cr, pts, true);
    impl_->endShape(*this, true, true);
}

void RasterCanvas::doPolyPolygon(std::span<const Point> pts, std::span<const int> counts)
{
    impl_->beginShape(*this);
    addFigures(impl_->cr, pts, counts, true);
    impl_->endShape(*this, true, true);
}

void RasterCanvas::doPolyPolyline(std::span<const Point> pts, std::span<const int> counts)
{
    impl_->beginShape(*this);
    addFigures(impl_->cr, pts, counts, false);
    impl_->endShape(*this, false, true);
}

void RasterCanvas::doPolyBezier(std::span<const Point> pts)
{
    impl_->beginShape(*this);
    cairo_move_to(impl_->cr, pts[0].x, pts[0].y);
    addBeziers(impl_->cr, pts.subspan(1));
    impl_->endShape(*this, false, true);
}

void RasterCanvas::doPolyBezierTo(std::span<const Point> pts)
{
    impl_->beginShape(*this);
    continueFrom(impl_->cr, state().currentPosition);
    addBeziers(impl_->cr, pts);
    impl_->endShape(*this, false, true);
}

void RasterCanvas::doRectangle(const Rect& r)
{
    const RectF b = figureBox(r);
    impl_->beginShape(*this);
    cairo_rectangle(impl_->cr, b.left, b.top, b.width(), b.height());
    impl_->endShape(*this, true, true);
}

void RasterCanvas::doRoundRect(const Rect& r, Size corner)
{
    const RectF b = figureBox(r);
    const double rx = std::min(std::abs(corner.cx) / 2.0, b.width() / 2),
                 ry = std::min(std::abs(corner.cy) / 2.0, b.height() / 2);
    impl_->beginShape(*this);
    cairo_t* cr = impl_->cr;
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, b.left, b.top, b.width(), b.height());
    } else {
        auto corner_ = [&](double cx, double cy, double from) {
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, rx, ry);
            cairo_arc(cr, 0, 0, 1, from, from + M_PI / 2);
            cairo_restore(cr);
        };
        cairo_new_sub_path(cr);
        corner_(b.right - rx, b.top + ry, -M_PI / 2);
        corner_(b.right - rx, b.bottom - ry, 0);
        corner_(b.left + rx, b.bottom - ry, M_PI / 2);
        corner_(b.left + rx, b.top + ry, M_PI);
        cairo_close_path(cr);
    }
    impl_->endShape(*this, true, true);
}

void RasterCanvas::doEllipse(const Rect& r)
{
    impl_->beginShape(*this);
    cairo_new_sub_path(impl_->cr);
    impl_->ellipseArc(r, 0, 2 * M_PI, false);
    cairo_close_path(impl_->cr);
    impl_->endShape(*this, true, true);
}

void RasterCanvas::Impl::arcShape(const Canvas& canvas, const Rect& box, Point start, Point end, ArcKind kind)
{
    const RectF b = figureBox(box);
    double a1 = rayAngle(b, start), a2 = rayAngle(b, end);
    const bool ccw = canvas.state().arcDirection != AD_CLOCKWISE;
    if (a1 == a2)  // the same ray: the whole ellipse
        a2 = ccw ? a1 - 2 * M_PI : a1 + 2 * M_PI;
    beginShape(canvas);
    const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    const double sx = cx + b.width() / 2 * std::cos(a1), sy = cy + b.height() / 2 * std::sin(a1);
    switch (kind) {
    case ArcKind::ArcTo:
        continueFrom(cr, canvas.state().currentPosition);
        cairo_line_to(cr, sx, sy);
        break;
    case ArcKind::Pie:
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, sx, sy);
        break;
    default:
        cairo_new_sub_path(cr);
        break;
    }
    ellipseArc(box, a1, a2, ccw);
    const bool closed = kind == ArcKind::Chord || kind == ArcKind::Pie;
    if (closed)
        cairo_close_path(cr);
    endShape(canvas, closed, true);
}

void RasterCanvas::doArc(const Rect& r, Point s, Point e) { impl_->arcShape(*this, r, s, e, Impl::ArcKind::Arc); }
void RasterCanvas::doArcTo(const Rect& r, Point s, Point e) { impl_->arcShape(*this, r, s, e, Impl::ArcKind::ArcTo); }
void RasterCanvas::doChord(const Rect& r, Point s, Point e) { impl_->arcShape(*this, r, s, e, Impl::ArcKind::Chord); }
void RasterCanvas::doPie(const Rect& r, Point s, Point e) { impl_->arcShape(*this, r, s, e, Impl::ArcKind::Pie); }

void RasterCanvas::doFillRect(const Rect& r0, const Brush& brush)
{
    const Rect r = r0.normalized();
    cairo_new_path(impl_->cr);
    impl_->useLogical(*this, false);
    cairo_rectangle(impl_->cr, r.left, r.top, r.width(), r.height());
    impl_->fillWith(*this, brush);
    cairo_new_path(impl_->cr);
}

void RasterCanvas::doSetPixel(Point p, Color c)
{
    const PointF d = deviceTransform().apply(p.x, p.y);
    cairo_new_path(impl_->cr);
    impl_->useDevice();
    cairo_rectangle(impl_->cr, std::floor(d.x), std::floor(d.y), 1, 1);
    impl_->setColor(c);
    cairo_fill(impl_->cr);
}

void RasterCanvas::doPatBlt(const Rect& r0, std::uint32_t rop)
{
    const Rect r = r0.normalized();
    cairo_t* cr = impl_->cr;
    cairo_new_path(cr);
    impl_->useLogical(*this, false);
    cairo_rectangle(cr, r.left, r.top, r.width(), r.height());
    cairo_save(cr);
    switch (rop) {
    case BLACKNESS:
        impl_->setColor(clBlack);
        break;
    case WHITENESS:
        impl_->setColor(clWhite);
        break;
    case DSTINVERT:
        cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
        impl_->setColor(clWhite);
        break;
    case PATINVERT:
        cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
        if (!impl_->setBrush(*this, state().brush))
            cairo_set_source_rgba(cr, 0, 0, 0, 0);
        break;
    default:
        if (!impl_->setBrush(*this, state().brush))
            cairo_set_source_rgba(cr, 0, 0, 0, 0);
        break;
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

void RasterCanvas::doStretchBlt(const Rect& dest, const Bitmap& bmp, const Rect& src, std::uint32_t rop)
{
    impl_->drawBitmap(*this, dest, bmp, src, rop);
}

void RasterCanvas::Impl::drawBitmap(
    const Canvas& canvas, const Rect& dest, const Bitmap& bmp, const Rect& src, std::uint32_t rop)
{
    const int dw = dest.width(), dh = dest.height(), sw = src.width(), sh = src.height();
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0)
        return;
    const XForm dev = canvas.deviceTransform();
    if (rop != SRCCOPY && dev.eM12 == 0 && dev.eM21 == 0) {
        // Other raster operations combine with the pixels already there, one by one.
        const PointF a = dev.apply(dest.left, dest.top), b = dev.apply(dest.right, dest.bottom);
        cairo_surface_flush(surface);
        pixels.stretchDraw(bmp, src,
            Rect { int(std::lround(a.x)), int(std::lround(a.y)), int(std::lround(b.x)), int(std::lround(b.y)) }, rop);
        cairo_surface_mark_dirty(surface);
        return;
    }
    cairo_surface_t* image = surfaceOf(bmp);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
    cairo_surface_destroy(image);
    // user (logical) → pattern: src.left + (u − dest.left) · sw / dw
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, src.left, src.top);
    cairo_matrix_scale(&m, double(sw) / dw, double(sh) / dh);
    cairo_matrix_translate(&m, -dest.left, -dest.top);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_filter(
        pattern, canvas.state().stretchMode == HALFTONE ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_new_path(cr);
    useLogical(canvas, false);
    const Rect d = dest.normalized();
    cairo_rectangle(cr, d.left, d.top, d.width(), d.height());
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

}  // namespace lumatype
