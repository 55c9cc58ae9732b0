#include "sheets/gtLmbcs.h"

#include <unordered_map>

namespace lumatype::sheets {

namespace {

// Code page 850, bytes 0x80 to 0xFF.
const char16_t kGroup1[128] = {
    0x00C7,
    0x00FC,
    0x00E9,
    0x00E2,
    0x00E4,
    0x00E0,
    0x00E5,
    0x00E7,
    0x00EA,
    0x00EB,
    0x00E8,
    0x00EF,
    0x00EE,
    0x00EC,
    0x00C4,
    0x00C5,
    0x00C9,
    0x00E6,
    0x00C6,
    0x00F4,
    0x00F6,
    0x00F2,
    0x00FB,
    0x00F9,
    0x00FF,
    0x00D6,
    0x00DC,
    0x00F8,
    0x00A3,
    0x00D8,
    0x00D7,
    0x0192,
    0x00E1,
    0x00ED,
    0x00F3,
    0x00FA,
    0x00F1,
    0x00D1,
    0x00AA,
    0x00BA,
    0x00BF,
    0x00AE,
    0x00AC,
    0x00BD,
    0x00BC,
    0x00A1,
    0x00AB,
    0x00BB,
    0x2591,
    0x2592,
    0x2593,
    0x2502,
    0x2524,
    0x00C1,
    0x00C2,
    0x00C0,
    0x00A9,
    0x2563,
    0x2551,
    0x2557,
    0x255D,
    0x00A2,
    0x00A5,
    0x2510,
    0x2514,
    0x2534,
    0x252C,
    0x251C,
    0x2500,
    0x253C,
    0x00E3,
    0x00C3,
    0x255A,
    0x2554,
    0x2569,
    0x2566,
    0x2560,
    0x2550,
    0x256C,
    0x00A4,
    0x00F0,
    0x00D0,
    0x00CA,
    0x00CB,
    0x00C8,
    0x0131,
    0x00CD,
    0x00CE,
    0x00CF,
    0x2518,
    0x250C,
    0x2588,
    0x2584,
    0x00A6,
    0x00CC,
    0x2580,
    0x00D3,
    0x00DF,
    0x00D4,
    0x00D2,
    0x00F5,
    0x00D5,
    0x00B5,
    0x00FE,
    0x00DE,
    0x00DA,
    0x00DB,
    0x00D9,
    0x00FD,
    0x00DD,
    0x00AF,
    0x00B4,
    0x00AD,
    0x00B1,
    0x2017,
    0x00BE,
    0x00B6,
    0x00A7,
    0x00F7,
    0x00B8,
    0x00B0,
    0x00A8,
    0x00B7,
    0x00B9,
    0x00B3,
    0x00B2,
    0x25A0,
    0x00A0,
};

constexpr char kUnicodeGroup = 0x14;

const std::unordered_map<char16_t, char>& group1Bytes()
{
    static const auto table = [] {
        std::unordered_map<char16_t, char> t;
        for (int i = 0; i < 128; ++i)
            t.emplace(kGroup1[i], static_cast<char>(0x80 + i));
        return t;
    }();
    return table;
}

}  // namespace

std::string ToLmbcs(std::u16string_view text, std::size_t maxBytes)
{
    std::string out;
    const auto& group1 = group1Bytes();
    for (char16_t c : text) {
        std::string piece;
        if (c < 0x20)
            piece = " ";  // bytes below 0x20 select character groups
        else if (c < 0x80)
            piece = std::string(1, static_cast<char>(c));
        else if (auto it = group1.find(c); it != group1.end())
            piece = std::string(1, it->second);
        else {
            piece += kUnicodeGroup;
            piece += static_cast<char>(c >> 8);
            piece += static_cast<char>(c & 0xFF);
        }
        if (out.size() + piece.size() > maxBytes)
            break;
        out += piece;
    }
    return out;
}

}  // namespace lumatype::sheets
