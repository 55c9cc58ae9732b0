#pragma once
// Turns the editor's UTF-8 text into the 8-bit text of a writer's output, in an ANSI code page.
// Html: a character the code page holds becomes its byte(s), any other "&#N;".
// RtfText: every character outside ASCII becomes "\uN" (UTF-16, two surrogates outside the
// BMP, N negative above 32767) and one fallback character for readers without Unicode: its byte
// in the code page as "\'hh", or "?" ("\'3F") when the code page has no single byte for it. The
// document declares "\uc1", so a reader skips exactly that one character.
// RtfBytes: the code page's bytes as "\'hh", "\uN" and "?" for a character it cannot hold; for
// font names, which readers decode in the font's code page.
// Conversions are cached per character: a document repeats few.
#include <string>
#include <string_view>
#include <unordered_map>

namespace lumatype {

class AnsiText {
public:
    enum Format { RtfText, RtfBytes, Html };
    AnsiText(int codePage, Format format);

    // Appends the converted form of `utf8` to `out`. ASCII passes unchanged, so control words,
    // tags and escapes already in the text stay as they are.
    void append(std::string& out, std::string_view utf8);
    // Whether any text appended so far had a character outside ASCII.
    bool leftAscii() const { return leftAscii_; }
    int codePage() const { return codePage_; }

private:
    const std::string& encode(char32_t ch);
    std::string rtfText(char32_t ch);
    std::string rtfBytes(char32_t ch);
    std::string html(char32_t ch);

    int codePage_;
    Format format_;
    bool leftAscii_ = false;
    std::unordered_map<char32_t, std::string> cache_;
};

}  // namespace lumatype
