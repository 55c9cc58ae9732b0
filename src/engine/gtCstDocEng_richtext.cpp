// Rich text laid into pages: the control formats its text page by page onto each page's
// recording canvas; the engine supplies the rectangles and starts a new page while text remains.
#include "engine/gtCstDocEng.h"

#include "platform/Canvas.h"
#include "platform/richedit/RichEdit.h"

#include <algorithm>
#include <cmath>
#include <istream>

namespace lumatype {

namespace {

int roundToInt(double v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::clamp(std::nearbyint(v), -1e9, 1e9));
}

} // namespace

void TgtCustomDocumentEngine::RenderRichText(RichEdit& control, int start, int end, lumatype::Color background,
                                             double left, double top, double right, double bottom)
{
    if (!inProgress_)
        return;
    const double L = ToDeviceX(left), T = ToDeviceY(top), R = ToDeviceX(right), B = ToDeviceY(bottom);
    // The text rectangle in twips, with integer arithmetic on the screen resolution.
    Rect twips;
    twips.left = static_cast<int>(std::int64_t(roundToInt(L)) * 1440 / ppi_);
    twips.top = static_cast<int>(std::int64_t(roundToInt(T)) * 1440 / ppi_);
    twips.right = twips.left + static_cast<int>(std::int64_t(roundToInt(R - L)) * 1440 / ppi_);
    twips.bottom = twips.top + static_cast<int>(std::int64_t(roundToInt(B - T)) * 1440 / ppi_);
    const Rect pageRect = twips;
    const int n = control.textLength() - 1;
    int pos = start;
    for (;;) {
        Canvas* canvas = RecordingCanvas();
        if (!canvas)
            break;
        if (background != clWhite) {
            auto px = [](int v) { return static_cast<int>(std::nearbyint(v * 96.0 / 1440.0)); };
            canvas->fillRect(Rect{px(twips.left), px(twips.top), px(twips.right), px(twips.bottom)},
                             Brush::solid(background));
        }
        const int next = control.formatRange(*canvas, twips, pageRect, pos, end, true);
        // Stop at the end of the text, and when the control lays out nothing more.
        if (next >= n || next == -1 || next <= pos || (end >= 0 && next >= end))
            break;
        NewPage();
        pos = next;
    }
    control.releaseLayoutCache();
}

void TgtCustomDocumentEngine::RenderRichTextString(const std::string& rtf, int start, int end, lumatype::Color background,
                                                   double left, double top, double right, double bottom)
{
    RichEdit control;
    control.loadFromString(rtf);
    RenderRichText(control, start, end, background, left, top, right, bottom);
}

void TgtCustomDocumentEngine::RenderRichTextStream(std::istream& stream, int start, int end, lumatype::Color background,
                                                   double left, double top, double right, double bottom)
{
    stream.clear();
    stream.seekg(0);
    RichEdit control;
    control.loadFromStream(stream);
    RenderRichText(control, start, end, background, left, top, right, bottom);
}

} // namespace lumatype
