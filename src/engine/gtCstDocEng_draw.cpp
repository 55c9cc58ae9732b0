// Direct drawing of text and shapes: items built from the engine's drawing state at user
// coordinates, offset by the drawing area. Text and boxes must start inside the area; shape
// points are clamped into it.
#include "engine/gtCstDocEng.h"

#include "engine/gtTextLayout.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <numbers>

namespace lumatype {

// True only while a document is in progress, the writer's capabilities_ include the given bit and
// the matching ItemsToRender switch is on. Every placing method below checks this first and places
// nothing otherwise.
bool TgtCustomDocumentEngine::canDraw(std::uint32_t capability, bool wanted) const
{
    return inProgress_ && (capabilities_ & capability) && wanted;
}

// The test is half-open: the left and top edges count as inside, the right and bottom edges do
// not. With an area from 0 to 100, a point at x = 100 is rejected.
bool TgtCustomDocumentEngine::inArea(double x, double y) const
{
    return x >= drawingArea_.left && x < drawingArea_.right && y >= drawingArea_.top && y < drawingArea_.bottom;
}

// With left 10 and right 5, the upper bound becomes 10, so every x lands on 10.
PointF TgtCustomDocumentEngine::clampToArea(double x, double y) const
{
    // Not std::clamp: an area narrower than nothing must not be undefined behaviour.
    return { std::min(std::max(x, drawingArea_.left), std::max(drawingArea_.left, drawingArea_.right)),
        std::min(std::max(y, drawingArea_.top), std::max(drawingArea_.top, drawingArea_.bottom)) };
}

// With keepTextSeparate_ set, plain text items (class icText only, not text boxes) go to the
// separate text list, which RenderPage sorts into reading order. Every other item keeps the order
// in which it was drawn.
void TgtCustomDocumentEngine::addItem(TgtItemPtr item)
{
    if (keepTextSeparate_ && item->Class() == TgtItemClass::icText)
        currentTextItems_->push_back(std::move(item));
    else
        currentItems_->push_back(std::move(item));
}

// A text item at a point in pixels (already offset), or nullptr when the point is outside the area.
std::shared_ptr<TgtTextItem> TgtCustomDocumentEngine::makeText(double x, double y, const std::u16string& text)
{
    // Only the starting point is tested, so the text itself may run past the right or bottom edge.
    if (!inArea(x, y))
        return nullptr;
    // The item takes the font, brush, effects, rotation and alignment as they stand at this call;
    // later changes to the drawing state only affect items placed afterwards.
    auto item = std::make_shared<TgtTextItem>();
    item->X = x;
    item->Y = y;
    item->Lines.assign(1, text);
    item->Font = Font;
    item->Brush = Brush;
    item->TextEffects = TextEffects;
    item->Angle = TextRotation;
    item->Alignment = TextAlignment;
    return item;
}

void TgtCustomDocumentEngine::PlaceText(double x, double y, const std::u16string& text)
{
    if (!canDraw(ecText, ItemsToRender.irText))
        return;
    // User coordinates go through ToDeviceX and ToDeviceY and are then offset by the drawing
    // area's top-left corner before the area test in makeText.
    if (auto item = makeText(ToDeviceX(x) + drawingArea_.left, ToDeviceY(y) + drawingArea_.top, text))
        addItem(std::move(item));
}

void TgtCustomDocumentEngine::PlaceClippedText(const RectF& clip, double x, double y, const std::u16string& text)
{
    if (!canDraw(ecText, ItemsToRender.irText))
        return;
    if (auto item = makeText(ToDeviceX(x) + drawingArea_.left, ToDeviceY(y) + drawingArea_.top, text)) {
        item->HasClipRect = true;
        item->ClipRect = { ToDeviceX(clip.left), ToDeviceY(clip.top), ToDeviceX(clip.right), ToDeviceY(clip.bottom) };
        addItem(std::move(item));
    }
}

int TgtCustomDocumentEngine::SetTextRotation(int angle)
{
    // The C++ remainder keeps the sign of the angle. For example, 725 sets a rotation of 5 and
    // returns 2 full turns, and -370 sets -10 and returns -1.
    TextRotation = angle % 360;
    return angle / 360;
}

void TgtCustomDocumentEngine::PlaceTaggedText(double x, double y, const std::u16string& text)
{
    if (!canDraw(ecText, ItemsToRender.irText))
        return;
    // The conversion uses unitFactor_ and, when InputXRes or InputYRes is positive, rescales from
    // that input resolution to ppi_. Afterwards px moves right by each placed run's measured
    // width, so runs in different styles sit side by side.
    double px = x * unitFactor_ * (InputXRes > 0 ? double(ppi_) / InputXRes : 1.0) + drawingArea_.left;
    const double py = y * unitFactor_ * (InputYRes > 0 ? double(ppi_) / InputYRes : 1.0) + drawingArea_.top;
    bool switchedOn[4] = { false, false, false, false };  // B, I, U, S turned on by this call
    auto setStyle = [&](int style, bool on) {
        switch (style) {
        case 0:
            Font.weight = on ? FW_BOLD : FW_NORMAL;
            break;
        case 1:
            Font.italic = on;
            break;
        case 2:
            Font.underline = on;
            break;
        default:
            Font.strikeOut = on;
            break;
        }
        // A closing tag clears the flag again, so only the styles still open when the text ends
        // are switched off below.
        switchedOn[style] = on;
    };
    // Places the pending run at px in the font as it stands now, then advances px by the run's
    // width. If the start point is outside the area, nothing is placed and px does not move.
    auto flush = [&](std::u16string& run) {
        if (run.empty())
            return;
        if (auto item = makeText(px, py, run)) {
            addItem(std::move(item));
            px += MeasureText(run, Font).cx;
        }
        run.clear();
    };
    static constexpr char16_t kStyles[] = u"BIUS";
    std::u16string run;
    std::size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (c == u'<') {
            flush(run);
            // A tag ends at the first '>' or space after the '<'. A '<' with neither after it
            // takes the rest of the text.
            std::size_t end = text.find_first_of(u"> ", i + 1);
            end = end == std::u16string::npos ? text.size() : end + 1;
            std::u16string tag = text.substr(i, end - i);
            i = end;
            bool known = false;
            // Only "<X>" and "</X>" switch a style, where X is B, I, U or S in either case. For
            // example, "<b>Hi</b>" places "Hi" in bold and then turns bold off. Any other tag,
            // such as "<Q>" or "<a ", is placed literally as a run of its own.
            const bool closing = tag.size() == 4 && tag[1] == u'/';
            if ((tag.size() == 3 || closing) && tag.back() == u'>') {
                const char16_t letter = static_cast<char16_t>(std::towupper(tag[closing ? 2 : 1]));
                for (int s = 0; s < 4 && !known; ++s)
                    if (letter == kStyles[s]) {
                        setStyle(s, !closing);
                        known = true;
                    }
            }
            if (!known)
                flush(tag);
            continue;
        }
        // "//" yields a literal '/', and "/<" yields a literal '<' that does not open a tag.
        if (c == u'/' && i + 1 < text.size() && (text[i + 1] == u'/' || text[i + 1] == u'<')) {
            run += text[i + 1];
            i += 2;
            continue;
        }
        run += c;  // a lone '/' is kept as it stands
        ++i;
    }
    flush(run);
    // Styles left on by an unclosed tag are turned off again, so the engine's font does not keep
    // them after this call.
    for (int s = 0; s < 4; ++s)
        if (switchedOn[s])
            setStyle(s, false);
}

void TgtCustomDocumentEngine::PlaceSteppedText(const std::u16string& text, int direction, double x, double y)
{
    if (!canDraw(ecText, ItemsToRender.irText) || text.empty())
        return;
    // Each character steps by the text's height across the rotated baseline. At rotation 0, dx is
    // 0 and dy is +h for direction 1 and -h for any other direction.
    const double a = TextRotation * std::numbers::pi / 180;
    const double unitY = ToDeviceY(1);
    // The measured device height is divided by ToDeviceY(1) so that the step is in the same units
    // as x and y. If that divisor is 0, the step is 0 and every character lands on the same point.
    const double h = unitY != 0 ? MeasureText(text, Font).cy / unitY : 0;
    const double dx = std::sin(a) * h * (direction == 1 ? 1 : -1);
    const double dy = std::cos(a) * h * (direction == 1 ? 1 : -1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t n = 1;  // a surrogate pair is one character
        // A high surrogate (D800 to DBFF) followed by a low one (DC00 to DFFF) is placed as a
        // single item.
        if (text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00
            && text[i + 1] < 0xE000)
            n = 2;
        // Each character goes through PlaceText, so each is converted and tested against the area
        // on its own.
        PlaceText(x, y, text.substr(i, n));
        // Skips the second half of a surrogate pair; the loop's ++i then moves past it.
        i += n - 1;
        x += dx;
        y += dy;
    }
}

void TgtCustomDocumentEngine::PlaceTextBox(
    const RectF& rect, const std::u16string& text, int horzAlignment, int vertAlignment)
{
    if (!canDraw(ecText, ItemsToRender.irText))
        return;
    const double left = ToDeviceX(rect.left) + drawingArea_.left;
    const double top = ToDeviceY(rect.top) + drawingArea_.top;
    // Only the top-left corner must be inside the area; the right and bottom edges are cut at the
    // area. For example, with left 100 and a requested right of 700 in an area ending at 500, the
    // box is 400 wide.
    if (!inArea(left, top))
        return;
    const double right = std::min(ToDeviceX(rect.right) + drawingArea_.left, drawingArea_.right);
    const double bottom = std::min(ToDeviceY(rect.bottom) + drawingArea_.top, drawingArea_.bottom);
    auto item = std::make_shared<TgtTextBoxItem>();
    item->X = left;
    item->Y = top;
    item->Width = right - left;
    item->Height = bottom - top;
    item->Font = Font;
    item->Brush = Brush;
    item->Pen = Pen;
    item->TextEffects = TextEffects;
    item->Alignment = TextAlignment;
    item->Frame = ItemFrame;
    // Out-of-range alignments are clamped, horizontal into 0 to 3 and vertical into 0 to 2.
    item->HorzAlignment = static_cast<std::uint8_t>(std::clamp(horzAlignment, 0, 3));
    item->VertAlignment = static_cast<std::uint8_t>(std::clamp(vertAlignment, 0, 2));
    // Text is wrapped to the inner width between the frame's left and right sides, for the first
    // line as for the others, after variables in the text are expanded.
    const double width = item->Width - item->Frame.LeftPx() - item->Frame.RightPx();
    WrapText(ExpandVariables(text, false), item->Lines, item->Font, false, width, width, Pen.width);
    addItem(std::move(item));
}

// ---- Shapes -------------------------------------------------------------------------------

// The first `clampedCount` points are converted, offset and clamped into the area; the rest
// (a rounded rectangle's corner size) are only converted.
void TgtCustomDocumentEngine::addShape(
    TgtShapeKind kind, std::vector<PointF> points, bool filled, std::size_t clampedCount)
{
    // The points arrive as a local vector, so converting them here leaves the caller's points
    // unchanged. An empty list places nothing.
    if (!canDraw(ecShape, ItemsToRender.irShape) || points.empty())
        return;
    for (std::size_t i = 0; i < points.size(); ++i) {
        PointF& p = points[i];
        p = { ToDeviceX(p.x), ToDeviceY(p.y) };
        // A clamped point snaps to the nearest area edge rather than being dropped, so a line that
        // runs off the area ends on its border.
        if (i < clampedCount)
            p = clampToArea(p.x + drawingArea_.left, p.y + drawingArea_.top);
    }
    auto item = std::make_shared<TgtShapeItem>();
    item->Kind = kind;
    item->Points = std::move(points);
    item->Pen = Pen;
    item->Brush = filled ? Brush : Brush::clear();
    addItem(std::move(item));
}

void TgtCustomDocumentEngine::DrawLine(double x1, double y1, double x2, double y2)
{
    addShape(TgtShapeKind::skLine, { { x1, y1 }, { x2, y2 } }, false, 2);
}

void TgtCustomDocumentEngine::DrawRectangle(bool filled, double x1, double y1, double x2, double y2)
{
    addShape(TgtShapeKind::skRectangle, { { x1, y1 }, { x2, y2 } }, filled, 2);
}

void TgtCustomDocumentEngine::DrawRoundRect(
    bool filled, double x1, double y1, double x2, double y2, double cornerWidth, double cornerHeight)
{
    // The third point is the corner size, so only the first two points are offset and clamped.
    addShape(TgtShapeKind::skRoundRect, { { x1, y1 }, { x2, y2 }, { cornerWidth, cornerHeight } }, filled, 2);
}

void TgtCustomDocumentEngine::DrawEllipse(bool filled, double x1, double y1, double x2, double y2)
{
    addShape(TgtShapeKind::skEllipse, { { x1, y1 }, { x2, y2 } }, filled, 2);
}

void TgtCustomDocumentEngine::DrawPolygon(const std::vector<PointF>& points, bool filled)
{
    // Every point of a polygon, polyline or Bézier chain is offset and clamped.
    addShape(TgtShapeKind::skPolygon, points, filled, points.size());
}

void TgtCustomDocumentEngine::DrawPolyline(const std::vector<PointF>& points)
{
    addShape(TgtShapeKind::skPolyline, points, false, points.size());
}

void TgtCustomDocumentEngine::DrawArc(
    double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    // All four points are clamped, including the two that mark where the arc starts and ends.
    addShape(TgtShapeKind::skArc, { { x1, y1 }, { x2, y2 }, { x3, y3 }, { x4, y4 } }, false, 4);
}

void TgtCustomDocumentEngine::DrawPie(
    bool filled, double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    addShape(TgtShapeKind::skPie, { { x1, y1 }, { x2, y2 }, { x3, y3 }, { x4, y4 } }, filled, 4);
}

void TgtCustomDocumentEngine::DrawChord(
    bool filled, double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    addShape(TgtShapeKind::skChord, { { x1, y1 }, { x2, y2 }, { x3, y3 }, { x4, y4 } }, filled, 4);
}

void TgtCustomDocumentEngine::DrawPolyBezier(const std::vector<PointF>& points)
{
    addShape(TgtShapeKind::skPolyBezier, points, false, points.size());
}

}  // namespace lumatype
