#include "platform/richedit/RichTextPages.h"

#include "platform/Canvas.h"
#include "platform/richedit/RichEdit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lumatype {

namespace {

std::int64_t roundEven(double v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<std::int64_t>(std::clamp(std::nearbyint(v), -1e9, 1e9));
}

int twips(std::int64_t pixels, int ppi) { return static_cast<int>(pixels * 1440 / ppi); }

}  // namespace

Rect RichTextRectTwips(double left, double top, double right, double bottom, int ppi)
{
    if (ppi <= 0)
        ppi = 96;
    Rect r;
    r.left = twips(roundEven(left), ppi);
    r.top = twips(roundEven(top), ppi);
    r.right = r.left + twips(roundEven(right - left), ppi);
    r.bottom = r.top + twips(roundEven(bottom - top), ppi);
    return r;
}

void RichTextLayoutProgress::Reset(int from, int to)
{
    finished = false;
    pages = 0;
    start = from;
    reached = from;
    length = to;
}

int RichTextLayoutProgress::EstimatedPages() const
{
    const int laidOut = pages;
    if (finished)
        return laidOut;
    const long long done = reached - start;
    const long long all = length - start;
    if (laidOut <= 0 || done <= 0 || all <= 0)
        return 0;
    return static_cast<int>(std::max<long long>(laidOut, (laidOut * all + done / 2) / done));
}

int FormatRichTextPages(RichEdit& edit, const Rect& rectTwips, int start, int end,
    const std::function<Canvas*(int page)>& page, bool draw, std::vector<int>* pageStarts,
    RichTextLayoutProgress* progress)
{
    const int last = edit.textLength() - 1;
    if (progress)
        progress->Reset(start, end >= 0 ? std::min(end, last + 1) : last + 1);
    int pages = 0;
    int pos = start;
    while (Canvas* canvas = page(pages + 1)) {
        ++pages;
        if (pageStarts)
            pageStarts->push_back(pos);
        const int next = edit.formatRange(*canvas, rectTwips, rectTwips, pos, end, draw);
        if (progress) {
            progress->reached = std::max(pos, next);
            progress->pages = pages;
        }
        // Stop at the end of the text, and when the control lays out nothing more.
        if (next == -1 || next >= last || next <= pos || (end >= 0 && next >= end))
            break;
        pos = next;
    }
    if (progress)
        progress->finished = true;
    edit.releaseLayoutCache();
    return pages;
}

}  // namespace lumatype
