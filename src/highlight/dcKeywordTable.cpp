#include "highlight/dcKeywordTable.h"

#include "highlight/dcCharSet.h"

#include <cstring>

namespace lumatype {

namespace {

// A hash of the word from its size and its first and last four bytes (all of a shorter one),
// each byte with bit 0x20 set: ASCII letters hash alike in either case, so one hash serves
// both the folded and the exact look-up, whichever compares the bytes after it.
uint32_t hashWord(const unsigned char* text, size_t size)
{
    uint32_t head = 0, tail = 0;
    if (size >= 4) {
        std::memcpy(&head, text, 4);
        std::memcpy(&tail, text + size - 4, 4);
    } else if (size > 0) {
        head = uint32_t(text[0]) | uint32_t(text[size / 2]) << 8 | uint32_t(text[size - 1]) << 16;
    }
    const uint64_t mixed = (uint64_t(head | 0x20202020u) * 0x9E3779B97F4A7C15u)
        ^ (uint64_t(tail | 0x20202020u) * 0xC2B2AE3D27D4EB4Fu) ^ (uint64_t(size) * 0x165667B19E3779F9u);
    return static_cast<uint32_t>(mixed >> 32);
}

// Keywords are short: a loop beats a call to memcmp.
template <bool Fold> bool sameBytes(const unsigned char* text, const char* word, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        if ((Fold ? LowerAscii(text[i]) : text[i]) != static_cast<unsigned char>(word[i]))
            return false;
    return true;
}

}  // namespace

void TKeywordTable::Add(std::string_view word, int set)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(word.data());
    if (word.empty() || Find(bytes, word.size(), false) >= 0)
        return;
    if (2 * (count_ + 1) > slots_.size())
        grow();
    const uint32_t hash = hashWord(bytes, word.size());
    const size_t mask = slots_.size() - 1;
    size_t i = hash & mask;
    while (slots_[i].Set >= 0)
        i = (i + 1) & mask;
    slots_[i] = { hash, set, static_cast<uint32_t>(words_.size()), static_cast<uint32_t>(word.size()) };
    words_.append(word);
    ++count_;
}

void TKeywordTable::grow()
{
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : 2 * old.size(), Slot {});
    const size_t mask = slots_.size() - 1;
    for (const Slot& s : old)
        if (s.Set >= 0) {
            size_t i = s.Hash & mask;
            while (slots_[i].Set >= 0)
                i = (i + 1) & mask;
            slots_[i] = s;
        }
}

int TKeywordTable::Find(const unsigned char* text, size_t size, bool fold) const
{
    if (slots_.empty() || size == 0)
        return -1;
    const uint32_t hash = hashWord(text, size);
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask; slots_[i].Set >= 0; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.Hash != hash || s.Size != size)
            continue;
        const char* word = words_.data() + s.Offset;
        if (fold ? sameBytes<true>(text, word, size) : sameBytes<false>(text, word, size))
            return s.Set;
    }
    return -1;
}

}  // namespace lumatype
