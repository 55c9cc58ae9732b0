#pragma once
// The rich-text control's document: its text as one UTF-16 string, cut into character runs that
// share one character format and into paragraphs that share one paragraph format, plus the font
// table the formats refer to. Built by the RTF reader (or from plain text), laid out by RichLayout.
//
// Character positions are indices into `text`. Special characters in the text:
//   '\r' ends a paragraph (every paragraph but the last), '\v' is a line break inside a
//   paragraph, '\f' a page break, '\t' a tab, U+FFFC an embedded object (a picture's box).
#include "platform/Color.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lumatype {

// Text colour "automatic" (the window text colour) and "no background".
constexpr Color kAutoColor = clDefault;
constexpr Color kNoBackground = clNone;

enum class VerticalPosition : std::uint8_t { Normal, Subscript, Superscript };

struct CharFormat {
    int font = -1;        // index into RtfDocument::fonts; -1: the document's default font
    int halfPoints = 24;  // size in half-points (\fs)
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    VerticalPosition vertical = VerticalPosition::Normal;
    Color color = kAutoColor;          // explicit $00BBGGRR or kAutoColor
    Color background = kNoBackground;  // highlight / character shading, or kNoBackground

    friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

struct CharFormatHash {
    std::size_t operator()(const CharFormat& f) const noexcept;
};

enum class ParaAlign : std::uint8_t { Left, Center, Right, Justify };

// Lengths in twips.
struct ParaFormat {
    ParaAlign align = ParaAlign::Left;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;  // added to the left indent on the first line (may be negative)
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;        // 0 single; > 0 at least; < 0 exactly (twips) — or a multiple, see below
    bool lineMultiple = false;  // lineSpacing / 240 lines instead of twips
    bool pageBreakBefore = false;
    std::vector<int> tabs;  // explicit tab stops, ascending, from the left edge of the text

    friend bool operator==(const ParaFormat&, const ParaFormat&) = default;
};

// The reader's bounds: lengths in twips within ±22 inches, a font size within 1..1638 points.
constexpr int kMaxTwips = 31680;
inline int ClampTwips(int v) { return std::clamp(v, -kMaxTwips, kMaxTwips); }
// The size of \fsN: N half-points, or 12 points when N is not positive.
inline int FontHalfPoints(int n) { return n > 0 ? std::min(n, 3276) : 24; }
// A tab stop (\txN) where there is none yet, the stops kept ascending (at most 64).
void AddTabStop(ParaFormat& para, int twips);

struct ParaFormatHash {
    std::size_t operator()(const ParaFormat& f) const noexcept;
};

struct FontEntry {
    std::string name;                 // face name, UTF-8
    std::uint8_t charset = 1;         // \fcharset (DEFAULT_CHARSET when absent)
    std::uint8_t pitchAndFamily = 0;  // GDI pitch-and-family byte from \fnil … \fbidi, \fprq
    int codePage = 0;                 // code page of the font's 8-bit text (42: a symbol font)
};

// A run covers [start, next run's start) of the text, the last one up to the end.
struct TextRun {
    std::uint32_t start = 0;
    std::uint32_t format = 0;  // index into RtfDocument::formats
};

// A paragraph covers [start, end) of the text; its mark '\r' (when it has one) sits at `end`.
struct Paragraph {
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    std::uint32_t format = 0;  // index into RtfDocument::paraFormats
};

// The box of an embedded object (U+FFFC at `position`), in twips.
struct ObjectBox {
    std::uint32_t position = 0;
    int width = 0;
    int height = 0;
};

struct RtfDocument {
    std::u16string text;
    std::vector<TextRun> runs;
    std::vector<CharFormat> formats;
    std::vector<Paragraph> paragraphs;    // at least one
    std::vector<ParaFormat> paraFormats;  // at least one
    std::vector<FontEntry> fonts;
    std::vector<ObjectBox> objects;  // ascending by position
    int defaultFont = -1;            // index into fonts (\deff), -1 when none
    int defaultTabWidth = 720;       // twips (\deftab)
    std::uint8_t hanCharset = 0;     // the set of ideographs of the East Asian language (\deflangfe), 0 when none

    RtfDocument();

    // The index of the run that holds `pos` (runs must not be empty).
    std::size_t runAt(std::size_t pos) const;
    std::size_t paragraphAt(std::size_t pos) const;
    // The font entry of a format, resolved through the default font; null when there is none.
    const FontEntry* fontOf(const CharFormat& f) const;
    // The object box at `pos`, or null.
    const ObjectBox* objectAt(std::size_t pos) const;
};

// The largest text the control holds; longer input is cut there.
constexpr std::size_t kMaxTextLength = 0x7FFFFFF0;

}  // namespace lumatype
