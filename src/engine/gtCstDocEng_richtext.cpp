// Rich text laid into pages: the control formats its text page by page onto each page's
// recording canvas; the engine supplies the rectangles and starts a new page while text remains.
#include "engine/gtCstDocEng.h"

#include "platform/Canvas.h"
#include "platform/richedit/RichEdit.h"
#include "platform/richedit/RichTextPages.h"

#include <cmath>
#include <istream>

namespace lumatype {

void TgtCustomDocumentEngine::RenderRichText(RichEdit& control, int start, int end, lumatype::Color background,
    double left, double top, double right, double bottom)
{
    if (!inProgress_)
        return;
    const Rect twips = RichTextRectTwips(ToDeviceX(left), ToDeviceY(top), ToDeviceX(right), ToDeviceY(bottom), ppi_);
    FormatRichTextPages(control, twips, start, end, [&](int n) -> Canvas* {
        if (n > 1)
            NewPage();
        Canvas* canvas = RecordingCanvas();
        if (canvas && background != clWhite) {
            auto px = [](int v) { return static_cast<int>(std::nearbyint(v * 96.0 / 1440.0)); };
            canvas->fillRect(
                Rect { px(twips.left), px(twips.top), px(twips.right), px(twips.bottom) }, Brush::solid(background));
        }
        return canvas;
    });
}

void TgtCustomDocumentEngine::RenderRichTextString(const std::string& rtf, int start, int end,
    lumatype::Color background, double left, double top, double right, double bottom)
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

}  // namespace lumatype
