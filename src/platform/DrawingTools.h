#pragma once
// Pens and brushes of a device context, as values with GDI's style numbers (so metafile
// records map onto them one to one).
#include "Color.h"

#include <cstdint>
#include <memory>

namespace lumatype {

class Bitmap;

enum PenStyleBits : std::uint32_t {
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5,
    PS_INSIDEFRAME = 6,
    PS_USERSTYLE = 7,
    PS_ALTERNATE = 8,
    PS_STYLE_MASK = 0x0F,
    PS_ENDCAP_ROUND = 0x000,
    PS_ENDCAP_SQUARE = 0x100,
    PS_ENDCAP_FLAT = 0x200,
    PS_ENDCAP_MASK = 0xF00,
    PS_JOIN_ROUND = 0x0000,
    PS_JOIN_BEVEL = 0x1000,
    PS_JOIN_MITER = 0x2000,
    PS_JOIN_MASK = 0xF000,
    PS_COSMETIC = 0x00000,
    PS_GEOMETRIC = 0x10000,
    PS_TYPE_MASK = 0xF0000,
};

struct Pen {
    std::uint32_t style = PS_SOLID;  // kind in the low 4 bits, plus cap/join/type bits of extended pens
    int width = 1;                   // logical units; 0 draws one device pixel wide
    Color color = clBlack;

    std::uint32_t kind() const { return style & PS_STYLE_MASK; }
    bool isNull() const { return kind() == PS_NULL; }
    friend bool operator==(const Pen&, const Pen&) = default;
};

enum BrushStyle : std::uint32_t {
    BS_SOLID = 0,
    BS_NULL = 1,
    BS_HOLLOW = BS_NULL,
    BS_HATCHED = 2,
    BS_PATTERN = 3,
    BS_DIBPATTERN = 5,
    BS_DIBPATTERNPT = 6,
};

enum HatchStyle : std::uint32_t {
    HS_HORIZONTAL = 0,
    HS_VERTICAL = 1,
    HS_FDIAGONAL = 2,
    HS_BDIAGONAL = 3,
    HS_CROSS = 4,
    HS_DIAGCROSS = 5,
};

struct Brush {
    std::uint32_t style = BS_SOLID;
    Color color = clWhite;                  // solid colour, or the lines of a hatch
    std::uint32_t hatch = HS_HORIZONTAL;    // for BS_HATCHED
    std::shared_ptr<const Bitmap> pattern;  // for BS_PATTERN / BS_DIBPATTERN(PT)

    bool isNull() const { return style == BS_NULL; }
    bool hasPattern() const
    {
        return (style == BS_PATTERN || style == BS_DIBPATTERN || style == BS_DIBPATTERNPT) && pattern;
    }
    static Brush solid(Color c) { return Brush { BS_SOLID, c, HS_HORIZONTAL, nullptr }; }
    static Brush clear() { return Brush { BS_NULL, clWhite, HS_HORIZONTAL, nullptr }; }
    static Brush hatched(std::uint32_t hatch, Color c) { return Brush { BS_HATCHED, c, hatch, nullptr }; }
    // Patterns compare by identity of the bitmap.
    friend bool operator==(const Brush&, const Brush&) = default;
};

// Stock objects (GDI numbers, as selected with the top bit set in metafiles).
enum StockObject : int {
    WHITE_BRUSH = 0,
    LTGRAY_BRUSH = 1,
    GRAY_BRUSH = 2,
    DKGRAY_BRUSH = 3,
    BLACK_BRUSH = 4,
    NULL_BRUSH = 5,
    WHITE_PEN = 6,
    BLACK_PEN = 7,
    NULL_PEN = 8,
    OEM_FIXED_FONT = 10,
    ANSI_FIXED_FONT = 11,
    ANSI_VAR_FONT = 12,
    SYSTEM_FONT = 13,
    DEVICE_DEFAULT_FONT = 14,
    DEFAULT_PALETTE = 15,
    SYSTEM_FIXED_FONT = 16,
    DEFAULT_GUI_FONT = 17,
    DC_BRUSH = 18,
    DC_PEN = 19,
};

// The pen or brush a stock object stands for; false when the index names another kind.
bool StockPen(int index, Pen& pen);
bool StockBrush(int index, Brush& brush);

}  // namespace lumatype
