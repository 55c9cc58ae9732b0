// The metafile interpreter's shape records: lines, rectangles, ellipses, arcs, polygons,
// polylines, Béziers, poly-polygons, poly-draw and region fills.
#include "engine/gtCstDocEng.h"
#include "engine/gtEmfNames.h"
#include "engine/gtMetafileProcessor.h"
#include "platform/Canvas.h"

namespace lumatype {

using namespace emf::records;

// The pen and brush are copied as they stand at this record, so later selection records do not
// change the shape; it reaches the general list only when toPage is set.
void TgtMetafileProcessor::addShape(TgtShapeKind kind, std::vector<PointF> points, bool toPage)
{
    auto shape = std::make_shared<TgtShapeItem>();
    shape->Kind = kind;
    shape->Points = std::move(points);
    shape->Pen = pen_;
    shape->Brush = brush_;
    if (toPage)
        addGeneral(shape);
}

// The transformed points are appended after whatever out already holds, which lets a caller put
// the current position first.
std::vector<PointF> TgtMetafileProcessor::transformPoints(const PointArray& a, std::vector<PointF> out) const
{
    out.reserve(out.size() + a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        out.push_back(transform(a[i].x, a[i].y));
    return out;
}

void TgtMetafileProcessor::on(const EmfRecord&, const emf::EmrRoundRect& v)
{
    if (!shapesEnabled_)
        return;
    RectF q = transformRect(v.box);
    // The third point is the corner ellipse's size, only multiplied by scaleX_ and scaleY_ and not
    // transformed, because it is a size rather than a position.
    addShape(TgtShapeKind::skRoundRect,
        { { q.left, q.top }, { q.right, q.bottom }, { v.corner.cx * scaleX_, v.corner.cy * scaleY_ } });
}

void TgtMetafileProcessor::on(const EmfRecord& r, const emf::EmrArc& v)
{
    if (!shapesEnabled_ || r.type == EMR_ARCTO)
        return;
    RectF q = transformRect(v.box);
    TgtShapeKind k = r.type == EMR_ARC ? TgtShapeKind::skArc
        : r.type == EMR_CHORD          ? TgtShapeKind::skChord
                                       : TgtShapeKind::skPie;
    // The points are the two box corners, then the transformed start and end radial points; the
    // kind (arc, chord or pie) decides how they are drawn.
    addShape(
        k, { { q.left, q.top }, { q.right, q.bottom }, transform(v.start.x, v.start.y), transform(v.end.x, v.end.y) });
}

void TgtMetafileProcessor::on(const EmfRecord& r, const emf::EmrPoly& v)
{
    // The early return keeps the last-point lookup below from indexing an empty list.
    if (v.points.empty())
        return;
    switch (r.type) {
    case EMR_POLYLINETO:
    case EMR_POLYLINETO16:
    case EMR_POLYBEZIERTO:
    case EMR_POLYBEZIERTO16: {
        // These continue from the current position and move it to their last point.
        if (shapesEnabled_) {
            const bool line = r.type == EMR_POLYLINETO || r.type == EMR_POLYLINETO16;
            addShape(line ? TgtShapeKind::skPolyline : TgtShapeKind::skPolyBezier,
                transformPoints(v.points, { transform(curPos_.x, curPos_.y) }));
        }
        // The current position moves even when shapes are off, so text drawn at the current
        // position stays placed. It stays in record coordinates, and runningAdvance_, which text
        // output adds to it, restarts at 0.
        PointL last = v.points[v.points.size() - 1];
        curPos_ = Point { last.x, last.y };
        runningAdvance_ = 0;
        return;
    }
    default:
        if (shapesEnabled_) {
            TgtShapeKind k = (r.type == EMR_POLYGON || r.type == EMR_POLYGON16) ? TgtShapeKind::skPolygon
                : (r.type == EMR_POLYLINE || r.type == EMR_POLYLINE16)          ? TgtShapeKind::skPolyline
                                                                                : TgtShapeKind::skPolyBezier;
            addShape(k, transformPoints(v.points));
        }
        return;
    }
}

void TgtMetafileProcessor::on(const EmfRecord& r, const emf::EmrPolyPoly& v)
{
    if (!shapesEnabled_)
        return;
    if (r.type == EMR_POLYPOLYGON || r.type == EMR_POLYPOLYGON16) {
        auto item = std::make_shared<TgtPolyPolygonItem>();
        item->Pen = pen_;
        item->Brush = brush_;
        item->AlternateFill = polyFillMode_ == ALTERNATE;
        item->Counts.push_back(static_cast<int>(v.points.size()));
        for (std::uint32_t c : v.counts)
            item->Counts.push_back(static_cast<int>(c));
        item->Points = transformPoints(v.points);
        addGeneral(item);
        return;
    }
    auto poly = std::make_shared<TgtPolyShapeItem>();
    poly->AlternateFill = polyFillMode_ == ALTERNATE;
    std::size_t at = 0;
    // Each count takes that many points in order; the bound on at stops early when the counts add
    // up to more than the points, giving shorter polylines.
    for (std::uint32_t c : v.counts) {
        TgtShapeItem line;
        line.Kind = TgtShapeKind::skPolyline;
        line.Pen = pen_;
        line.Brush = brush_;
        for (std::uint32_t i = 0; i < c && at < v.points.size(); ++i, ++at)
            line.Points.push_back(transform(v.points[at].x, v.points[at].y));
        // POLYPOLYLINE adds each polyline to the general list by itself; the other types collect
        // them in one poly item, which is added only for POLYPOLYLINE16.
        if (r.type == EMR_POLYPOLYLINE)
            addGeneral(std::make_shared<TgtShapeItem>(std::move(line)));
        else
            poly->Shapes.push_back(std::move(line));
    }
    if (r.type == EMR_POLYPOLYLINE16)
        addGeneral(poly);
}

void TgtMetafileProcessor::on(const EmfRecord&, const emf::EmrPolyDraw& v)
{
    if (!shapesEnabled_ || v.points.empty())
        return;
    auto item = std::make_shared<TgtPolyDrawItem>();
    item->Points = transformPoints(v.points);
    item->Pen = pen_;
    // One type byte is kept per entry alongside the points; the item takes only the pen, not the
    // brush.
    for (std::uint8_t t : v.types)
        item->Types.push_back(t);
    addGeneral(item);
}

void TgtMetafileProcessor::on(const EmfRecord& r, const emf::EmrRegion& v)
{
    if (!shapesEnabled_ || r.type != EMR_FILLRGN)
        return;
    const RectL& b = v.region.bounds;
    auto shape = std::make_shared<TgtShapeItem>();
    shape->Kind = TgtShapeKind::skRectangle;
    // Only the region's bounding rectangle is filled, shifted by xOff_ and yOff_ without the
    // scaling that transform applies.
    shape->Points = { { b.left + xOff_, b.top + yOff_ }, { b.right + xOff_, b.bottom + yOff_ } };
    shape->Pen = pen_;
    shape->Pen.width = 0;
    const GdiObj* o = objectAt(v.ihBrush);
    // The brush is the object table's entry at ihBrush when that entry is a brush; otherwise it is
    // the current brush.
    shape->Brush = (o && o->kind == okBrush) ? o->brush : brush_;
    addGeneral(shape);
}

}  // namespace lumatype
