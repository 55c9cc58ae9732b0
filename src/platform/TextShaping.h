#pragma once
// Text made into glyphs for drawing: put in visual order by the Unicode bidirectional
// algorithm, shaped per face, script and direction (joining forms, marks, clusters), each
// character in the face that has it. Every writer that turns text into glyphs (the PDF writer,
// the raster canvas, printing) draws from FontManager::shape, so order and glyphs are settled once.
#include "FontManager.h"

#include <cstdint>
#include <vector>

namespace lumatype {

struct ShapedGlyph {
    std::uint32_t glyph = 0;
    std::uint16_t face = 0;     // index into ShapedText::faces
    bool missing = false;       // drawn for characters no installed face has (the own face's missing glyph)
    bool clusterStart = false;  // the first glyph of its cluster in drawing order
    double x = 0;               // pixels from the left end of the text, along the baseline
    double y = 0;               // pixels above the baseline
    // The units of the source text (UTF-16) the glyph's cluster was drawn for.
    std::uint32_t from = 0;
    std::uint32_t to = 0;
};

struct ShapedFace {
    FontFace face;
    Font font;  // the font asked for, naming this face's family: what measures and embeds it
};

struct ShapedText {
    std::vector<ShapedFace> faces;    // faces[0] is the font's own
    std::vector<ShapedGlyph> glyphs;  // in drawing order, left to right
    int missing = 0;                  // characters no installed face has a glyph for
    double width = 0;                 // pixels
};

// Whether drawing the text needs more than one glyph per character in logical order: a
// right-to-left character, a script that joins or reorders (Arabic, Indic, Thai…), a
// combining mark or a joining control. Plain Latin, Greek, Cyrillic and CJK text does not.
bool NeedsShaping(std::u16string_view text);
// Whether the text holds a right-to-left character (or a control that opens right-to-left text).
bool HasRightToLeft(std::u16string_view text);

// The bidirectional embedding level of each UTF-16 unit of a paragraph's text (odd: right to
// left; both units of a surrogate pair get the level of their character).
std::vector<std::uint8_t> BidiLevels(std::u16string_view text, bool rightToLeft);

// Indices of items in visual order, given each item's level: from the highest level down to the
// lowest odd one, every sequence of items at that level or above is reversed.
std::vector<std::size_t> VisualOrder(const std::vector<std::uint8_t>& levels);

}  // namespace lumatype
