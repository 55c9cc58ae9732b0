#pragma once
// Bounds-checked little-endian access to metafile bytes. Every read names an offset inside a
// byte span and fails (returns false / nothing) instead of reading past its end; arrays are
// views that decode on access, so nothing is allocated from a count found in a file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace lumatype::emf {

using Bytes = std::span<const std::uint8_t>;

// A value or the reason it could not be read.
template <class T> class Parsed {
public:
    Parsed(T value)
        : value_(std::move(value))
    {
    }
    static Parsed failure(std::string why) { return Parsed(std::move(why), 0); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& operator*() const { return *value_; }
    T& operator*() { return *value_; }
    const T* operator->() const { return &*value_; }
    const std::string& error() const { return error_; }

private:
    Parsed(std::string why, int)
        : error_(std::move(why))
    {
    }
    std::optional<T> value_;
    std::string error_;
};

// True when [offset, offset + count * unit) lies inside a buffer of `size` bytes, computed
// without overflow.
constexpr bool fitsIn(std::size_t size, std::uint64_t offset, std::uint64_t count, std::uint64_t unit)
{
    if (offset > size)
        return false;
    if (unit != 0 && count > (size - offset) / unit)
        return false;
    return true;
}

// Decoders of the fixed-size little-endian items found in records.
template <class T> struct Packed;

template <> struct Packed<std::uint8_t> {
    static constexpr std::size_t size = 1;
    static std::uint8_t read(const std::uint8_t* p) { return p[0]; }
};
template <> struct Packed<std::uint16_t> {
    static constexpr std::size_t size = 2;
    static std::uint16_t read(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
};
template <> struct Packed<std::int16_t> {
    static constexpr std::size_t size = 2;
    static std::int16_t read(const std::uint8_t* p)
    {
        return static_cast<std::int16_t>(Packed<std::uint16_t>::read(p));
    }
};
template <> struct Packed<std::uint32_t> {
    static constexpr std::size_t size = 4;
    static std::uint32_t read(const std::uint8_t* p)
    {
        return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)
            | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
};
template <> struct Packed<std::int32_t> {
    static constexpr std::size_t size = 4;
    static std::int32_t read(const std::uint8_t* p)
    {
        return static_cast<std::int32_t>(Packed<std::uint32_t>::read(p));
    }
};
template <> struct Packed<float> {
    static constexpr std::size_t size = 4;
    static float read(const std::uint8_t* p)
    {
        std::uint32_t bits = Packed<std::uint32_t>::read(p);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
};

// A view of `count` packed items inside a record; the constructor's caller has checked that
// they fit (see ByteView::array).
template <class T> class PackedArray {
public:
    PackedArray() = default;
    PackedArray(const std::uint8_t* data, std::size_t count)
        : data_(data)
        , count_(count)
    {
    }

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    T operator[](std::size_t i) const { return Packed<T>::read(data_ + i * Packed<T>::size); }
    Bytes bytes() const { return Bytes(data_, count_ * Packed<T>::size); }

    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = T;
        iterator(const std::uint8_t* p)
            : p_(p)
        {
        }
        T operator*() const { return Packed<T>::read(p_); }
        iterator& operator++()
        {
            p_ += Packed<T>::size;
            return *this;
        }
        bool operator!=(const iterator& o) const { return p_ != o.p_; }
        bool operator==(const iterator& o) const { return p_ == o.p_; }

    private:
        const std::uint8_t* p_;
    };
    iterator begin() const { return iterator(data_); }
    iterator end() const { return iterator(data_ + count_ * Packed<T>::size); }

private:
    const std::uint8_t* data_ = nullptr;
    std::size_t count_ = 0;
};

// Reads little-endian values at offsets inside one span.
class ByteView {
public:
    ByteView() = default;
    explicit ByteView(Bytes bytes)
        : bytes_(bytes)
    {
    }

    std::size_t size() const { return bytes_.size(); }
    Bytes bytes() const { return bytes_; }
    bool has(std::uint64_t offset, std::uint64_t length) const { return fitsIn(bytes_.size(), offset, length, 1); }

    // The value at `offset`, or a zero value when it does not fit (callers check the fixed
    // part of a record first, so this only guards against mistakes).
    template <class T> T get(std::size_t offset) const
    {
        if (!has(offset, Packed<T>::size))
            return T {};
        return Packed<T>::read(bytes_.data() + offset);
    }
    std::uint32_t u32(std::size_t offset) const { return get<std::uint32_t>(offset); }
    std::int32_t i32(std::size_t offset) const { return get<std::int32_t>(offset); }
    float f32(std::size_t offset) const { return get<float>(offset); }

    // `count` items starting at `offset`, or nothing when they do not fit.
    template <class T> std::optional<PackedArray<T>> array(std::uint64_t offset, std::uint64_t count) const
    {
        if (!fitsIn(bytes_.size(), offset, count, Packed<T>::size))
            return std::nullopt;
        return PackedArray<T>(bytes_.data() + offset, static_cast<std::size_t>(count));
    }
    // The bytes [offset, offset + length), or nothing when they do not fit.
    std::optional<Bytes> slice(std::uint64_t offset, std::uint64_t length) const
    {
        if (!has(offset, length))
            return std::nullopt;
        return bytes_.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    }

private:
    Bytes bytes_;
};

}  // namespace lumatype::emf
