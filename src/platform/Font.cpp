#include "Font.h"

#include "SystemInfo.h"

#include <cmath>
#include <functional>
#include <utility>

namespace lumatype {

namespace {

// Character set ↔ ANSI code page pairs.
constexpr std::pair<std::uint8_t, int> kCharsetCodePages[] = {
    { ANSI_CHARSET, 1252 },
    { SHIFTJIS_CHARSET, 932 },
    { HANGEUL_CHARSET, 949 },
    { JOHAB_CHARSET, 1361 },
    { GB2312_CHARSET, 936 },
    { CHINESEBIG5_CHARSET, 950 },
    { GREEK_CHARSET, 1253 },
    { TURKISH_CHARSET, 1254 },
    { VIETNAMESE_CHARSET, 1258 },
    { HEBREW_CHARSET, 1255 },
    { ARABIC_CHARSET, 1256 },
    { BALTIC_CHARSET, 1257 },
    { THAI_CHARSET, 874 },
    { EASTEUROPE_CHARSET, 1250 },
    { RUSSIAN_CHARSET, 1251 },
};

// a * b / c rounded half away from zero, in integers (as lround of the quotient; sizes are
// asked for every run of text written, so this stays off the floating-point library).
int mulDivRound(int a, int b, int c)
{
    if (c <= 0)
        return int(std::lround(double(a) * b / c));
    const long long n = static_cast<long long>(a) * b;
    const long long q = (2 * (n < 0 ? -n : n) + c) / (2LL * c);
    return int(n < 0 ? -q : q);
}

}  // namespace

int Font::size(int ppi) const { return ppi > 0 ? -mulDivRound(height, 72, ppi) : 0; }
int Font::size() const { return size(screenPPI()); }

void Font::setSize(int points, int ppi) { height = -mulDivRound(points, ppi, 72); }
void Font::setSize(int points) { setSize(points, screenPPI()); }

Font Font::make(std::string name, int points, bool bold, bool italic)
{
    Font f;
    f.name = std::move(name);
    f.setSize(points);
    f.weight = bold ? FW_BOLD : FW_NORMAL;
    f.italic = italic;
    return f;
}

std::size_t FontHash::operator()(const Font& f) const noexcept
{
    std::size_t h = std::hash<std::string> {}(f.name);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::size_t(std::uint32_t(f.height)));
    mix(std::size_t(std::uint32_t(f.width)));
    mix(std::size_t(std::uint32_t(f.weight)));
    mix(std::size_t(f.italic) | std::size_t(f.underline) << 1 | std::size_t(f.strikeOut) << 2
        | std::size_t(f.charset) << 8 | std::size_t(f.pitchAndFamily) << 16);
    mix(std::size_t(std::uint32_t(f.escapement)) << 16 ^ std::size_t(std::uint32_t(f.orientation)));
    // Not the colour: fonts that differ in colour alone share a hash, so that a table of what is
    // measured may treat them as one (FontManager).
    return h;
}

int CharsetCodePage(std::uint8_t charset)
{
    for (auto [cs, cp] : kCharsetCodePages)
        if (cs == charset)
            return cp;
    return ansiCodePage();
}

std::uint8_t CodePageCharset(int codePage)
{
    for (auto [cs, cp] : kCharsetCodePages)
        if (cp == codePage)
            return cs;
    return ANSI_CHARSET;
}

}  // namespace lumatype
