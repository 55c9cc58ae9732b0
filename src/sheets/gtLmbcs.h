#pragma once
// Text in the Lotus multi-byte character set that Lotus worksheet readers take: ASCII as it is,
// the characters of the default group (code page 850) as one byte, and every other character
// as the Unicode group's three bytes, so that no script is lost.
#include <cstddef>
#include <string>
#include <string_view>

namespace lumatype::sheets {

// The text in LMBCS, at most `maxBytes` bytes, never cutting a character.
std::string ToLmbcs(std::u16string_view text, std::size_t maxBytes);

}  // namespace lumatype::sheets
