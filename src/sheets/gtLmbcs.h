#pragma once
// Text in the Lotus multi-byte character set as the Lotus worksheet readers take it back: ASCII
// as it is, the characters of the default group (code page 850) as one byte, every other
// character of the Basic Multilingual Plane as the Unicode group's three bytes, or, when those
// would hold a zero byte (which ends a label), as the Big5 group's when that holds it.
#include <cstddef>
#include <string>
#include <string_view>

namespace lumatype::sheets {

// The text in LMBCS, at most `maxBytes` bytes, never cutting a character. A character no group
// carries (beyond the Basic Multilingual Plane, or a zero byte in every form) is written "?" and
// added to `lost`.
std::string ToLmbcs(std::u16string_view text, std::size_t maxBytes, long long& lost);

}  // namespace lumatype::sheets
