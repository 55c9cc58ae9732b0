#pragma once
// Line layout of the rich-text control: breaks a paragraph into lines at blanks (a word longer
// than the line is broken between characters), places tabs on the paragraph's stops (else
// every default tab width), applies indents, alignment and line spacing, and sets every
// character's advance. All values are pixels of the device the styles were measured for.
#include "platform/richedit/RichStyles.h"
#include "platform/richedit/RtfDocument.h"

#include <cstddef>
#include <vector>

namespace lumatype {

// A piece of a line drawn with one text call: characters [start, end) in one style (a format
// in the character set of one script, StyleKey).
struct LayoutSegment {
    std::size_t start = 0;
    std::size_t end = 0;
    int x = 0;  // from the left of the text rectangle
    std::uint32_t style = 0;
    // The style of `style`, as the layout looked it up (owned by the RichStyles; valid until
    // their resolution changes, so for drawing the line just laid out).
    const RichStyle* look = nullptr;
    bool rightToLeft = false;  // a right-to-left run: drawn from the right, characters in reading order
};

struct LayoutLine {
    std::size_t start = 0;
    std::size_t end = 0;       // the next line's first character
    int height = 0;            // the line box, line spacing applied
    int baseline = 0;          // from the top of the line box
    int spaceBefore = 0;       // paragraph spacing above the first line of a paragraph
    int spaceAfter = 0;        // and below its last line
    bool pageBreak = false;    // the line ends with a page break
    bool breakBefore = false;  // the line starts a paragraph that starts a new page
    std::vector<LayoutSegment> segments;
    std::vector<int> advances;  // one per character of [start, end)
    // One per character of [start, end): its style (StyleKey) as measured, kept for cutting the
    // segments (a pair's second half has its first's).
    std::vector<std::uint32_t> styles;
};

class RichLayout {
public:
    RichLayout(const RtfDocument& doc, RichStyles& styles)
        : doc_(doc)
        , styles_(styles)
    {
    }

    // Lays out the line that starts at `pos` (taken as a line start) and ends no later than
    // `limit`, for a text rectangle `width` pixels wide. Needs pos < limit <= text length.
    void layoutLine(std::size_t pos, std::size_t limit, int width, LayoutLine& line);

private:
    int nextTabStop(const ParaFormat& pf, int x, bool firstLine) const;
    // Places the line's characters (alignment, segments, height); `mayHoldRightToLeft` false
    // when no unit of it is at U+0590 or above (nothing to put in visual order).
    void finishLine(
        const Paragraph& para, const ParaFormat& pf, int left, int right, bool mayHoldRightToLeft, LayoutLine& line);

    const RtfDocument& doc_;
    RichStyles& styles_;
};

}  // namespace lumatype
