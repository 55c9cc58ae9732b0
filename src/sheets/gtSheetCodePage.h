#pragma once
// The code pages spreadsheet text is written in: which of them hold a character so that the
// readers of the file take it back, and the choice of a file's code page from the scripts of its
// text.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lumatype {

// The Windows code pages a spreadsheet names, single-byte first, then the double-byte pages.
inline constexpr int kSheetCodePages[]
    = { 1252, 1250, 1251, 1253, 1254, 1255, 1256, 1257, 1258, 874, 932, 936, 949, 950 };
// The DOS code pages the Lotus and Quattro Pro readers take 8-bit text in.
inline constexpr int kDosCodePages[] = { 437, 850 };

// Han ideographs, kana and Hangul: text that only a double-byte code page holds.
bool IsEastAsianCharacter(char16_t ch);

// Which code pages hold each character, looked up once per character. A page holds a character
// when the character goes out and comes back through the page's table as every reader has it:
// private-use characters (outside the standard tables) and byte 0x80 of code page 936 (GBK
// readers refuse it) are held by none.
class TgtCodePageCoverage {
public:
    bool Holds(char16_t ch, int codePage) const;
    // The text with every character the page does not hold replaced by "?" (a surrogate pair by
    // one); `replaced` gets, for each character of the result, whether it is such a replacement.
    std::u16string Held(std::u16string_view text, int codePage, std::vector<bool>& replaced) const;
    // How many of the text's characters beyond ASCII the page holds.
    std::size_t HeldCount(std::u16string_view text, int codePage) const;

private:
    mutable std::unordered_map<char16_t, std::uint32_t> masks_;
};

// Counts the text of a file and chooses its code page.
class TgtCodePageTally {
public:
    // Counts the text's characters (ASCII is held by every candidate and is not counted).
    void Add(std::u16string_view text);
    // The system's ANSI code page when it holds all the text; otherwise the single-byte Windows
    // page that holds the most of it, or, when the text holds Han, kana or Hangul, the double-byte
    // page that holds the most (the ANSI page wins a tie).
    int Choose(int ansiCodePage) const;
    const TgtCodePageCoverage& Coverage() const { return coverage_; }

private:
    std::unordered_map<char16_t, std::uint64_t> counts_;
    bool eastAsian_ = false;
    TgtCodePageCoverage coverage_;
};

}  // namespace lumatype
