#pragma once
// The character set of a text file that is not UTF-8: the one the page declares (an XML
// declaration, <meta charset>, or an http-equiv content type), else the one a charset detector
// reports, and conversions between that set and UTF-8 (iconv). Names are iconv's
// ("windows-1251", "KOI8-R", "Shift_JIS" …).
#include <optional>
#include <string>
#include <string_view>

namespace lumatype {

// The charset the start of a page declares, when iconv knows it and it is an 8-bit or
// multi-byte set (UTF-8 and UTF-16 declarations say nothing about bytes that are not).
std::optional<std::string> DeclaredCharset(std::string_view bytes);

// The charset the detector reports for the bytes, when it can be sure (text with enough bytes
// above 127: Cyrillic, Greek, CJK …), reports one, and the bytes decode in it without error.
std::optional<std::string> DetectedCharset(std::string_view bytes);

// Bytes in the charset to UTF-8; nothing when a byte sequence is not valid in it.
std::optional<std::string> CharsetToUtf8(std::string_view bytes, const std::string& charset);
// The text with its ASCII letters in lower case: charset names and markup are matched so.
std::string AsciiLower(std::string_view text);

// UTF-8 to bytes in the charset; nothing when a character cannot be held in it.
std::optional<std::string> Utf8ToCharset(std::string_view utf8, const std::string& charset);

}  // namespace lumatype
