#pragma once
// A byte-for-byte escaping table of a writer's text (the HTML entities, the RTF specials): each
// byte that needs it has its replacement, padded so it is copied as one eight-byte word; the rest
// pass as they are. Runs of highlighted text are a few bytes each, so a loop over the bytes that
// writes into room made once beats finding the stretches between specials.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace lumatype {

class EscapeTable {
public:
    // Replacements of at most kLongest bytes.
    static constexpr std::size_t kLongest = 6;

    constexpr EscapeTable(std::initializer_list<std::pair<char, std::string_view>> replacements)
    {
        for (const auto& [c, text] : replacements) {
            const auto b = static_cast<unsigned char>(c);
            size_[b] = static_cast<unsigned char>(text.size());
            for (std::size_t i = 0; i < text.size() && i < kLongest; ++i)
                text_[b][i] = text[i];
        }
    }

    // The room escaping `n` bytes may need (the last word copied whole included).
    static constexpr std::size_t room(std::size_t n) { return kLongest * n + sizeof(Word); }

    // Writes `text` escaped at `out`, which has room(text.size()) bytes; returns the end.
    char* escape(char* out, std::string_view text) const
    {
        for (const char c : text) {
            const auto b = static_cast<unsigned char>(c);
            if (size_[b] == 0) {
                *out++ = c;
                continue;
            }
            std::memcpy(out, text_[b], sizeof(Word));
            out += size_[b];
        }
        return out;
    }

    // Appends `text` escaped to `out`.
    void append(std::string& out, std::string_view text) const
    {
        const std::size_t start = out.size();
        out.resize(start + room(text.size()));
        char* end = escape(out.data() + start, text);
        out.resize(static_cast<std::size_t>(end - out.data()));
    }

private:
    using Word = char[8];
    Word text_[256] {};
    unsigned char size_[256] {};
};

// A writer's room for its escaped runs, grown as a longer run comes and kept from run to run.
class EscapedRoom {
public:
    // `text` escaped by `table`; valid until the next call.
    std::string_view escape(const EscapeTable& table, std::string_view text)
    {
        const std::size_t need = EscapeTable::room(text.size());
        if (need > size_) {
            size_ = std::max(need, 2 * size_);
            room_ = std::make_unique_for_overwrite<char[]>(size_);
        }
        const char* end = table.escape(room_.get(), text);
        return { room_.get(), static_cast<std::size_t>(end - room_.get()) };
    }

private:
    std::unique_ptr<char[]> room_;
    std::size_t size_ = 0;
};

}  // namespace lumatype
