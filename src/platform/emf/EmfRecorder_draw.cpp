// The recorder's drawing records: shapes, paths, clipping, text and bitmaps.
#include "platform/emf/EmfRecorder.h"

#include "platform/Dib.h"
#include "platform/FontManager.h"
#include "platform/TextShaping.h"
#include "platform/emf/EmfRecords.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <numeric>

namespace lumatype::emf {

namespace {

// Uses std::all_of, so an empty span counts as fitting and selects the 16-bit record type.
bool fitsSixteenBits(std::span<const Point> pts)
{
    return std::all_of(pts.begin(), pts.end(),
        [](Point p) { return p.x >= INT16_MIN && p.x <= INT16_MAX && p.y >= INT16_MIN && p.y <= INT16_MAX; });
}

// A plain min/max union with no idea of an empty rectangle, which is why touch keeps drawn_ and
// takes the first drawing's bounds as they are instead of uniting them with a starting value.
Rect unite(const Rect& a, const Rect& b)
{
    return { std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
        std::max(a.bottom, b.bottom) };
}

// POINTS (16-bit) or POINTL (32-bit) values.
void writePoints(EmfWriter& out, std::span<const Point> pts, bool small)
{
    // The int16 casts keep every value because small is only true when fitsSixteenBits passed on
    // this same span.
    for (Point p : pts) {
        if (small) {
            out.i16(static_cast<std::int16_t>(p.x));
            out.i16(static_cast<std::int16_t>(p.y));
        } else {
            out.point(p);
        }
    }
}

// A transform that only shifts (what text on a page is drawn under).
bool isTranslation(const XForm& t) { return t.eM11 == 1 && t.eM12 == 0 && t.eM21 == 0 && t.eM22 == 1; }

// Clamps to half the int32 range, so the difference of any two clamped values still fits an int:
// 1073741823 − (−1073741824) = 2147483647.
int clampToInt(double v) { return static_cast<int>(std::clamp(v, double(INT32_MIN / 2), double(INT32_MAX / 2))); }

// Device bounds of points mapped through t, widened by `pad` on every side.
Rect mappedBounds(std::span<const Point> logical, const XForm& t, double pad)
{
    // Starts from the infinities so the first point sets every extreme; touch never calls this
    // with an empty span.
    double l = INFINITY, tp = INFINITY, r = -INFINITY, b = -INFINITY;
    for (Point p : logical) {
        PointF d = t.apply(p.x, p.y);
        l = std::min(l, d.x);
        r = std::max(r, d.x);
        tp = std::min(tp, d.y);
        b = std::max(b, d.y);
    }
    // floor on the minima and ceil on the maxima round fractional device coordinates outward, for
    // example a left edge of 10.4 with pad 1 gives floor(9.4) = 9.
    return { clampToInt(std::floor(l - pad)), clampToInt(std::floor(tp - pad)), clampToInt(std::ceil(r + pad)),
        clampToInt(std::ceil(b + pad)) };
}

// The same under a transform that only shifts by (dx, dy): the shift added to the extremes gives
// the same doubles as mapping every point (rounding is monotonic), and with no shift and no pad
// the bounds are the extremes themselves.
Rect shiftedBounds(std::span<const Point> logical, double dx, double dy, double pad)
{
    // Takes integer extremes first, so only two values per axis are converted to double instead of
    // mapping every point.
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (Point p : logical) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // With no shift and no pad the extremes need no rounding and are clamped to the same half
    // range clampToInt uses. Points with x 3 and 7, dx 0.5 and pad 1 give floor(2.5) = 2 and
    // ceil(8.5) = 9.
    if (dx == 0 && dy == 0 && pad == 0) {
        constexpr int lo = INT32_MIN / 2, hi = INT32_MAX / 2;
        return { std::clamp(minX, lo, hi), std::clamp(minY, lo, hi), std::clamp(maxX, lo, hi), std::clamp(maxY, lo, hi) };
    }
    return { clampToInt(std::floor(double(minX) + dx - pad)), clampToInt(std::floor(double(minY) + dy - pad)),
        clampToInt(std::ceil(double(maxX) + dx + pad)), clampToInt(std::ceil(double(maxY) + dy + pad)) };
}

}  // namespace

// ---- bounds ----------------------------------------------------------------------------------

Rect EmfRecorder::touch(std::span<const Point> logical, bool stroked)
{
    // An empty span returns the empty rectangle and leaves bounds_ and drawn_ unchanged.
    if (logical.empty())
        return { 0, 0, -1, -1 };
    // Under no world transform the device transform is the page transform (the product with
    // the identity differs at most in the sign of a zero, which no bound below can tell).
    const XForm t = state().worldTransform.isIdentity() ? pageTransform() : deviceTransform();
    // The stroke pad is half the pen width mapped to device units, and at least 1. A width of 3
    // under a scale of 2 maps to (6, 0), so the pad is 3. A width of 0 still gives 1, and a null
    // pen gives 0.
    double pad = 0;
    if (stroked && !state().pen.isNull()) {
        PointF w = t.applyVector(state().pen.width, 0);
        pad = std::max(1.0, std::hypot(w.x, w.y) / 2);
    }
    // The integer path is taken only when the transform has no scale or rotation.
    const Rect device = isTranslation(t) ? shiftedBounds(logical, t.eDx, t.eDy, pad) : mappedBounds(logical, t, pad);
    bounds_ = drawn_ ? unite(bounds_, device) : device;
    drawn_ = true;
    // Returns this shape's own device bounds, which callers write into the record, while bounds_
    // keeps the picture's running union.
    return device;
}

Rect EmfRecorder::touchRect(const Rect& r, bool stroked)
{
    // Uses all four corners so a rotating transform maps the whole box. Under a pure shift their
    // extremes are the rectangle's own edges.
    const Point corners[] = { { r.left, r.top }, { r.right, r.top }, { r.left, r.bottom }, { r.right, r.bottom } };
    return touch(corners, stroked);
}

// ---- shapes ----------------------------------------------------------------------------------

void EmfRecorder::writePoly(std::uint32_t type32, std::uint32_t type16, std::span<const Point> pts)
{
    // Chooses the 16-bit record type for each call separately, only when every point fits in
    // int16.
    bool small = fitsSixteenBits(pts);
    out_.begin(small ? type16 : type32);
    // The record's bounds field is in device units and comes from touch, which also widens the
    // picture bounds.
    out_.rect(touch(pts, true));
    out_.u32(static_cast<std::uint32_t>(pts.size()));
    writePoints(out_, pts, small);
    out_.end();
}

void EmfRecorder::writePolyPoly(
    std::uint32_t type32, std::uint32_t type16, std::span<const Point> pts, std::span<const int> counts)
{
    // Canvas passes only counts that are positive and fit the points.
    std::size_t used = std::accumulate(counts.begin(), counts.end(), std::size_t(0));
    // Drops points beyond the sum of the counts, so the point count, the bounds and the size
    // choice cover only the points the counts reference. With counts {3, 2} and 7 points, 5 are
    // written.
    pts = pts.first(used);
    bool small = fitsSixteenBits(pts);
    out_.begin(small ? type16 : type32);
    out_.rect(touch(pts, true));
    // The field order is polygon count, total point count, the counts, then the points.
    out_.u32(static_cast<std::uint32_t>(counts.size()));
    out_.u32(static_cast<std::uint32_t>(pts.size()));
    for (int c : counts)
        out_.u32(static_cast<std::uint32_t>(c));
    writePoints(out_, pts, small);
    out_.end();
}

// The box is written in logical units while touchRect adds its stroked device extent to the
// picture bounds.
void EmfRecorder::writeBox(std::uint32_t type, const Rect& box)
{
    touchRect(box, true);
    out_.begin(type);
    out_.rect(box);
    out_.end();
}

// The bounds come from the whole box, not from the arc's end points. The start and end points
// follow the box.
void EmfRecorder::writeArc(std::uint32_t type, const Rect& box, Point s, Point e)
{
    touchRect(box, true);
    out_.begin(type);
    out_.rect(box);
    out_.point(s);
    out_.point(e);
    out_.end();
}

// A move draws nothing, so it does not touch the bounds.
void EmfRecorder::doMoveTo(Point p) { pair(EMR_MOVETOEX, p.x, p.y); }

void EmfRecorder::doLineTo(Point p)
{
    // The segment runs from the state's current position, so its bounds include the starting point
    // as well as p.
    const Point line[] = { state().currentPosition, p };
    touch(line, true);
    pair(EMR_LINETO, p.x, p.y);
}

// Each call passes the 32-bit and the 16-bit type of one record, and writePoly picks between them
// by the point range.
void EmfRecorder::doPolyline(std::span<const Point> pts) { writePoly(EMR_POLYLINE, EMR_POLYLINE16, pts); }
void EmfRecorder::doPolylineTo(std::span<const Point> pts) { writePoly(EMR_POLYLINETO, EMR_POLYLINETO16, pts); }
void EmfRecorder::doPolygon(std::span<const Point> pts) { writePoly(EMR_POLYGON, EMR_POLYGON16, pts); }
void EmfRecorder::doPolyBezier(std::span<const Point> pts) { writePoly(EMR_POLYBEZIER, EMR_POLYBEZIER16, pts); }
void EmfRecorder::doPolyBezierTo(std::span<const Point> pts) { writePoly(EMR_POLYBEZIERTO, EMR_POLYBEZIERTO16, pts); }

void EmfRecorder::doPolyPolygon(std::span<const Point> pts, std::span<const int> counts)
{
    writePolyPoly(EMR_POLYPOLYGON, EMR_POLYPOLYGON16, pts, counts);
}

void EmfRecorder::doPolyPolyline(std::span<const Point> pts, std::span<const int> counts)
{
    writePolyPoly(EMR_POLYPOLYLINE, EMR_POLYPOLYLINE16, pts, counts);
}

void EmfRecorder::doRectangle(const Rect& r) { writeBox(EMR_RECTANGLE, r); }
void EmfRecorder::doEllipse(const Rect& r) { writeBox(EMR_ELLIPSE, r); }

void EmfRecorder::doRoundRect(const Rect& r, Size corner)
{
    // The corner size follows the box. The bounds are the stroked box, as for RECTANGLE.
    touchRect(r, true);
    out_.begin(EMR_ROUNDRECT);
    out_.rect(r);
    out_.size(corner);
    out_.end();
}

void EmfRecorder::doArc(const Rect& r, Point s, Point e) { writeArc(EMR_ARC, r, s, e); }
void EmfRecorder::doArcTo(const Rect& r, Point s, Point e) { writeArc(EMR_ARCTO, r, s, e); }
void EmfRecorder::doChord(const Rect& r, Point s, Point e) { writeArc(EMR_CHORD, r, s, e); }
void EmfRecorder::doPie(const Rect& r, Point s, Point e) { writeArc(EMR_PIE, r, s, e); }

void EmfRecorder::doFillRect(const Rect& r, const Brush& b)
{
    // A region of one rectangle (logical units) filled with a brush that need not be selected.
    std::uint32_t brush = objectFor(b);
    out_.begin(EMR_FILLRGN);
    // The fill is unstroked, so touch adds no pen pad.
    out_.rect(touchRect(r, false));
    // The region data size is a 32-byte header plus one 16-byte rectangle, which is what
    // writeRegion emits for one rectangle.
    out_.u32(32 + 16);
    out_.u32(brush);
    const Rect one[] = { r };
    writeRegion(one);
    out_.end();
}

void EmfRecorder::doSetPixel(Point p, Color c)
{
    const Point one[] = { p };
    // An unstroked single point, so the bounds are exactly that pixel in device units.
    touch(one, false);
    // Negative coordinates keep their two's-complement bits through the uint32 casts. The colour
    // keeps only its low 24 bits.
    out_.record(EMR_SETPIXELV,
        { static_cast<std::uint32_t>(p.x), static_cast<std::uint32_t>(p.y), ResolveColor(c) & 0xFFFFFF });
}

// ---- paths and clipping ------------------------------------------------------------------------

void EmfRecorder::doBeginPath() { out_.record(EMR_BEGINPATH, {}); }
// These path records carry no fields beyond type and size.
void EmfRecorder::doEndPath() { out_.record(EMR_ENDPATH, {}); }
void EmfRecorder::doCloseFigure() { out_.record(EMR_CLOSEFIGURE, {}); }
void EmfRecorder::doAbortPath() { out_.record(EMR_ABORTPATH, {}); }
void EmfRecorder::doFlattenPath() { out_.record(EMR_FLATTENPATH, {}); }
void EmfRecorder::doWidenPath() { out_.record(EMR_WIDENPATH, {}); }
void EmfRecorder::doSelectClipPath(int mode) { value(EMR_SELECTCLIPPATH, mode); }

// The path's extent is not tracked: these records carry the picture's bounds so far.
void EmfRecorder::doFillPath() { writeBox(EMR_FILLPATH, bounds_); }
// writeBox runs touchRect on bounds_ as a stroked box, so the picture bounds are united with
// bounds_ mapped by the current transform and padded by the pen.
void EmfRecorder::doStrokePath() { writeBox(EMR_STROKEPATH, bounds_); }
void EmfRecorder::doStrokeAndFillPath() { writeBox(EMR_STROKEANDFILLPATH, bounds_); }

void EmfRecorder::doIntersectClipRect(const Rect& r)
{
    // Clip changes draw nothing, so they do not touch the bounds. The rectangle is written in
    // logical units.
    out_.begin(EMR_INTERSECTCLIPRECT);
    out_.rect(r);
    out_.end();
}

void EmfRecorder::doExcludeClipRect(const Rect& r)
{
    out_.begin(EMR_EXCLUDECLIPRECT);
    out_.rect(r);
    out_.end();
}

void EmfRecorder::doOffsetClipRgn(int dx, int dy) { pair(EMR_OFFSETCLIPRGN, dx, dy); }

void EmfRecorder::writeRegion(std::span<const Rect> rects)
{
    // The bound starts from the first rectangle and grows by union. An empty list writes a
    // default-constructed bound.
    Rect bound = rects.empty() ? Rect {} : rects[0];
    for (const Rect& r : rects)
        bound = unite(bound, r);
    // The 32-byte header is four 32-bit fields plus the 16-byte bound. The data size is 16 bytes
    // per rectangle, so 3 rectangles give 48.
    out_.u32(32);  // header size
    out_.u32(1);   // rectangles
    out_.u32(static_cast<std::uint32_t>(rects.size()));
    out_.u32(static_cast<std::uint32_t>(rects.size() * 16));
    out_.rect(bound);
    for (const Rect& r : rects)
        out_.rect(r);
}

void EmfRecorder::doExtSelectClipRgn(std::span<const Rect> rects, int mode)
{
    out_.begin(EMR_EXTSELECTCLIPRGN);
    // A size of 0 with no region data means no region, which the reader treats as resetting the
    // clip to the default. Otherwise the size matches writeRegion's output, for example 2
    // rectangles give 32 + 32 = 64.
    out_.u32(rects.empty() ? 0 : static_cast<std::uint32_t>(32 + 16 * rects.size()));
    out_.u32(mode);
    if (!rects.empty())
        writeRegion(rects);
    out_.end();
}

// ---- text ----------------------------------------------------------------------------------

void EmfRecorder::doExtTextOut(
    Point p, std::uint32_t options, const Rect* rect, std::u16string_view text, std::span<const int> dx)
{
    // A font value of 0 in selected_ means no font has been written yet, so the state's font is
    // selected before the text record that uses it.
    if (selected_.font == 0)
        doSelectFont(state().font);  // the context's initial font is not the canvas's
    const Font& font = state().font;
    // With ETO_PDY each character takes an (x, y) pair of advances.
    std::size_t perChar = (options & ETO_PDY) ? 2 : 1;
    std::vector<int> measured;
    // When the caller gives fewer advances than the characters need, they are measured instead.
    if (dx.size() < text.size() * perChar) {
        // Text that joins, combines or runs right to left takes the advances of its shaped clusters.
        measured = NeedsShaping(text) || (options & ETO_RTLREADING)
            ? FontManager::instance().shapedAdvances(font, text, options & ETO_RTLREADING)
            : FontManager::instance().charAdvances(font, text);
        // Pairs each measured x advance with a y of 0, so {7, 5} becomes {7, 0, 5, 0}.
        if (perChar == 2) {
            std::vector<int> pairs;
            for (int a : measured) {
                pairs.push_back(a);
                pairs.push_back(0);
            }
            measured.swap(pairs);
        }
        // dx now views measured, which lives until the function returns.
        dx = measured;
    }
    // Extra advances from the caller are cut off, so exactly chars × perChar values are written.
    dx = dx.first(text.size() * perChar);

    // Bounds: the text cell from the reference point, per the alignment.
    long long advance = 0;
    // Sums only the x advances, stepping over the y values, in long long.
    for (std::size_t i = 0; i < dx.size(); i += perChar)
        advance += dx[i];
    TextMetrics tm = FontManager::instance().metrics(font);
    std::uint32_t align = state().textAlign;
    // With TA_UPDATECP the cell is placed at the current position. The record still stores p as
    // its reference point.
    Point at = (align & TA_UPDATECP) ? state().currentPosition : p;
    long long left = at.x;
    // Right alignment ends the cell at the reference point, and centre alignment puts it half
    // before. At x = 100 with an advance of 40, centred, left is 80.
    if ((align & TA_HORZ_MASK) == TA_RIGHT)
        left -= advance;
    else if ((align & TA_HORZ_MASK) == TA_CENTER)
        left -= advance / 2;
    long long top = at.y;
    // Baseline alignment puts the top one ascent above the reference point, and bottom alignment
    // one full height above. Otherwise the reference is the top.
    if ((align & TA_VERT_MASK) == TA_BASELINE)
        top -= tm.ascent;
    else if ((align & TA_VERT_MASK) == TA_BOTTOM)
        top -= tm.height;
    Rect cell { int(std::clamp<long long>(left, INT32_MIN, INT32_MAX)),
        int(std::clamp<long long>(top, INT32_MIN, INT32_MAX)),
        int(std::clamp<long long>(left + advance, INT32_MIN, INT32_MAX)),
        int(std::clamp<long long>(top + tm.height, INT32_MIN, INT32_MAX)) };
    // Empty text adds nothing to the bounds and records the empty rectangle.
    Rect deviceBounds = text.empty() ? Rect { 0, 0, -1, -1 } : touchRect(cell, false);

    const std::uint32_t chars = static_cast<std::uint32_t>(text.size());
    // 76 is the 8-byte record header plus the 17 fixed 32-bit fields (68 bytes). The string is
    // padded to 4 bytes, so 3 characters take 6 bytes, written as 8.
    const std::uint32_t offString = 76, stringBytes = (chars * 2 + 3) / 4 * 4;
    const bool identity = state().worldTransform.isIdentity();
    // The float's bits go into an int32 field. At 96 pixels per inch the scale is 2540 / 96 ≈
    // 26.46. Under a world transform it is 0.
    const std::int32_t scale = std::bit_cast<std::int32_t>(identity ? 2540.0f / ppi_ : 0.0f);
    // Without a rectangle the empty rectangle is written.
    const Rect clip = rect ? *rect : Rect { 0, 0, -1, -1 };
    out_.begin(EMR_EXTTEXTOUTW);
    // The fixed fields at once: bounds, graphics mode (GM_COMPATIBLE, or GM_ADVANCED under a
    // world transform), the two scales, reference point, count, string offset, options,
    // clipping rectangle and advances offset.
    out_.i32s(std::array<std::int32_t, 17> { deviceBounds.left, deviceBounds.top, deviceBounds.right,
        deviceBounds.bottom, identity ? 1 : 2, scale, scale, p.x, p.y, static_cast<std::int32_t>(chars),
        static_cast<std::int32_t>(offString), static_cast<std::int32_t>(options), clip.left, clip.top, clip.right,
        clip.bottom, static_cast<std::int32_t>(offString + stringBytes) });
    // The string, its padding and then the advances, so the advances start at offString +
    // stringBytes. Three characters put them at 84.
    out_.wide(text);
    out_.align4();
    out_.i32s(dx);
    out_.end();
}

// ---- bitmaps -------------------------------------------------------------------------------

void EmfRecorder::doPatBlt(const Rect& r, std::uint32_t rop)
{
    // A BITBLT with no bitmap. The unstroked destination gives the bounds.
    out_.begin(EMR_BITBLT);
    out_.rect(touchRect(r, false));
    // Written with the Rect writer, but the four values are x, y, width and height.
    out_.rect({ r.left, r.top, r.width(), r.height() });  // xDest, yDest, cxDest, cyDest
    out_.u32(rop);
    out_.zeros(8);  // source origin
    out_.xform(XForm {});
    // The 24 zero bytes are the background colour, the usage, and the offset and size of both
    // header and bits. With no header and no bits the reader sees no bitmap. The record totals 8 +
    // 16 + 16 + 4 + 8 + 24 + 24 = 100 bytes.
    out_.zeros(4 * 6);  // background colour, usage, no bitmap
    out_.end();
}

void EmfRecorder::doStretchBlt(const Rect& dest, const Bitmap& bmp, const Rect& src, std::uint32_t rop)
{
    DibBytes dib = EncodeDib(bmp);
    const std::uint32_t bmiSize = static_cast<std::uint32_t>(dib.info.size());
    // The header starts right after the 80-byte fixed part, and the bits start after the header
    // padded to 4. A 40-byte header puts the bits at 120.
    const std::uint32_t offBits = 80 + (bmiSize + 3) / 4 * 4;
    out_.begin(EMR_STRETCHDIBITS);
    out_.rect(touchRect(dest, false));
    out_.point({ dest.left, dest.top });
    // The bits are bottom-up: the source's y counts from the bitmap's bottom row.
    out_.point({ src.left, bmp.height() - src.bottom });
    out_.size({ src.width(), src.height() });
    out_.u32(80);
    out_.u32(bmiSize);
    out_.u32(offBits);
    out_.u32(static_cast<std::uint32_t>(dib.bits.size()));
    out_.u32(DIB_RGB_COLORS);
    out_.u32(rop);
    out_.size({ dest.width(), dest.height() });
    out_.bytes(dib.info);
    // Pads the header so the bits begin at offBits.
    out_.align4();
    out_.bytes(dib.bits);
    out_.end();
}

void EmfRecorder::doComment(std::span<const std::uint8_t> data)
{
    out_.begin(EMR_COMMENT);
    // A byte count, then the data.
    out_.u32(static_cast<std::uint32_t>(data.size()));
    out_.bytes(data);
    out_.end();
}

}  // namespace lumatype::emf
