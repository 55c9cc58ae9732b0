#pragma once
// Appends enhanced-metafile records to a byte buffer, little-endian: begin a record, append
// its fields, end it (padded to 4 bytes, size filled in). The recorder writes through it, and
// tests use it to build metafiles by hand, sound or deliberately broken.
#include "platform/Geometry.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace lumatype::emf {

class EmfWriter {
public:
    // Starts a record of `type`; its size is written by end().
    void begin(std::uint32_t type);
    void u8(std::uint8_t v) { *room(1) = v; }
    void u16(std::uint16_t v);
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void u32(std::uint32_t v) { putLE(room(4), v); }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v);
    // Signed 32-bit values one after another, the room for all taken at once.
    void i32s(std::span<const std::int32_t> values);
    void point(Point p) { i32s(std::array { p.x, p.y }); }
    void size(Size s) { i32s(std::array { s.cx, s.cy }); }
    void rect(const Rect& r) { i32s(std::array { r.left, r.top, r.right, r.bottom }); }
    void xform(const XForm& x);
    void bytes(std::span<const std::uint8_t> b)
    {
        if (!b.empty())
            std::memcpy(room(b.size()), b.data(), b.size());
    }
    void wide(std::u16string_view text);  // UTF-16 units, no terminator
    void zeros(std::size_t n)
    {
        if (n > 0)
            std::memset(room(n), 0, n);
    }
    void align4() { zeros((4 - size_ % 4) % 4); }
    // Bytes written so far in the current record (the offset of the next field).
    std::size_t recordOffset() const { return size_ - start_; }
    // Overwrites a 32-bit value at an offset inside the current record.
    void patchU32(std::size_t recordOffset, std::uint32_t v);
    // Pads the record to a multiple of 4 and writes its size.
    void end();

    // Overwrites a 32-bit value anywhere in the buffer (the header's counts, once known).
    void patchAt(std::size_t offset, std::uint32_t v);
    std::uint32_t recordCount() const { return records_; }
    std::span<const std::uint8_t> data() const { return { data_.get(), size_ }; }
    std::vector<std::uint8_t> take();
    void reserve(std::size_t bytes);

    // A whole record with 32-bit values after its type and size.
    void record(std::uint32_t type, std::initializer_list<std::uint32_t> values);

private:
    // The next n bytes of the buffer, to be filled in place (they hold anything until then).
    std::uint8_t* room(std::size_t n)
    {
        if (capacity_ - size_ < n)
            grow(n);
        std::uint8_t* at = data_.get() + size_;
        size_ += n;
        return at;
    }
    void grow(std::size_t n);
    void reallocate(std::size_t capacity);
    static std::uint8_t* putLE(std::uint8_t* out, std::uint32_t v)
    {
        out[0] = static_cast<std::uint8_t>(v);
        out[1] = static_cast<std::uint8_t>(v >> 8);
        out[2] = static_cast<std::uint8_t>(v >> 16);
        out[3] = static_cast<std::uint8_t>(v >> 24);
        return out + 4;
    }

    // Every field is a few bytes: the buffer is grown ahead, capacity_ bytes, of which the first
    // size_ are written. The room past size_ is left uninitialised (not zero-filled, since
    // every byte of it is written before it counts; zeros() writes its zeros).
    std::unique_ptr<std::uint8_t[]> data_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
    std::size_t start_ = 0;
    std::uint32_t records_ = 0;
};

}  // namespace lumatype::emf
