#pragma once
// Value types for drawing geometry, with GDI's conventions: integer points and rectangles in
// logical units (a rectangle's right and bottom edges are exclusive when filled), and the
// six-number world transform of a device context.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>

namespace lumatype {

// The nearest int to a 64-bit value.
constexpr int saturate(std::int64_t v)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct PointF {
    double x = 0;
    double y = 0;
    friend bool operator==(const PointF&, const PointF&) = default;
};

struct Size {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // Extents of rectangles from outside data may not fit an int: they saturate.
    int width() const { return saturate(std::int64_t(right) - left); }
    int height() const { return saturate(std::int64_t(bottom) - top); }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    // The same rectangle with left <= right and top <= bottom.
    Rect normalized() const
    {
        return { std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom) };
    }
    // The common part of two normalized rectangles; empty (all zero) when they do not meet.
    Rect intersected(const Rect& o) const
    {
        Rect r { std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom) };
        return r.isEmpty() ? Rect {} : r;
    }
    Rect offset(int dx, int dy) const { return { left + dx, top + dy, right + dx, bottom + dy }; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct RectF {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    friend bool operator==(const RectF&, const RectF&) = default;
};

// A world transform as GDI keeps it (row vectors): x' = x·eM11 + y·eM21 + eDx,
// y' = x·eM12 + y·eM22 + eDy.
struct XForm {
    float eM11 = 1;
    float eM12 = 0;
    float eM21 = 0;
    float eM22 = 1;
    float eDx = 0;
    float eDy = 0;

    PointF apply(PointF p) const { return { p.x * eM11 + p.y * eM21 + eDx, p.x * eM12 + p.y * eM22 + eDy }; }
    PointF apply(double x, double y) const { return apply(PointF { x, y }); }
    // Applies only the linear part (for distances and sizes).
    PointF applyVector(double x, double y) const { return { x * eM11 + y * eM21, x * eM12 + y * eM22 }; }
    bool isIdentity() const { return *this == XForm {}; }
    // The inverse transform; the identity when this one cannot be inverted.
    XForm inverted() const;
    // `a * b` applies a first, then b (GDI's CombineTransform(a, b)).
    friend XForm operator*(const XForm& a, const XForm& b)
    {
        return { a.eM11 * b.eM11 + a.eM12 * b.eM21, a.eM11 * b.eM12 + a.eM12 * b.eM22,
            a.eM21 * b.eM11 + a.eM22 * b.eM21, a.eM21 * b.eM12 + a.eM22 * b.eM22,
            a.eDx * b.eM11 + a.eDy * b.eM21 + b.eDx, a.eDx * b.eM12 + a.eDy * b.eM22 + b.eDy };
    }
    static XForm translation(float dx, float dy) { return { 1, 0, 0, 1, dx, dy }; }
    static XForm scaling(float sx, float sy) { return { sx, 0, 0, sy, 0, 0 }; }
    // Counter-clockwise on screen (y down) by `degrees`.
    static XForm rotation(double degrees);
    friend bool operator==(const XForm&, const XForm&) = default;
};

}  // namespace lumatype
