// Parsers of the shape, path-bounds and region records.
#include "platform/emf/EmfRecordParsing.h"

namespace lumatype::emf {

using namespace detail;

namespace {

// Any type numerically between EMR_POLYBEZIER16 and EMR_POLYDRAW16 counts as 16-bit.
bool isSixteenBit(std::uint32_t type) { return type >= EMR_POLYBEZIER16 && type <= EMR_POLYDRAW16; }

// Points take 4 bytes (two int16) in 16-bit records and 8 bytes otherwise. fitsIn bounds off +
// count × unit before a PointArray is made over a pointer into v's bytes. Those bytes must
// therefore outlive the returned array.
std::optional<PointArray> pointsAt(const ByteView& v, std::uint64_t off, std::uint64_t count, bool sixteen)
{
    std::size_t unit = sixteen ? 4 : 8;
    if (!fitsIn(v.size(), off, count, unit))
        return std::nullopt;
    return PointArray(v.bytes().data() + off, static_cast<std::size_t>(count), sixteen);
}

}  // namespace

namespace detail {

// Region data is a 32-byte header, with the rectangle count at 8 and bounds at 16, followed by
// count rectangles of four int32 each. Example: size 64 with count 2 needs 32 + 2 × 16 = 64 and
// fits, while count 3 fails.
Parsed<RegionView> regionAt(const ByteView& v, std::uint64_t off, std::uint64_t size)
{
    using P = Parsed<RegionView>;
    auto data = v.slice(off, size);
    if (!data)
        return P::failure("region data runs past the record");
    if (size < 32)
        return P::failure("region data of " + std::to_string(size) + " bytes is shorter than its header");
    ByteView g(*data);
    RegionView rg;
    rg.bounds = rectAt(g, 16);
    std::uint32_t count = g.u32(8);
    // The number of int32 values is computed in 64 bits, so a huge count cannot wrap into a small
    // array.
    auto values = g.array<std::int32_t>(32, std::uint64_t(count) * 4);
    if (!values)
        return P::failure("region of " + std::to_string(count) + " rectangles runs past its data");
    rg.rectValues = *values;
    return rg;
}

}  // namespace detail

Parsed<EmrRect> parseRect(const EmfRecord& r)
{
    auto why = checkFixed(r,
        { EMR_ELLIPSE, EMR_RECTANGLE, EMR_INTERSECTCLIPRECT, EMR_EXCLUDECLIPRECT, EMR_FILLPATH, EMR_STROKEANDFILLPATH,
            EMR_STROKEPATH },
        24);
    if (!why.empty())
        return Parsed<EmrRect>::failure(why);
    return EmrRect { rectAt(ByteView(r.bytes), 8) };
}

Parsed<EmrRoundRect> parseRoundRect(const EmfRecord& r)
{
    if (auto why = checkFixed(r, { EMR_ROUNDRECT }, 32); !why.empty())
        return Parsed<EmrRoundRect>::failure(why);
    ByteView v(r.bytes);
    // The rounding corner's size sits at 24, after the box at 8.
    return EmrRoundRect { rectAt(v, 8), sizeAt(v, 24) };
}

Parsed<EmrArc> parseArc(const EmfRecord& r)
{
    if (auto why = checkFixed(r, { EMR_ARC, EMR_CHORD, EMR_PIE, EMR_ARCTO }, 40); !why.empty())
        return Parsed<EmrArc>::failure(why);
    ByteView v(r.bytes);
    // The box is followed by the start point at 24 and the end point at 32.
    return EmrArc { rectAt(v, 8), pointAt(v, 24), pointAt(v, 32) };
}

Parsed<EmrPoly> parsePoly(const EmfRecord& r)
{
    using P = Parsed<EmrPoly>;
    auto why = checkFixed(r,
        { EMR_POLYBEZIER, EMR_POLYGON, EMR_POLYLINE, EMR_POLYBEZIERTO, EMR_POLYLINETO, EMR_POLYBEZIER16, EMR_POLYGON16,
            EMR_POLYLINE16, EMR_POLYBEZIERTO16, EMR_POLYLINETO16 },
        28);
    if (!why.empty())
        return P::failure(why);
    ByteView v(r.bytes);
    std::uint32_t count = v.u32(24);
    // The count at 24 is followed by the points from 28; for example, 3 points in a 16-bit record
    // need 28 + 12 = 40 bytes.
    auto points = pointsAt(v, 28, count, isSixteenBit(r.type));
    if (!points)
        return P::failure(std::to_string(count) + " points run past the record");
    return EmrPoly { rectAt(v, 8), *points };
}

Parsed<EmrPolyPoly> parsePolyPoly(const EmfRecord& r)
{
    using P = Parsed<EmrPolyPoly>;
    auto why = checkFixed(r, { EMR_POLYPOLYLINE, EMR_POLYPOLYGON, EMR_POLYPOLYLINE16, EMR_POLYPOLYGON16 }, 32);
    if (!why.empty())
        return P::failure(why);
    ByteView v(r.bytes);
    std::uint32_t polys = v.u32(24), total = v.u32(28);
    auto counts = v.array<std::uint32_t>(32, polys);
    if (!counts)
        return P::failure(std::to_string(polys) + " point counts run past the record");
    // The per-polygon counts must sum exactly to the total, so they partition the point array with
    // nothing left over or missing.
    std::uint64_t sum = 0;
    for (std::uint32_t c : *counts)
        sum += c;  // at most 2^30 counts of 2^32: no overflow in 64 bits
    if (sum != total)
        return P::failure("point counts add up to " + std::to_string(sum) + ", not " + std::to_string(total));
    // The points begin right after the counts array, at 32 + 4 × polys.
    auto points = pointsAt(v, 32 + std::uint64_t(polys) * 4, total, isSixteenBit(r.type));
    if (!points)
        return P::failure(std::to_string(total) + " points run past the record");
    return EmrPolyPoly { rectAt(v, 8), *counts, *points };
}

Parsed<EmrPolyDraw> parsePolyDraw(const EmfRecord& r)
{
    using P = Parsed<EmrPolyDraw>;
    if (auto why = checkFixed(r, { EMR_POLYDRAW, EMR_POLYDRAW16 }, 28); !why.empty())
        return P::failure(why);
    ByteView v(r.bytes);
    std::uint32_t count = v.u32(24);
    // This uses the exact type rather than isSixteenBit.
    bool sixteen = r.type == EMR_POLYDRAW16;
    auto points = pointsAt(v, 28, count, sixteen);
    if (!points)
        return P::failure(std::to_string(count) + " points run past the record");
    // One type byte per point follows the points; for example, 5 points in POLYDRAW16 put the
    // types at 48, ending at 53.
    auto types = v.array<std::uint8_t>(28 + std::uint64_t(count) * (sixteen ? 4 : 8), count);
    if (!types)
        return P::failure(std::to_string(count) + " point types run past the record");
    return EmrPolyDraw { rectAt(v, 8), *points, *types };
}

Parsed<EmrExtSelectClipRgn> parseExtSelectClipRgn(const EmfRecord& r)
{
    using P = Parsed<EmrExtSelectClipRgn>;
    if (auto why = checkFixed(r, { EMR_EXTSELECTCLIPRGN }, 16); !why.empty())
        return P::failure(why);
    ByteView v(r.bytes);
    EmrExtSelectClipRgn c;
    std::uint32_t size = v.u32(8);
    c.mode = v.u32(12);
    // A size of zero means no region; the view returns without setting hasRegion or region.
    if (size == 0)
        return c;
    auto region = regionAt(v, 16, size);
    if (!region)
        return P::failure(region.error());
    c.hasRegion = true;
    c.region = *region;
    return c;
}

Parsed<EmrRegion> parseRegionRecord(const EmfRecord& r)
{
    using P = Parsed<EmrRegion>;
    // Each type has a different fixed part: FILLRGN 32 with a brush at 28, FRAMERGN 40 with a
    // brush plus a frame size at 32, and the other two 28. The region data follows the fixed part,
    // with its size at 24.
    std::size_t fixed = r.type == EMR_FILLRGN ? 32 : r.type == EMR_FRAMERGN ? 40 : 28;
    if (auto why = checkFixed(r, { EMR_FILLRGN, EMR_FRAMERGN, EMR_INVERTRGN, EMR_PAINTRGN }, fixed); !why.empty())
        return P::failure(why);
    ByteView v(r.bytes);
    EmrRegion g;
    g.bounds = rectAt(v, 8);
    if (r.type == EMR_FILLRGN || r.type == EMR_FRAMERGN)
        g.ihBrush = v.u32(28);
    if (r.type == EMR_FRAMERGN)
        g.frame = sizeAt(v, 32);
    auto region = regionAt(v, fixed, v.u32(24));
    if (!region)
        return P::failure(region.error());
    g.region = *region;
    return g;
}

}  // namespace lumatype::emf
