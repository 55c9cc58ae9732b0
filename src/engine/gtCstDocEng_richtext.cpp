// Rich text laid into pages: the control formats its text page by page onto each page's
// recording canvas; the engine supplies the rectangles and starts a new page while text remains.
// With a second core the layout runs on a thread of its own, a few pages ahead of the engine.
#include "engine/gtCstDocEng.h"

#include "engine/gtPageRecording.h"
#include "engine/gtRichTextLayoutThread.h"
#include "platform/emf/EmfRecorder.h"

#include "platform/Canvas.h"
#include "platform/FontManager.h"
#include "platform/richedit/RichEdit.h"
#include "platform/richedit/RichTextPages.h"

#include <cmath>
#include <istream>
#include <thread>

namespace lumatype {

void TgtCustomDocumentEngine::RenderRichText(RichEdit& control, int start, int end, lumatype::Color background,
    double left, double top, double right, double bottom)
{
    if (!inProgress_)
        return;
    const Rect twips = RichTextRectTwips(ToDeviceX(left), ToDeviceY(top), ToDeviceX(right), ToDeviceY(bottom), ppi_);
    // On its own thread the layout records each page from the start, so the page it begins on
    // must have nothing drawn yet, and all its pages are of one size.
    const TgtPageItem* current = CurrentPageItem();
    const bool oneSize
        = current && current->Settings.WidthPx() == page_.WidthPx() && current->Settings.HeightPx() == page_.HeightPx();
    if (LayoutOnOwnThread && oneSize && std::thread::hardware_concurrency() > 1 && recording_->isBlank()) {
        renderRichTextAlongside(control, twips, start, end, background);
        return;
    }
    FormatRichTextPages(control, twips, start, end, [&](int n) -> Canvas* {
        if (n > 1)
            NewPage();
        Canvas* canvas = RecordingCanvas();
        if (canvas)
            FillRichTextBackground(*canvas, twips, background);
        return canvas;
    }, true, nullptr, &layoutProgress_);
}

void TgtCustomDocumentEngine::renderRichTextAlongside(
    RichEdit& control, const Rect& twips, int start, int end, lumatype::Color background)
{
    const int width = static_cast<int>(std::nearbyint(page_.WidthPx()));
    const int height = static_cast<int>(std::nearbyint(page_.HeightPx()));
    if (!layoutFonts_)
        layoutFonts_ = std::make_unique<FontManager>();
    TgtRichTextLayoutThread layout(
        control, *layoutFonts_, twips, start, end, width, height, background, &layoutProgress_);
    for (int n = 1;; ++n) {
        std::unique_ptr<emf::EmfRecorder> page = layout.Next();
        if (!page)
            return;
        if (n > 1)
            NewPage();
        if (!inProgress_)
            return;
        recording_->adopt(std::move(page));
    }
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
