#include "platform/emf/EmfWriter.h"

#include <cstring>

namespace lumatype::emf {

void EmfWriter::begin(std::uint32_t type)
{
    start_ = data_.size();
    u32(type);
    u32(0);
}

void EmfWriter::u16(std::uint16_t v)
{
    data_.push_back(static_cast<std::uint8_t>(v));
    data_.push_back(static_cast<std::uint8_t>(v >> 8));
}

void EmfWriter::u32(std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        data_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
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
    for (char16_t c : text)
        u16(static_cast<std::uint16_t>(c));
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
