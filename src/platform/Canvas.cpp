/*
 * Implements the non-virtual Canvas calls. Most store their value in state_ and then call the
 * matching do…() hook. Some first reject input that cannot be drawn (zero extents, bad point
 * counts, empty bitmaps), and then the hook is not called. This file also derives the page
 * transform from the map mode and extents, keeps the stack of saved states and the path flag, and
 * moves the current position after the hooks that draw from it.
 */
#include "Canvas.h"

#include "FontManager.h"
#include "SystemInfo.h"

#include <cmath>
#include <cstdlib>
#include <numeric>

namespace lumatype {

// --- objects and attributes -------------------------------------------------------------

void Canvas::selectFont(const Font& font)
{
    // The value is stored before the hook runs, so a hook can read it through state(). Every
    // setter below keeps this order.
    state_.font = font;
    doSelectFont(font);
}
void Canvas::selectPen(const Pen& pen)
{
    state_.pen = pen;
    doSelectPen(pen);
}
void Canvas::selectBrush(const Brush& brush)
{
    state_.brush = brush;
    doSelectBrush(brush);
}
void Canvas::setTextColor(Color c)
{
    state_.textColor = c;
    doSetTextColor(c);
}
void Canvas::setBkColor(Color c)
{
    state_.backgroundColor = c;
    doSetBkColor(c);
}
void Canvas::setBkMode(int mode)
{
    state_.backgroundMode = mode;
    doSetBkMode(mode);
}
void Canvas::setTextAlign(std::uint32_t flags)
{
    state_.textAlign = flags;
    doSetTextAlign(flags);
}
void Canvas::setPolyFillMode(int mode)
{
    state_.polyFillMode = mode;
    doSetPolyFillMode(mode);
}
void Canvas::setROP2(int mode)
{
    state_.rop2 = mode;
    doSetROP2(mode);
}
void Canvas::setStretchBltMode(int mode)
{
    state_.stretchMode = mode;
    doSetStretchBltMode(mode);
}
void Canvas::setMiterLimit(float limit)
{
    state_.miterLimit = limit;
    doSetMiterLimit(limit);
}
void Canvas::setArcDirection(int direction)
{
    state_.arcDirection = direction;
    doSetArcDirection(direction);
}
void Canvas::setBrushOrg(int x, int y)
{
    state_.brushOrigin = { x, y };
    doSetBrushOrg(state_.brushOrigin);
}

// --- coordinates --------------------------------------------------------------------------

void Canvas::setMapMode(int mode)
{
    state_.mapMode = mode;
    // Resetting origins and extents makes MM_TEXT start as an identity page transform. Other modes
    // keep the origins and extents already set.
    if (mode == MM_TEXT) {
        state_.windowOrg = state_.viewportOrg = {};
        state_.windowExt = state_.viewportExt = { 1, 1 };
    }
    doSetMapMode(mode);
}

void Canvas::setWindowOrg(int x, int y)
{
    state_.windowOrg = { x, y };
    doSetWindowOrg(state_.windowOrg);
}
void Canvas::setViewportOrg(int x, int y)
{
    state_.viewportOrg = { x, y };
    doSetViewportOrg(state_.viewportOrg);
}

// Extents only take effect in the two scalable map modes, and never become zero.
void Canvas::setWindowExt(int cx, int cy)
{
    // A zero extent is dropped before it reaches state_ or the hook, because pageTransform divides
    // by windowExt.
    if (cx == 0 || cy == 0)
        return;
    state_.windowExt = { cx, cy };
    doSetWindowExt(state_.windowExt);
}

void Canvas::setViewportExt(int cx, int cy)
{
    if (cx == 0 || cy == 0)
        return;
    state_.viewportExt = { cx, cy };
    doSetViewportExt(state_.viewportExt);
}

namespace {

// Scales in 64-bit arithmetic: an extent of 100 with 3/2 becomes 150. It returns false, leaving
// the extent and the hook untouched, on a zero denominator, on a result that truncates to zero (1
// · 1 / 2 = 0), or on one beyond the int range.
bool scaleExtent(Size& ext, int xNum, int xDenom, int yNum, int yDenom)
{
    if (xDenom == 0 || yDenom == 0)
        return false;
    const long long cx = (long long)ext.cx * xNum / xDenom, cy = (long long)ext.cy * yNum / yDenom;
    if (cx == 0 || cy == 0 || std::llabs(cx) > INT32_MAX || std::llabs(cy) > INT32_MAX)
        return false;
    ext = { int(cx), int(cy) };
    return true;
}

}  // namespace

void Canvas::scaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    // The hook runs only when the stored extent changed, so backend and state stay in step.
    if (scaleExtent(state_.windowExt, xNum, xDenom, yNum, yDenom))
        doScaleWindowExt(xNum, xDenom, yNum, yDenom);
}

void Canvas::scaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    if (scaleExtent(state_.viewportExt, xNum, xDenom, yNum, yDenom))
        doScaleViewportExt(xNum, xDenom, yNum, yDenom);
}

void Canvas::setWorldTransform(const XForm& xf)
{
    state_.worldTransform = xf;
    doSetWorldTransform(xf);
}

void Canvas::modifyWorldTransform(const XForm& xf, int mode)
{
    // An unknown mode returns before the hook. Since deviceTransform applies the left factor
    // first, MWT_LEFTMULTIPLY applies xf before the existing world transform.
    switch (mode) {
    case MWT_IDENTITY:
        state_.worldTransform = XForm {};
        break;
    case MWT_LEFTMULTIPLY:
        state_.worldTransform = xf * state_.worldTransform;
        break;
    case MWT_RIGHTMULTIPLY:
        state_.worldTransform = state_.worldTransform * xf;
        break;
    case MWT_SET:
        state_.worldTransform = xf;
        break;
    default:
        return;
    }
    doModifyWorldTransform(xf, mode);
}

int Canvas::doDeviceResolution() const { return screenPPI(); }

XForm Canvas::pageTransform() const
{
    const DeviceContextState& s = state_;
    // The scales start at 1, which MM_TEXT keeps, so there the result only translates. For
    // example, windowOrg (10, 0) and viewportOrg (5, 0) map logical x 10 to device x 5.
    double sx = 1, sy = 1;
    const double dpi = deviceResolution();
    switch (s.mapMode) {
    case MM_LOMETRIC:
        // The fixed modes divide by logical units per inch (254 tenths of a millimetre, 1440
        // twips, and so on); at 96 dpi MM_LOMETRIC gives sx = 96 / 254 ≈ 0.378. The negative sy
        // makes y run upwards.
        sx = dpi / 254.0;
        sy = -sx;
        break;
    case MM_HIMETRIC:
        sx = dpi / 2540.0;
        sy = -sx;
        break;
    case MM_LOENGLISH:
        sx = dpi / 100.0;
        sy = -sx;
        break;
    case MM_HIENGLISH:
        sx = dpi / 1000.0;
        sy = -sx;
        break;
    case MM_TWIPS:
        sx = dpi / 1440.0;
        sy = -sx;
        break;
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC:
        // windowExt is never zero here because the setters and scaleExtent refuse zero. Isotropic
        // example: viewportExt (200, -100) over windowExt (100, 100) gives 2 and -1, which become
        // 1 and -1.
        sx = double(s.viewportExt.cx) / s.windowExt.cx;
        sy = double(s.viewportExt.cy) / s.windowExt.cy;
        if (s.mapMode == MM_ISOTROPIC) {
            // One unit is as long on both axes; the smaller scale wins, signs are kept.
            const double m = std::min(std::fabs(sx), std::fabs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
        }
        break;
    default:
        break;
    }
    // device = (logical - windowOrg) · scale + viewportOrg
    return XForm { float(sx), 0, 0, float(sy), float(s.viewportOrg.x - s.windowOrg.x * sx),
        float(s.viewportOrg.y - s.windowOrg.y * sy) };
}

// --- saved states -------------------------------------------------------------------------

int Canvas::saveDC()
{
    // A copy of the whole state is pushed, and the returned depth is 1-based.
    saved_.push_back(state_);
    doSaveDC();
    return int(saved_.size());
}

bool Canvas::restoreDC(int level)
{
    const int depth = int(saved_.size());
    // Example with depth 3: level -1 gives target 3 and level -3 gives target 1. Level 0, level 4
    // and level -4 (target 0) are refused.
    const int target = level < 0 ? depth + level + 1 : level;  // 1-based depth to restore
    if (level == 0 || target < 1 || target > depth)
        return false;
    // The state saved at the target depth comes back and is removed along with every later save.
    // Level 2 at depth 3 therefore drops two states, which is what the hook receives as
    // statesPopped.
    state_ = saved_[size_t(target - 1)];
    saved_.resize(size_t(target - 1));
    doRestoreDC(level, depth - target + 1);
    return true;
}

// --- clipping -----------------------------------------------------------------------------

void Canvas::intersectClipRect(const Rect& r) { doIntersectClipRect(r); }
void Canvas::excludeClipRect(const Rect& r) { doExcludeClipRect(r); }
void Canvas::offsetClipRgn(int dx, int dy) { doOffsetClipRgn(dx, dy); }
void Canvas::extSelectClipRgn(std::span<const Rect> deviceRects, int mode) { doExtSelectClipRgn(deviceRects, mode); }
void Canvas::selectClipPath(int mode)
{
    // inPath_ is cleared only after the hook, so the hook still sees inPath() as true.
    doSelectClipPath(mode);
    inPath_ = false;
}

// --- lines and shapes ---------------------------------------------------------------------

void Canvas::moveTo(int x, int y)
{
    // Swapping these two lines would make state().currentPosition equal the target inside the
    // hook, so the hook would no longer see the line's start.
    doMoveTo({ x, y });
    setCurrentPosition({ x, y });
}

void Canvas::lineTo(int x, int y)
{
    doLineTo({ x, y });
    setCurrentPosition({ x, y });
}

void Canvas::polyline(std::span<const Point> points) { doPolyline(points); }

void Canvas::polylineTo(std::span<const Point> points)
{
    // An empty list draws nothing and keeps the position; points.back() needs at least one point.
    if (points.empty())
        return;
    doPolylineTo(points);
    setCurrentPosition(points.back());
}

void Canvas::polygon(std::span<const Point> points) { doPolygon(points); }

namespace {

// True when the counts are positive and add up to no more than the points given.
bool countsFit(std::span<const Point> points, std::span<const int> counts)
{
    // The running total is checked after each count. With 5 points, counts {3, 2} fit, while {3,
    // 3}, {0} and an empty list do not.
    size_t total = 0;
    for (int c : counts) {
        if (c <= 0)
            return false;
        total += size_t(c);
        if (total > points.size())
            return false;
    }
    return !counts.empty();
}

}  // namespace

void Canvas::polyPolygon(std::span<const Point> points, std::span<const int> counts)
{
    if (countsFit(points, counts))
        doPolyPolygon(points, counts);
}

void Canvas::polyPolyline(std::span<const Point> points, std::span<const int> counts)
{
    if (countsFit(points, counts))
        doPolyPolyline(points, counts);
}

void Canvas::polyBezier(std::span<const Point> points)
{
    // Accepts 4, 7, 10 … points. A single point passes the modulo test but is refused by the size
    // check.
    if (points.size() >= 4 && (points.size() - 1) % 3 == 0)
        doPolyBezier(points);
}

void Canvas::polyBezierTo(std::span<const Point> points)
{
    // Accepts 3, 6, 9 … points; the last point becomes the current position.
    if (points.empty() || points.size() % 3 != 0)
        return;
    doPolyBezierTo(points);
    setCurrentPosition(points.back());
}

void Canvas::rectangle(const Rect& r) { doRectangle(r); }
void Canvas::roundRect(const Rect& r, int cornerWidth, int cornerHeight)
{
    doRoundRect(r, { cornerWidth, cornerHeight });
}
void Canvas::ellipse(const Rect& r) { doEllipse(r); }
void Canvas::arc(const Rect& box, Point start, Point end) { doArc(box, start, end); }
void Canvas::chord(const Rect& box, Point start, Point end) { doChord(box, start, end); }
void Canvas::pie(const Rect& box, Point start, Point end) { doPie(box, start, end); }

void Canvas::arcTo(const Rect& box, Point start, Point end)
{
    doArcTo(box, start, end);
    // The current position ends where the arc ends: on the ellipse, along the ray to `end`.
    // In doubles: the box comes from outside data, and its sums may not fit an int.
    const double cx = (double(box.left) + box.right) / 2.0, cy = (double(box.top) + box.bottom) / 2.0;
    const double rx = std::fabs(double(box.right) - box.left) / 2.0, ry = std::fabs(double(box.bottom) - box.top) / 2.0;
    // Scaling y by rx and x by ry turns the ray's direction into the ellipse's parametric angle.
    // Box (0, 0, 200, 100) with end (200, 100) gives 45° and the point (171, 85), which lies on
    // the ray of slope 0.5. A radius of 0 is replaced by 1 so the angle stays defined.
    const double a = std::atan2((end.y - cy) * (rx > 0 ? rx : 1), (end.x - cx) * (ry > 0 ? ry : 1));
    setCurrentPosition(
        { saturate(std::llround(cx + rx * std::cos(a))), saturate(std::llround(cy + ry * std::sin(a))) });
}

void Canvas::fillRect(const Rect& r, const Brush& brush) { doFillRect(r, brush); }
void Canvas::setPixel(int x, int y, Color c) { doSetPixel({ x, y }, c); }

// --- paths --------------------------------------------------------------------------------

void Canvas::beginPath()
{
    // inPath_ is set before the hook runs, so the hook already sees inPath() as true.
    inPath_ = true;
    doBeginPath();
}
void Canvas::endPath()
{
    doEndPath();
    inPath_ = false;
}
void Canvas::closeFigure() { doCloseFigure(); }
void Canvas::abortPath()
{
    doAbortPath();
    inPath_ = false;
}
void Canvas::fillPath() { doFillPath(); }
void Canvas::strokePath() { doStrokePath(); }
void Canvas::strokeAndFillPath() { doStrokeAndFillPath(); }
void Canvas::flattenPath() { doFlattenPath(); }
void Canvas::widenPath() { doWidenPath(); }

// --- text ---------------------------------------------------------------------------------

int Canvas::textAdvance(std::u16string_view text, std::span<const int> dx) const
{
    // Advances from outside data may add up past an int: the sum saturates.
    if (!dx.empty())
        return saturate(std::accumulate(dx.begin(), dx.end(), std::int64_t(0)));
    // Without dx, the width comes from the selected font as measured by FontManager.
    return FontManager::instance().measureText(text, state_.font).cx;
}

void Canvas::extTextOut(
    int x, int y, std::uint32_t options, const Rect* rect, std::u16string_view text, std::span<const int> dx)
{
    // The too-short dx is dropped, so the backend gets no dx and textAdvance measures with the
    // font.
    if (!dx.empty() && dx.size() < text.size())
        dx = {};  // an advance array must cover every character
    doExtTextOut({ x, y }, options, rect, text, dx);
    // The position moves after the hook, which lets the hook read the starting point. Example:
    // TA_UPDATECP | TA_RIGHT with dx {10, 12} moves x from 100 to 78. TA_CENTER is not TA_RIGHT
    // here, so centred text moves right.
    if ((state_.textAlign & TA_UPDATECP) && !text.empty()) {
        const std::int64_t advance = textAdvance(text, dx);
        const bool right = (state_.textAlign & TA_HORZ_MASK) == TA_RIGHT;
        state_.currentPosition.x = saturate(state_.currentPosition.x + (right ? -advance : advance));
    }
}

// --- bitmaps ------------------------------------------------------------------------------

void Canvas::patBlt(const Rect& dest, std::uint32_t rop) { doPatBlt(dest, rop); }

void Canvas::stretchBlt(const Rect& dest, const Bitmap& bitmap, const Rect& src, std::uint32_t rop)
{
    // Empty bitmaps never reach the backend.
    if (!bitmap.isEmpty())
        doStretchBlt(dest, bitmap, src, rop);
}

void Canvas::drawBitmap(int x, int y, const Bitmap& bitmap, std::uint32_t rop)
{
    // The destination has the bitmap's own size, so nothing is scaled: a 20 × 10 bitmap at (5, 5)
    // covers {5, 5, 25, 15}.
    stretchBlt(Rect { x, y, x + bitmap.width(), y + bitmap.height() }, bitmap,
        Rect { 0, 0, bitmap.width(), bitmap.height() }, rop);
}

// The bytes are passed on unchanged, and no state changes.
void Canvas::comment(std::span<const std::uint8_t> data) { doComment(data); }

}  // namespace lumatype
