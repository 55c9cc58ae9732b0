#pragma once
// Turns the editor's UTF-8 text into 8-bit text in an ANSI code page for a writer's output. A
// character the code page holds becomes its byte(s); one it cannot hold is written in the
// format's own escape instead of being lost: "\uN\'3F" in RTF (the fallback "?" escaped),
// "&#N;" in HTML. In RTF every byte above 127 is written "\'hh", as 7-bit readers need.
// Conversions are cached per character: a document repeats few.
#include <string>
#include <string_view>
#include <unordered_map>

namespace lumatype {

class AnsiText {
public:
    enum Format { Rtf, Html };
    AnsiText(int codePage, Format format);

    // Appends the converted form of `utf8` to `out`. ASCII passes unchanged, so control words,
    // tags and escapes already in the text stay as they are.
    void append(std::string& out, std::string_view utf8);

private:
    const std::string& encode(char32_t ch);

    int codePage_;
    Format format_;
    std::unordered_map<char32_t, std::string> cache_;
};

}  // namespace lumatype
