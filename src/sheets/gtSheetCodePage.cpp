#include "sheets/gtSheetCodePage.h"

#include "platform/CodePage.h"

namespace lumatype {

namespace {

const int kCandidates[] = { 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 874, 932, 936, 949, 950 };

}  // namespace

void TgtCodePageTally::Add(std::u16string_view text)
{
    for (char16_t c : text)
        if (c >= 0x80)
            ++counts_[c];
}

int TgtCodePageTally::Choose(int ansiCodePage) const
{
    auto held = [&](int cp) {
        std::uint64_t n = 0;
        for (const auto& [c, count] : counts_)
            if (CodePageHolds(c, cp))
                n += count;
        return n;
    };
    std::uint64_t total = 0;
    for (const auto& entry : counts_)
        total += entry.second;
    const std::uint64_t ansiHeld = IsSupportedCodePage(ansiCodePage) ? held(ansiCodePage) : 0;
    if (ansiHeld == total)
        return ansiCodePage;
    int best = ansiCodePage;
    std::uint64_t bestHeld = ansiHeld;
    for (int cp : kCandidates) {
        if (cp == ansiCodePage)
            continue;
        const std::uint64_t n = held(cp);
        if (n > bestHeld) {
            bestHeld = n;
            best = cp;
        }
    }
    return best;
}

}  // namespace lumatype
