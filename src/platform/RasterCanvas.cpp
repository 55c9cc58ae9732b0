#include "RasterCanvas.h"

#include "Error.h"
#include "RasterCanvasImpl.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lumatype {

// --- the surface --------------------------------------------------------------------------

RasterCanvas::Impl::Impl(int width, int height, Color background)
    : pixels(width, height, PixelFormat::pf32bit)
{
    pixels.fill(background);
    surface = cairo_image_surface_create_for_data(
        pixels.data().data(), CAIRO_FORMAT_RGB24, width, height, int(pixels.stride()));
    cr = cairo_create(surface);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        throw Error("Cannot create a drawing surface of " + std::to_string(width) + " x " + std::to_string(height));
}

RasterCanvas::Impl::~Impl()
{
    clearPath();
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

cairo_matrix_t RasterCanvas::Impl::matrixOf(const XForm& xf, bool half)
{
    cairo_matrix_t m;
    const double shift = half ? 0.5 : 0.0;
    cairo_matrix_init(&m, xf.eM11, xf.eM12, xf.eM21, xf.eM22, xf.eDx + shift, xf.eDy + shift);
    return m;
}

void RasterCanvas::Impl::useLogical(const Canvas& canvas, bool half)
{
    const cairo_matrix_t m = matrixOf(canvas.deviceTransform(), half);
    cairo_set_matrix(cr, &m);
}

void RasterCanvas::Impl::useDevice() { cairo_identity_matrix(cr); }

void RasterCanvas::Impl::clearPath()
{
    if (path)
        cairo_path_destroy(path);
    path = nullptr;
}

void RasterCanvas::Impl::keepPath()
{
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    useDevice();
    clearPath();
    path = cairo_copy_path(cr);
    cairo_set_matrix(cr, &m);
    cairo_new_path(cr);
}

void RasterCanvas::Impl::beginShape(const Canvas& canvas)
{
    cairo_new_path(cr);
    if (canvas.inPath() && path) {
        useDevice();
        cairo_append_path(cr, path);
    }
    useLogical(canvas);
}

void RasterCanvas::Impl::endShape(const Canvas& canvas, bool fill, bool stroke)
{
    if (canvas.inPath()) {
        keepPath();
        return;
    }
    if (fill)
        fillWith(canvas, canvas.state().brush);
    if (stroke)
        strokeWith(canvas);
    cairo_new_path(cr);
}

void RasterCanvas::Impl::setColor(Color c)
{
    c = ResolveColor(c);
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

namespace {

// An 8 × 8 tile of one hatch, lines in `ink` over `paper` (or over nothing when transparent).
cairo_pattern_t* hatchPattern(std::uint32_t hatch, Color ink, Color paper, bool transparent)
{
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* t = cairo_create(tile);
    if (!transparent) {
        const Color p = ResolveColor(paper);
        cairo_set_source_rgb(t, GetRValue(p) / 255.0, GetGValue(p) / 255.0, GetBValue(p) / 255.0);
        cairo_paint(t);
    }
    const Color i = ResolveColor(ink);
    cairo_set_source_rgb(t, GetRValue(i) / 255.0, GetGValue(i) / 255.0, GetBValue(i) / 255.0);
    cairo_set_antialias(t, CAIRO_ANTIALIAS_NONE);
    for (int k = 0; k < 8; ++k) {
        const bool h = hatch == HS_HORIZONTAL || hatch == HS_CROSS, v = hatch == HS_VERTICAL || hatch == HS_CROSS;
        const bool f = hatch == HS_FDIAGONAL || hatch == HS_DIAGCROSS,
                   b = hatch == HS_BDIAGONAL || hatch == HS_DIAGCROSS;
        if (h)
            cairo_rectangle(t, k, 7, 1, 1);
        if (v)
            cairo_rectangle(t, 7, k, 1, 1);
        if (f)
            cairo_rectangle(t, k, k, 1, 1);
        if (b)
            cairo_rectangle(t, 7 - k, k, 1, 1);
    }
    cairo_fill(t);
    cairo_destroy(t);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    cairo_surface_destroy(tile);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    return pattern;
}

}  // namespace

cairo_surface_t* RasterCanvas::Impl::surfaceOf(const Bitmap& bmp)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bmp.width(), bmp.height());
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const Color key = ResolveColor(bmp.transparentColor);
    for (int y = 0; y < bmp.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
        for (int x = 0; x < bmp.width(); ++x) {
            const Color c = bmp.pixel(x, y);
            row[x] = bmp.transparent && c == key
                ? 0u
                : 0xFF000000u | std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 | GetBValue(c);
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

bool RasterCanvas::Impl::setBrush(const Canvas& canvas, const Brush& brush)
{
    const DeviceContextState& st = canvas.state();
    if (brush.isNull())
        return false;
    cairo_pattern_t* pattern = nullptr;
    if (brush.style == BS_HATCHED) {
        pattern = hatchPattern(brush.hatch, brush.color, st.backgroundColor, st.backgroundMode == TRANSPARENT);
    } else if (brush.hasPattern()) {
        cairo_surface_t* s = surfaceOf(*brush.pattern);
        pattern = cairo_pattern_create_for_surface(s);
        cairo_surface_destroy(s);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    }
    if (!pattern) {
        setColor(brush.color);
        return true;
    }
    // Patterns are anchored at the brush origin in device pixels, whatever the transform.
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, -st.brushOrigin.x, -st.brushOrigin.y);
    cairo_matrix_t user;
    cairo_get_matrix(cr, &user);
    cairo_matrix_multiply(&m, &user, &m);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
    return true;
}

void RasterCanvas::Impl::fillWith(const Canvas& canvas, const Brush& brush)
{
    if (!setBrush(canvas, brush))
        return;
    cairo_set_fill_rule(
        cr, canvas.state().polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill_preserve(cr);
}

void RasterCanvas::Impl::strokeWith(const Canvas& canvas)
{
    const DeviceContextState& st = canvas.state();
    const Pen& pen = st.pen;
    if (pen.isNull() || st.rop2 == R2_NOP)
        return;
    Color color = pen.color;
    if (st.rop2 == R2_BLACK)
        color = clBlack;
    if (st.rop2 == R2_WHITE)
        color = clWhite;
    if (st.rop2 == R2_NOTCOPYPEN)
        color = ~ResolveColor(color) & 0xFFFFFF;
    setColor(color);

    // Width in device pixels: a zero-width pen is one pixel whatever the transform.
    const XForm dev = canvas.deviceTransform();
    const double scale = std::sqrt(std::fabs(double(dev.eM11) * dev.eM22 - double(dev.eM12) * dev.eM21));
    const double width = std::max(1.0, pen.width * scale);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_line_width(cr, width);
    const std::uint32_t cap = pen.style & PS_ENDCAP_MASK, join = pen.style & PS_JOIN_MASK;
    const bool geometric = (pen.style & PS_TYPE_MASK) == PS_GEOMETRIC || pen.width > 1;
    cairo_set_line_cap(cr,
        !geometric                    ? CAIRO_LINE_CAP_BUTT
            : cap == PS_ENDCAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
            : cap == PS_ENDCAP_FLAT   ? CAIRO_LINE_CAP_BUTT
                                      : CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr,
        !geometric                  ? CAIRO_LINE_JOIN_MITER
            : join == PS_JOIN_BEVEL ? CAIRO_LINE_JOIN_BEVEL
            : join == PS_JOIN_MITER ? CAIRO_LINE_JOIN_MITER
                                    : CAIRO_LINE_JOIN_ROUND);
    cairo_set_miter_limit(cr, std::max(1.0f, st.miterLimit));
    // Dash patterns of the screen, in pen widths for wide pens.
    const double u = geometric ? width : 1.0;
    std::vector<double> dashes;
    switch (pen.kind()) {
    case PS_DASH:
        dashes = { 18 * u, 6 * u };
        break;
    case PS_DOT:
        dashes = { 3 * u, 3 * u };
        break;
    case PS_ALTERNATE:
        dashes = { 1, 1 };
        break;
    case PS_DASHDOT:
        dashes = { 9 * u, 6 * u, 3 * u, 6 * u };
        break;
    case PS_DASHDOTDOT:
        dashes = { 9 * u, 3 * u, 3 * u, 3 * u, 3 * u, 3 * u };
        break;
    default:
        break;
    }
    cairo_set_dash(cr, dashes.data(), int(dashes.size()), 0);
    cairo_stroke_preserve(cr);
    cairo_restore(cr);
}

// --- clipping -----------------------------------------------------------------------------

void RasterCanvas::Impl::clipCurrentPath(int mode, cairo_fill_rule_t rule)
{
    if (mode == RGN_DIFF || mode == RGN_XOR) {
        // Everything but the path: the page rectangle around it, filled even-odd.
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        useDevice();
        cairo_rectangle(cr, -1, -1, pixels.width() + 2, pixels.height() + 2);
        cairo_set_matrix(cr, &m);
        rule = CAIRO_FILL_RULE_EVEN_ODD;
    }
    if (mode == RGN_COPY) {
        cairo_path_t* p = cairo_copy_path(cr);
        cairo_reset_clip(cr);
        cairo_new_path(cr);
        cairo_append_path(cr, p);
        cairo_path_destroy(p);
    }
    cairo_set_fill_rule(cr, rule);
    cairo_clip(cr);
}

void RasterCanvas::Impl::clipRects(std::span<const Rect> rects, int mode)
{
    useDevice();
    std::vector<Rect> area(rects.begin(), rects.end());
    if (mode == RGN_OR || mode == RGN_XOR) {
        // cairo clips only narrow down: rebuild from the current clip's rectangles.
        cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
        if (list->status == CAIRO_STATUS_SUCCESS)
            for (int i = 0; i < list->num_rectangles; ++i) {
                const cairo_rectangle_t& r = list->rectangles[i];
                area.push_back(Rect { int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.x + r.width)),
                    int(std::lround(r.y + r.height)) });
            }
        cairo_rectangle_list_destroy(list);
        cairo_reset_clip(cr);
    }
    if (mode == RGN_COPY) {
        cairo_reset_clip(cr);
        if (area.empty())
            return;  // back to the whole page
    }
    cairo_new_path(cr);
    for (const Rect& r0 : area) {
        const Rect r = r0.normalized();
        cairo_rectangle(cr, r.left, r.top, r.width(), r.height());
    }
    clipCurrentPath(mode == RGN_OR || mode == RGN_COPY ? RGN_AND : mode,
        mode == RGN_XOR ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
}

// --- the canvas ---------------------------------------------------------------------------

RasterCanvas::RasterCanvas(int width, int height, Color background)
    : impl_(std::make_unique<Impl>(width, height, background))
{
}
RasterCanvas::~RasterCanvas() = default;

int RasterCanvas::width() const { return impl_->pixels.width(); }

long long RasterCanvas::missingGlyphs() const { return impl_->missingGlyphs; }
int RasterCanvas::height() const { return impl_->pixels.height(); }

Bitmap RasterCanvas::bitmap() const
{
    cairo_surface_flush(impl_->surface);
    Bitmap copy = impl_->pixels;
    for (int y = 0; y < copy.height(); ++y) {
        std::uint8_t* row = copy.scanLine(y);
        for (int x = 0; x < copy.width(); ++x)
            row[4 * x + 3] = 255;
    }
    return copy;
}

void RasterCanvas::doSaveDC() { cairo_save(impl_->cr); }

void RasterCanvas::doRestoreDC(int, int popped)
{
    for (int i = 0; i < popped; ++i)
        cairo_restore(impl_->cr);
}

void RasterCanvas::doIntersectClipRect(const Rect& r)
{
    impl_->useLogical(*this, false);
    cairo_new_path(impl_->cr);
    cairo_rectangle(impl_->cr, r.left, r.top, r.width(), r.height());
    impl_->clipCurrentPath(RGN_AND, CAIRO_FILL_RULE_WINDING);
}

void RasterCanvas::doExcludeClipRect(const Rect& r)
{
    impl_->useLogical(*this, false);
    cairo_new_path(impl_->cr);
    cairo_rectangle(impl_->cr, r.left, r.top, r.width(), r.height());
    impl_->clipCurrentPath(RGN_DIFF, CAIRO_FILL_RULE_EVEN_ODD);
}

void RasterCanvas::doOffsetClipRgn(int dx, int dy)
{
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(impl_->cr);
    if (list->status == CAIRO_STATUS_SUCCESS) {
        const PointF d = deviceTransform().applyVector(dx, dy);
        std::vector<Rect> rects;
        for (int i = 0; i < list->num_rectangles; ++i) {
            const cairo_rectangle_t& r = list->rectangles[i];
            rects.push_back(Rect { int(std::lround(r.x + d.x)), int(std::lround(r.y + d.y)),
                int(std::lround(r.x + r.width + d.x)), int(std::lround(r.y + r.height + d.y)) });
        }
        impl_->clipRects(rects, RGN_COPY);
    }
    cairo_rectangle_list_destroy(list);
}

void RasterCanvas::doExtSelectClipRgn(std::span<const Rect> rects, int mode) { impl_->clipRects(rects, mode); }

void RasterCanvas::doSelectClipPath(int mode)
{
    cairo_new_path(impl_->cr);
    impl_->useDevice();
    if (impl_->path)
        cairo_append_path(impl_->cr, impl_->path);
    impl_->clipCurrentPath(mode, state().polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_new_path(impl_->cr);
    impl_->clearPath();
}

// --- paths --------------------------------------------------------------------------------

void RasterCanvas::doBeginPath() { impl_->clearPath(); }

void RasterCanvas::doCloseFigure()
{
    if (!impl_->path)
        return;
    impl_->beginShape(*this);
    cairo_close_path(impl_->cr);
    impl_->keepPath();
}

void RasterCanvas::doAbortPath() { impl_->clearPath(); }

void RasterCanvas::Impl::paintPath(const Canvas& canvas, bool fill, bool stroke)
{
    if (!path)
        return;
    cairo_new_path(cr);
    useDevice();
    cairo_append_path(cr, path);
    useLogical(canvas);
    if (fill)
        fillWith(canvas, canvas.state().brush);
    if (stroke)
        strokeWith(canvas);
    cairo_new_path(cr);
    clearPath();
}

void RasterCanvas::doFillPath() { impl_->paintPath(*this, true, false); }
void RasterCanvas::doStrokePath() { impl_->paintPath(*this, false, true); }
void RasterCanvas::doStrokeAndFillPath() { impl_->paintPath(*this, true, true); }

}  // namespace lumatype
