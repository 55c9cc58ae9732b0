#pragma once
// Choosing the 8-bit code page of a spreadsheet file from the text it will hold: the system's
// ANSI code page when it holds all of it, otherwise the Windows code page that holds the most.
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace lumatype {

class TgtCodePageTally {
public:
    // Counts the text's characters (ASCII is held by every candidate and is not counted).
    void Add(std::u16string_view text);
    // The code page for the text seen so far.
    int Choose(int ansiCodePage) const;

private:
    std::unordered_map<char16_t, std::uint64_t> counts_;
};

}  // namespace lumatype
