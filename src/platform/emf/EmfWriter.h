#pragma once
// Appends enhanced-metafile records to a byte buffer, little-endian: begin a record, append
// its fields, end it (padded to 4 bytes, size filled in). The recorder writes through it, and
// tests use it to build metafiles by hand, sound or deliberately broken.
#include "platform/Geometry.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace lumatype::emf {

class EmfWriter {
public:
    // Starts a record of `type`; its size is written by end().
    void begin(std::uint32_t type);
    void u8(std::uint8_t v) { data_.push_back(v); }
    void u16(std::uint16_t v);
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void u32(std::uint32_t v);
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v);
    void point(Point p)
    {
        i32(p.x);
        i32(p.y);
    }
    void size(Size s)
    {
        i32(s.cx);
        i32(s.cy);
    }
    void rect(const Rect& r)
    {
        i32(r.left);
        i32(r.top);
        i32(r.right);
        i32(r.bottom);
    }
    void xform(const XForm& x);
    void bytes(std::span<const std::uint8_t> b) { data_.insert(data_.end(), b.begin(), b.end()); }
    void wide(std::u16string_view text);  // UTF-16 units, no terminator
    void zeros(std::size_t n) { data_.insert(data_.end(), n, 0); }
    void align4() { zeros((4 - data_.size() % 4) % 4); }
    // Bytes written so far in the current record (the offset of the next field).
    std::size_t recordOffset() const { return data_.size() - start_; }
    // Overwrites a 32-bit value at an offset inside the current record.
    void patchU32(std::size_t recordOffset, std::uint32_t v);
    // Pads the record to a multiple of 4 and writes its size.
    void end();

    // Overwrites a 32-bit value anywhere in the buffer (the header's counts, once known).
    void patchAt(std::size_t offset, std::uint32_t v);
    std::uint32_t recordCount() const { return records_; }
    const std::vector<std::uint8_t>& data() const { return data_; }
    std::vector<std::uint8_t> take() { return std::move(data_); }
    void reserve(std::size_t bytes) { data_.reserve(bytes); }

    // A whole record with 32-bit values after its type and size.
    void record(std::uint32_t type, std::initializer_list<std::uint32_t> values);

private:
    std::vector<std::uint8_t> data_;
    std::size_t start_ = 0;
    std::uint32_t records_ = 0;
};

}  // namespace lumatype::emf
