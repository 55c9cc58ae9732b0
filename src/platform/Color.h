#pragma once
// The system's colour value: $00BBGGRR for an explicit colour (red in the low byte), or
// $FF0000nn naming system colour nn (COLOR_WINDOW = 5 …), resolved through one table of
// system colours only when a colour is written out or drawn.
#include <cstdint>

namespace lumatype {

using Color = std::uint32_t;

constexpr Color RGBColor(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return Color(r) | (Color(g) << 8) | (Color(b) << 16);
}
constexpr std::uint8_t GetRValue(Color c) { return std::uint8_t(c & 0xFF); }
constexpr std::uint8_t GetGValue(Color c) { return std::uint8_t((c >> 8) & 0xFF); }
constexpr std::uint8_t GetBValue(Color c) { return std::uint8_t((c >> 16) & 0xFF); }

constexpr bool IsSystemColor(Color c) { return (c & 0xFF000000u) == 0xFF000000u; }
constexpr Color SystemColor(int index) { return 0xFF000000u | Color(index & 0xFF); }

// System colour indices (the Windows COLOR_* numbers) that the program names.
enum SystemColorIndex : int {
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
    COLOR_HOTLIGHT = 26,
    COLOR_GRADIENTACTIVECAPTION = 27,
    COLOR_GRADIENTINACTIVECAPTION = 28,
    COLOR_MENUHILIGHT = 29,
    COLOR_MENUBAR = 30,
};

// Named colours of the component library (clWindow = system colour 5, …).
constexpr Color clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080, clNavy = 0x800000,
                clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080, clSilver = 0xC0C0C0, clRed = 0x0000FF,
                clLime = 0x00FF00, clYellow = 0x00FFFF, clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00,
                clWhite = 0xFFFFFF;
constexpr Color clNone = 0x1FFFFFFF;
constexpr Color clDefault = 0x20000000;
constexpr Color clWindow = SystemColor(COLOR_WINDOW);
constexpr Color clWindowText = SystemColor(COLOR_WINDOWTEXT);
constexpr Color clBtnFace = SystemColor(COLOR_BTNFACE);
constexpr Color clBtnText = SystemColor(COLOR_BTNTEXT);
constexpr Color clHighlight = SystemColor(COLOR_HIGHLIGHT);
constexpr Color clHighlightText = SystemColor(COLOR_HIGHLIGHTTEXT);
constexpr Color clGrayText = SystemColor(COLOR_GRAYTEXT);

// The RGB value ($00BBGGRR) of a system colour index; black for an unknown index.
Color SystemColorValue(int index);

// An explicit colour unchanged (top byte cleared); a system colour through the table.
Color ResolveColor(Color c);

}  // namespace lumatype
