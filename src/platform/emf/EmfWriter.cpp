#include "platform/emf/EmfWriter.h"

#include <algorithm>
#include <cstring>

namespace lumatype::emf {

void EmfWriter::begin(std::uint32_t type)
{
    start_ = size_;
    u32(type);
    u32(0);
}

// Fields are written in place into room taken a whole value (or a run of values) at a time;
// the buffer doubles when a field does not fit, so that a page is copied a few times at most.
void EmfWriter::grow(std::size_t n)
{
    constexpr std::size_t kFirstCapacity = 256;
    reallocate(std::max({ size_ + n, 2 * capacity_, kFirstCapacity }));
}

void EmfWriter::reallocate(std::size_t capacity)
{
    auto bigger = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
    if (size_ > 0)
        std::memcpy(bigger.get(), data_.get(), size_);
    data_ = std::move(bigger);
    capacity_ = capacity;
}

void EmfWriter::reserve(std::size_t bytes)
{
    if (bytes > capacity_)
        reallocate(bytes);
}

// The bytes are copied once into the vector handed over (a vector cannot be grown without
// filling what it grows by, which every page would pay as it is recorded).
std::vector<std::uint8_t> EmfWriter::take()
{
    std::vector<std::uint8_t> taken(data_.get(), data_.get() + size_);
    data_.reset();  // the writer starts again empty, however large it had grown
    capacity_ = 0;
    size_ = 0;
    return taken;
}

void EmfWriter::u16(std::uint16_t v)
{
    std::uint8_t* out = room(2);
    out[0] = static_cast<std::uint8_t>(v);
    out[1] = static_cast<std::uint8_t>(v >> 8);
}

void EmfWriter::i32s(std::span<const std::int32_t> values)
{
    std::uint8_t* out = room(4 * values.size());
    if constexpr (std::endian::native == std::endian::little) {
        if (!values.empty())
            std::memcpy(out, values.data(), 4 * values.size());
    } else {
        for (std::int32_t v : values)
            out = putLE(out, static_cast<std::uint32_t>(v));
    }
}

void EmfWriter::f32(float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    u32(bits);
}

void EmfWriter::xform(const XForm& x)
{
    f32(x.eM11);
    f32(x.eM12);
    f32(x.eM21);
    f32(x.eM22);
    f32(x.eDx);
    f32(x.eDy);
}

void EmfWriter::wide(std::u16string_view text)
{
    std::uint8_t* out = room(2 * text.size());
    if constexpr (std::endian::native == std::endian::little) {
        if (!text.empty())
            std::memcpy(out, text.data(), 2 * text.size());
    } else {
        for (char16_t c : text) {
            *out++ = static_cast<std::uint8_t>(c);
            *out++ = static_cast<std::uint8_t>(c >> 8);
        }
    }
}

void EmfWriter::patchAt(std::size_t offset, std::uint32_t v) { putLE(data_.get() + offset, v); }

void EmfWriter::patchU32(std::size_t recordOffset, std::uint32_t v) { patchAt(start_ + recordOffset, v); }

void EmfWriter::end()
{
    align4();
    patchAt(start_ + 4, static_cast<std::uint32_t>(size_ - start_));
    ++records_;
}

void EmfWriter::record(std::uint32_t type, std::initializer_list<std::uint32_t> values)
{
    // Type, size and values in room taken at once (the record needs no padding).
    const std::size_t bytes = 8 + 4 * values.size();
    start_ = size_;
    std::uint8_t* out = putLE(putLE(room(bytes), type), static_cast<std::uint32_t>(bytes));
    for (auto v : values)
        out = putLE(out, v);
    ++records_;
}

}  // namespace lumatype::emf
