// How the tokenizer leaves blocks: the right delimiter (or an end character) of the innermost
// block at a token boundary, and the forced end of a block whose delimiter has EndAnywhere,
// which may fall inside a token or inside a nested block.
#include "highlight/dcSyntaxCursor.h"
#include "highlight/dcSyntaxParser.h"

#include <algorithm>

namespace lumatype {

namespace {

constexpr size_t npos = std::string_view::npos;
constexpr unsigned char kLineFeed = 10;

// With StringEnd: the block's escape character stands before `at` an odd number of times.
bool escapedAt(const TDelimiters& d, const TSyntaxBlock& b, const unsigned char* p, size_t at)
{
    if (!d.StringEnd || !b.UseMetaSymbol)
        return false;
    const unsigned char meta = static_cast<unsigned char>(b.MetaSymbol);
    size_t count = 0;
    while (at > count && p[at - count - 1] == meta)
        ++count;
    return count % 2 == 1;
}

}  // namespace

bool TSyntaxParser::CheckBlockEnd(Cursor& c)
{
    if (c.chainEndsAnywhere() && ForcedEndAt(c))
        return true;
    if (c.blockIndex == 0 || c.delimiter < 0 || static_cast<size_t>(c.delimiter) >= c.b->BlockDelimiters.size())
        return false;
    const TDelimiters& d = c.b->BlockDelimiters[static_cast<size_t>(c.delimiter)];
    bool match = false;
    if (c.cb->DelimiterHasEndChars[static_cast<size_t>(c.delimiter)]) {
        if (c.inclusive)
            match = d.EndChars[c.pos > 0 ? c.p[c.pos - 1] : kLineFeed];
        else
            match = d.EndChars[c.pos < c.lineLen ? c.p[c.pos] : kLineFeed];
    }
    const std::string& r = d.RightDelimiter;
    if (!match && !r.empty()) {
        const size_t n = r.size();
        const unsigned char first = static_cast<unsigned char>(r[0]);
        if (c.inclusive) {
            match = c.pos >= n && MatchBytes(c.p, c.len, c.pos - n, r, c.b->CaseSensitive)
                && c.boundaryHolds(first, c.pos - n - 1)  // wraps to "before the line" at 0
                && !escapedAt(d, *c.b, c.p, c.pos - n) && (!d.StringEnd || c.pos - n >= c.stringFrom);
        } else {
            match = MatchBytes(c.p, c.len, c.pos, r, c.cs->BlockCopies[0].CaseSensitive)
                && c.boundaryHolds(first, c.pos + n) && !escapedAt(d, *c.b, c.p, c.pos);
        }
    }
    if (match)
        SelectChain(0, -1, c);
    return match;
}

// The first position at or after `from` where the block of `node` must end: the start of its
// right delimiter R, or with DelimitersArePartOfBlock the position after it; npos for none on
// this line. R is compared with the case rule of the block end; as R is looked for inside
// tokens, it must not cut into a word on either side (the rule that closes an open string).
size_t TSyntaxParser::FindForcedEnd(Cursor& c, const TBlockInfo& node, size_t from)
{
    if (node.ForcedEndSearch < 0 || static_cast<size_t>(node.ForcedEndSearch) >= c.cs->ForcedEndSearches.size())
        return npos;
    const TForcedEndSearch& search = c.cs->ForcedEndSearches[static_cast<size_t>(node.ForcedEndSearch)];
    const std::string& r = search.Right;
    const size_t n = r.size();
    // An inclusive end at `from` or later is an occurrence starting at from - n or later.
    const size_t start = search.Inclusive ? (from > n ? from - n : 0) : from;

    Cursor::EndSearch* slot = nullptr;
    for (Cursor::EndSearch& e : c.endSearches)
        if (e.search == node.ForcedEndSearch)
            slot = &e;
    size_t q;
    if (slot && slot->from <= start && (slot->found == npos || start <= slot->found)) {
        q = slot->found;
    } else {
        q = start;
        for (;;) {
            q = FindBytes(c.p, c.lineLen, q, r, search.CaseSensitive);
            if (q == npos || !search.CheckWords)
                break;
            const bool wordBefore = q > 0 && search.WordChars[c.p[q - 1]];
            const bool wordAfter = q + n < c.lineLen && search.WordChars[c.p[q + n]];
            if (!wordBefore && !wordAfter)
                break;
            ++q;
        }
        if (!slot) {
            slot = &c.endSearches[c.nextEndSearch];
            c.nextEndSearch = (c.nextEndSearch + 1) % c.endSearches.size();
        }
        *slot = { node.ForcedEndSearch, start, q };
    }
    if (q == npos)
        return npos;
    return search.Inclusive ? q + n : q;
}

// ForcedEndFrom when the last search does not cover `from`.
size_t TSyntaxParser::SearchForcedEnd(Cursor& c, size_t from)
{
    Cursor::ForcedCut& cut = c.cut;
    const std::vector<TBlockInfo>& chains = c.cs->ChainList;
    cut = { c.forcedEndNode, from, npos, -1 };
    // From block to block that ends anywhere, outwards; a block that ends as the one inside it
    // ends at the same place, found without a second look.
    int lastSearch = -1;
    size_t at = npos;
    for (int k = c.forcedEndNode; k > 0 && static_cast<size_t>(k) < chains.size();) {
        const TBlockInfo& node = chains[static_cast<size_t>(k)];
        if (node.ForcedEndSearch != lastSearch) {
            at = FindForcedEnd(c, node, from);
            lastSearch = node.ForcedEndSearch;
        }
        if (at != npos && at <= cut.end) {
            cut.end = at;
            cut.leaveTo = node.Outer;  // the outermost such block wins
        }
        k = node.Outer >= 0 ? chains[static_cast<size_t>(node.Outer)].ForcedEndNode : -1;
    }
    return cut.end;
}

// When a block of the current chain must end right here, leaves it together with every block
// nested in it (an open comment or string ends with them).
bool TSyntaxParser::ForcedEndAt(Cursor& c)
{
    if (!ForcedEndHere(c))
        return false;
    SelectChain(static_cast<uint32_t>(c.cut.leaveTo), 0, c);
    return true;
}

}  // namespace lumatype
