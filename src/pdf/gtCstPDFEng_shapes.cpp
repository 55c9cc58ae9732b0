// Shape items as path operators: lines, rectangles, rounded rectangles, ellipses, arcs, chords
// and pies as Bézier pieces, polygons, poly-Béziers and poly-polygons; pens, solid and hatched
// brushes.
#include "pdf/gtCstPDFEng.h"

#include "pdf/gtCstPDFEng_doc.h"
#include "pdf/gtCstPDFEng_format.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumatype {

using namespace pdf;

namespace {

constexpr double kKappa = 0.5522847498307935;

std::string Pt(double x, double y) { return FormatPdfNumber(x) + " " + FormatPdfNumber(y); }

std::string Curve(double x1, double y1, double x2, double y2, double x3, double y3)
{
    return Pt(x1, y1) + " " + Pt(x2, y2) + " " + Pt(x3, y3) + " c";
}

// The paint operator for a figure filled and/or stroked.
std::string PaintOp(bool fill, bool stroke, bool closed, bool alternate)
{
    const std::string star = alternate ? "*" : "";
    if (fill && stroke)
        return "b" + star;
    if (fill)
        return "f" + star;
    if (stroke)
        return closed ? "s" : "S";
    return "n";
}

} // namespace

std::string TgtCustomPDFEngine::PenPart(const lumatype::Pen& pen) const
{
    std::string dash;
    switch (pen.kind()) {
    case PS_SOLID: dash = "[]0 d "; break;
    case PS_DASH: dash = "[16 8]0 d "; break;
    case PS_DOT: dash = "[3 4]0 d "; break;
    case PS_DASHDOT: dash = "[8 4 2 4]0 d "; break;
    case PS_DASHDOTDOT: dash = "[8 4 2 4 2 8]0 d "; break;
    default: break;
    }
    return dash + FormatPdfNumber(pen.width * PTS()) + " w " + PdfColor(pen.color) + " RG ";
}

std::string TgtCustomPDFEngine::PatternName(const lumatype::Brush& brush)
{
    static const char* const names[] = {"PH", "PV", "PFD", "PBD", "PC", "PDC"};
    const std::string name = names[std::min<std::uint32_t>(brush.hatch, 5)];
    Doc().patternNumber(name);
    return name;
}

std::string TgtCustomPDFEngine::BrushPart(const lumatype::Brush& brush)
{
    if (brush.style == BS_HATCHED)
        return "/CSP cs " + PdfColor(brush.color) + " /" + PatternName(brush) + " scn n ";
    if (brush.isNull())
        return {};
    return PdfColor(brush.color) + " rg ";
}

void TgtCustomPDFEngine::AddShape(const std::string& operators)
{
    PdfDocument& d = Doc();
    if (d.clipDepth > 0)
        d.content += "\r\n" + operators + "\r\n";
    else
        d.content += "\r\nq\r\n" + operators + "\r\nQ";
}

namespace {

// Inside a path bracket a shape only adds its geometry (true); otherwise it is painted at once.
bool CollectInPath(PdfDocument& d, const std::string& path)
{
    if (d.inPath)
        d.pathData += path + " ";
    return d.inPath;
}

} // namespace

void TgtCustomPDFEngine::RenderLine(const lumatype::Pen& pen, double x1, double y1, double x2, double y2)
{
    const std::string path = Point(x1, y1) + " m " + Point(x2, y2) + " l ";
    if (CollectInPath(Doc(), path))
        return;
    if (pen.isNull())
        return;
    const std::string ops = PenPart(pen) + path + "S";
    if (Doc().clipDepth > 0)
        Doc().content += "\r\n" + ops + "\r\n";
    else
        Doc().content += "\r\nq " + ops + "\r\nQ";
}

void TgtCustomPDFEngine::FillThenStroke(const lumatype::Pen& pen, const lumatype::Brush& brush, const std::string& path,
                                        bool stroke)
{
    if (CollectInPath(Doc(), path))
        return;
    if (pen.isNull() && brush.isNull())
        return;
    std::string ops;
    if (!brush.isNull())
        ops += BrushPart(brush) + path + " f ";
    if (stroke)
        ops += PenPart(pen) + path + " s";
    AddShape(ops);
}

void TgtCustomPDFEngine::RenderRectangle(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1,
                                         double x2, double y2)
{
    const double l = std::min(X(x1), X(x2)), r = std::max(X(x1), X(x2));
    const double b = std::min(Y(y1), Y(y2)), t = std::max(Y(y1), Y(y2));
    const std::string path = Pt(l, b) + " " + Pt(r - l, t - b) + " re";
    FillThenStroke(pen, brush, path, !pen.isNull());
}

void TgtCustomPDFEngine::RenderRoundRect(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1,
                                         double y1, double x2, double y2, double cornerWidth, double cornerHeight)
{
    // The corner ellipse at the top-left, stretched along the sides by Dx and Dy.
    const double ax = X(x1), bx = X(x1 + cornerWidth), ay = Y(y1), by = Y(y1 + cornerHeight);
    const double xmin = std::min(ax, bx), xmax = std::max(ax, bx), ymin = std::min(ay, by), ymax = std::max(ay, by);
    const double xc = (xmin + xmax) / 2, yc = (ymin + ymax) / 2, rx = xc - xmin, ry = ymax - yc;
    const double dx = (x2 - x1 - cornerWidth) * PTS() * InputXRes / PPI();
    const double dy = (y2 - y1 - cornerHeight) * PTS() * InputYRes / PPI();
    const double k = kKappa;
    std::string path = Pt(xc, ymax) + " m " + Pt(xc + dx, ymax) + " l " +
                       Curve(xc + dx + k * rx, ymax, xmax + dx, yc + k * ry, xmax + dx, yc) + " " +
                       Pt(xmax + dx, yc - dy) + " l " +
                       Curve(xmax + dx, yc - k * ry - dy, xc + dx + k * rx, ymin - dy, xc + dx, ymin - dy) + " " +
                       Pt(xc, ymin - dy) + " l " + Curve(xc - k * rx, ymin - dy, xmin, yc - k * ry - dy, xmin, yc - dy) +
                       " " + Pt(xmin, yc) + " l " + Curve(xmin, yc + k * ry, xc - k * rx, ymax, xc, ymax);
    FillThenStroke(pen, brush, path, !pen.isNull() && pen.width != 0);
}

void TgtCustomPDFEngine::RenderEllipse(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1,
                                       double x2, double y2)
{
    const double xmin = std::min(X(x1), X(x2)), xmax = std::max(X(x1), X(x2));
    const double ymin = std::min(Y(y1), Y(y2)), ymax = std::max(Y(y1), Y(y2));
    const double xc = (xmin + xmax) / 2, yc = (ymin + ymax) / 2, rx = xc - xmin, ry = ymax - yc, k = kKappa;
    const std::string path = Pt(xc, ymax) + " m " + Curve(xc + k * rx, ymax, xmax, yc + k * ry, xmax, yc) + " " +
                             Curve(xmax, yc - k * ry, xc + k * rx, ymin, xc, ymin) + " " +
                             Curve(xc - k * rx, ymin, xmin, yc - k * ry, xmin, yc) + " " +
                             Curve(xmin, yc + k * ry, xc - k * rx, ymax, xc, ymax);
    FillThenStroke(pen, brush, path, !pen.isNull());
}

std::string TgtCustomPDFEngine::ArcPath(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                        double y4, bool moveToStart)
{
    const double cx = (X(x1) + X(x2)) / 2, cy = (Y(y1) + Y(y2)) / 2;
    const double rx = std::abs(X(x2) - X(x1)) / 2, ry = std::abs(Y(y2) - Y(y1)) / 2;
    if (rx == 0 || ry == 0)
        return {};
    const double start = std::atan2((Y(y3) - cy) / ry, (X(x3) - cx) / rx);
    double sweep = std::atan2((Y(y4) - cy) / ry, (X(x4) - cx) / rx) - start;
    // Counter-clockwise as drawn, a full turn when the points coincide.
    while (sweep <= 1e-9)
        sweep += 2 * std::numbers::pi;
    const int pieces = static_cast<int>(std::ceil(sweep / (std::numbers::pi / 2) - 1e-9));
    const double step = sweep / pieces, h = step / 2;
    const double k = 4.0 / 3.0 * (1 - std::cos(h)) / std::sin(h);
    auto at = [&](double a) { return std::pair{cx + rx * std::cos(a), cy + ry * std::sin(a)}; };
    std::string path;
    auto [px, py] = at(start);
    if (moveToStart)
        path = Pt(px, py) + " m ";
    for (int i = 0; i < pieces; ++i) {
        const double a0 = start + i * step, a1 = a0 + step;
        auto [qx, qy] = at(a1);
        const double c1x = px - k * rx * std::sin(a0), c1y = py + k * ry * std::cos(a0);
        const double c2x = qx + k * rx * std::sin(a1), c2y = qy - k * ry * std::cos(a1);
        if (c2x == qx && c2y == qy)
            path += Pt(c1x, c1y) + " " + Pt(qx, qy) + " y ";
        else
            path += Curve(c1x, c1y, c2x, c2y, qx, qy) + " ";
        px = qx;
        py = qy;
    }
    return path;
}

// kind 0 arc, 1 chord, 2 pie.
void TgtCustomPDFEngine::RenderArcShape(const lumatype::Pen& pen, const lumatype::Brush* brush, double x1, double y1,
                                        double x2, double y2, double x3, double y3, double x4, double y4, int kind)
{
    std::string path = ArcPath(x1, y1, x2, y2, x3, y3, x4, y4, true);
    if (path.empty())
        return;
    if (kind == 2)
        path += Pt((X(x1) + X(x2)) / 2, (Y(y1) + Y(y2)) / 2) + " l h";
    else if (kind == 1)
        path += "h";
    if (CollectInPath(Doc(), path))
        return;
    const bool fill = brush && !brush->isNull(), stroke = !pen.isNull();
    if (!fill && !stroke)
        return;
    AddShape((fill ? BrushPart(*brush) : "") + (stroke ? PenPart(pen) : "") + path + " " +
             PaintOp(fill, stroke, kind != 0, false));
}

void TgtCustomPDFEngine::RenderArc(const lumatype::Pen& pen, double x1, double y1, double x2, double y2, double x3,
                                   double y3, double x4, double y4)
{
    RenderArcShape(pen, nullptr, x1, y1, x2, y2, x3, y3, x4, y4, 0);
}

void TgtCustomPDFEngine::RenderChord(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1,
                                     double x2, double y2, double x3, double y3, double x4, double y4)
{
    RenderArcShape(pen, &brush, x1, y1, x2, y2, x3, y3, x4, y4, 1);
}

void TgtCustomPDFEngine::RenderPie(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1,
                                   double x2, double y2, double x3, double y3, double x4, double y4)
{
    RenderArcShape(pen, &brush, x1, y1, x2, y2, x3, y3, x4, y4, 2);
}

namespace {

template <typename ToPoint>
std::string Polyline(const std::vector<PointF>& points, size_t from, size_t count, ToPoint pt)
{
    std::string path;
    for (size_t i = from; i < from + count && i < points.size(); ++i)
        path += pt(points[i]) + (i == from ? " m " : " l ");
    return path;
}

} // namespace

void TgtCustomPDFEngine::RenderPolygon(const std::vector<PointF>& points, const lumatype::Brush& brush,
                                       const lumatype::Pen& pen, bool filled)
{
    if (points.empty())
        return;
    auto pt = [&](const PointF& p) { return Point(p.x, p.y); };
    const std::string path = Polyline(points, 0, points.size(), pt) + (filled ? "h " : "");
    if (CollectInPath(Doc(), path))
        return;
    const bool fill = filled && !brush.isNull(), stroke = !pen.isNull();
    if (!fill && !stroke)
        return;
    AddShape((fill ? BrushPart(brush) : "") + (stroke ? PenPart(pen) : "") + path + PaintOp(fill, stroke, filled, true));
}

void TgtCustomPDFEngine::RenderPolyShape(TgtPolyShapeItem& item, bool filled)
{
    if (item.Shapes.empty())
        return;
    auto pt = [&](const PointF& p) { return Point(p.x, p.y); };
    std::string path;
    for (const auto& shape : item.Shapes)
        path += Polyline(shape.Points, 0, shape.Points.size(), pt) + (filled ? "h " : "");
    if (CollectInPath(Doc(), path))
        return;
    const auto& first = item.Shapes.front();
    const bool fill = filled && !first.Brush.isNull(), stroke = !first.Pen.isNull();
    if (!fill && !stroke)
        return;
    AddShape((fill ? BrushPart(first.Brush) : "") + (stroke ? PenPart(first.Pen) : "") + path +
             PaintOp(fill, stroke, filled, item.AlternateFill));
}

void TgtCustomPDFEngine::RenderPolyBezier(const std::vector<PointF>& points, const lumatype::Pen& pen)
{
    if (points.empty())
        return;
    std::string path = Point(points[0].x, points[0].y) + " m ";
    for (size_t i = 1; i + 2 < points.size(); i += 3)
        path += Point(points[i].x, points[i].y) + " " + Point(points[i + 1].x, points[i + 1].y) + " " +
                Point(points[i + 2].x, points[i + 2].y) + " c ";
    if (CollectInPath(Doc(), path))
        return;
    if (pen.isNull())
        return;
    AddShape(PenPart(pen) + path + "S");
}

void TgtCustomPDFEngine::RenderPolyPolygon(TgtPolyPolygonItem& item)
{
    auto pt = [&](const PointF& p) { return Point(p.x, p.y); };
    std::string path;
    size_t at = 0;
    for (size_t k = 1; k < item.Counts.size(); ++k) {
        const size_t count = static_cast<size_t>(std::max(0, item.Counts[k]));
        path += Polyline(item.Points, at, count, pt) + "h ";
        at += count;
    }
    if (path.empty())
        return;
    if (CollectInPath(Doc(), path))
        return;
    const bool fill = !item.Brush.isNull(), stroke = !item.Pen.isNull();
    if (!fill && !stroke)
        return;
    AddShape((fill ? BrushPart(item.Brush) : "") + (stroke ? PenPart(item.Pen) : "") + path +
             PaintOp(fill, stroke, true, item.AlternateFill));
}

} // namespace lumatype
