/*
 * Loads a document from RTF or plain text and formats ranges of it onto a Canvas. Each load, clear
 * or font change drops the cached Layout; layout() rebuilds it on the next formatRange from the
 * current document and fonts. formatRange clamps the range, lays out one line at a time from
 * `pos`, and stops at the first line that does not fit, a page break, or a paragraph that starts a
 * page. drawLine draws each segment, using DrawState to skip settings the canvas already has.
 */
#include "platform/richedit/RichEdit.h"

#include "platform/Canvas.h"
#include "platform/Error.h"
#include "platform/FontManager.h"
#include "platform/TextFile.h"
#include "platform/richedit/RichLayout.h"
#include "platform/richedit/RichStyles.h"
#include "platform/richedit/RtfReader.h"

#include <istream>
#include <iterator>

namespace lumatype {

// Members are built in declaration order, and `lines` is built from `styles`, so `styles` must
// stay declared first.
struct RichEdit::Layout {
    Layout(const RtfDocument& doc, FontManager& fonts)
        : styles(doc, fonts)
        , lines(doc, styles)
    {
    }
    RichStyles styles;
    RichLayout lines;
    LayoutLine line;  // reused: its buffers keep their capacity
};

namespace {

// What was last set on the canvas during one formatRange call, so each setting is sent once.
struct DrawState {
    // Until the first segment is drawn, every setting is sent, so the zero defaults below never
    // count as already set.
    bool started = false;
    int fontId = 0;  // RichStyle::fontId of the font selected
    Color textColor = 0;
    int bkMode = 0;
    Color bkColor = 0;
};

void drawLine(Canvas& canvas, const RtfDocument& doc, const LayoutLine& line, int left, int top, DrawState& ds)
{
    for (const LayoutSegment& seg : line.segments) {
        const RichStyle& s = *seg.look;
        if (!ds.started || s.fontId != ds.fontId) {
            canvas.selectFont(s.font);
            ds.fontId = s.fontId;
        }
        if (!ds.started || s.textColor != ds.textColor) {
            canvas.setTextColor(s.textColor);
            ds.textColor = s.textColor;
        }
        // A style without a background draws transparently, and its background colour is never
        // sent.
        int mode = s.background == kNoBackground ? TRANSPARENT : OPAQUE;
        if (!ds.started || mode != ds.bkMode) {
            canvas.setBkMode(mode);
            ds.bkMode = mode;
        }
        if (mode == OPAQUE && (!ds.started || s.background != ds.bkColor)) {
            canvas.setBkColor(s.background);
            ds.bkColor = s.background;
        }
        ds.started = true;
        std::u16string_view text = std::u16string_view(doc.text).substr(seg.start, seg.end - seg.start);
        // The line's advances start at line.start, so the segment's offset into them is seg.start
        // - line.start.
        std::span<const int> dx(line.advances.data() + (seg.start - line.start), seg.end - seg.start);
        // Text is aligned TA_TOP, so y is the top of the character cell: the baseline, lifted by
        // the style's raise, less the cell ascent.
        int y = top + line.baseline - s.raise - s.cellAscent;
        canvas.extTextOut(left + seg.x, y, seg.rightToLeft ? std::uint32_t(ETO_RTLREADING) : 0u, nullptr, text, dx);
    }
}

}  // namespace

RichEdit::RichEdit(FontManager* fonts)
    : fonts_(fonts ? fonts : &FontManager::instance())
{
}
RichEdit::~RichEdit() = default;

void RichEdit::loadFromFile(const std::string& path)
{
    auto bytes = ReadFileBytes(path);
    if (!bytes)
        throw Error("Cannot read the file " + path);
    loadFromString(*bytes);
}

void RichEdit::loadFromStream(std::istream& in)
{
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    loadFromString(bytes);
}

void RichEdit::loadFromString(std::string_view bytes)
{
    if (LooksLikeRtf(bytes))
        ReadRtf(bytes, doc_);
    else
        ReadPlainText(bytes, doc_);
    loaded();
}

void RichEdit::loadDocument(RtfDocument&& doc)
{
    doc_ = std::move(doc);
    loaded();
}

void RichEdit::clear()
{
    doc_ = RtfDocument();
    loaded();
}

void RichEdit::loaded() { layout_.reset(); }

void RichEdit::releaseLayoutCache() { layout_.reset(); }

void RichEdit::useFonts(FontManager* fonts)
{
    fonts_ = fonts ? fonts : &FontManager::instance();
    layout_.reset();
}

// Example: "ab" gives 3 (two characters plus the end of the text), and an empty text gives 0.
int RichEdit::textLength() const { return doc_.text.empty() ? 0 : int(doc_.text.size()) + 1; }

RichEdit::Layout& RichEdit::layout(int ppi)
{
    if (!layout_)
        layout_ = std::make_unique<Layout>(doc_, *fonts_);
    // The resolution is set on every call, even on a cached layout, because each canvas may report
    // a different one.
    layout_->styles.setResolution(ppi);
    return *layout_;
}

int RichEdit::formatRange(Canvas& canvas, const Rect& rect, const Rect& pageRect, int from, int to, bool draw)
{
    (void)pageRect;  // the page only matters to devices that print; the text rectangle bounds the layout
    const std::size_t length = doc_.text.size();
    // Example: with a length of 10, from = 12 and to = -1 give pos = end = 10, so the call returns
    // 10 without laying anything out.
    const std::size_t end = to < 0 || std::size_t(to) > length ? length : std::size_t(to);
    std::size_t pos = from < 0 ? 0 : std::min<std::size_t>(std::size_t(from), length);
    if (pos >= end)
        return int(pos);

    Layout& lay = layout(canvas.deviceResolution());
    const RichStyles& st = lay.styles;
    // These pixel values depend on the resolution that layout() has just set.
    const int left = st.pixels(rect.left), right = st.pixels(rect.right);
    const int top = st.pixels(rect.top), bottom = st.pixels(rect.bottom);
    DrawState ds;
    if (draw)
        canvas.setTextAlign(TA_LEFT | TA_TOP | TA_NOUPDATECP);
    int y = top;
    bool first = true;
    while (pos < end) {
        LayoutLine& line = lay.line;
        lay.lines.layoutLine(pos, end, right - left, line);
        const int needed = line.spaceBefore + line.height;
        // The first line is placed even when it overflows, so the call always advances. A later
        // line that asks for a new page ends this call instead.
        if (!first && (y + needed > bottom || line.breakBefore))
            break;
        if (draw)
            drawLine(canvas, doc_, line, left, y + line.spaceBefore, ds);
        // Space after is added only once the line is placed, so it never decides whether the line
        // fits.
        y += needed + line.spaceAfter;
        pos = line.end;
        first = false;
        if (line.pageBreak)
            break;
    }
    return int(pos);
}

}  // namespace lumatype
