#pragma once
// Helpers shared by the record parsers (private to this folder).
#include "platform/emf/EmfRecords.h"

#include <initializer_list>
#include <string>

namespace lumatype::emf::detail {

inline RectL rectAt(const ByteView& v, std::size_t off)
{
    return { v.i32(off), v.i32(off + 4), v.i32(off + 8), v.i32(off + 12) };
}
inline PointL pointAt(const ByteView& v, std::size_t off) { return { v.i32(off), v.i32(off + 4) }; }
inline SizeL sizeAt(const ByteView& v, std::size_t off) { return { v.i32(off), v.i32(off + 4) }; }
inline XForm xformAt(const ByteView& v, std::size_t off)
{
    return XForm { v.f32(off), v.f32(off + 4), v.f32(off + 8), v.f32(off + 12), v.f32(off + 16), v.f32(off + 20) };
}

inline bool isOneOf(std::uint32_t type, std::initializer_list<std::uint32_t> types)
{
    for (auto t : types)
        if (t == type)
            return true;
    return false;
}

// Empty when the record is one of `types` and at least `fixed` bytes long, otherwise why not.
std::string checkFixed(const EmfRecord& r, std::initializer_list<std::uint32_t> types, std::size_t fixed);

// The UTF-16 text of `count` units at `off` up to the first NUL (the caller checked the fit).
std::u16string wideStringAt(const ByteView& v, std::size_t off, std::size_t count);

// A region (RGNDATA) of `size` bytes at `off`: a 32-byte header then nCount rectangles.
Parsed<RegionView> regionAt(const ByteView& v, std::uint64_t off, std::uint64_t size);

}  // namespace lumatype::emf::detail
