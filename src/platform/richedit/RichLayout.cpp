#include "platform/richedit/RichLayout.h"

#include "platform/ScriptCharset.h"

#include <algorithm>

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

char32_t codePointAt(const std::u16string& text, std::size_t i, std::size_t stop)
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
    {
        setNext();
    }
    std::uint32_t styleAt(std::size_t pos, char32_t ch)
    {
        while (pos >= next_) {
            ++r_;
            setNext();
            script_ = ScriptCharsetCursor(0);
        }
        return StyleKey(runs_[r_].format, script_.next(ch));
    }

private:
    void setNext() { next_ = r_ + 1 < runs_.size() ? runs_[r_ + 1].start : SIZE_MAX; }
    const std::vector<TextRun>& runs_;
    std::size_t r_;
    std::size_t next_ = 0;
    ScriptCharsetCursor script_ { 0 };
};

enum class Direction { Neutral, LeftToRight, RightToLeft };

bool isRightToLeft(char16_t c)
{
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// The direction of a segment's first strong character (letters; blanks, digits and
// punctuation are neutral).
Direction directionOf(std::u16string_view text)
{
    for (char16_t c : text) {
        if (isRightToLeft(c))
            return Direction::RightToLeft;
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= 0xC0 && c < 0x590) || c >= 0x900)
            return Direction::LeftToRight;
    }
    return Direction::Neutral;
}

// In a left-to-right line, right-to-left segments next to each other (and the neutral ones
// between them) read from right to left: their places are mirrored inside the span they cover.
// Each segment's characters stay in reading order; the writers set them right to left.
void placeRightToLeftSegments(const std::u16string& text, LayoutLine& line)
{
    std::vector<LayoutSegment>& segs = line.segments;
    auto width = [&](const LayoutSegment& s) {
        int w = 0;
        for (std::size_t k = s.start; k < s.end; ++k)
            w += line.advances[k - line.start];
        return w;
    };
    std::vector<Direction> dir;
    dir.reserve(segs.size());
    for (const LayoutSegment& s : segs)
        dir.push_back(directionOf(std::u16string_view(text).substr(s.start, s.end - s.start)));
    std::size_t i = 0;
    while (i < segs.size()) {
        if (dir[i] != Direction::RightToLeft) {
            ++i;
            continue;
        }
        // The group: right-to-left segments joined by neutral ones, all touching.
        std::size_t last = i, j = i + 1;
        while (j < segs.size() && dir[j] != Direction::LeftToRight && segs[j].start == segs[j - 1].end) {
            if (dir[j] == Direction::RightToLeft)
                last = j;
            ++j;
        }
        if (last > i) {
            const int from = segs[i].x, to = segs[last].x + width(segs[last]);
            for (std::size_t k = i; k <= last; ++k)
                segs[k].x = from + to - (segs[k].x + width(segs[k]));
        }
        i = last + 1;
    }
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
    while (i < stop) {
        char16_t c = text[i];
        const char32_t cp = codePointAt(text, i, stop);
        std::uint32_t style = runs.styleAt(i, cp);
        if (isBreakChar(c)) {
            line.advances.push_back(0);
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
        if (n == 2)
            line.advances.push_back(0);
        i += n;
        if (isBlank(c) || breaksAfter(c))
            lastBreak = i;
    }
    if (end == none)
        end = i;
    line.end = end;
    line.advances.resize(end - pos);
    finishLine(para, pf, left, right, line);
}

void RichLayout::finishLine(const Paragraph& para, const ParaFormat& pf, int left, int right, LayoutLine& line)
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
    RunCursor runs(doc_, pos);
    int ascent = 0, descent = 0;
    int x = left + shift;
    LayoutSegment* open = nullptr;
    std::uint32_t style = 0;
    for (std::size_t k = pos; k < end; ++k) {
        char16_t c = text[k];
        if (!(isLowSurrogate(c) && k > pos && isHighSurrogate(text[k - 1])))
            style = runs.styleAt(k, codePointAt(text, k, end));  // a pair's second half keeps its first's
        const RichStyle& s = styles_.style(style);
        const ObjectBox* obj = c == u'\uFFFC' ? doc_.objectAt(k) : nullptr;
        ascent = std::max(ascent, obj ? styles_.pixels(obj->height) : s.ascent);
        descent = std::max(descent, s.descent);
        bool drawable = !obj && !isBreakChar(c) && c != u'\t';
        if (!drawable || !open || open->style != style) {
            open = nullptr;
            if (drawable) {
                line.segments.push_back(LayoutSegment { k, k, x, style });
                open = &line.segments.back();
            }
        }
        if (open)
            open->end = k + 1;
        x += adv[k - pos];
    }
    placeRightToLeftSegments(text, line);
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
