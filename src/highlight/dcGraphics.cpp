/*
 * Converts between a set of font-style bits and the separate flags of a Font. It also maps the
 * identifiers of scheme files to colours, charsets and font styles. Each mapping is a small table
 * of value-name pairs searched linearly. A name look-up ignores ASCII letter case through
 * sameIdent. A value look-up returns the name of the first entry holding that value. MakeFont
 * assembles a Font from a name, a point size and a colour.
 */
#include "highlight/dcGraphics.h"

#include "highlight/dcCharSet.h"

#include <array>
#include <utility>

namespace lumatype {

namespace {

// Lengths are compared before any bytes, and each byte is folded by the ASCII-only LowerAscii, so
// bytes from 128 up must match exactly.
bool sameIdent(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(static_cast<unsigned char>(a[i])) != LowerAscii(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The names must be written in full: "CLRED" matches clRed, but "Red" matches nothing. When two
// entries share a value, ColorToIdent writes the earlier name.
const std::pair<TColor, const char*> kColorNames[] = {
    { clBlack, "clBlack" },
    { clMaroon, "clMaroon" },
    { clGreen, "clGreen" },
    { clOlive, "clOlive" },
    { clNavy, "clNavy" },
    { clPurple, "clPurple" },
    { clTeal, "clTeal" },
    { clGray, "clGray" },
    { clSilver, "clSilver" },
    { clRed, "clRed" },
    { clLime, "clLime" },
    { clYellow, "clYellow" },
    { clBlue, "clBlue" },
    { clFuchsia, "clFuchsia" },
    { clAqua, "clAqua" },
    { clWhite, "clWhite" },
    { SystemColor(0), "clScrollBar" },
    { SystemColor(1), "clBackground" },
    { SystemColor(2), "clActiveCaption" },
    { SystemColor(3), "clInactiveCaption" },
    { SystemColor(4), "clMenu" },
    { SystemColor(5), "clWindow" },
    { SystemColor(6), "clWindowFrame" },
    { SystemColor(7), "clMenuText" },
    { SystemColor(8), "clWindowText" },
    { SystemColor(9), "clCaptionText" },
    { SystemColor(10), "clActiveBorder" },
    { SystemColor(11), "clInactiveBorder" },
    { SystemColor(12), "clAppWorkSpace" },
    { SystemColor(13), "clHighlight" },
    { SystemColor(14), "clHighlightText" },
    { SystemColor(15), "clBtnFace" },
    { SystemColor(16), "clBtnShadow" },
    { SystemColor(17), "clGrayText" },
    { SystemColor(18), "clBtnText" },
    { SystemColor(19), "clInactiveCaptionText" },
    { SystemColor(20), "clBtnHighlight" },
    { SystemColor(21), "cl3DDkShadow" },
    { SystemColor(22), "cl3DLight" },
    { SystemColor(23), "clInfoText" },
    { SystemColor(24), "clInfoBk" },
    { clNone, "clNone" },
    { clDefault, "clDefault" },
};

const std::pair<uint8_t, const char*> kCharsetNames[] = {
    { ANSI_CHARSET, "ANSI_CHARSET" },
    { DEFAULT_CHARSET, "DEFAULT_CHARSET" },
    { SYMBOL_CHARSET, "SYMBOL_CHARSET" },
    { MAC_CHARSET, "MAC_CHARSET" },
    { SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET" },
    { HANGEUL_CHARSET, "HANGEUL_CHARSET" },
    { JOHAB_CHARSET, "JOHAB_CHARSET" },
    { GB2312_CHARSET, "GB2312_CHARSET" },
    { CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET" },
    { GREEK_CHARSET, "GREEK_CHARSET" },
    { TURKISH_CHARSET, "TURKISH_CHARSET" },
    { VIETNAMESE_CHARSET, "VIETNAMESE_CHARSET" },
    { HEBREW_CHARSET, "HEBREW_CHARSET" },
    { ARABIC_CHARSET, "ARABIC_CHARSET" },
    { BALTIC_CHARSET, "BALTIC_CHARSET" },
    { RUSSIAN_CHARSET, "RUSSIAN_CHARSET" },
    { THAI_CHARSET, "THAI_CHARSET" },
    { EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET" },
    { OEM_CHARSET, "OEM_CHARSET" },
};

const std::pair<TFontStyle, const char*> kStyleNames[] = {
    { fsBold, "fsBold" },
    { fsItalic, "fsItalic" },
    { fsUnderline, "fsUnderline" },
    { fsStrikeOut, "fsStrikeOut" },
};

// Returns the value of the first entry whose name matches, or nullopt.
template <typename T, size_t N>
std::optional<T> findByName(const std::pair<T, const char*> (&table)[N], std::string_view name)
{
    for (const auto& [value, text] : table)
        if (sameIdent(text, name))
            return value;
    return std::nullopt;
}

// Gives nullptr when no entry equals the value. A combined style such as fsBold|fsItalic (3) is no
// single entry, so FontStyleIdent returns nullptr for it, and for 0.
template <typename T, size_t N> const char* findByValue(const std::pair<T, const char*> (&table)[N], T value)
{
    for (const auto& [v, text] : table)
        if (v == value)
            return text;
    return nullptr;
}

}  // namespace

TFontStyles GetFontStyles(const Font& font)
{
    // Bold comes from font.bold() and the other three bits from the font's flags. A bold,
    // underlined font gives 1|4 = 5.
    return TFontStyles((font.bold() ? fsBold : 0) | (font.italic ? fsItalic : 0) | (font.underline ? fsUnderline : 0)
        | (font.strikeOut ? fsStrikeOut : 0));
}

void SetFontStyles(Font& font, TFontStyles styles)
{
    // Weight becomes either FW_BOLD or FW_NORMAL, so any other weight is replaced. Styles 5 give
    // FW_BOLD with underline and no italic or strike-out.
    font.weight = styles & fsBold ? FW_BOLD : FW_NORMAL;
    font.italic = styles & fsItalic;
    font.underline = styles & fsUnderline;
    font.strikeOut = styles & fsStrikeOut;
}

std::optional<TColor> IdentToColor(std::string_view name) { return findByName(kColorNames, name); }

std::optional<std::string> ColorToIdent(TColor color)
{
    // Colours with no name in the table, such as most RGB values, give nullopt, and the caller
    // must write them some other way.
    if (const char* text = findByValue(kColorNames, color))
        return std::string(text);
    return std::nullopt;
}

std::optional<TFontStyle> IdentToFontStyle(std::string_view name) { return findByName(kStyleNames, name); }

const char* FontStyleIdent(TFontStyle style) { return findByValue(kStyleNames, style); }

std::optional<uint8_t> IdentToCharset(std::string_view name) { return findByName(kCharsetNames, name); }

std::optional<std::string> CharsetToIdent(uint8_t charset)
{
    if (const char* text = findByValue(kCharsetNames, charset))
        return std::string(text);
    return std::nullopt;
}

Font MakeFont(const std::string& name, int points, TColor color)
{
    Font f;
    f.name = name;
    // The name and colour are stored as given, while the point size goes through setSize, which
    // turns it into the font's own measure.
    f.setSize(points);
    f.color = color;
    return f;
}

}  // namespace lumatype
