#pragma once
// Private to the tokenizer: its position while one line is parsed, and the byte comparisons it
// is built from. Every read is checked against the line length.
#include "highlight/dcSyntaxParser.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace lumatype {

struct TSyntaxParser::Cursor {
    const unsigned char* p = nullptr;
    size_t len = 0;      // where the token being scanned must stop: the line end or a forced block end
    size_t lineLen = 0;  // the line end
    size_t pos = 0;
    TCompiledScheme* cs = nullptr;
    int chain = 0;
    int blockIndex = 0;
    const TCompiledBlock* cb = nullptr;
    const TSyntaxBlock* b = nullptr;
    bool inclusive = false;
    bool caseFlag = false;
    int delimiter = 0;
    int scanState = ssNormal;
    int tokenItem = 0;
    int tokenId = tkText;
    int affixFont = -1;     // with UseAffixFonts: the FontID of the prefix or suffix just found
    size_t stringFrom = 0;  // where the right delimiter of a block with StringEnd may start
    bool directiveAllowed = true;
    bool fullLineCommentAllowed = true;
    bool directiveSeen = false;
    bool pendingStringClose = false;

    // Where the right delimiter of a way of ending anywhere (an index of ForcedEndSearches) was
    // last looked for on this line and where it was found (npos: not after `from`), so a long
    // line is searched once for every block that ends so.
    struct EndSearch {
        int search = -1;
        size_t from = 0, found = std::string_view::npos;
    };
    std::array<EndSearch, 4> endSearches {};
    size_t nextEndSearch = 0;
    // The chain's ForcedEndNode (-1: no block of the chain ends anywhere).
    int forcedEndNode = -1;
    bool chainEndsAnywhere() const { return forcedEndNode >= 0; }
    // The nearest forced end at or after `from` of the blocks from chain entry `node` outwards
    // (npos: none on this line) and the chain left there (the outer chain of the outermost
    // block ending there). It stays the answer for any position from `from` up to `end`, so a
    // block is searched once per forced end, not once per token.
    struct ForcedCut {
        int node = -1;
        size_t from = 0, end = std::string_view::npos;
        int leaveTo = -1;
    };
    ForcedCut cut;
    // Whether `cut` is the answer for `from` (see ForcedEndFrom).
    bool cutCovers(size_t from) const { return cut.node == forcedEndNode && cut.from <= from && from <= cut.end; }

    bool at(size_t i, unsigned char ch) const { return i < len && p[i] == ch; }
    // Whether a child block may be entered here by a delimiter that ends or starts at the
    // position, or the current block may end at it by its own right delimiter or end
    // characters. False only where BlockSwitches would find nothing but a forced end.
    bool maySwitchHere()
    {
        if (!switches)
            lookUpSwitches();
        const unsigned char before = pos > 0 ? p[pos - 1] : '\n';
        const unsigned char here = pos < lineLen ? p[pos] : '\n';
        return switches->Before[before] | switches->At[here];
    }
    // The switch bytes of the way the current block was entered.
    void lookUpSwitches()
    {
        const bool ends
            = blockIndex != 0 && delimiter >= 0 && 1 + 2 * static_cast<size_t>(delimiter) < cb->Switches.size();
        switches = &cb->Switches[ends ? 1 + 2 * static_cast<size_t>(delimiter) + inclusive : 0];
    }
    // Null whenever the chain, delimiter or inclusive flag may have changed since the look-up.
    const TCompiledBlock::TSwitchBytes* switches = nullptr;
    // Whether the byte at the current position is one of `first` (false at the end).
    bool startsHere(const TCharSet& first) const { return pos < len && first[p[pos]]; }
    // The first position from `from` on whose byte is not `in` (or the end). Kept in a local,
    // as every store to `pos` would otherwise be redone for each byte read.
    template <class In> size_t skip(size_t from, In in) const
    {
        const unsigned char* text = p;
        const size_t end = len;
        while (from < end && in(text[from]))
            ++from;
        return from;
    }
    // The byte at i is an identifier character of the current block; outside the line it is not.
    bool isOther(size_t i) const { return i < len && (cb->ByteKinds[p[i]] & kByteIdentOther); }
    bool isFirst(unsigned char ch) const { return cb->ByteKinds[ch] & kByteIdentFirst; }
    // Word-boundary rule for a match starting with `first`, judged by the byte at `boundary`
    // (SIZE_MAX stands for "before the line").
    bool boundaryHolds(unsigned char first, size_t boundary) const { return !isFirst(first) || !isOther(boundary); }
};

// The nearest forced end at or after `from` of the current chain (npos: none on this line),
// kept in c.cut with the chain it leaves to; searched again only when the chain's blocks that
// end anywhere differ or `from` lies outside what the last search covered. The first
// occurrence at or after `from` is also the first at or after any later position up to it,
// for each block and so for their nearest.
inline size_t TSyntaxParser::ForcedEndFrom(Cursor& c, size_t from)
{
    return c.cutCovers(from) ? c.cut.end : SearchForcedEnd(c, from);
}

// Whether a block of the current chain must end right here.
inline bool TSyntaxParser::ForcedEndHere(Cursor& c)
{
    return c.chainEndsAnywhere() && ForcedEndFrom(c, c.pos) == c.pos && c.cut.leaveTo >= 0;
}

// Where the token about to be scanned must stop: the nearest forced end after the current
// position, or the line end.
inline size_t TSyntaxParser::NextForcedEnd(Cursor& c)
{
    if (!c.chainEndsAnywhere())
        return c.lineLen;
    return std::min(c.lineLen, ForcedEndFrom(c, c.pos + 1));
}

// One token at the current position. Blanks and free symbols, a third of all tokens, are
// taken here, without a call; comments, strings, numbers, words and other symbols are not.
inline void TSyntaxParser::ScanToken(Cursor& c)
{
    if (c.scanState != ssNormal) {
        ScanOpenToken(c);
        return;
    }
    const unsigned char ch = c.p[c.pos];
    if (ch <= 32) {
        c.pos = c.skip(c.pos + 1, [](unsigned char next) { return next <= 32; });
        return;
    }
    const std::array<uint8_t, 256>& kinds = c.cb->ByteKinds;
    if (kinds[ch] & kByteFreeSymbol) {
        c.tokenId = tkSymbol;
        c.pos = c.skip(c.pos + 1, [&kinds](unsigned char next) { return kinds[next] & kByteFreeSymbol; });
        return;
    }
    ScanOtherToken(c);
}

// True when `text` (non-empty) stands at `at`, exactly or without regard to ASCII letter case.
inline bool MatchBytes(const unsigned char* p, size_t len, size_t at, std::string_view text, bool caseSensitive)
{
    if (text.empty() || at > len || len - at < text.size())
        return false;
    const unsigned char* s = p + at;
    if (caseSensitive)
        return std::memcmp(s, text.data(), text.size()) == 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (LowerAscii(s[i]) != LowerAscii(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

// The first occurrence of `text` at or after `from`, or npos; an empty text is never found.
inline size_t FindBytes(const unsigned char* p, size_t len, size_t from, std::string_view text, bool caseSensitive)
{
    if (text.empty() || from >= len)
        return std::string_view::npos;
    std::string_view line(reinterpret_cast<const char*>(p), len);
    if (caseSensitive)
        return line.find(text, from);
    const unsigned char first = static_cast<unsigned char>(text[0]);
    if (LowerAscii(first) == first && !(first >= 'a' && first <= 'z')) {
        // A first byte without case ("</script"): only where it stands can the text start.
        for (size_t i = from; i + text.size() <= len; ++i) {
            const void* hit = std::memchr(p + i, first, len - text.size() + 1 - i);
            if (!hit)
                break;
            i = static_cast<size_t>(static_cast<const unsigned char*>(hit) - p);
            if (MatchBytes(p, len, i, text, false))
                return i;
        }
        return std::string_view::npos;
    }
    for (size_t i = from; i + text.size() <= len; ++i)
        if (MatchBytes(p, len, i, text, false))
            return i;
    return std::string_view::npos;
}

}  // namespace lumatype
