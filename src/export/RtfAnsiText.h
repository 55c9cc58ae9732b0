#pragma once
// Turns the editor's UTF-8 text into the 8-bit text of an RTF file in the ANSI code page:
// a character the code page holds becomes its byte(s), the byte 255 is written "\'FF", and a
// character the code page cannot hold is written as the Unicode escape "\uN?" instead of being
// lost. Conversions are cached per character: a document repeats few distinct characters.
#include <string>
#include <string_view>
#include <unordered_map>

namespace lumatype {

class RtfAnsiText {
public:
    explicit RtfAnsiText(int codePage);

    // Appends the RTF form of `utf8` to `out`. ASCII passes unchanged, so control words and
    // escapes already in the text stay as they are.
    void append(std::string& out, std::string_view utf8);

private:
    const std::string& encode(char16_t ch);

    int codePage_;
    std::unordered_map<char16_t, std::string> cache_;
};

} // namespace lumatype
