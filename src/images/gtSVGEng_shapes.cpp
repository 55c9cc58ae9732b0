// TgtSVGEngine: shapes as SVG elements, their fill and stroke, and the hatch patterns a page shares.
#include "images/gtSVGEng.h"

#include "images/gtSVGFormat.h"

#include <cmath>
#include <numbers>

namespace lumatype {

using svg::C;
using svg::N;

namespace {

// Builds ` name="value"` with a leading blank. The value is inserted unescaped.
std::string attr(const char* name, const std::string& value) { return std::string(" ") + name + "=\"" + value + "\""; }

// For example, (1.5, 2) becomes "1.5000,2.0000".
std::string point(const PointF& p) { return N(p.x) + "," + N(p.y); }

// Paths are drawn inside the 5 × 5 viewBox of the pattern tile. Any hatch not listed falls back to
// a horizontal line at mid height.
const char* hatchPath(std::uint32_t hatch)
{
    switch (hatch) {
    case HS_VERTICAL:
        return "M 2.5 0 L 2.5 5";
    case HS_FDIAGONAL:
        return "M 2.5 0 L 0 2.5 M 5 2.5 L 2.5 5";
    case HS_BDIAGONAL:
        return "M 2.5 0 L 5 2.5 M 0 2.5 L 2.5 5";
    case HS_CROSS:
        return "M 2.5 0 L 2.5 5 M 0 2.5 L 5 2.5";
    case HS_DIAGCROSS:
        return "M 2.5 0 L 0 2.5 L 2.5 5 L 5 2.5 z";
    default:
        return "M 0 2.5 L 5 2.5";
    }
}

// The angle of (x, y) seen from the centre, counter-clockwise from the positive x axis, y up.
double angleOf(double cx, double cy, double x, double y)
{
    const double dx = x - cx, dy = y - cy;  // dy > 0: below the centre
    // On the vertical through the centre, a point below gives 3π/2 and one above gives π/2. The
    // centre itself also gives π/2.
    if (dx == 0)
        return dy > 0 ? 3 * std::numbers::pi / 2 : std::numbers::pi / 2;
    // a is the reference angle in [0, π/2], and the quadrant picks the result. For example, centre
    // (0,0) and point (1,1), which is below-right, give 2π − π/4 = 7π/4.
    const double a = std::atan(std::fabs(dy / dx));
    if (dx > 0)
        return dy > 0 ? 2 * std::numbers::pi - a : a;
    return dy > 0 ? std::numbers::pi + a : std::numbers::pi - a;
}

}  // namespace

std::string TgtSVGEngine::PatternFill(const lumatype::Brush& brush)
{
    // A pattern is identified by this full path text, so colour and hatch together decide reuse.
    const std::string path
        = "<path fill=\"none\" stroke=\"" + C(brush.color) + "\" d=\"" + hatchPath(brush.hatch) + "\" />";
    std::size_t n = 0;
    while (n < patterns_.size() && patterns_[n] != path)
        ++n;
    // A new pattern's id is its index in patterns_, and its definition is appended to
    // definitions_. The 10 × 10 tile shows the 5 × 5 viewBox, so the hatch is drawn at twice its
    // path size.
    if (n == patterns_.size()) {
        patterns_.push_back(path);
        definitions_ += "<pattern id=\"gtPattern" + std::to_string(n)
            + "\" patternUnits=\"userSpaceOnUse\"\r\n"
              "x=\"0\" y=\"0\" width=\"10\" height=\"10\" viewBox=\"0 0 5 5\">\r\n"
            + path + "\r\n</pattern>\r\n";
    }
    return " fill=\"url(#gtPattern" + std::to_string(n) + ")\" ";
}

std::string TgtSVGEngine::Paint(const lumatype::Brush* brush, const lumatype::Pen* pen)
{
    std::string a;
    // The fill is "none" for a missing or null brush, a pattern for a hatched one and a solid
    // colour otherwise.
    if (!brush || brush->isNull())
        a = " fill=\"none\"";
    else if (brush->style == BS_HATCHED)
        a = PatternFill(*brush);
    else
        a = " fill=\"" + C(brush->color) + "\" ";
    // Stroke is written only for a present, non-null pen, as a style attribute.
    if (pen && !pen->isNull()) {
        // A zero width is GDI's one-pixel pen, not an invisible stroke.
        a += " style=\"stroke:" + C(pen->color) + "; stroke-width:" + std::to_string(std::max(1, pen->width));
        // Dash lengths are fixed in millimetres whatever the pen width. Solid and other kinds get
        // no dasharray.
        switch (pen->kind()) {
        case PS_DASH:
            a += "; stroke-dasharray: 3mm,1mm";
            break;
        case PS_DOT:
            a += "; stroke-dasharray: 1mm,1mm";
            break;
        case PS_DASHDOT:
            a += "; stroke-dasharray: 3mm,1mm,1mm,1mm";
            break;
        case PS_DASHDOTDOT:
            a += "; stroke-dasharray: 3mm,1mm,1mm,1mm,1mm,1mm";
            break;
        default:
            break;
        }
        a += ";\"";
    }
    return a;
}

void TgtSVGEngine::RenderLine(const lumatype::Pen& pen, double x1, double y1, double x2, double y2)
{
    // A line has no brush, so its fill is "none".
    Element("line",
        attr("x1", N(x1)) + attr("y1", N(y1)) + attr("x2", N(x2)) + attr("y2", N(y2)) + TakeRotation()
            + Paint(nullptr, &pen));
}

void TgtSVGEngine::RenderRectangle(
    const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2)
{
    // Every text item has one (its background box): written piece by piece.
    Write("<rect x=\"");
    // Corners are normalised. For example, (10,20) and (4,5) give x 4, y 5, width 6 and height 15.
    Write(N(std::min(x1, x2)));
    Write("\" y=\"");
    Write(N(std::min(y1, y2)));
    Write("\" width=\"");
    Write(N(std::fabs(x1 - x2)));
    Write("\" height=\"");
    Write(N(std::fabs(y1 - y2)));
    Write("\"");
    Write(TakeRotation());
    Write(Paint(&brush, &pen));
    Write(" />\r\n");
}

void TgtSVGEngine::RenderRoundRect(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1,
    double x2, double y2, double cornerWidth, double cornerHeight)
{
    // Corners are normalised as in RenderRectangle, and the corner sizes are written directly as
    // rx and ry.
    Element("rect",
        attr("x", N(std::min(x1, x2))) + attr("y", N(std::min(y1, y2))) + attr("width", N(std::fabs(x1 - x2)))
            + attr("height", N(std::fabs(y1 - y2))) + attr("rx", N(cornerWidth)) + attr("ry", N(cornerHeight))
            + TakeRotation() + Paint(&brush, &pen));
}

void TgtSVGEngine::RenderEllipse(
    const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2)
{
    // The centre is the box's midpoint and the radii are half its absolute extents, so the corner
    // order does not matter.
    Element("ellipse",
        attr("cx", N(x1 + (x2 - x1) / 2)) + attr("cy", N(y1 + (y2 - y1) / 2)) + attr("rx", N(std::fabs(x1 - x2) / 2))
            + attr("ry", N(std::fabs(y1 - y2) / 2)) + TakeRotation() + Paint(&brush, &pen));
}

void TgtSVGEngine::RenderPolygon(
    const std::vector<PointF>& points, const lumatype::Brush& brush, const lumatype::Pen& pen, bool filled)
{
    std::string list;
    for (const PointF& p : points)
        list += (list.empty() ? "" : " ") + point(p);
    // An unfilled shape becomes a polyline with fill "none", whatever the brush.
    Element(filled ? "polygon" : "polyline",
        attr("points", list) + TakeRotation() + Paint(filled ? &brush : nullptr, &pen));
}

void TgtSVGEngine::RenderPolyBezier(const std::vector<PointF>& points, const lumatype::Pen& pen)
{
    // With no points, nothing is written.
    if (points.empty())
        return;
    std::string d = "M " + point(points[0]) + " ";
    // After the start point, each group of three points makes one cubic segment, and a leftover
    // one or two points are ignored. For example, 6 points give one segment from points 1 to 3,
    // and points 4 and 5 are dropped.
    for (std::size_t i = 1; i + 2 < points.size(); i += 3)
        d += "C " + point(points[i]) + " " + point(points[i + 1]) + " " + point(points[i + 2]) + " ";
    Element("path", attr("d", d) + TakeRotation() + Paint(nullptr, &pen));
}

void TgtSVGEngine::ArcShape(const char* closing, const lumatype::Pen& pen, const lumatype::Brush* brush, double x1,
    double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    // The bounding box gives the ellipse; (x3, y3) and (x4, y4) only give the start and end
    // directions from its centre.
    const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    const double rx = std::fabs(x1 - x2) / 2, ry = std::fabs(y1 - y2) / 2;
    const double a1 = angleOf(cx, cy, x3, y3), a2 = angleOf(cx, cy, x4, y4);
    // The large-arc flag is set when the counter-clockwise span from a1 to a2 is at least π. For
    // example, a1 = 0 and a2 = 3π/2 gives 1, while a1 = 3π/2 and a2 = π/4 (span 3π/4) gives 0.
    // Equal angles give 0.
    const bool large = (a2 > a1 && a2 - a1 >= std::numbers::pi) || (a2 < a1 && a1 - a2 <= std::numbers::pi);
    // The sine is subtracted because the angles count with y up while SVG y grows downward.
    const double p1x = cx + rx * std::cos(a1), p1y = cy - ry * std::sin(a1);
    const double p2x = cx + rx * std::cos(a2), p2y = cy - ry * std::sin(a2);
    // A sweep flag of 0 draws from start to end counter-clockwise on screen.
    std::string d = "M " + N(p1x) + " " + N(p1y) + " A " + N(rx) + " " + N(ry) + " 0 " + (large ? "1" : "0") + " 0 "
        + N(p2x) + " " + N(p2y);
    // A pie adds a line to the centre. Pie and chord are closed, while an arc stays open and, with
    // a null brush, unfilled.
    if (std::string_view(closing) == "pie")
        d += " L " + N(cx) + " " + N(cy);
    if (std::string_view(closing) != "arc")
        d += " z";
    Element("path", attr("d", d) + TakeRotation() + Paint(brush, &pen));
}

void TgtSVGEngine::RenderArc(
    const lumatype::Pen& pen, double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    ArcShape("arc", pen, nullptr, x1, y1, x2, y2, x3, y3, x4, y4);
}

void TgtSVGEngine::RenderPie(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2,
    double y2, double x3, double y3, double x4, double y4)
{
    ArcShape("pie", pen, &brush, x1, y1, x2, y2, x3, y3, x4, y4);
}

void TgtSVGEngine::RenderChord(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2,
    double y2, double x3, double y3, double x4, double y4)
{
    ArcShape("chord", pen, &brush, x1, y1, x2, y2, x3, y3, x4, y4);
}

}  // namespace lumatype
