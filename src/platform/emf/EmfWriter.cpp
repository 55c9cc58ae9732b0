#include "platform/emf/EmfWriter.h"

#include <cstring>

namespace lumatype::emf {

void EmfWriter::begin(std::uint32_t type)
{
    start_ = data_.size();
    u32(type);
    u32(0);
}

// Fields are appended a whole value at a time (one capacity check, not one per byte).
void EmfWriter::u16(std::uint16_t v)
{
    const std::uint8_t b[2] = { static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8) };
    data_.insert(data_.end(), b, b + 2);
}

void EmfWriter::u32(std::uint32_t v)
{
    const std::uint8_t b[4] = { static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
        static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24) };
    data_.insert(data_.end(), b, b + 4);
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
    const std::size_t at = data_.size();
    data_.resize(at + 2 * text.size());
    std::uint8_t* out = data_.data() + at;
    for (char16_t c : text) {
        *out++ = static_cast<std::uint8_t>(c);
        *out++ = static_cast<std::uint8_t>(c >> 8);
    }
}

void EmfWriter::patchAt(std::size_t offset, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        data_[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void EmfWriter::patchU32(std::size_t recordOffset, std::uint32_t v) { patchAt(start_ + recordOffset, v); }

void EmfWriter::end()
{
    align4();
    patchAt(start_ + 4, static_cast<std::uint32_t>(data_.size() - start_));
    ++records_;
}

void EmfWriter::record(std::uint32_t type, std::initializer_list<std::uint32_t> values)
{
    begin(type);
    for (auto v : values)
        u32(v);
    end();
}

}  // namespace lumatype::emf
