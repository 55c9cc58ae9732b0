#include "platform/richedit/RichTextPages.h"

#include "platform/Canvas.h"
#include "platform/richedit/RichEdit.h"

#include <cmath>

namespace lumatype {

namespace {

int roundEven(double v) { return int(std::nearbyint(v)); }

} // namespace

Rect RichTextRectTwips(double left, double top, double right, double bottom, int ppi)
{
    if (ppi <= 0)
        ppi = 96;
    Rect r;
    r.left = roundEven(left) * 1440 / ppi;
    r.top = roundEven(top) * 1440 / ppi;
    r.right = r.left + roundEven(right - left) * 1440 / ppi;
    r.bottom = r.top + roundEven(bottom - top) * 1440 / ppi;
    return r;
}

int FormatRichTextPages(RichEdit& edit, const Rect& rectTwips, const std::function<Canvas&(int page)>& page)
{
    const int last = edit.textLength() - 1;
    int pages = 1;
    Canvas* canvas = &page(pages);
    int pos = 0;
    for (;;) {
        int next = edit.formatRange(*canvas, rectTwips, rectTwips, pos, -1, true);
        if (next == -1 || next >= last || next <= pos)
            break;
        pos = next;
        canvas = &page(++pages);
    }
    edit.releaseLayoutCache();
    return pages;
}

} // namespace lumatype
