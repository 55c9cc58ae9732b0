#include "platform/richedit/RtfDocument.h"

#include <algorithm>
#include <functional>

namespace lumatype {

namespace {

void mix(std::size_t& h, std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }

}  // namespace

void AddTabStop(ParaFormat& para, int twips)
{
    auto at = std::lower_bound(para.tabs.begin(), para.tabs.end(), twips);
    if (twips > 0 && (at == para.tabs.end() || *at != twips) && para.tabs.size() < 64)
        para.tabs.insert(at, twips);
}

std::size_t CharFormatHash::operator()(const CharFormat& f) const noexcept
{
    std::size_t h = std::size_t(std::uint32_t(f.font));
    mix(h, std::size_t(std::uint32_t(f.halfPoints)));
    mix(h,
        std::size_t(f.bold) | std::size_t(f.italic) << 1 | std::size_t(f.underline) << 2 | std::size_t(f.strike) << 3
            | std::size_t(f.vertical) << 4);
    mix(h, f.color);
    mix(h, f.background);
    return h;
}

std::size_t ParaFormatHash::operator()(const ParaFormat& f) const noexcept
{
    std::size_t h = std::size_t(f.align);
    for (int v : { f.leftIndent, f.rightIndent, f.firstIndent, f.spaceBefore, f.spaceAfter, f.lineSpacing })
        mix(h, std::size_t(std::uint32_t(v)));
    mix(h, std::size_t(f.lineMultiple) | std::size_t(f.pageBreakBefore) << 1);
    for (int t : f.tabs)
        mix(h, std::size_t(std::uint32_t(t)));
    return h;
}

RtfDocument::RtfDocument()
    : runs { TextRun {} }
    , formats { CharFormat {} }
    , paragraphs { Paragraph {} }
    , paraFormats { ParaFormat {} }
{
}

std::size_t RtfDocument::runAt(std::size_t pos) const
{
    auto it
        = std::upper_bound(runs.begin(), runs.end(), pos, [](std::size_t p, const TextRun& r) { return p < r.start; });
    return it == runs.begin() ? 0 : std::size_t(it - runs.begin()) - 1;
}

std::size_t RtfDocument::paragraphAt(std::size_t pos) const
{
    // The paragraph whose [start, end] (mark included) holds pos.
    auto it = std::lower_bound(
        paragraphs.begin(), paragraphs.end(), pos, [](const Paragraph& p, std::size_t v) { return p.end < v; });
    return it == paragraphs.end() ? paragraphs.size() - 1 : std::size_t(it - paragraphs.begin());
}

const FontEntry* RtfDocument::fontOf(const CharFormat& f) const
{
    if (f.font >= 0 && std::size_t(f.font) < fonts.size())
        return &fonts[std::size_t(f.font)];
    if (defaultFont >= 0 && std::size_t(defaultFont) < fonts.size())
        return &fonts[std::size_t(defaultFont)];
    return nullptr;
}

const ObjectBox* RtfDocument::objectAt(std::size_t pos) const
{
    auto it = std::lower_bound(
        objects.begin(), objects.end(), pos, [](const ObjectBox& o, std::size_t v) { return o.position < v; });
    return it != objects.end() && it->position == pos ? &*it : nullptr;
}

}  // namespace lumatype
