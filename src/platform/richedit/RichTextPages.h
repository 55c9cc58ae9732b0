#pragma once
// Lays a rich-text control's text into pages: one text rectangle per page, format-range requests
// from the start position until the text (or the asked end) is laid out, a new page while
// characters remain. The document engine, the command line and the tests all run this one loop.
#include "platform/Geometry.h"

#include <atomic>
#include <functional>
#include <vector>

namespace lumatype {

class Canvas;
class RichEdit;

// The text rectangle in twips for page edges in pixels, with the engine's integer arithmetic:
// left = [L]·1440 div ppi, right = left + [R − L]·1440 div ppi (same for top and bottom), where
// [v] rounds to the nearest integer, ties to even (a value that is not finite counts as 0).
Rect RichTextRectTwips(double left, double top, double right, double bottom, int ppi);

// How far a layout has come, written by the layout and read from any thread while it runs: a
// long export shows "page 62 of 1,082" from it.
struct RichTextLayoutProgress {
    std::atomic<int> pages { 0 };    // pages laid out so far
    std::atomic<int> start { 0 };    // the first character to lay out
    std::atomic<int> reached { 0 };  // the first character not yet laid out
    std::atomic<int> length { 0 };   // the character after the last to lay out
    std::atomic<bool> finished { false };

    void Reset(int from, int to);
    // The page count: exact once finished; before, estimated from the share of the text laid out
    // (0 while nothing is laid out).
    int EstimatedPages() const;
};

// Formats the text from `start` to `end` (-1: the end of the text) page after page; `page(n)`
// gives the canvas of page n (1-based), called once per page in order; nullptr stops. Returns
// the number of pages begun. Stops also when a request does not advance, so a faulty layout can
// never loop. With `draw` false the pages are only laid out (to count them before drawing).
// `pageStarts`, when given, receives each page's first character: a later request from there
// lays out that page alone (printing a range of pages, or a page several times). `progress`, when
// given, follows the layout page by page.
int FormatRichTextPages(RichEdit& edit, const Rect& rectTwips, int start, int end,
    const std::function<Canvas*(int page)>& page, bool draw = true, std::vector<int>* pageStarts = nullptr,
    RichTextLayoutProgress* progress = nullptr);

}  // namespace lumatype
