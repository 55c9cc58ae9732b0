#include "sheets/gtSheetCodePage.h"

#include "platform/CodePage.h"

#include <algorithm>
#include <iterator>

namespace lumatype {

namespace {

// The pages the coverage keeps a bit for: the Windows pages, then the DOS pages.
int pageBit(int codePage)
{
    const auto at = std::find(std::begin(kSheetCodePages), std::end(kSheetCodePages), codePage);
    if (at != std::end(kSheetCodePages))
        return static_cast<int>(at - std::begin(kSheetCodePages));
    const auto dos = std::find(std::begin(kDosCodePages), std::end(kDosCodePages), codePage);
    if (dos != std::end(kDosCodePages))
        return static_cast<int>(std::size(kSheetCodePages) + (dos - std::begin(kDosCodePages)));
    return -1;
}

bool isSurrogate(char16_t ch) { return ch >= 0xD800 && ch <= 0xDFFF; }

// Held by the page's table as every reader has it (see TgtCodePageCoverage).
bool tableHolds(char16_t ch, int codePage)
{
    if (isSurrogate(ch) || (ch >= 0xE000 && ch <= 0xF8FF))
        return false;
    if (codePage == 936 && ch == 0x20AC)
        return false;
    return CodePageHolds(ch, codePage);
}

}  // namespace

bool IsEastAsianCharacter(char16_t ch)
{
    return (ch >= 0x3040 && ch <= 0x30FF)   // hiragana, katakana
        || (ch >= 0x31F0 && ch <= 0x31FF)   // katakana extensions
        || (ch >= 0x3005 && ch <= 0x3007)   // ideographic iteration mark, closing mark, zero
        || (ch >= 0x3400 && ch <= 0x4DBF)   // Han extension A
        || (ch >= 0x4E00 && ch <= 0x9FFF)   // Han
        || (ch >= 0xF900 && ch <= 0xFAFF)   // Han compatibility
        || (ch >= 0xFF66 && ch <= 0xFF9F)   // half-width katakana
        || (ch >= 0x1100 && ch <= 0x11FF)   // Hangul jamo
        || (ch >= 0x3130 && ch <= 0x318F)   // Hangul compatibility jamo
        || (ch >= 0xAC00 && ch <= 0xD7AF);  // Hangul syllables
}

bool TgtCodePageCoverage::Holds(char16_t ch, int codePage) const
{
    if (ch < 0x80)
        return true;
    const int bit = pageBit(codePage);
    if (bit < 0)
        return tableHolds(ch, codePage);
    auto it = masks_.find(ch);
    if (it == masks_.end()) {
        std::uint32_t mask = 0;
        for (int cp : kSheetCodePages)
            mask |= tableHolds(ch, cp) ? 1u << pageBit(cp) : 0;
        for (int cp : kDosCodePages)
            mask |= tableHolds(ch, cp) ? 1u << pageBit(cp) : 0;
        it = masks_.emplace(ch, mask).first;
    }
    return (it->second >> bit) & 1;
}

std::u16string TgtCodePageCoverage::Held(std::u16string_view text, int codePage, std::vector<bool>& replaced) const
{
    std::u16string out;
    out.reserve(text.size());
    replaced.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i];
        const bool held = Holds(ch, codePage);
        out += held ? ch : u'?';
        replaced.push_back(!held);
        if (held)
            continue;
        if (ch >= 0xD800 && ch <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            ++i;
    }
    return out;
}

std::size_t TgtCodePageCoverage::HeldCount(std::u16string_view text, int codePage) const
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [&](char16_t ch) { return ch >= 0x80 && Holds(ch, codePage); }));
}

void TgtCodePageTally::Add(std::u16string_view text)
{
    for (char16_t c : text)
        if (c >= 0x80) {
            ++counts_[c];
            eastAsian_ = eastAsian_ || IsEastAsianCharacter(c);
        }
}

int TgtCodePageTally::Choose(int ansiCodePage) const
{
    // Text in ASCII alone is in every page: the file keeps the system's.
    if (counts_.empty() && IsSupportedCodePage(ansiCodePage))
        return ansiCodePage;
    auto held = [&](int cp) {
        std::uint64_t n = 0;
        for (const auto& [c, count] : counts_)
            if (coverage_.Holds(c, cp))
                n += count;
        return n;
    };
    auto candidate = [&](int cp) {
        return IsDoubleByteCodePage(cp) == eastAsian_
            && std::find(std::begin(kSheetCodePages), std::end(kSheetCodePages), cp) != std::end(kSheetCodePages);
    };
    int best = candidate(ansiCodePage) ? ansiCodePage : 0;
    std::uint64_t bestHeld = best ? held(best) : 0;
    for (int cp : kSheetCodePages) {
        if (!candidate(cp) || cp == ansiCodePage)
            continue;
        const std::uint64_t n = held(cp);
        if (!best || n > bestHeld) {
            best = cp;
            bestHeld = n;
        }
    }
    return best;
}

}  // namespace lumatype
