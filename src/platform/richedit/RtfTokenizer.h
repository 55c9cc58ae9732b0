#pragma once
// Splits RTF bytes into tokens: group braces, control words (with their optional numeric
// parameter), control symbols, \'hh bytes, plain text and \bin data. Malformed input never
// stops it: an over-long word is reported as malformed, a huge parameter is clamped to 32 bits,
// \bin data is cut at the end of the input, a lone '\' at the end is dropped.
#include <cstdint>
#include <string_view>

namespace lumatype {

struct RtfToken {
    enum Kind : std::uint8_t { End, GroupOpen, GroupClose, Word, Symbol, HexByte, Text, Binary };
    Kind kind = End;
    std::string_view word;  // Word: the letters; Text, Binary: the bytes
    bool hasParam = false;
    std::int32_t param = 0;
    char symbol = 0;         // Symbol: the character after '\'
    std::uint8_t byte = 0;   // HexByte
    bool malformed = false;  // Word: longer than RTF allows (ignore it)
};

class RtfTokenizer {
public:
    explicit RtfTokenizer(std::string_view input)
        : in_(input)
    {
    }

    RtfToken next();
    std::size_t position() const { return pos_; }

    // Skips the rest of the current group, nested groups included, and its closing brace;
    // returns false when the input ended first. Much faster than tokenizing skipped data.
    bool skipGroup();

private:
    RtfToken readControl();

    std::string_view in_;
    std::size_t pos_ = 0;
};

}  // namespace lumatype
