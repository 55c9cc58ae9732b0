// The metafile interpreter's shape records: lines, rectangles, ellipses, arcs, polygons,
// polylines, Béziers, poly-polygons, poly-draw and region fills.
#include "engine/gtCstDocEng.h"
#include "engine/gtEmfNames.h"
#include "engine/gtMetafileProcessor.h"
#include "platform/Canvas.h"

namespace lumatype {

using namespace emf::records;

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

bool TgtMetafileProcessor::handleShape(const EmfRecord& r)
{
    auto pointsOf = [&](const PointArray& a, std::vector<PointF>& out) {
        out.reserve(out.size() + a.size());
        for (std::size_t i = 0; i < a.size(); ++i)
            out.push_back(transform(a[i].x, a[i].y));
    };
    switch (r.type) {
    case EMR_LINETO:
        if (auto v = parsePoint(r)) {
            if (shapesEnabled_)
                addShape(TgtShapeKind::skLine, {transform(curPos_.x, curPos_.y), transform(v->point.x, v->point.y)});
            curPos_ = Point{v->point.x, v->point.y};
            runningAdvance_ = 0;
        }
        return true;
    case EMR_ELLIPSE:
    case EMR_RECTANGLE:
        if (auto v = parseRect(r); v && shapesEnabled_) {
            RectF q = transformRect(v->rect);
            addShape(r.type == EMR_ELLIPSE ? TgtShapeKind::skEllipse : TgtShapeKind::skRectangle,
                     {{q.left, q.top}, {q.right, q.bottom}});
        }
        return true;
    case EMR_ROUNDRECT:
        if (auto v = parseRoundRect(r); v && shapesEnabled_) {
            RectF q = transformRect(v->box);
            addShape(TgtShapeKind::skRoundRect,
                     {{q.left, q.top}, {q.right, q.bottom}, {v->corner.cx * scaleX_, v->corner.cy * scaleY_}});
        }
        return true;
    case EMR_ARC:
    case EMR_CHORD:
    case EMR_PIE:
        if (auto v = parseArc(r); v && shapesEnabled_) {
            RectF q = transformRect(v->box);
            TgtShapeKind k = r.type == EMR_ARC ? TgtShapeKind::skArc
                             : r.type == EMR_CHORD ? TgtShapeKind::skChord
                                                   : TgtShapeKind::skPie;
            addShape(k, {{q.left, q.top}, {q.right, q.bottom}, transform(v->start.x, v->start.y),
                         transform(v->end.x, v->end.y)});
        }
        return true;
    case EMR_POLYGON:
    case EMR_POLYGON16:
    case EMR_POLYLINE:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIER:
    case EMR_POLYBEZIER16:
        if (auto v = parsePoly(r); v && shapesEnabled_ && !v->points.empty()) {
            std::vector<PointF> pts;
            pointsOf(v->points, pts);
            TgtShapeKind k = (r.type == EMR_POLYGON || r.type == EMR_POLYGON16) ? TgtShapeKind::skPolygon
                             : (r.type == EMR_POLYLINE || r.type == EMR_POLYLINE16) ? TgtShapeKind::skPolyline
                                                                                     : TgtShapeKind::skPolyBezier;
            addShape(k, std::move(pts));
        }
        return true;
    case EMR_POLYLINETO:
    case EMR_POLYLINETO16:
    case EMR_POLYBEZIERTO:
    case EMR_POLYBEZIERTO16:
        // These continue from the current position and move it to their last point.
        if (auto v = parsePoly(r); v && !v->points.empty()) {
            if (shapesEnabled_) {
                std::vector<PointF> pts{transform(curPos_.x, curPos_.y)};
                pointsOf(v->points, pts);
                const bool line = r.type == EMR_POLYLINETO || r.type == EMR_POLYLINETO16;
                addShape(line ? TgtShapeKind::skPolyline : TgtShapeKind::skPolyBezier, std::move(pts));
            }
            PointL last = v->points[v->points.size() - 1];
            curPos_ = Point{last.x, last.y};
            runningAdvance_ = 0;
        }
        return true;
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYGON16:
        if (auto v = parsePolyPoly(r); v && shapesEnabled_) {
            auto item = std::make_shared<TgtPolyPolygonItem>();
            item->Pen = pen_;
            item->Brush = brush_;
            item->AlternateFill = polyFillMode_ == ALTERNATE;
            item->Counts.push_back(static_cast<int>(v->points.size()));
            for (std::uint32_t c : v->counts)
                item->Counts.push_back(static_cast<int>(c));
            pointsOf(v->points, item->Points);
            addGeneral(item);
        }
        return true;
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYLINE16:
        if (auto v = parsePolyPoly(r); v && shapesEnabled_) {
            auto poly = std::make_shared<TgtPolyShapeItem>();
            poly->AlternateFill = polyFillMode_ == ALTERNATE;
            std::size_t at = 0;
            for (std::uint32_t c : v->counts) {
                TgtShapeItem line;
                line.Kind = TgtShapeKind::skPolyline;
                line.Pen = pen_;
                line.Brush = brush_;
                for (std::uint32_t i = 0; i < c && at < v->points.size(); ++i, ++at)
                    line.Points.push_back(transform(v->points[at].x, v->points[at].y));
                if (r.type == EMR_POLYPOLYLINE)
                    addGeneral(std::make_shared<TgtShapeItem>(std::move(line)));
                else
                    poly->Shapes.push_back(std::move(line));
            }
            if (r.type == EMR_POLYPOLYLINE16)
                addGeneral(poly);
        }
        return true;
    case EMR_POLYDRAW:
    case EMR_POLYDRAW16:
        if (auto v = parsePolyDraw(r); v && shapesEnabled_ && !v->points.empty()) {
            auto item = std::make_shared<TgtPolyDrawItem>();
            pointsOf(v->points, item->Points);
            for (std::uint8_t t : v->types)
                item->Types.push_back(t);
            addGeneral(item);
        }
        return true;
    case EMR_FILLRGN:
        if (auto v = parseRegionRecord(r); v && shapesEnabled_) {
            const RectL& b = v->region.bounds;
            auto shape = std::make_shared<TgtShapeItem>();
            shape->Kind = TgtShapeKind::skRectangle;
            shape->Points = {{b.left + xOff_, b.top + yOff_}, {b.right + xOff_, b.bottom + yOff_}};
            shape->Pen = pen_;
            shape->Pen.width = 0;
            const GdiObj* o = objectAt(v->ihBrush);
            shape->Brush = (o && o->kind == okBrush) ? o->brush : brush_;
            addGeneral(shape);
        }
        return true;
    default:
        return false;
    }
}

} // namespace lumatype
