#pragma once
// The keywords of one block, all its keyword sets together: each word with the first set that
// holds it, in an open-addressed table looked up straight from the line's bytes (no copy of the
// token, ASCII letters folded for a block that ignores case).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumatype {

class TKeywordTable {
public:
    // Adds `word` (lower case when the table is looked up folded) for `set`; a word already
    // there keeps its earlier set.
    void Add(std::string_view word, int set);
    // The set of the word text[0..size), or -1. `fold`: the text's ASCII letters count as lower case.
    int Find(const unsigned char* text, size_t size, bool fold) const;

private:
    struct Slot {
        uint32_t Hash = 0;
        int Set = -1;                   // -1: empty
        uint32_t Offset = 0, Size = 0;  // the word in words_
    };
    void grow();

    std::string words_;
    std::vector<Slot> slots_;
    size_t count_ = 0;
};

}  // namespace lumatype
