#include "highlight/dcKeywordTable.h"

#include "highlight/dcCharSet.h"

#include <cstring>

namespace lumatype {

namespace {

// FNV-1a over the bytes, folded or not.
template <bool Fold> uint32_t hashBytes(const unsigned char* text, size_t size)
{
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ (Fold ? LowerAscii(text[i]) : text[i])) * 16777619u;
    return h;
}

template <bool Fold> bool sameBytes(const unsigned char* text, const char* word, size_t size)
{
    if (!Fold)
        return std::memcmp(text, word, size) == 0;
    for (size_t i = 0; i < size; ++i)
        if (LowerAscii(text[i]) != static_cast<unsigned char>(word[i]))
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
    const uint32_t hash = hashBytes<false>(bytes, word.size());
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
    const uint32_t hash = fold ? hashBytes<true>(text, size) : hashBytes<false>(text, size);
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
