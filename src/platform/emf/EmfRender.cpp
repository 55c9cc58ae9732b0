/*
 * Renders a parsed metafile into a bitmap. The canvas size comes from the header frame, given in
 * hundredths of a millimetre, at the screen's ppi times `scale`. Bad scales and oversized canvases
 * are rejected by throwing Error. EmfPlayer then draws onto the canvas, shifted so that the
 * frame's top-left corner lands at the origin.
 */
#include "platform/emf/EmfRender.h"

#include "platform/Error.h"
#include "platform/RasterCanvas.h"
#include "platform/SystemInfo.h"
#include "platform/emf/EmfPlayer.h"

#include <cmath>

namespace lumatype::emf {

namespace {

// 0.01 mm → pixels at ppi × scale, limited so that a hostile frame cannot overflow.
double toPixels(double hundredthsOfMm, double scale)
{
    // Example: if screenPPI returns 96, a frame 2540 units wide (one inch) at scale 2 becomes 192
    // pixels.
    return std::clamp(hundredthsOfMm / 2540.0 * screenPPI() * scale, -1e9, 1e9);
}

}  // namespace

Size renderSize(const EmrHeader& h, double scale)
{
    double w = toPixels(double(h.frame.right) - h.frame.left, scale);
    double ht = toPixels(double(h.frame.bottom) - h.frame.top, scale);
    // Each side is at least 1 pixel, so an empty or inverted frame still yields a 1 × 1 canvas.
    return { int(std::max(1.0, std::round(w))), int(std::max(1.0, std::round(ht))) };
}

Bitmap renderMetafile(const EmfReader& reader, double scale)
{
    if (!reader.isEmf())
        throw Error(reader.error());
    // The negated comparison also rejects a NaN scale.
    if (!(scale > 0) || scale > 64)
        throw Error("render scale must be above 0 and at most 64");
    const EmrHeader& h = reader.header();
    Size size = renderSize(h, scale);
    // The pixel count is multiplied in 64 bits so that the area check itself cannot overflow.
    if (std::int64_t(size.cx) * size.cy > kMaxBitmapPixels || size.cx > kMaxBitmapSide || size.cy > kMaxBitmapSide)
        throw Error("the picture of " + std::to_string(size.cx) + " x " + std::to_string(size.cy)
            + " pixels is too large to render");
    RasterCanvas canvas(size.cx, size.cy);
    // Canvas pixels per metafile device unit; the frame's top-left corner lands at (0, 0).
    double f = scale * EmfPlayer::pixelScale(h, screenPPI());
    PointF origin { -toPixels(h.frame.left, scale), -toPixels(h.frame.top, scale) };
    EmfPlayer(reader).play(canvas, f, origin);
    return canvas.bitmap();
}

}  // namespace lumatype::emf
