#pragma once
// One line of the editor model: its text and one attribute byte per byte of text, in a single
// block (none at all for an empty line). A page of a million short lines costs the model its
// text twice over and a pointer a line, not two strings and their blocks.
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace lumatype {

class TDCMemoLine {
public:
    TDCMemoLine() = default;
    // The text, its attributes all zero.
    explicit TDCMemoLine(std::string_view text)
    {
        if (text.empty())
            return;
        const std::size_t n = text.size();
        block_.reset(new char[sizeof n + 2 * n]);
        std::memcpy(block_.get(), &n, sizeof n);
        std::memcpy(block_.get() + sizeof n, text.data(), n);
        std::memset(block_.get() + sizeof n + n, 0, n);
    }

    std::string_view Text() const { return { block_ ? block_.get() + sizeof(std::size_t) : nullptr, size() }; }
    std::string_view Attrs() const
    {
        return { block_ ? block_.get() + sizeof(std::size_t) + size() : nullptr, size() };
    }
    // Keeps the first Text().size() bytes of `attrs` as the attributes, zeros where it is
    // shorter. Writes nothing but the attributes: the text may be read meanwhile.
    void SetAttrs(std::string_view attrs)
    {
        const std::size_t n = size();
        if (n == 0)
            return;
        char* out = block_.get() + sizeof n + n;
        const std::size_t given = attrs.size() < n ? attrs.size() : n;
        if (given > 0)  // an empty view may hold no address at all
            std::memcpy(out, attrs.data(), given);
        std::memset(out + given, 0, n - given);
    }

private:
    std::size_t size() const
    {
        std::size_t n = 0;
        if (block_)
            std::memcpy(&n, block_.get(), sizeof n);
        return n;
    }

    std::unique_ptr<char[]> block_;  // [size][text][attributes]
};

}  // namespace lumatype
