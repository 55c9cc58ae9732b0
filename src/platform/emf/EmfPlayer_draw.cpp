// Playing a metafile: shapes, paths, regions and clipping, text and bitmaps.
#include "platform/CodePage.h"
#include "platform/Dib.h"
#include "platform/emf/EmfPlayback.h"

#include <algorithm>

namespace lumatype::emf::detail {

namespace {

// Each count is clamped to INT32_MAX so the conversion to int never wraps to a negative value.
std::vector<int> toInts(const PackedArray<std::uint32_t>& counts)
{
    std::vector<int> v;
    v.reserve(counts.size());
    for (std::uint32_t c : counts)
        v.push_back(int(std::min<std::uint32_t>(c, INT32_MAX)));
    return v;
}

// POLYDRAW: move-to, line-to and Bézier-to points, with the close-figure bit.
void polyDraw(Canvas& c, const EmrPolyDraw& d)
{
    // When a close-figure bit comes before any move-to, the figure closes back to the position
    // that was current when the record started.
    Point figureStart = c.state().currentPosition;
    for (std::size_t i = 0; i < d.points.size(); ++i) {
        std::uint8_t type = d.types[i];
        Point p = d.points[i];
        switch (type & ~PT_CLOSEFIGURE) {
        case PT_MOVETO:
            c.moveTo(p.x, p.y);
            figureStart = p;
            break;
        case PT_LINETO:
            c.lineTo(p.x, p.y);
            break;
        // A Bézier segment passes this point and the next two as one call and takes the close bit
        // from its last point. With fewer than three points left, the point is skipped.
        case PT_BEZIERTO:
            if (i + 2 < d.points.size()) {
                const Point curve[] = { p, d.points[i + 1], d.points[i + 2] };
                c.polyBezierTo(curve);
                i += 2;
                type = d.types[i];
            }
            break;
        default:
            break;
        }
        // Inside a path the figure is closed; outside a path, a line back to the figure's start is
        // drawn instead.
        if (type & PT_CLOSEFIGURE) {
            if (c.inPath())
                c.closeFigure();
            else
                c.lineTo(figureStart.x, figureStart.y);
        }
    }
}

}  // namespace

// The 16- and 32-bit type of each shape share one call, since toPoints yields the same points for
// both; any other type reaching this view is drawn as a polyline-to.
bool Playback::on(const EmfRecord& r, const EmrPoly& v)
{
    const std::vector<Point> pts = toPoints(v.points);
    switch (r.type) {
    case EMR_POLYBEZIER:
    case EMR_POLYBEZIER16:
        c_.polyBezier(pts);
        return true;
    case EMR_POLYGON:
    case EMR_POLYGON16:
        c_.polygon(pts);
        return true;
    case EMR_POLYLINE:
    case EMR_POLYLINE16:
        c_.polyline(pts);
        return true;
    case EMR_POLYBEZIERTO:
    case EMR_POLYBEZIERTO16:
        c_.polyBezierTo(pts);
        return true;
    default:
        c_.polylineTo(pts);
        return true;  // POLYLINETO and POLYLINETO16
    }
}

// The counts give the number of points in each figure, taken in order from the flat point list.
bool Playback::on(const EmfRecord& r, const EmrPolyPoly& v)
{
    if (r.type == EMR_POLYPOLYLINE || r.type == EMR_POLYPOLYLINE16)
        c_.polyPolyline(toPoints(v.points), toInts(v.counts));
    else
        c_.polyPolygon(toPoints(v.points), toInts(v.counts));
    return true;
}

bool Playback::on(const EmfRecord&, const EmrPolyDraw& v)
{
    polyDraw(c_, v);
    return true;
}

// The path records share this view, but their rectangle is not used.
bool Playback::on(const EmfRecord& r, const EmrRect& v)
{
    switch (r.type) {
    case EMR_RECTANGLE:
        c_.rectangle(v.rect);
        return true;
    case EMR_ELLIPSE:
        c_.ellipse(v.rect);
        return true;
    case EMR_FILLPATH:
        c_.fillPath();
        return true;
    case EMR_STROKEPATH:
        c_.strokePath();
        return true;
    case EMR_STROKEANDFILLPATH:
        c_.strokeAndFillPath();
        return true;
    case EMR_INTERSECTCLIPRECT:
        c_.intersectClipRect(v.rect);
        return true;
    default:
        c_.excludeClipRect(v.rect);
        return true;  // EXCLUDECLIPRECT
    }
}

bool Playback::on(const EmfRecord&, const EmrRoundRect& v)
{
    c_.roundRect(v.box, v.corner.cx, v.corner.cy);
    return true;
}

// Picks the canvas member by record type, and every type not named here is drawn as a pie; all
// four take the bounding box and the two end points.
bool Playback::on(const EmfRecord& r, const EmrArc& a)
{
    auto call = r.type == EMR_ARC ? &Canvas::arc
        : r.type == EMR_ARCTO     ? &Canvas::arcTo
        : r.type == EMR_CHORD     ? &Canvas::chord
                                  : &Canvas::pie;
    (c_.*call)(a.box, a.start, a.end);
    return true;
}

// The top byte of the colour is dropped, as color() does.
bool Playback::on(const EmfRecord&, const EmrPixel& p)
{
    c_.setPixel(p.point.x, p.point.y, p.color & 0xFFFFFF);
    return true;
}

// Without a region, an empty list goes to the canvas together with the mode. Region rectangles are
// in device units, so in scaled mode toCanvasDevice scales them.
bool Playback::on(const EmfRecord&, const EmrExtSelectClipRgn& clip)
{
    std::vector<Rect> rects;
    if (clip.hasRegion)
        for (std::size_t i = 0; i < clip.region.rectCount(); ++i)
            rects.push_back(toCanvasDevice(clip.region.rect(i)));
    c_.extSelectClipRgn(rects, int(clip.mode));
    return true;
}

// FILLRGN uses the brush named in the record, and PAINTRGN uses the brush selected now. Other
// region records, and a brush that cannot be found, are reported as unplayed. Each rectangle of
// the region is filled separately.
bool Playback::on(const EmfRecord& r, const EmrRegion& g)
{
    if (r.type != EMR_FILLRGN && r.type != EMR_PAINTRGN)
        return false;
    auto brush = r.type == EMR_FILLRGN ? brushAt(g.ihBrush) : std::optional<Brush>(c_.state().brush);
    if (!brush)
        return false;
    for (std::size_t i = 0; i < g.region.rectCount(); ++i)
        c_.fillRect(g.region.rect(i), *brush);
    return true;
}

// Eight-bit text is decoded with the code page that belongs to the charset of the font currently
// selected on the canvas. The rectangle is passed only when ETO_OPAQUE or ETO_CLIPPED is set, and
// ETO_NO_RECT is removed from the options.
bool Playback::on(const EmfRecord&, const EmrExtTextOut& t)
{
    std::u16string text;
    if (t.wide) {
        text = t.text();
    } else {
        std::string_view bytes(reinterpret_cast<const char*>(t.text8.data()), t.text8.size());
        text = CodePageToUnicode(bytes, CharsetCodePage(c_.state().font.charset));
    }
    std::vector<int> dx(t.dx.begin(), t.dx.end());
    const Rect* rect = (t.options & (ETO_OPAQUE | ETO_CLIPPED)) ? &t.rect : nullptr;
    c_.extTextOut(t.reference.x, t.reference.y, t.options & ~ETO_NO_RECT, rect, text, dx);
    return true;
}

namespace {

// A rectangle from an origin and an extent as a record gives them; a sum past an int saturates.
Rect extentRect(int x, int y, int cx, int cy)
{
    // For example, x = INT32_MAX - 5 with cx = 10 gives right = INT32_MAX instead of a wrapped
    // value.
    return { x, y, saturate(std::int64_t(x) + cx), saturate(std::int64_t(y) + cy) };
}

// SETDIBITSTODEVICE carries a band of rows (bottom-up numbering): draws the part of the
// source rectangle that the band holds.
void playBand(Canvas& c, const EmrBitmap& b)
{
    // Nothing is drawn for an empty band or for a top-down source, whose height is not positive.
    if (b.scanCount == 0 || b.source.height <= 0)
        return;
    // The band alone as a bitmap: the header's height becomes the band's.
    std::vector<std::uint8_t> header(b.source.header.begin(), b.source.header.end());
    std::int32_t rows = std::int32_t(std::min<std::uint32_t>(b.scanCount, INT32_MAX));
    // A 12-byte core header keeps a 16-bit height at offset 6, and the larger headers keep a
    // 32-bit height at offset 8; both are little-endian.
    if (b.source.headerSize == 12) {
        if (rows > 0xFFFF)
            return;
        header[6] = std::uint8_t(rows);
        header[7] = std::uint8_t(rows >> 8);
    } else {
        for (int i = 0; i < 4; ++i)
            header[8 + i] = std::uint8_t(std::uint32_t(rows) >> (8 * i));
    }
    BitmapResult band = ReadDib(header, b.source.bits, b.usage);
    if (!band)
        return;
    // For example, take startScan 10, 20 rows, ySrc 15 and cySrc 10. The band holds rows 10 to 30
    // and the wanted part is rows 15 to 25. Band rows 5 to 15, counted from the top, are drawn at
    // yDest with a height of 10, at source size and without stretching.
    long long first = b.startScan, last = first + rows;  // rows [first, last) from the bottom
    long long lo = std::max<long long>(first, b.ySrc), hi = std::min<long long>(last, (long long)b.ySrc + b.cySrc);
    if (lo >= hi)
        return;
    int top = int(last - hi), bottom = int(last - lo);  // in the band bitmap, top-down
    int destTop = int(b.yDest + ((long long)b.ySrc + b.cySrc - hi));
    c.stretchBlt(extentRect(b.xDest, destTop, b.cxSrc, bottom - top), *band.bitmap,
        Rect { b.xSrc, top, saturate(std::int64_t(b.xSrc) + b.cxSrc), bottom }, SRCCOPY);
}

}  // namespace

bool Playback::on(const EmfRecord& r, const EmrBitmap& b)
{
    Rect dest = extentRect(b.xDest, b.yDest, b.cxDest, b.cyDest);
    // The fourth corner is p1 + p2 - p0, and the bounding box of all four corners replaces the
    // record's destination.
    if (r.type == EMR_PLGBLT) {
        // Drawn upright over the parallelogram's bounding box.
        const auto& p = b.plgPoints;
        Point fourth { saturate(std::int64_t(p[1].x) + p[2].x - p[0].x),
            saturate(std::int64_t(p[1].y) + p[2].y - p[0].y) };
        dest = { std::min({ p[0].x, p[1].x, p[2].x, fourth.x }), std::min({ p[0].y, p[1].y, p[2].y, fourth.y }),
            std::max({ p[0].x, p[1].x, p[2].x, fourth.x }), std::max({ p[0].y, p[1].y, p[2].y, fourth.y }) };
    }
    // A record without a bitmap only applies its raster operation over the destination.
    if (b.source.empty()) {
        c_.patBlt(dest, b.rop);
        return true;
    }
    if (r.type == EMR_SETDIBITSTODEVICE) {
        playBand(c_, b);
        return true;
    }
    BitmapResult bmp = ReadDib(b.source.header, b.source.bits, b.usage);
    if (!bmp)
        return false;
    Rect src { b.xSrc, b.ySrc, b.xSrc + b.cxSrc, b.ySrc + b.cySrc };
    // For example, a 100-row bitmap with ySrc 10 and cySrc 20 reads rows 70 to 90 counted from the
    // top.
    if (r.type == EMR_STRETCHDIBITS && b.source.height > 0) {
        // The source's y counts from the bottom row of a bottom-up bitmap.
        int h = bmp.bitmap->height();
        src = { b.xSrc, h - (b.ySrc + b.cySrc), b.xSrc + b.cxSrc, h - b.ySrc };
    }
    // Record types other than those listed use SRCCOPY, whatever rop the record holds.
    std::uint32_t rop = SRCCOPY;
    if (r.type == EMR_BITBLT || r.type == EMR_STRETCHBLT || r.type == EMR_STRETCHDIBITS)
        rop = b.rop;
    else if (r.type == EMR_MASKBLT)
        rop = b.rop & 0x00FFFFFF;  // the foreground operation of the quaternary code
    c_.stretchBlt(dest, *bmp.bitmap, src, rop);
    return true;
}

}  // namespace lumatype::emf::detail
