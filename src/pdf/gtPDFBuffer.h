#pragma once
// A growing run of bytes for a page's content stream. A page takes hundreds of thousands of
// pieces of one to a few bytes; appending them to a std::string costs a call to copy each, here
// they are copied in place.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace lumatype::pdf {

class PdfBuffer {
public:
    PdfBuffer() = default;
    PdfBuffer(const PdfBuffer& other) { append(other.view()); }
    PdfBuffer(PdfBuffer&& other) noexcept
        : data_(std::move(other.data_))
        , size_(std::exchange(other.size_, 0))
        , capacity_(std::exchange(other.capacity_, 0))
    {
    }
    PdfBuffer& operator=(const PdfBuffer& other)
    {
        if (this != &other) {
            size_ = 0;
            append(other.view());
        }
        return *this;
    }
    PdfBuffer& operator=(PdfBuffer&& other) noexcept
    {
        data_ = std::move(other.data_);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        return *this;
    }

    void append(const char* bytes, std::size_t n)
    {
        char* out = room(n);
        if (n < 4) {
            for (std::size_t i = 0; i < n; ++i)
                out[i] = bytes[i];
        } else if (n <= 8) {
            copyOverlapping<std::uint32_t>(out, bytes, n);
        } else if (n <= 16) {
            copyOverlapping<std::uint64_t>(out, bytes, n);
        } else {
            std::memcpy(out, bytes, n);
        }
        size_ += n;
    }
    void append(std::string_view bytes) { append(bytes.data(), bytes.size()); }
    // The first n of `bytes` (n <= N), copied as N bytes at once: the source must hold N.
    template <std::size_t N> void appendFrom(const char (&bytes)[N], std::size_t n)
    {
        std::memcpy(room(N), bytes, N);
        size_ += n;
    }
    void append(std::size_t n, char c)
    {
        std::memset(room(n), c, n);
        size_ += n;
    }
    PdfBuffer& operator+=(std::string_view bytes)
    {
        append(bytes);
        return *this;
    }
    PdfBuffer& operator+=(char c)
    {
        *room(1) = c;
        ++size_;
        return *this;
    }

    // The bytes, leaving this buffer empty with room for as many again: a page's content
    // stream goes to the compression whole, and the next page starts with the room it took.
    PdfBuffer takeKeepingRoom()
    {
        PdfBuffer taken(std::move(*this));
        if (taken.size_)
            grow(taken.size_);
        return taken;
    }

    std::string_view view() const { return { data_.get(), size_ }; }
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    char back() const { return data_[size_ - 1]; }
    void clear() { size_ = 0; }

private:
    // n bytes, sizeof(Word) <= n <= 2 sizeof(Word), as two words that may overlap: the first
    // and the last of them, with no loop.
    template <class Word> static void copyOverlapping(char* out, const char* bytes, std::size_t n)
    {
        Word head, tail;
        std::memcpy(&head, bytes, sizeof head);
        std::memcpy(&tail, bytes + n - sizeof tail, sizeof tail);
        std::memcpy(out, &head, sizeof head);
        std::memcpy(out + n - sizeof tail, &tail, sizeof tail);
    }
    // Where `n` more bytes go.
    char* room(std::size_t n)
    {
        if (capacity_ - size_ < n)
            grow(n);
        return data_.get() + size_;
    }
    void grow(std::size_t n)
    {
        const std::size_t capacity = std::max({ std::size_t(256), 2 * capacity_, size_ + n });
        std::unique_ptr<char[]> data(new char[capacity]);
        if (size_)
            std::memcpy(data.get(), data_.get(), size_);
        data_ = std::move(data);
        capacity_ = capacity;
    }

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace lumatype::pdf
