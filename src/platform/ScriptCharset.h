#pragma once
// The character set a run of text needs by its script, as the rich-text control binds fonts:
// Cyrillic text is set in RUSSIAN_CHARSET, Greek in GREEK_CHARSET, Polish letters in
// EASTEUROPE_CHARSET, kana in SHIFTJIS_CHARSET, ideographs in the CJK set of the text around
// them, and so on. Characters every set holds (ASCII, blanks, punctuation) keep the set of the
// text before them, so a line of Russian words stays one run.
#include <cstdint>
#include <string_view>

namespace lumatype {

// Walks the characters of one run of equal formatting and names the character set of each.
// `base` is the run's own set (the font table's); it stands for text of the ANSI code page.
// `han` is the set of the page's East Asian language (0 when it declares none): ideographs that
// follow no kana or Hangul are drawn in its forms, rather than the Simplified Chinese ones.
class ScriptCharsetCursor {
public:
    explicit ScriptCharsetCursor(std::uint8_t base, std::uint8_t han = 0)
        : base_(base)
        , han_(han)
        , current_(base)
    {
    }
    // The set for the next character of the run.
    std::uint8_t next(char32_t ch);
    std::uint8_t base() const { return base_; }

private:
    std::uint8_t base_;
    std::uint8_t han_;
    std::uint8_t current_;
};

// The set a character of a script needs, without context (0 = none of its own: ASCII, the
// ANSI code page's characters, and scripts no ANSI character set holds).
std::uint8_t ScriptCharsetOf(char32_t ch);

// A few letters of the script of a character set, to ask whether a face can draw it (empty
// for the ANSI sets and sets of no script).
std::u32string_view ScriptSample(std::uint8_t charset);

// Whether the code page of a character set holds the character (CJK sets and the ANSI ones).
bool CharsetHolds(std::uint8_t charset, char32_t ch);

}  // namespace lumatype
