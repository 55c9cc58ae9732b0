#pragma once
// Hyperlink detection in text for the page-based writers: addresses that start with one of
// five markers ("www.", "ftp://", "http://", an e-mail '@', a drive path ":\").
#include <string>
#include <string_view>

namespace lumatype {

// The markers in the order they are tried.
inline constexpr std::u16string_view kLinkMarkers[] = { u"www.", u"ftp://", u"http://", u"@", u":\\" };

// Whether a character can be part of a link address: % & + - . / 0-9 : = ? @ A-Z _ a-z.
bool IsUrlChar(char16_t c);

// The link found in `text` at or after `start` (0: the whole text; else a 1-based position),
// with `start` moved to the link's first character (1-based). Empty, with `start` unchanged,
// when there is none (a drive path without a "." after its last backslash is none).
std::u16string FindLink(std::u16string_view text, int& start);

}  // namespace lumatype
