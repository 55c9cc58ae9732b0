/*
 * Loads one face of a font file through FreeType and derives GDI-style values from it. The
 * constructor reads hhea, OS/2 and glyph data once into fields, with fallbacks when OS/2 is absent
 * or has version 0xFFFF. It also builds the charset list from code-page bits plus scripts whose
 * sample letters all have glyphs, and derives the family nibble. outlineMetrics later scales those
 * design-unit fields and further tables to a pixel size per em. The FreeType face is owned by the
 * object and released in the destructor.
 */
#include "FontFaceData.h"

#include "Error.h"
#include "ScriptCharset.h"

#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cmath>
#include <utility>

namespace lumatype {

namespace {

// OS/2 ulCodePageRange1 bit → GDI character set.
constexpr std::pair<int, std::uint8_t> kCodePageBits[] = {
    { 0, ANSI_CHARSET },
    { 1, EASTEUROPE_CHARSET },
    { 2, RUSSIAN_CHARSET },
    { 3, GREEK_CHARSET },
    { 4, TURKISH_CHARSET },
    { 5, HEBREW_CHARSET },
    { 6, ARABIC_CHARSET },
    { 7, BALTIC_CHARSET },
    { 8, VIETNAMESE_CHARSET },
    { 16, THAI_CHARSET },
    { 17, SHIFTJIS_CHARSET },
    { 18, GB2312_CHARSET },
    { 19, HANGEUL_CHARSET },
    { 20, CHINESEBIG5_CHARSET },
    { 21, JOHAB_CHARSET },
    { 29, MAC_CHARSET },
    { 30, OEM_CHARSET },
    { 31, SYMBOL_CHARSET },
};

// The family nibble GDI derives from a face: monospaced faces are "modern", Latin text faces
// are "swiss" without serifs and "roman" with them (PANOSE, then the IBM family class).
std::uint8_t familyOf(const TT_OS2* os2, bool fixedPitch)
{
    // A monospaced face is modern whatever its PANOSE or family class says.
    if (fixedPitch)
        return FF_MODERN;
    if (!os2)
        return FF_DONTCARE;
    const FT_Byte kind = os2->panose[0], serif = os2->panose[1];
    // Serif-style values 11 to 13 count as sans serif and every other value as serif: serif 11
    // gives FF_SWISS, serif 2 gives FF_ROMAN.
    if (kind == 2)  // Latin text
        return (serif >= 11 && serif <= 13) ? FF_SWISS : FF_ROMAN;
    if (kind == 3)
        return FF_SCRIPT;
    if (kind == 4 || kind == 5)
        return FF_DECORATIVE;
    // Reached only when the PANOSE kind is not 2 to 5. The high byte of sFamilyClass is the IBM
    // class: 0x0801 >> 8 = 8 gives FF_SWISS.
    switch (os2->sFamilyClass >> 8) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
        return FF_ROMAN;
    case 8:
        return FF_SWISS;
    case 10:
        return FF_SCRIPT;
    case 9:
    case 12:
        return FF_DECORATIVE;
    default:
        return FF_DONTCARE;
    }
}

bool hasTable(FT_Face face, FT_ULong tag)
{
    FT_ULong length = 0;
    // Passing a null buffer only asks for the table's length. A failed call or a zero length both
    // give false.
    return FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) == 0 && length > 0;
}

// Top of a glyph's outline in design units (for cap and x heights of old OS/2 tables).
int glyphTop(FT_Face face, char32_t ch)
{
    const FT_UInt g = FT_Get_Char_Index(face, ch);
    // Glyph 0 means the character is unmapped. Unscaled, unhinted loading keeps horiBearingY in
    // design units. A missing glyph or failed load gives 0.
    if (!g || FT_Load_Glyph(face, g, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
        return 0;
    return int(face->glyph->metrics.horiBearingY);
}

}  // namespace

std::vector<std::uint8_t> CharsetsFromCodePageBits(std::uint32_t bits)
{
    // Bits not in the table are ignored, and the result is sorted by charset number: bits 0x3 give
    // {0, 238}.
    std::vector<std::uint8_t> sets;
    for (auto [bit, charset] : kCodePageBits)
        if (bits & (std::uint32_t(1) << bit))
            sets.push_back(charset);
    std::sort(sets.begin(), sets.end());
    return sets;
}

namespace {

// Many faces made for one script leave the code-page bits of the others clear although they
// draw them (a CJK face without its Japanese bit): a script whose letters all have glyphs
// counts as supported.
void addCoveredScripts(FT_Face face, std::vector<std::uint8_t>& charsets)
{
    for (std::uint8_t cs : { GREEK_CHARSET, RUSSIAN_CHARSET, HEBREW_CHARSET, ARABIC_CHARSET, THAI_CHARSET,
             SHIFTJIS_CHARSET, HANGEUL_CHARSET, GB2312_CHARSET, CHINESEBIG5_CHARSET, EASTEUROPE_CHARSET, BALTIC_CHARSET,
             TURKISH_CHARSET, VIETNAMESE_CHARSET }) {
        const std::u32string_view sample = ScriptSample(cs);
        // Sets already listed by code-page bits are skipped. Only sets whose whole sample maps to
        // glyphs are appended.
        if (std::find(charsets.begin(), charsets.end(), cs) != charsets.end())
            continue;
        if (std::all_of(sample.begin(), sample.end(), [&](char32_t ch) { return FT_Get_Char_Index(face, ch) != 0; }))
            charsets.push_back(cs);
    }
    // Appended entries break the ascending order, so the list is sorted again.
    std::sort(charsets.begin(), charsets.end());
}

}  // namespace

FontFaceData::FontFaceData(FT_Library library, const std::string& file, int faceIndex)
    : path(file)
    , index(faceIndex)
{
    if (FT_New_Face(library, file.c_str(), faceIndex, &face) != 0 || !face)
        throw Error("Cannot open the font file " + file);
    // The face is released here because a constructor that throws never runs the destructor.
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        throw Error("The font file " + file + " has no outlines");
    }
    // Selects the Unicode charmap so the later FT_Get_Char_Index lookups take code points.
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    // A zero units-per-em falls back to 2048, so the scale in outlineMetrics never divides by
    // zero.
    unitsPerEm = face->units_per_EM ? face->units_per_EM : 2048;
    hheaAscender = face->ascender;
    hheaDescender = face->descender;
    // The gap is what the hhea height adds beyond ascender minus the negative descender, clamped
    // at 0: 1900, -500 and 2500 give 100.
    hheaLineGap = std::max(0, face->height - (face->ascender - face->descender));
    advanceWidthMax = face->max_advance_width;
    italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    fixedPitch = FT_IS_FIXED_WIDTH(face);
    trueType = hasTable(face, TTAG_glyf);

    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // A version of 0xFFFF is handled like a missing OS/2 table, here and at each later OS/2 use.
    if (os2 && os2->version != 0xFFFF) {
        winAscent = os2->usWinAscent;
        winDescent = os2->usWinDescent;
        xAvgCharWidth = os2->xAvgCharWidth;
        weightClass = os2->usWeightClass ? os2->usWeightClass : 400;
        if (os2->panose[3] == 9)  // PANOSE proportion "monospaced"
            fixedPitch = true;
        // Code-page range bits are read only from version 1 on; version 0 tables count as ANSI
        // only.
        charsets = os2->version >= 1 ? CharsetsFromCodePageBits(std::uint32_t(os2->ulCodePageRange1))
                                     : std::vector<std::uint8_t> { ANSI_CHARSET };
        firstChar = char16_t(os2->usFirstCharIndex);
        lastChar = char16_t(os2->usLastCharIndex);
    } else {
        winAscent = hheaAscender;
        // The hhea descender is negative, so it is negated to match the positive win descent.
        winDescent = -hheaDescender;
        weightClass = (face->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;
        charsets = { ANSI_CHARSET };
        firstChar = 0x20;
        lastChar = 0xFF;
    }
    // A zero or negative total extent falls back to an 80/20 split of the em: 2048 gives 1638 and
    // 409.
    if (winAscent + winDescent <= 0) {
        winAscent = unitsPerEm * 4 / 5;
        winDescent = unitsPerEm / 5;
    }
    // Code-page bits that are all clear, or only unmapped, leave the list empty, so ANSI is
    // assumed before script coverage is added.
    if (charsets.empty())
        charsets = { ANSI_CHARSET };
    addCoveredScripts(face, charsets);
    family = familyOf(os2 && os2->version != 0xFFFF ? os2 : nullptr, fixedPitch);
    // A width of 0 or less is taken from the unscaled advance of 'x', or half the em when 'x' has
    // no glyph.
    if (xAvgCharWidth <= 0) {
        FT_Fixed advance = 0;
        const FT_UInt x = FT_Get_Char_Index(face, 'x');
        xAvgCharWidth = (x && FT_Get_Advance(face, x, FT_LOAD_NO_SCALE, &advance) == 0) ? int(advance) : unitsPerEm / 2;
    }
}

FontFaceData::~FontFaceData()
{
    if (face)
        FT_Done_Face(face);
}

OutlineMetrics FontFaceData::outlineMetrics(double ppem) const
{
    // Converts design units to pixels: ppem 16 at 2048 units per em gives 0.0078125, so 1638 units
    // round to 13.
    const double scale = ppem / unitsPerEm;
    auto px = [scale](double units) { return int(std::lround(units * scale)); };
    OutlineMetrics m;
    m.emSquare = unitsPerEm;
    m.fixedPitch = fixedPitch;
    m.averageWidth = px(xAvgCharWidth);
    m.maxWidth = px(advanceWidthMax);
    m.weight = weightClass;
    // The top edge is yMax, because design units grow upward.
    m.fontBox = Rect { px(face->bbox.xMin), px(face->bbox.yMax), px(face->bbox.xMax), px(face->bbox.yMin) };
    m.familyName = face->family_name ? face->family_name : "";
    m.styleName = face->style_name ? face->style_name : "";
    if (const char* ps = FT_Get_Postscript_Name(face))
        m.postScriptName = ps;

    if (const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST))) {
        // italicAngle is 16.16 fixed point and becomes tenths of a degree: -12.0 degrees gives
        // -120.
        m.italicAngle = int(std::lround(double(post->italicAngle) / 65536.0 * 10.0));
        // Thickness is kept at least one pixel even where it rounds to 0 at small sizes.
        m.underscoreSize = std::max(1, px(post->underlineThickness));
        m.underscorePosition = px(post->underlinePosition);
    } else {
        m.underscoreSize = std::max(1, px(face->underline_thickness));
        m.underscorePosition = px(face->underline_position);
    }

    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF) {
        m.ascent = px(os2->sTypoAscender);
        // The descent keeps the table's sign.
        m.descent = px(os2->sTypoDescender);
        m.lineGap = px(os2->sTypoLineGap);
        m.strikeoutSize = std::max(1, px(os2->yStrikeoutSize));
        m.strikeoutPosition = px(os2->yStrikeoutPosition);
        m.fsType = os2->fsType;
        std::copy(std::begin(os2->panose), std::end(os2->panose), m.panose);
        // Cap and x heights exist only from OS/2 version 2. Older tables or zero values fall back
        // to the top of the 'H' and 'x' outlines.
        m.capHeight = os2->version >= 2 && os2->sCapHeight > 0 ? px(os2->sCapHeight) : px(glyphTop(face, 'H'));
        m.xHeight = os2->version >= 2 && os2->sxHeight > 0 ? px(os2->sxHeight) : px(glyphTop(face, 'x'));
    } else {
        m.ascent = px(hheaAscender);
        m.descent = px(hheaDescender);
        m.lineGap = px(hheaLineGap);
        m.strikeoutSize = m.underscoreSize;
        // Without OS/2 the strikeout sits at 0.26 em: 2048 units at ppem 16 is 532.48 units, which
        // gives 4 pixels.
        m.strikeoutPosition = px(unitsPerEm * 0.26);
        m.capHeight = px(glyphTop(face, 'H'));
        m.xHeight = px(glyphTop(face, 'x'));
    }
    return m;
}

}  // namespace lumatype
