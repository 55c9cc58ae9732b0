#pragma once
// One font of a PDF document: the source font measured at size 1000, classified (TrueType,
// device font or a standard-font substitute), named, with its widths and, where glyph data is
// needed (composite fonts, subsetting), its character map and glyph widths.
#include "platform/Font.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lumatype {

enum TgtTTFontEmbedding { etfNone, etfFull, etfSubset };

enum TgtPDFFontEncoding {
    feWinAnsiEncoding,
    feMacRomanEncoding,
    feMacExpertEncoding,
    feStandardEncoding,
    fePDFDocEncoding,
};
const char* FontEncodingName(TgtPDFFontEncoding encoding);

// Values in thousandths of an em unless said otherwise.
struct TgtPDFFontInfo {
    enum Kind { fkTrueType = 0, fkDevice = 1, fkStandard = 2 };
    int ObjectNumber = 0;
    std::array<int, 256> Widths {};  // codes 32..255 used
    int Flags = 0;
    int FontBBox[4] = { -250, 900, 1000, -200 };  // left, bottom, right, top
    int Ascent = 800, Descent = -200, CapHeight = 700, AvgWidth = 576, MaxWidth = 576;
    int StemV = 0, ItalicAngle = 0;
    // Points at the font's size.
    double StrikeoutSize = 0, StrikeoutPosition = 0, UnderlineSize = 0, UnderlinePosition = -1;
    Kind FontKind = fkStandard;
    bool FixedPitch = false;
};

// The 14 standard font names, in table order.
extern const char* const kStandardFontNames[14];

// A character set written with 8-bit codes: ANSI, SYMBOL, or DEFAULT while the system code
// page is 1252.
bool IsSimpleCharset(std::uint8_t charset);

class TgtPDFFont {
public:
    // Measures and names the font; reads its character map when it needs glyph data. A
    // glyph-addressed font is a composite font whose text is written as shaped glyphs
    // (UseGlyph), whatever its character set.
    TgtPDFFont(const lumatype::Font& font, bool subset, int objectNumber, bool glyphAddressed = false);

    // Same name, character set, bold and italic, and the same addressing.
    bool Match(const lumatype::Font& font, bool glyphAddressed = false) const;

    const lumatype::Font& SourceFont() const { return font_; }
    const TgtPDFFontInfo& Info() const { return info_; }
    const std::string& BaseFontName() const { return baseName_; }
    bool SubsetFlag() const { return subset_; }
    bool Simple() const { return !glyphAddressed_ && IsSimpleCharset(font_.charset); }
    // Needs the composite (Type0) form.
    bool Composite() const { return !Simple() && info_.FontKind == TgtPDFFontInfo::fkTrueType; }
    bool GlyphAddressed() const { return glyphAddressed_; }

    // Records a glyph drawn for `text` (the source characters of its cluster; empty when the
    // glyph is one of several drawn for them). False when the glyph was drawn before for other
    // characters: its code map names those, so the caller marks this text as it is meant.
    bool UseGlyph(std::uint16_t glyph, std::u16string_view text);
    // The characters each used glyph was first drawn for, by glyph number (glyph-addressed fonts).
    const std::map<std::uint16_t, std::u16string>& GlyphTexts() const { return glyphTexts_; }

    int Width(unsigned char code) const { return info_.Widths[code]; }

    // Underline and strikeout in points for text of `size` points (a font serves every size
    // of its face; Info() holds them at the size it was made for).
    struct Decoration {
        double UnderlineSize = 0, UnderlinePosition = 0, StrikeoutSize = 0, StrikeoutPosition = 0;
    };
    Decoration DecorationAt(double size) const;
    // The drop from a text cell's top to its baseline is the size less this, the underline
    // thickness of the family's regular face at `size`, unrounded: bold and regular runs of a
    // line share their baseline.
    double BaselineRuleAt(double size) const;

    // Records the characters (not the blank) as used, for the subset.
    void MarkUsed(std::u16string_view text);

    // Character map in code order: glyph numbers and the code each serves.
    const std::vector<std::uint32_t>& MapGlyphs() const { return mapGlyphs_; }
    const std::vector<char32_t>& MapCodes() const { return mapCodes_; }
    // Glyph advances in thousandths of an em, by glyph number.
    const std::vector<int>& GlyphWidths() const { return glyphWidths_; }
    // The glyphs that serve the used characters.
    std::set<std::uint16_t> UsedGlyphs() const;
    // The font file; empty when it cannot be read.
    std::string FontFileBytes() const;

private:
    void measure();
    void name();
    void readGlyphData();

    lumatype::Font font_;
    bool subset_;
    TgtPDFFontInfo info_;
    double madeSize_ = 0;         // points, the size Info() was measured at
    Decoration per1000_;          // TrueType: the outline metrics per point of size
    double regularRule1000_ = 0;  // TrueType: the regular face's underline per point
    bool outlineDecoration_ = false;
    std::string baseName_;
    std::vector<std::uint32_t> mapGlyphs_;
    std::vector<char32_t> mapCodes_;
    std::vector<int> glyphWidths_;
    std::set<char32_t> used_;
    bool glyphAddressed_ = false;
    std::map<std::uint16_t, std::u16string> glyphTexts_;
};

}  // namespace lumatype
