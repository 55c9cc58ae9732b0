#include "platform/richedit/RichLayout.h"

#include "platform/ScriptCharset.h"
#include "platform/TextShaping.h"

#include <algorithm>
#include <array>

namespace lumatype {

namespace {

bool isBreakChar(char16_t c) { return c == u'\r' || c == u'\v' || c == u'\f'; }
bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }
bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A line may also break after a hyphen and between ideographs.
bool breaksAfter(char16_t c)
{
    return c == u'-' || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF)
        || (c >= 0xFF00 && c <= 0xFFEF);
}

inline char32_t codePointAt(const std::u16string& text, std::size_t i, std::size_t stop)
{
    char16_t c = text[i];
    if (isHighSurrogate(c) && i + 1 < stop && isLowSurrogate(text[i + 1]))
        return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
    return c;
}

// Walks the runs alongside the characters, naming each character's style: its run's format in
// the character set of its script.
class RunCursor {
public:
    RunCursor(const RtfDocument& doc, std::size_t pos)
        : runs_(doc.runs)
        , r_(doc.runAt(pos))
        , han_(doc.hanCharset)
        , script_(0, han_)
    {
        setNext();
    }
    std::uint32_t styleAt(std::size_t pos, char32_t ch)
    {
        while (pos >= next_) {
            ++r_;
            setNext();
            script_ = ScriptCharsetCursor(0, han_);
            set_ = 0;
        }
        // ASCII has no script of its own and stays in the run's own set when the run is in it:
        // the cursor would answer 0 and keep its state, so it is not asked.
        if (!(ch < 0x80 && set_ == 0))
            set_ = script_.next(ch);
        return StyleKey(runs_[r_].format, set_);
    }
    // The style styleAt would name for an ASCII character at `pos` without moving (the
    // character is in the run asked about last, and that run is in its own set); false when
    // the cursor has to be asked.
    bool asciiStyle(std::size_t pos, std::uint32_t& style) const
    {
        if (pos >= next_ || set_ != 0)
            return false;
        style = StyleKey(runs_[r_].format, 0);
        return true;
    }
    // Where the run asked about last ends (asciiStyle's answer holds up to there).
    std::size_t runEnd() const { return next_; }

private:
    void setNext() { next_ = r_ + 1 < runs_.size() ? runs_[r_ + 1].start : SIZE_MAX; }
    const std::vector<TextRun>& runs_;
    std::size_t r_;
    std::size_t next_ = 0;
    std::uint8_t han_;
    ScriptCharsetCursor script_;
    std::uint8_t set_ = 0;  // the cursor's last answer: the set it is in
};

// A line holding right-to-left text is put in visual order: its pieces (the segments, cut
// where the bidirectional level changes, and the tabs and objects between them) are ordered by
// their levels and placed one after another from the line's start; a right-to-left segment keeps
// its characters in reading order and is flagged for the writers, which draw it from the right.
void orderBidi(const std::u16string& text, int startX, LayoutLine& line)
{
    const std::size_t pos = line.start, end = line.end;
    const std::u16string_view lineText = std::u16string_view(text).substr(pos, end - pos);
    if (!HasRightToLeft(lineText))
        return;
    const std::vector<std::uint8_t> levels = BidiLevels(lineText, false);
    // Segments cut at level changes.
    std::vector<LayoutSegment> cut;
    cut.reserve(line.segments.size());
    for (const LayoutSegment& s : line.segments) {
        LayoutSegment piece = s;
        for (std::size_t k = s.start + 1; k < s.end; ++k)
            if (levels[k - pos] != levels[k - 1 - pos]) {
                piece.end = k;
                cut.push_back(piece);
                piece.start = k;
            }
        piece.end = s.end;
        cut.push_back(piece);
    }
    // Pieces covering the whole line: each segment, and each character between segments.
    struct Piece {
        std::size_t start, end;
        int segment;  // -1: not drawn (a tab, an object, a break)
    };
    std::vector<Piece> pieces;
    std::vector<std::uint8_t> pieceLevels;
    std::size_t k = pos, next = 0;
    while (k < end) {
        if (next < cut.size() && cut[next].start == k) {
            pieces.push_back({ k, cut[next].end, int(next) });
            k = cut[next].end;
            ++next;
        } else {
            pieces.push_back({ k, k + 1, -1 });
            ++k;
        }
        pieceLevels.push_back(levels[pieces.back().start - pos]);
    }
    int x = startX;
    for (std::size_t p : VisualOrder(pieceLevels)) {
        const Piece& piece = pieces[p];
        if (piece.segment >= 0) {
            cut[std::size_t(piece.segment)].x = x;
            cut[std::size_t(piece.segment)].rightToLeft = pieceLevels[p] & 1;
        }
        for (std::size_t c = piece.start; c < piece.end; ++c)
            x += line.advances[c - pos];
    }
    line.segments = std::move(cut);
}

bool mayNeedShaping(const std::u16string& text, std::size_t i, std::size_t stop)
{
    if (isBlank(text[i]) || isBreakChar(text[i]) || text[i] == u'\uFFFC')
        return false;
    const std::size_t n = i + 1 < stop ? 2 : 1;
    if (text[i] < 0x0300 && (n == 1 || text[i + 1] < 0x0300))
        return false;
    return NeedsShaping(std::u16string_view(text).substr(i, n));
}

}  // namespace

int RichLayout::nextTabStop(const ParaFormat& pf, int x, bool firstLine) const
{
    int best = -1;
    for (int t : pf.tabs) {
        int px = styles_.pixels(t);
        if (px > x) {
            best = px;
            break;
        }
    }
    // A hanging first line tabs to the left indent.
    if (firstLine && pf.firstIndent < 0) {
        int indent = styles_.pixels(pf.leftIndent);
        if (indent > x && (best < 0 || indent < best))
            best = indent;
    }
    if (best >= 0)
        return best;
    int step = std::max(1, styles_.pixels(doc_.defaultTabWidth));
    return (x / step + 1) * step;
}

void RichLayout::layoutLine(std::size_t pos, std::size_t limit, int width, LayoutLine& line)
{
    const std::u16string& text = doc_.text;
    const Paragraph& para = doc_.paragraphs[doc_.paragraphAt(pos)];
    const ParaFormat& pf = doc_.paraFormats[para.format];
    const bool firstLine = pos == para.start;
    line.start = pos;
    line.pageBreak = false;
    line.advances.clear();
    line.styles.clear();
    line.segments.clear();

    // The line's horizontal extent; indents that leave less than half an inch are given up.
    width = std::max(width, 1);
    const int minWidth = std::max(1, std::min(width, styles_.pixels(720)));
    int left = std::clamp(styles_.pixels(pf.leftIndent + (firstLine ? pf.firstIndent : 0)), 0, width);
    int right = width - std::max(0, styles_.pixels(pf.rightIndent));
    if (right - left < minWidth) {
        left = std::max(0, std::min(left, width - minWidth));
        right = left + minWidth;
    }

    const std::size_t stop = std::min<std::size_t>(limit, para.end < text.size() ? para.end + 1 : para.end);
    RunCursor runs(doc_, pos);
    const std::size_t none = SIZE_MAX;
    std::size_t lastBreak = none;
    std::size_t i = pos;
    std::size_t end = none;
    int x = left;
    // Advances of the word being measured as shaped text (joining, combining, reordering
    // scripts): its clusters' advances, from `shapedFrom`.
    std::vector<int> shaped;
    std::size_t shapedFrom = 0;
    std::size_t shapedEnd = 0;  // shapedFrom + shaped.size()
    bool mayHoldRightToLeft = false;
    while (i < stop) {
        char16_t c = text[i];
        // Printable ASCII in its run's own font, not in a shaped word nor followed by a mark
        // that may combine with it (most of a source file): its advance alone, as below, for
        // as many such characters as follow in the run.
        std::uint32_t plainStyle = 0;
        if (c >= 0x20 && c < 0x7F && i >= shapedEnd && (i + 1 >= stop || text[i + 1] < 0x0300)
            && runs.asciiStyle(i, plainStyle)) {
            const std::array<int, 128>& measured = styles_.asciiAdvances(plainStyle);
            const std::size_t stretchEnd = std::min(stop, runs.runEnd());
            bool full = false;
            for (;;) {
                const int adv = measured[c] >= 0 ? measured[c] : styles_.advance(plainStyle, c);
                if (c != u' ' && x + adv > right && i > pos) {
                    full = true;
                    break;
                }
                x += adv;
                line.advances.push_back(adv);
                line.styles.push_back(plainStyle);
                ++i;
                if (c == u' ' || c == u'-')
                    lastBreak = i;
                if (i >= stretchEnd)
                    break;
                c = text[i];
                if (c < 0x20 || c >= 0x7F || (i + 1 < stop && text[i + 1] >= 0x0300))
                    break;
            }
            if (full) {
                end = lastBreak != none ? lastBreak : i;
                break;
            }
            continue;
        }
        // No right-to-left script is coded below U+0590: a line without such a unit needs no
        // visual reordering.
        mayHoldRightToLeft |= c >= 0x0590;
        const char32_t cp = codePointAt(text, i, stop);
        std::uint32_t style = runs.styleAt(i, cp);
        if (isBreakChar(c)) {
            line.advances.push_back(0);
            line.styles.push_back(style);
            line.pageBreak = c == u'\f';
            end = ++i;
            break;
        }
        int adv = 0;
        std::size_t n = 1;
        if (c == u'\t') {
            adv = nextTabStop(pf, x, firstLine) - x;
        } else if (const ObjectBox* obj = c == u'\uFFFC' ? doc_.objectAt(i) : nullptr) {
            adv = styles_.pixels(obj->width);
        } else if (i < shapedFrom + shaped.size() && i >= shapedFrom) {
            adv = shaped[i - shapedFrom];
            n = cp > 0xFFFF ? 2 : 1;
        } else if (mayNeedShaping(text, i, stop)) {
            // The word up to the next blank, break or change of run, shaped in the run's style.
            std::size_t wordEnd = i;
            const std::size_t run = doc_.runAt(i);
            const std::size_t runStop = run + 1 < doc_.runs.size() ? doc_.runs[run + 1].start : stop;
            while (wordEnd < std::min(stop, runStop) && !isBlank(text[wordEnd]) && !isBreakChar(text[wordEnd])
                && text[wordEnd] != u'\uFFFC')
                ++wordEnd;
            shapedFrom = i;
            shaped = styles_.shapedAdvances(style, std::u16string_view(text).substr(i, wordEnd - i));
            shapedEnd = shapedFrom + shaped.size();
            adv = shaped.empty() ? 0 : shaped[0];
            n = cp > 0xFFFF ? 2 : 1;
        } else {
            adv = styles_.advance(style, cp);
            n = cp > 0xFFFF ? 2 : 1;
        }
        if (!isBlank(c) && x + adv > right && i > pos) {
            end = lastBreak != none ? lastBreak : i;
            break;
        }
        x += adv;
        line.advances.push_back(adv);
        line.styles.push_back(style);
        if (n == 2) {
            line.advances.push_back(0);
            line.styles.push_back(style);
        }
        i += n;
        if (isBlank(c) || breaksAfter(c))
            lastBreak = i;
    }
    if (end == none)
        end = i;
    line.end = end;
    line.advances.resize(end - pos);
    line.styles.resize(end - pos);
    finishLine(para, pf, left, right, mayHoldRightToLeft, line);
}

void RichLayout::finishLine(
    const Paragraph& para, const ParaFormat& pf, int left, int right, bool mayHoldRightToLeft, LayoutLine& line)
{
    const std::u16string& text = doc_.text;
    const std::size_t pos = line.start, end = line.end;
    std::vector<int>& adv = line.advances;

    // Content ends at the last character that is not a blank or a break.
    std::size_t contentEnd = end;
    while (contentEnd > pos && (isBlank(text[contentEnd - 1]) || isBreakChar(text[contentEnd - 1])))
        --contentEnd;
    int contentRight = left;
    for (std::size_t k = pos; k < contentEnd; ++k)
        contentRight += adv[k - pos];

    const bool endsParagraph = end > para.end || end == text.size();
    const bool endsWithBreak = end > pos && isBreakChar(text[end - 1]);
    int shift = 0;
    if (pf.align == ParaAlign::Center)
        shift = std::max(0, (right - contentRight) / 2);
    else if (pf.align == ParaAlign::Right)
        shift = std::max(0, right - contentRight);
    else if (pf.align == ParaAlign::Justify && !endsParagraph && !endsWithBreak && contentRight < right) {
        // Widen the blanks between the last tab and the last word.
        std::size_t from = pos;
        for (std::size_t k = contentEnd; k > pos; --k)
            if (text[k - 1] == u'\t') {
                from = k;
                break;
            }
        std::size_t blanks = 0;
        for (std::size_t k = from; k < contentEnd; ++k)
            blanks += text[k] == u' ';
        if (blanks > 0) {
            int extra = right - contentRight;
            int each = extra / int(blanks), rest = extra % int(blanks);
            for (std::size_t k = from; k < contentEnd; ++k)
                if (text[k] == u' ')
                    adv[k - pos] += each + (rest-- > 0 ? 1 : 0);
        }
    }

    // Segments and the common baseline (a line holds at least one character, so an empty line
    // still gets the height of its paragraph mark or break).
    int ascent = 0, descent = 0;
    int x = left + shift;
    LayoutSegment* open = nullptr;
    std::uint32_t style = 0;
    const RichStyle* s = nullptr;  // the style of `style`, looked up when the key changes
    bool ascentTaken = false;      // s's ascent is in `ascent` (an object takes its own height instead)
    for (std::size_t k = pos; k < end;) {
        char16_t c = text[k];
        const std::uint32_t next = line.styles[k - pos];
        if (!s || next != style) {
            s = &styles_.style(next);
            style = next;
            ascentTaken = false;
            descent = std::max(descent, s->descent);
        }
        const ObjectBox* obj = c == u'\uFFFC' ? doc_.objectAt(k) : nullptr;
        if (obj) {
            ascent = std::max(ascent, styles_.pixels(obj->height));
        } else if (!ascentTaken) {
            ascent = std::max(ascent, s->ascent);
            ascentTaken = true;
        }
        bool drawable = !obj && !isBreakChar(c) && c != u'\t';
        if (!drawable || !open || open->style != style) {
            open = nullptr;
            if (drawable) {
                line.segments.push_back(LayoutSegment { k, k, x, style, s });
                open = &line.segments.back();
            }
        }
        x += adv[k - pos];
        ++k;
        if (open) {
            // The segment's further characters: text (no control character, no object) in its
            // style, which the steps above would only add to it.
            while (k < end && line.styles[k - pos] == style && text[k] >= 0x20 && text[k] != u'\uFFFC') {
                x += adv[k - pos];
                ++k;
            }
            open->end = k;
        }
    }
    if (mayHoldRightToLeft)
        orderBidi(text, left + shift, line);
    const int natural = ascent + descent;
    int height = natural;
    if (pf.lineMultiple && pf.lineSpacing > 0)
        height = int(static_cast<long long>(natural) * pf.lineSpacing / 240);
    else if (pf.lineSpacing > 0)
        height = std::max(natural, styles_.pixels(pf.lineSpacing));
    else if (pf.lineSpacing < 0)
        height = styles_.pixels(-static_cast<long long>(pf.lineSpacing));
    line.height = std::max(height, 1);
    line.baseline = std::max(0, line.height - descent);
    line.spaceBefore = pos == para.start ? styles_.pixels(pf.spaceBefore) : 0;
    line.breakBefore = pos == para.start && pf.pageBreakBefore;
    line.spaceAfter = endsParagraph ? styles_.pixels(pf.spaceAfter) : 0;
}

}  // namespace lumatype
