#pragma once
// The TrueType subsetter: a font file and the glyphs a document uses in, a smaller font file
// out, keeping the glyph numbering (unused glyphs become empty), so the widths, the character
// map and the composite font's glyph codes stay valid.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace lumatype::pdf {

struct SubsetResult {
    std::string bytes;    // the font program to embed
    bool subset = false;  // false: the whole font (the fallback)
};

// Keeps the tables cmap, cvt, fpgm, glyf, head, hhea, hmtx, loca, maxp and prep (those the
// font has), with the outlines of `glyphs` and of the components they are built from only.
// Falls back to the whole font when the font cannot be parsed or the subset is not smaller.
SubsetResult SubsetTrueTypeFont(std::string_view font, const std::set<uint16_t>& glyphs);

}  // namespace lumatype::pdf
