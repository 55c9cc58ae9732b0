#pragma once
// Sets of the 256 byte values (identifier characters, symbol characters), their text form in
// scheme files ("A-Z_a-z"), and the comma/blank separated list rule of keyword lists.
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

namespace lumatype {

using TCharSet = std::bitset<256>;

inline bool InSet(const TCharSet& set, unsigned char c) { return set[c]; }
TCharSet CharRange(unsigned char first, unsigned char last);
TCharSet DefaultFirstIdentChars();  // A-Z _ a-z
TCharSet DefaultOtherIdentChars();  // 0-9 A-Z _ a-z
// ASCII punctuation without the underscore: 33-47, 58-64, 91-94, 96, 123-127.
const TCharSet& SymbolChars();

// "a-z\-" <-> the set; see the scheme file format.
TCharSet CharSetFromString(std::string_view text);
std::string CharSetToString(const TCharSet& set);

// Splits a keyword list: items separated by commas and/or blanks and line breaks, double-quoted
// items with doubled quotes inside. Empty items (",," or a trailing comma) are kept as "".
std::vector<std::string> SplitCommaText(std::string_view text);

// ASCII lower-casing; bytes from 128 up (parts of UTF-8 characters) are left alone.
inline unsigned char LowerAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }
std::string LowerAscii(std::string_view text);

}  // namespace lumatype
