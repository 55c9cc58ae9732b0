// Parser of the text records EXTTEXTOUTA and EXTTEXTOUTW.
#include "platform/emf/EmfRecordParsing.h"

namespace lumatype::emf {

using namespace detail;

// Widens either form to UTF-16. Wide units are copied as they are, and each ANSI byte becomes one
// unit with the same value, with no code page applied.
std::u16string EmrExtTextOut::text() const
{
    std::u16string s;
    if (wide) {
        s.reserve(text16.size());
        for (std::uint16_t u : text16)
            s.push_back(static_cast<char16_t>(u));
    } else {
        s.assign(text8.begin(), text8.end());
    }
    return s;
}

Parsed<EmrExtTextOut> parseExtTextOut(const EmfRecord& r)
{
    using P = Parsed<EmrExtTextOut>;
    // The first check only requires the 60 bytes present in every layout; the full fixed size is
    // known only after the options at 52 are read.
    if (auto why = checkFixed(r, { EMR_EXTTEXTOUTA, EMR_EXTTEXTOUTW }, 60); !why.empty())
        return P::failure(why);
    ByteView v(r.bytes);
    EmrExtTextOut t;
    t.wide = r.type == EMR_EXTTEXTOUTW;
    t.bounds = rectAt(v, 8);
    t.graphicsMode = v.u32(24);
    t.exScale = v.f32(28);
    t.eyScale = v.f32(32);
    t.reference = pointAt(v, 36);
    t.chars = v.u32(44);
    std::uint32_t offString = v.u32(48);
    t.options = v.u32(52);
    // Without ETO_NO_RECT the rectangle sits between the options and the advance offset.
    bool hasRect = !(t.options & ETO_NO_RECT);
    // Example: options without ETO_NO_RECT need 76 bytes, with the rectangle at 56 to 72 and the
    // advance offset at 72. With the flag set, the advance offset moves to 56.
    std::size_t fixed = hasRect ? 76 : 60;
    if (v.size() < fixed)
        return P::failure("record of " + std::to_string(v.size()) + " bytes is shorter than its fixed part of "
            + std::to_string(fixed));
    if (hasRect)
        t.rect = rectAt(v, 56);
    std::uint32_t offDx = v.u32(hasRect ? 72 : 56);
    // With no characters, neither the string nor the advances are read, and their offsets go
    // unchecked.
    if (t.chars == 0)
        return t;

    std::uint64_t unit = t.wide ? 2 : 1;
    // The string must start past the fixed part and fit chars × unit bytes: for example, 10 wide
    // characters need 20 bytes.
    if (offString < fixed || !fitsIn(v.size(), offString, t.chars, unit))
        return P::failure("string of " + std::to_string(t.chars) + " characters at offset " + std::to_string(offString)
            + " lies outside the record's data");
    if (t.wide)
        t.text16 = *v.array<std::uint16_t>(offString, t.chars);
    else
        t.text8 = *v.slice(offString, t.chars);

    if (offDx != 0) {
        // ETO_PDY stores an x and a y advance per character, so 5 characters need 10 int32 values,
        // 40 bytes.
        std::uint64_t count = std::uint64_t(t.chars) * ((t.options & ETO_PDY) ? 2 : 1);
        auto dx = v.array<std::int32_t>(offDx, count);
        if (offDx < fixed || !dx)
            return P::failure("advance array of " + std::to_string(count) + " values at offset " + std::to_string(offDx)
                + " lies outside the record's data");
        std::uint64_t stringEnd = offString + std::uint64_t(t.chars) * unit, dxEnd = offDx + count * 4;
        // Both ends are computed in 64 bits, and the half-open ranges must be disjoint.
        if (offDx < stringEnd && offString < dxEnd)
            return P::failure("string and advance array overlap");
        t.dx = *dx;
    }
    return t;
}

}  // namespace lumatype::emf
