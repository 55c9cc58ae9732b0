#pragma once
// Conversion between 8-bit ANSI code pages and Unicode (UTF-16), and between UTF-8 and UTF-16.
// Supported ANSI code pages: 874, 932, 936, 949, 950, 1250-1258 and 1361; and the DOS code pages
// 437 and 850 that some spreadsheet readers take 8-bit text in.
#include <string>
#include <string_view>

namespace lumatype {

bool IsSupportedCodePage(int codePage);
// The code pages of two bytes a character (932, 936, 949, 950, 1361); every other is one byte.
bool IsDoubleByteCodePage(int codePage);

// Bytes in the code page to UTF-16. A byte sequence the code page does not define becomes the
// character of the same number (as the system converter does for undefined single bytes).
std::u16string CodePageToUnicode(std::string_view bytes, int codePage);

// UTF-16 to bytes in the code page. A character the code page cannot hold becomes '?' and,
// when `lost` is given, sets it to true.
std::string UnicodeToCodePage(std::u16string_view text, int codePage, bool* lost = nullptr);

// Whether one UTF-16 character can be written in the code page.
bool CodePageHolds(char16_t ch, int codePage);

bool IsValidUtf8(std::string_view bytes);
// Invalid sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view bytes);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace lumatype
