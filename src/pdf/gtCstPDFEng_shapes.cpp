// Shape items as path operators: lines, rectangles, rounded rectangles, ellipses, arcs, chords
// and pies as Bézier pieces, polygons, poly-Béziers and poly-polygons; pens, solid and hatched
// brushes.
#include "pdf/gtCstPDFEng.h"

#include "pdf/gtCstPDFEng_doc.h"
#include "pdf/gtCstPDFEng_format.h"
#include "pdf/gtPDFContent.h"
#include "platform/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumatype {

using namespace pdf;

namespace {

constexpr double kKappa = 0.5522847498307935;

PdfContent& Curve(PdfContent& c, double x1, double y1, double x2, double y2, double x3, double y3)
{
    return c.point(x1, y1).point(x2, y2).point(x3, y3).op("c");
}

// The paint operator for a figure filled and/or stroked.
const char* PaintOp(bool fill, bool stroke, bool closed, bool alternate)
{
    if (fill && stroke)
        return alternate ? "b*" : "b";
    if (fill)
        return alternate ? "f*" : "f";
    if (stroke)
        return closed ? "s" : "S";
    return "n";
}

}  // namespace

void TgtCustomPDFEngine::AppendPen(PdfContent& c, const lumatype::Pen& pen) const
{
    switch (pen.kind()) {
    case PS_SOLID:
        c.dash({}, 0);
        break;
    case PS_DASH:
        c.dash({ 16, 8 }, 0);
        break;
    case PS_DOT:
        c.dash({ 3, 4 }, 0);
        break;
    case PS_DASHDOT:
        c.dash({ 8, 4, 2, 4 }, 0);
        break;
    case PS_DASHDOTDOT:
        c.dash({ 8, 4, 2, 4, 2, 8 }, 0);
        break;
    default:
        break;
    }
    c.num(pen.width * PTS()).op("w").color(pen.color).op("RG");
}

std::string TgtCustomPDFEngine::PatternName(const lumatype::Brush& brush)
{
    static const char* const names[] = { "PH", "PV", "PFD", "PBD", "PC", "PDC" };
    const std::string name = names[std::min<std::uint32_t>(brush.hatch, 5)];
    Doc().patternNumber(name);
    return name;
}

namespace {

// A pattern brush is filled with the mean colour of its picture.
Color PatternMeanColor(const Bitmap& pattern)
{
    const long long n = static_cast<long long>(pattern.width()) * pattern.height();
    if (n <= 0)
        return clBlack;
    long long r = 0, g = 0, b = 0;
    for (int y = 0; y < pattern.height(); ++y)
        for (int x = 0; x < pattern.width(); ++x) {
            const Color c = pattern.pixel(x, y);
            r += GetRValue(c), g += GetGValue(c), b += GetBValue(c);
        }
    return RGBColor(std::uint8_t(r / n), std::uint8_t(g / n), std::uint8_t(b / n));
}

}  // namespace

void TgtCustomPDFEngine::AppendBrush(PdfContent& c, const lumatype::Brush& brush)
{
    if (brush.style == BS_HATCHED)
        c.name("CSP").op("cs").color(brush.color).name(PatternName(brush)).op("scn").op("n");
    else if (brush.hasPattern())
        c.color(PatternMeanColor(*brush.pattern)).op("rg");
    else if (!brush.isNull())
        c.color(brush.color).op("rg");
}

void TgtCustomPDFEngine::AddShape(const PdfContent& operators)
{
    PdfPage& p = Doc().page;
    if (p.clipDepth > 0)
        p.content.newline().append(operators).newline();
    else
        p.content.newline().op("q").newline().append(operators).newline().op("Q");
}

namespace {

// Inside a path bracket a shape only adds its geometry (true); otherwise it is painted at once.
bool CollectInPath(PdfPage& p, const PdfContent& path)
{
    if (p.inPath)
        p.pathData.append(path).raw(" ");
    return p.inPath;
}

}  // namespace

void TgtCustomPDFEngine::RenderLine(const lumatype::Pen& pen, double x1, double y1, double x2, double y2)
{
    PdfContent path;
    AppendPoint(path, x1, y1);
    path.op("m");
    AppendPoint(path, x2, y2);
    path.op("l").raw(" ");
    PdfPage& p = Doc().page;
    if (CollectInPath(p, path))
        return;
    if (pen.isNull())
        return;
    PdfContent ops;
    AppendPen(ops, pen);
    ops.append(path).op("S");
    if (p.clipDepth > 0)
        p.content.newline().append(ops).newline();
    else
        p.content.newline().op("q").append(ops).newline().op("Q");
}

void TgtCustomPDFEngine::FillThenStroke(
    const lumatype::Pen& pen, const lumatype::Brush& brush, const PdfContent& path, bool stroke)
{
    if (CollectInPath(Doc().page, path))
        return;
    if (pen.isNull() && brush.isNull())
        return;
    PdfContent ops;
    if (!brush.isNull()) {
        AppendBrush(ops, brush);
        ops.append(path).op("f").raw(" ");
    }
    if (stroke) {
        AppendPen(ops, pen);
        ops.append(path).op("s");
    }
    AddShape(ops);
}

void TgtCustomPDFEngine::RenderRectangle(
    const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2)
{
    const double l = std::min(X(x1), X(x2)), r = std::max(X(x1), X(x2));
    const double b = std::min(Y(y1), Y(y2)), t = std::max(Y(y1), Y(y2));
    PdfContent path;
    path.point(l, b).point(r - l, t - b).op("re");
    FillThenStroke(pen, brush, path, !pen.isNull());
}

void TgtCustomPDFEngine::RenderRoundRect(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1,
    double x2, double y2, double cornerWidth, double cornerHeight)
{
    // The corner ellipse at the top-left, stretched along the sides by Dx and Dy.
    const double ax = X(x1), bx = X(x1 + cornerWidth), ay = Y(y1), by = Y(y1 + cornerHeight);
    const double xmin = std::min(ax, bx), xmax = std::max(ax, bx), ymin = std::min(ay, by), ymax = std::max(ay, by);
    const double xc = (xmin + xmax) / 2, yc = (ymin + ymax) / 2, rx = xc - xmin, ry = ymax - yc;
    const double dx = (x2 - x1 - cornerWidth) * PTS() * InputXRes / PPI();
    const double dy = (y2 - y1 - cornerHeight) * PTS() * InputYRes / PPI();
    const double k = kKappa;
    PdfContent path;
    path.point(xc, ymax).op("m").point(xc + dx, ymax).op("l");
    Curve(path, xc + dx + k * rx, ymax, xmax + dx, yc + k * ry, xmax + dx, yc).point(xmax + dx, yc - dy).op("l");
    Curve(path, xmax + dx, yc - k * ry - dy, xc + dx + k * rx, ymin - dy, xc + dx, ymin - dy)
        .point(xc, ymin - dy)
        .op("l");
    Curve(path, xc - k * rx, ymin - dy, xmin, yc - k * ry - dy, xmin, yc - dy).point(xmin, yc).op("l");
    Curve(path, xmin, yc + k * ry, xc - k * rx, ymax, xc, ymax);
    FillThenStroke(pen, brush, path, !pen.isNull() && pen.width != 0);
}

void TgtCustomPDFEngine::RenderEllipse(
    const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2)
{
    const double xmin = std::min(X(x1), X(x2)), xmax = std::max(X(x1), X(x2));
    const double ymin = std::min(Y(y1), Y(y2)), ymax = std::max(Y(y1), Y(y2));
    const double xc = (xmin + xmax) / 2, yc = (ymin + ymax) / 2, rx = xc - xmin, ry = ymax - yc, k = kKappa;
    PdfContent path;
    path.point(xc, ymax).op("m");
    Curve(path, xc + k * rx, ymax, xmax, yc + k * ry, xmax, yc);
    Curve(path, xmax, yc - k * ry, xc + k * rx, ymin, xc, ymin);
    Curve(path, xc - k * rx, ymin, xmin, yc - k * ry, xmin, yc);
    Curve(path, xmin, yc + k * ry, xc - k * rx, ymax, xc, ymax);
    FillThenStroke(pen, brush, path, !pen.isNull());
}

PdfContent TgtCustomPDFEngine::ArcPath(
    double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, bool moveToStart)
{
    PdfContent path;
    const double cx = (X(x1) + X(x2)) / 2, cy = (Y(y1) + Y(y2)) / 2;
    const double rx = std::abs(X(x2) - X(x1)) / 2, ry = std::abs(Y(y2) - Y(y1)) / 2;
    if (rx == 0 || ry == 0)
        return path;
    const double start = std::atan2((Y(y3) - cy) / ry, (X(x3) - cx) / rx);
    double sweep = std::atan2((Y(y4) - cy) / ry, (X(x4) - cx) / rx) - start;
    // Counter-clockwise as drawn, a full turn when the points coincide.
    while (sweep <= 1e-9)
        sweep += 2 * std::numbers::pi;
    const int pieces = static_cast<int>(std::ceil(sweep / (std::numbers::pi / 2) - 1e-9));
    const double step = sweep / pieces, h = step / 2;
    const double k = 4.0 / 3.0 * (1 - std::cos(h)) / std::sin(h);
    auto at = [&](double a) { return std::pair { cx + rx * std::cos(a), cy + ry * std::sin(a) }; };
    auto [px, py] = at(start);
    if (moveToStart)
        path.point(px, py).op("m").raw(" ");
    for (int i = 0; i < pieces; ++i) {
        const double a0 = start + i * step, a1 = a0 + step;
        auto [qx, qy] = at(a1);
        const double c1x = px - k * rx * std::sin(a0), c1y = py + k * ry * std::cos(a0);
        const double c2x = qx + k * rx * std::sin(a1), c2y = qy - k * ry * std::cos(a1);
        if (c2x == qx && c2y == qy)
            path.point(c1x, c1y).point(qx, qy).op("y").raw(" ");
        else
            Curve(path, c1x, c1y, c2x, c2y, qx, qy).raw(" ");
        px = qx;
        py = qy;
    }
    return path;
}

// kind 0 arc, 1 chord, 2 pie.
void TgtCustomPDFEngine::RenderArcShape(const lumatype::Pen& pen, const lumatype::Brush* brush, double x1, double y1,
    double x2, double y2, double x3, double y3, double x4, double y4, int kind)
{
    PdfContent path = ArcPath(x1, y1, x2, y2, x3, y3, x4, y4, true);
    if (path.empty())
        return;
    if (kind == 2)
        path.point((X(x1) + X(x2)) / 2, (Y(y1) + Y(y2)) / 2).op("l").op("h");
    else if (kind == 1)
        path.op("h");
    if (CollectInPath(Doc().page, path))
        return;
    const bool fill = brush && !brush->isNull(), stroke = !pen.isNull();
    if (!fill && !stroke)
        return;
    PdfContent ops;
    if (fill)
        AppendBrush(ops, *brush);
    if (stroke)
        AppendPen(ops, pen);
    ops.append(path).raw(" ").op(PaintOp(fill, stroke, kind != 0, false));
    AddShape(ops);
}

void TgtCustomPDFEngine::RenderArc(
    const lumatype::Pen& pen, double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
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

void TgtCustomPDFEngine::AppendPolyline(
    PdfContent& path, const std::vector<PointF>& points, size_t from, size_t count, bool close) const
{
    for (size_t i = from; i < from + count && i < points.size(); ++i) {
        AppendPoint(path, points[i].x, points[i].y);
        path.op(i == from ? "m" : "l").raw(" ");
    }
    if (close)
        path.op("h").raw(" ");
}

void TgtCustomPDFEngine::PaintFigure(
    const PdfContent& path, const lumatype::Pen& pen, const lumatype::Brush& brush, bool filled, bool alternate)
{
    if (CollectInPath(Doc().page, path))
        return;
    const bool fill = filled && !brush.isNull(), stroke = !pen.isNull();
    if (!fill && !stroke)
        return;
    PdfContent ops;
    if (fill)
        AppendBrush(ops, brush);
    if (stroke)
        AppendPen(ops, pen);
    ops.append(path).op(PaintOp(fill, stroke, filled, alternate));
    AddShape(ops);
}

void TgtCustomPDFEngine::RenderPolygon(
    const std::vector<PointF>& points, const lumatype::Brush& brush, const lumatype::Pen& pen, bool filled)
{
    if (points.empty())
        return;
    PdfContent path;
    AppendPolyline(path, points, 0, points.size(), filled);
    PaintFigure(path, pen, brush, filled, true);
}

void TgtCustomPDFEngine::RenderPolyShape(TgtPolyShapeItem& item, bool filled)
{
    if (item.Shapes.empty())
        return;
    PdfContent path;
    for (const auto& shape : item.Shapes)
        AppendPolyline(path, shape.Points, 0, shape.Points.size(), filled);
    const auto& first = item.Shapes.front();
    PaintFigure(path, first.Pen, first.Brush, filled, item.AlternateFill);
}

void TgtCustomPDFEngine::RenderPolyBezier(const std::vector<PointF>& points, const lumatype::Pen& pen)
{
    if (points.empty())
        return;
    PdfContent path;
    AppendPoint(path, points[0].x, points[0].y);
    path.op("m").raw(" ");
    for (size_t i = 1; i + 2 < points.size(); i += 3) {
        for (size_t j = i; j < i + 3; ++j)
            AppendPoint(path, points[j].x, points[j].y);
        path.op("c").raw(" ");
    }
    if (CollectInPath(Doc().page, path))
        return;
    if (pen.isNull())
        return;
    PdfContent ops;
    AppendPen(ops, pen);
    ops.append(path).op("S");
    AddShape(ops);
}

void TgtCustomPDFEngine::RenderPolyDraw(TgtPolyDrawItem& item)
{
    // Point types: move to 6, line to 2, Bézier to 4 (three points), close figure bit 1.
    PdfContent path;
    const size_t count = std::min(item.Points.size(), item.Types.size());
    bool open = false;
    for (size_t i = 0; i < count; ++i) {
        const std::uint8_t type = item.Types[i] & ~1u;
        const PointF& p = item.Points[i];
        if (type == 6 || !open) {
            AppendPoint(path, p.x, p.y);
            path.op("m").raw(" ");
            open = true;
        } else if (type == 4 && i + 2 < count) {
            for (size_t j = i; j < i + 3; ++j)
                AppendPoint(path, item.Points[j].x, item.Points[j].y);
            path.op("c").raw(" ");
            i += 2;
        } else {
            AppendPoint(path, p.x, p.y);
            path.op("l").raw(" ");
        }
        if (item.Types[i] & 1)
            path.op("h").raw(" ");
    }
    if (path.text().empty() || CollectInPath(Doc().page, path) || item.Pen.isNull())
        return;
    PdfContent ops;
    AppendPen(ops, item.Pen);
    ops.append(path).op("S");
    AddShape(ops);
}

void TgtCustomPDFEngine::RenderPolyPolygon(TgtPolyPolygonItem& item)
{
    PdfContent path;
    size_t at = 0;
    for (size_t k = 1; k < item.Counts.size(); ++k) {
        const size_t count = static_cast<size_t>(std::max(0, item.Counts[k]));
        AppendPolyline(path, item.Points, at, count, true);
        at += count;
    }
    if (path.empty())
        return;
    PaintFigure(path, item.Pen, item.Brush, true, item.AlternateFill);
}

}  // namespace lumatype
