#pragma once
// A font as a device context asks for one (GDI's LOGFONT plus the component library's colour):
// a small, comparable, hashable value. `height` is in logical units as GDI takes it: negative
// means the character (em) height, positive the cell height (ascent + descent), 0 the default.
#include "Color.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace lumatype {

// Character sets (GDI numbers).
enum FontCharset : std::uint8_t {
    ANSI_CHARSET = 0,
    DEFAULT_CHARSET = 1,
    SYMBOL_CHARSET = 2,
    MAC_CHARSET = 77,
    SHIFTJIS_CHARSET = 128,
    HANGEUL_CHARSET = 129,
    JOHAB_CHARSET = 130,
    GB2312_CHARSET = 134,
    CHINESEBIG5_CHARSET = 136,
    GREEK_CHARSET = 161,
    TURKISH_CHARSET = 162,
    VIETNAMESE_CHARSET = 163,
    HEBREW_CHARSET = 177,
    ARABIC_CHARSET = 178,
    BALTIC_CHARSET = 186,
    RUSSIAN_CHARSET = 204,
    THAI_CHARSET = 222,
    EASTEUROPE_CHARSET = 238,
    OEM_CHARSET = 255,
};

// Pitch (low two bits) and family (high nibble) of LOGFONT's pitch-and-family byte.
enum FontPitchFamily : std::uint8_t {
    DEFAULT_PITCH = 0,
    FIXED_PITCH = 1,
    VARIABLE_PITCH = 2,
    FF_DONTCARE = 0x00,
    FF_ROMAN = 0x10,
    FF_SWISS = 0x20,
    FF_MODERN = 0x30,
    FF_SCRIPT = 0x40,
    FF_DECORATIVE = 0x50,
};

enum FontWeight : int { FW_NORMAL = 400, FW_BOLD = 700 };

struct Font {
    std::string name = "Arial";  // face name, UTF-8
    int height = -13;            // logical units; negative: em height, positive: cell height
    int width = 0;               // average character width; 0: the face's own proportions
    int weight = FW_NORMAL;      // 100..900; 0 = normal
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t charset = DEFAULT_CHARSET;
    std::uint8_t pitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    int escapement = 0;   // tenths of a degree, counter-clockwise
    int orientation = 0;  // tenths of a degree
    Color color = clWindowText;

    bool bold() const { return weight >= FW_BOLD; }
    // Size in points at `ppi` logical pixels per inch (the component library's Font.Size):
    // -height·72/ppi rounded; a positive height gives a negative size, as there.
    int size(int ppi) const;
    int size() const;  // at screenPPI()
    // Sets height = -round(points·ppi/72).
    void setSize(int points, int ppi);
    void setSize(int points);  // at screenPPI()

    static Font make(std::string name, int points, bool bold = false, bool italic = false);

    friend bool operator==(const Font&, const Font&) = default;
};

// A hash of everything but the colour.
struct FontHash {
    std::size_t operator()(const Font& f) const noexcept;
};

// The code page of a character set: 0 → 1252, 128 → 932 …; any other → ansiCodePage().
int CharsetCodePage(std::uint8_t charset);
// The character set of an ANSI code page (874 → 222, 932 → 128 …); ANSI_CHARSET otherwise.
std::uint8_t CodePageCharset(int codePage);

}  // namespace lumatype
