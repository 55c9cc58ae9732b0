#pragma once
// Lays a rich-text control's whole text into pages the way the document engine renders rich
// text: one text rectangle per page, format-range requests from position 0 until the returned
// position reaches textLength() - 1, a new page while characters remain. For the command line
// and tests; the engine runs its own loop with its page objects.
#include "platform/Geometry.h"

#include <functional>

namespace lumatype {

class Canvas;
class RichEdit;

// The text rectangle in twips for page edges in pixels, with the engine's integer arithmetic:
// left = [L]·1440 div ppi, right = left + [R − L]·1440 div ppi (same for top and bottom).
Rect RichTextRectTwips(double left, double top, double right, double bottom, int ppi);

// Formats the text page after page; `page(n)` gives the canvas of page n (1-based), called
// once per page in order. Returns the number of pages (at least 1). Stops also when a request
// does not advance, so a faulty layout can never loop.
int FormatRichTextPages(RichEdit& edit, const Rect& rectTwips, const std::function<Canvas&(int page)>& page);

} // namespace lumatype
