#pragma once
// One line of the editor model: its text and one attribute byte per byte of text, in a single
// block (none at all for an empty line), its own or room its model keeps for all its lines. A page
// of a million short lines costs the model its text twice over and a pointer a line, not two
// strings and their blocks.
#include <cstddef>
#include <cstring>
#include <utility>
#include <string_view>

namespace lumatype {

class TDCMemoLine {
public:
    TDCMemoLine() = default;
    // The text, its attributes all zero, in a block of the line's own.
    explicit TDCMemoLine(std::string_view text)
    {
        if (text.empty())
            return;
        block_ = new char[Room(text.size())];
        owned_ = true;
        fill(text);
    }
    // The same in `room` (Room(text.size()) bytes) kept by the caller for as long as the line: a
    // model reading a whole text keeps its lines in one block, not a block each.
    TDCMemoLine(std::string_view text, char* room)
    {
        if (text.empty())
            return;
        block_ = room;
        fill(text);
    }
    static std::size_t Room(std::size_t textSize) { return textSize == 0 ? 0 : sizeof textSize + 2 * textSize; }

    ~TDCMemoLine() { release(); }
    TDCMemoLine(TDCMemoLine&& other) noexcept
        : block_(std::exchange(other.block_, nullptr))
        , owned_(std::exchange(other.owned_, false))
    {
    }
    TDCMemoLine& operator=(TDCMemoLine&& other) noexcept
    {
        if (this != &other) {
            release();
            block_ = std::exchange(other.block_, nullptr);
            owned_ = std::exchange(other.owned_, false);
        }
        return *this;
    }
    TDCMemoLine(const TDCMemoLine&) = delete;
    TDCMemoLine& operator=(const TDCMemoLine&) = delete;

    std::string_view Text() const { return { block_ ? block_ + sizeof(std::size_t) : nullptr, size() }; }
    std::string_view Attrs() const { return { block_ ? block_ + sizeof(std::size_t) + size() : nullptr, size() }; }
    // Keeps the first Text().size() bytes of `attrs` as the attributes, zeros where it is
    // shorter. Writes nothing but the attributes: the text may be read meanwhile.
    void SetAttrs(std::string_view attrs)
    {
        const std::size_t n = size();
        if (n == 0)
            return;
        char* out = block_ + sizeof n + n;
        const std::size_t given = attrs.size() < n ? attrs.size() : n;
        if (given > 0)  // an empty view may hold no address at all
            std::memcpy(out, attrs.data(), given);
        std::memset(out + given, 0, n - given);
    }

private:
    void fill(std::string_view text)
    {
        const std::size_t n = text.size();
        std::memcpy(block_, &n, sizeof n);
        std::memcpy(block_ + sizeof n, text.data(), n);
        std::memset(block_ + sizeof n + n, 0, n);
    }
    void release()
    {
        if (owned_)
            delete[] block_;
        block_ = nullptr;
        owned_ = false;
    }
    std::size_t size() const
    {
        std::size_t n = 0;
        if (block_)
            std::memcpy(&n, block_, sizeof n);
        return n;
    }

    char* block_ = nullptr;  // [size][text][attributes]
    bool owned_ = false;     // the line's own block, or room its model keeps
};

}  // namespace lumatype
