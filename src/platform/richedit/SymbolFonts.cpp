#include "platform/richedit/SymbolFonts.h"

#include "platform/AsciiCase.h"

namespace lumatype {

namespace {

// The Symbol font: Greek letters on the Latin keys, mathematical signs above.
char16_t symbolChar(unsigned char b)
{
    static const char16_t upper[] = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
    static const char16_t lower[] = u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";
    if (b >= 'A' && b <= 'Z')
        return upper[b - 'A'];
    if (b >= 'a' && b <= 'z')
        return lower[b - 'a'];
    switch (b) {
    case 0x22:
        return u'∀';
    case 0x24:
        return u'∃';
    case 0x27:
        return u'∋';
    case 0x2A:
        return u'∗';
    case 0x2D:
        return u'−';
    case 0x40:
        return u'≅';
    case 0x5C:
        return u'∴';
    case 0x5E:
        return u'⊥';
    case 0xA2:
        return u'′';
    case 0xA3:
        return u'≤';
    case 0xA5:
        return u'∞';
    case 0xA7:
        return u'♣';
    case 0xA8:
        return u'♦';
    case 0xA9:
        return u'♥';
    case 0xAA:
        return u'♠';
    case 0xAB:
        return u'↔';
    case 0xAC:
        return u'←';
    case 0xAD:
        return u'↑';
    case 0xAE:
        return u'→';
    case 0xAF:
        return u'↓';
    case 0xB0:
        return u'°';
    case 0xB1:
        return u'±';
    case 0xB2:
        return u'″';
    case 0xB3:
        return u'≥';
    case 0xB4:
        return u'×';
    case 0xB5:
        return u'∝';
    case 0xB6:
        return u'∂';
    case 0xB7:
        return u'•';
    case 0xB8:
        return u'÷';
    case 0xB9:
        return u'≠';
    case 0xBA:
        return u'≡';
    case 0xBB:
        return u'≈';
    case 0xBC:
        return u'…';
    case 0xC6:
        return u'∅';
    case 0xC7:
        return u'∩';
    case 0xC8:
        return u'∪';
    case 0xCE:
        return u'∈';
    case 0xD2:
        return u'®';
    case 0xD3:
        return u'©';
    case 0xD4:
        return u'™';
    case 0xD5:
        return u'∏';
    case 0xD6:
        return u'√';
    case 0xD7:
        return u'⋅';
    case 0xE0:
        return u'◊';
    case 0xE5:
        return u'∑';
    case 0xF2:
        return u'∫';
    default:
        return 0;
    }
}

// Wingdings: the signs that list bullets use.
char16_t wingdingsChar(unsigned char b)
{
    switch (b) {
    case 0x6C:
        return u'●';
    case 0x6E:
        return u'■';
    case 0x71:
        return u'❑';
    case 0x76:
        return u'❖';
    case 0x9F:
        return u'•';
    case 0xA7:
        return u'▪';
    case 0xA8:
        return u'◻';
    case 0xD8:
        return u'➢';
    case 0xE0:
        return u'→';
    case 0xFC:
        return u'✓';
    case 0xFB:
        return u'✗';
    default:
        return 0;
    }
}

}  // namespace

char16_t SymbolFontChar(std::string_view face, char16_t c)
{
    char16_t code = c >= 0xF020 && c <= 0xF0FF ? char16_t(c - 0xF000) : c;
    if (code > 0xFF)
        return c;
    char16_t mapped = 0;
    if (SameAsciiNoCase(face, "Symbol"))
        mapped = symbolChar(static_cast<unsigned char>(code));
    else if (SameAsciiNoCase(face, "Wingdings"))
        mapped = wingdingsChar(static_cast<unsigned char>(code));
    return mapped ? mapped : code;
}

}  // namespace lumatype
