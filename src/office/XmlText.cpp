#include "office/XmlText.h"

namespace lumatype {
namespace {

// The length of the well-formed UTF-8 sequence at the start of `s` and its code point; 0 when
// the bytes there are no UTF-8 (a stray continuation, a truncated or overlong sequence, a
// surrogate or a value past U+10FFFF).
size_t utf8Sequence(std::string_view s, char32_t& cp)
{
    const auto b0 = static_cast<unsigned char>(s[0]);
    size_t n;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if (b0 >= 0xC2 && b0 < 0xE0) {
        n = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 < 0xF0) {
        n = 3;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 < 0xF5) {
        n = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (s.size() < n)
        return 0;
    for (size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr char32_t least[] = { 0, 0, 0x80, 0x800, 0x10000 };
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

// How many bytes at the start of `s`, which are no UTF-8, make one ill-formed piece: a lead
// byte with the continuation bytes that could still have followed it (the maximal subpart, so a
// truncated character counts once and a stray byte alone).
size_t illFormedPiece(std::string_view s)
{
    const auto b0 = static_cast<unsigned char>(s[0]);
    if (b0 < 0xC2 || b0 > 0xF4)
        return 1;
    const size_t n = b0 < 0xE0 ? 2 : b0 < 0xF0 ? 3 : 4;
    const unsigned char low = b0 == 0xE0 ? 0xA0 : b0 == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = b0 == 0xED ? 0x9F : b0 == 0xF4 ? 0x8F : 0xBF;
    size_t k = 1;
    if (k < s.size() && static_cast<unsigned char>(s[k]) >= low && static_cast<unsigned char>(s[k]) <= high) {
        ++k;
        while (k < n && k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80)
            ++k;
    }
    return k;
}

bool xmlCanHold(char32_t cp)
{
    if (cp < 0x20)
        return cp == '\t' || cp == '\n' || cp == '\r';
    return cp != 0xFFFE && cp != 0xFFFF;
}

}  // namespace

void AppendXmlText(std::string& out, std::string_view utf8, long long& dropped)
{
    size_t plain = 0;  // start of the bytes not yet copied
    size_t i = 0;
    auto flush = [&](size_t upTo) { out.append(utf8.data() + plain, upTo - plain); };
    while (i < utf8.size()) {
        const char c = utf8[i];
        const char* entity = nullptr;
        switch (c) {
        case '&':
            entity = "&amp;";
            break;
        case '<':
            entity = "&lt;";
            break;
        case '>':
            entity = "&gt;";
            break;
        case '"':
            entity = "&quot;";
            break;
        case '\'':
            entity = "&apos;";
            break;
        default:
            break;
        }
        if (entity) {
            flush(i);
            out += entity;
            plain = ++i;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x80) {
            ++i;
            continue;
        }
        char32_t cp = 0;
        const size_t n = utf8Sequence(utf8.substr(i), cp);
        if (n != 0 && xmlCanHold(cp)) {
            i += n;
            continue;
        }
        flush(i);
        ++dropped;
        i += n == 0 ? illFormedPiece(utf8.substr(i)) : n;
        plain = i;
    }
    flush(i);
}

std::string XmlText(std::string_view utf8)
{
    std::string out;
    long long dropped = 0;
    AppendXmlText(out, utf8, dropped);
    return out;
}

}  // namespace lumatype
