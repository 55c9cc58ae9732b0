// Word wrapping and justification for paragraphs, text boxes and table cells, and the laying
// of wrapped lines into a box that the base text box, paragraph and table rendering share.
#include "engine/gtTextLayout.h"

#include "engine/gtCstDocEng.h"
#include "platform/FontManager.h"

#include <algorithm>
#include <cmath>

namespace lumatype {

namespace {

constexpr char16_t kCR = u'\r', kLF = u'\n';

int roundInt(double v) { return static_cast<int>(std::nearbyint(v)); }

// The longest prefix of `word` (at least one character, never half a surrogate pair) that fits `width`.
std::size_t fittingPrefix(std::u16string_view word, const Font& font, double width)
{
    std::size_t best = 0;
    for (std::size_t n = 1; n <= word.size(); ++n) {
        if (n < word.size() && word[n] >= 0xDC00 && word[n] < 0xE000)
            continue;  // would split a surrogate pair
        if (TextWidth(word.substr(0, n), font) > width)
            break;
        best = n;
    }
    if (best == 0) {
        best = 1;
        if (word.size() > 1 && word[0] >= 0xD800 && word[0] < 0xDC00)
            best = 2;
    }
    return best;
}

bool isEmptyLine(const std::u16string& line) { return line.empty(); }

}  // namespace

double TextWidth(std::u16string_view text, const Font& font)
{
    return text.empty() ? 0.0 : FontManager::instance().measureText(text, font).cx;
}

std::u16string WithoutLineBreak(const std::u16string& line, bool* hardBreak)
{
    std::size_t end = line.size();
    while (end > 0 && (line[end - 1] == kCR || line[end - 1] == kLF))
        --end;
    if (hardBreak)
        *hardBreak = end != line.size();
    return line.substr(0, end);
}

int WrapText(const std::u16string& text, std::vector<std::u16string>& lines, const Font& font, bool noWrap,
    double firstWidth, double width, int penWidth)
{
    if (noWrap) {
        lines.assign(1, text);
        return roundInt(TextWidth(text + u" ", font) + 2.0 * penWidth);
    }
    if (width <= 0)
        return roundInt(width);
    if (lines.empty())
        lines.emplace_back();
    double space = (lines.size() <= 1 ? firstWidth : width) - TextWidth(lines.back(), font);

    auto place = [&](std::u16string word) {
        double w = TextWidth(word, font);
        if (w <= 0)
            return;
        if (w <= space) {
            lines.back() += word;
            space -= w;
            return;
        }
        // A word that does not fit starts a line of its own (the empty line it may already
        // have, at the start or after a hard break), cut into pieces when wider than a line.
        if (!isEmptyLine(lines.back()))
            lines.emplace_back();
        while (w > width) {
            const std::size_t n = fittingPrefix(word, font, width);
            if (n >= word.size())
                break;
            lines.back() = word.substr(0, n);
            lines.emplace_back();
            word.erase(0, n);
            w = TextWidth(word, font);
        }
        lines.back() = word;
        space = width - w;
    };
    auto hardBreak = [&] {
        lines.back() += u"\r\n";
        lines.emplace_back();
        space = width;
    };

    std::u16string word;
    bool justCut = false;  // the previous character ended a word
    char16_t cutBy = 0;    // and which character it was
    for (char16_t c : text) {
        if (c == u' ' && !justCut) {
            word += c;
            place(std::move(word));
            word.clear();
            justCut = true;
            cutBy = c;
            continue;
        }
        if (c == kCR || c == kLF || c == 0) {
            // CR LF is one break.
            if (justCut && cutBy == kCR && c == kLF) {
                justCut = false;
                continue;
            }
            place(std::move(word));
            word.clear();
            if (c != 0)
                hardBreak();
            justCut = true;
            cutBy = c;
            continue;
        }
        word += c;
        justCut = false;
    }
    place(std::move(word));
    if (lines.size() > 1 && lines.back().empty())
        lines.pop_back();
    return roundInt(width);
}

std::u16string JustifyLine(const std::u16string& line, const Font& font, double width)
{
    if (line.empty())
        return line;
    const double blank = TextWidth(u" ", font);
    if (blank <= 0)
        return line;
    int r = roundInt((width - TextWidth(line, font)) / blank);
    if (r <= 0)
        return line;
    // Words end after each blank; leading blanks stay with the first word.
    std::vector<std::u16string> words;
    std::size_t start = 0, i = line.find_first_not_of(u' ');
    if (i == std::u16string::npos)
        return line;
    for (; i < line.size(); ++i)
        if (line[i] == u' ' && (i + 1 == line.size() || line[i + 1] != u' ')) {
            words.push_back(line.substr(start, i + 1 - start));
            start = i + 1;
        }
    if (start < line.size())
        words.push_back(line.substr(start));
    std::u16string out;
    if (words.size() >= 2) {
        const int count = static_cast<int>(words.size());
        for (int c = 0; c < count; ++c) {
            out += words[c];
            if (c < count - 1) {
                const int n = r / (count - c - 1);
                out.append(static_cast<std::size_t>(n), u' ');
                r -= n;
            }
        }
        return out;
    }
    // One word: the blanks go between its characters.
    const int length = static_cast<int>(line.size());
    for (int j = 0; j < length; ++j) {
        out += line[j];
        if (j < length - 1) {
            const int n = r / (length - j - 1);
            out.append(static_cast<std::size_t>(n), u' ');
            r -= n;
        }
    }
    return out;
}

void TgtCustomDocumentEngine::LayoutTextInBox(const TgtTextItem& item, int horzAlignment, double leftInset,
    double topInset, double rightInset, double bottomInset, double boxHeight, double boxWidth, int vertAlignment)
{
    const double lineHeight = std::max(1, MeasureText(u"W", item.Font).cy);
    const double innerH = boxHeight - topInset - bottomInset;
    const double innerW = boxWidth - leftInset - rightInset;
    const std::size_t k = std::min<std::size_t>(
        item.Lines.size(), static_cast<std::size_t>(std::max(0.0, std::nearbyint(innerH / lineHeight))));
    double y = item.Y + topInset;
    if (vertAlignment == 1)
        y = item.Y + (innerH - k * lineHeight) / 2;
    else if (vertAlignment == 2)
        y = item.Y + innerH - k * lineHeight;
    TgtTextItem text;
    text.Font = item.Font;
    text.Brush = item.Brush;
    text.TextEffects = item.TextEffects;
    text.Angle = item.Angle;
    text.Alignment = item.Alignment;
    for (std::size_t i = 0; i < k; ++i) {
        bool hardBreak = false;
        std::u16string line = WithoutLineBreak(item.Lines[i], &hardBreak);
        const auto a = line.find_first_not_of(u' ');
        line = a == std::u16string::npos ? std::u16string() : line.substr(a, line.find_last_not_of(u' ') - a + 1);
        // The last line of a paragraph (and one ended by a hard break) keeps its natural width.
        if (horzAlignment == 3 && i + 1 < item.Lines.size() && !hardBreak)
            line = JustifyLine(line, item.Font, innerW);
        // Placed by the width it will have on the page: RenderText fills in the variables.
        const Size ext = MeasureText(ExpandVariables(line, true), item.Font);
        text.X = item.X + leftInset;
        if (horzAlignment == 1)
            text.X += innerW - ext.cx;
        else if (horzAlignment == 2)
            text.X += (innerW - ext.cx) / 2;
        text.Y = y;
        text.Lines.assign(1, std::move(line));
        RenderText(text);
        y += ext.cy;
    }
}

}  // namespace lumatype
