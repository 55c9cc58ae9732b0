#pragma once
// Text in the symbol fonts that documents use for bullets and signs (Symbol, Wingdings): their
// character codes name pictures, not letters. The desktop's fonts follow Unicode, so such text
// is given the Unicode characters that look the same.
#include <string_view>

namespace lumatype {

// Code page number of symbol-font text (as Windows numbers it): bytes are taken as they are.
constexpr int kSymbolCodePage = 42;

// The Unicode character for code `c` of the symbol font `face` (a code 0xF020-0xF0FF counts as
// its low byte, the way Windows maps symbol fonts); `c` itself when there is none.
char16_t SymbolFontChar(std::string_view face, char16_t c);

}  // namespace lumatype
