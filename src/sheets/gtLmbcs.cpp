#include "sheets/gtLmbcs.h"

#include "platform/CodePage.h"

#include <unordered_map>

namespace lumatype::sheets {

namespace {

constexpr char kBig5Group = 0x12;
constexpr char kUnicodeGroup = 0x14;

// The default group: bytes 0x80 to 0xFF of code page 850.
const std::unordered_map<char16_t, char>& group1Bytes()
{
    static const auto table = [] {
        std::string bytes;
        for (int b = 0x80; b <= 0xFF; ++b)
            bytes += static_cast<char>(b);
        const std::u16string chars = CodePageToUnicode(bytes, 850);
        std::unordered_map<char16_t, char> t;
        for (std::size_t i = 0; i < chars.size() && i < bytes.size(); ++i)
            t.emplace(chars[i], bytes[i]);
        return t;
    }();
    return table;
}

// One character's bytes; empty when no group carries it.
std::string piece(char16_t c)
{
    if (c < 0x20)
        return " ";  // bytes below 0x20 select character groups
    if (c < 0x80)
        return std::string(1, static_cast<char>(c));
    const auto& group1 = group1Bytes();
    if (auto it = group1.find(c); it != group1.end())
        return std::string(1, it->second);
    if (c >= 0xD800 && c <= 0xDFFF)
        return {};
    const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    if (hi != 0 && lo != 0)
        return std::string { kUnicodeGroup, hi, lo };
    bool lost = false;
    const std::string big5 = UnicodeToCodePage(std::u16string_view(&c, 1), 950, &lost);
    if (!lost && big5.size() == 2 && big5.find('\0') == std::string::npos)
        return std::string { kBig5Group, big5[0], big5[1] };
    return {};
}

}  // namespace

std::string ToLmbcs(std::u16string_view text, std::size_t maxBytes, long long& lost)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        std::string bytes = piece(c);
        const bool carried = !bytes.empty();
        if (!carried) {
            bytes.assign(1, '?');
            // A surrogate pair is one character.
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
                ++i;
        }
        if (out.size() + bytes.size() > maxBytes)
            break;
        out += bytes;
        lost += carried ? 0 : 1;
    }
    return out;
}

}  // namespace lumatype::sheets
