// Compile: turns a scheme into the tokenizer's lookup structures.
#include "highlight/dcSyntaxParser.h"
#include "highlight/dcSyntaxScheme.h"

#include <algorithm>
#include <array>

namespace lumatype {

namespace {

// Marks each byte of `text` exactly as it stands, with no case folding; an empty text adds
// nothing.
void addChars(TCharSet& set, const std::string& text)
{
    for (unsigned char c : text)
        set.set(c);
}

// Only items with UseToken contribute, and only through their left delimiters; inactive items
// leave the set untouched.
template <typename List> void addLeft(TCharSet& set, const List& list)
{
    for (const auto& item : list)
        if (item.UseToken)
            addChars(set, item.LeftDelimiter);
}

// Like addLeft, but both delimiters of each active item are marked.
template <typename List> void addBoth(TCharSet& set, const List& list)
{
    for (const auto& item : list)
        if (item.UseToken) {
            addChars(set, item.LeftDelimiter);
            addChars(set, item.RightDelimiter);
        }
}

// Characters the block's delimiters, prefixes, suffixes and identifier sets use.
void addUsedChars(TCharSet& used, const TSyntaxBlock& b)
{
    // Every byte marked here is removed from FreeSymbolChars in Compile, so a symbol character
    // that any block uses in any role is free in no block.
    used |= b.FirstIdentChars | b.OtherIdentChars;
    if (b.UseMetaSymbol)
        used.set(static_cast<unsigned char>(b.MetaSymbol));
    addBoth(used, b.BlockDelimiters);
    // End characters count only for active delimiters, matching the UseToken filter the delimiter
    // texts go through.
    for (const TDelimiters& d : b.BlockDelimiters)
        if (d.UseToken)
            used |= d.EndChars;
    // A list counts only when both its group flag and its own kind flag are set.
    if (b.UseComments) {
        if (b.UseSingleLineComments)
            addLeft(used, b.SingleLineCommentDelimiters);
        if (b.UseMultiLineComments)
            addBoth(used, b.MultiLineCommentDelimiters);
        if (b.UseFullLineComments)
            addLeft(used, b.FullLineCommentDelimiters);
    }
    if (b.UseStrings) {
        if (b.UseSingleLineStrings)
            addBoth(used, b.SingleLineStringDelimiters);
        if (b.UseMultiLineStrings)
            addBoth(used, b.MultiLineStringDelimiters);
    }
    if (b.UseNumbers) {
        if (b.UsePrefixedNumbers)
            addLeft(used, b.NumPrefixes);
        if (b.UseSuffixedNumbers)
            addLeft(used, b.NumSuffixes);
        if (b.UsePrefixedSuffixedNumbers)
            addBoth(used, b.NumPrefixesSuffixes);
    }
    if (b.UsePrefixedIdentifiers)
        addLeft(used, b.IdentPrefixes);
    if (b.UseSuffixedIdentifiers)
        addLeft(used, b.IdentSuffixes);
    if (b.UsePrefixedSuffixedIdentifiers)
        addBoth(used, b.IdentPrefixesSuffixes);
    if (b.UseLineDirectives)
        addChars(used, b.LineDirectivePrefix);
}

// Adds `first` to `set` in both ASCII cases.
void addFirstChar(TCharSet& set, unsigned char first)
{
    // Example: for 'Q' the set gets 'Q' and LowerAscii('Q'); for 'q' it gets 'q' and 'q' - 32,
    // which is 'Q'. Other bytes are added as they are.
    set.set(first);
    set.set(LowerAscii(first));
    if (first >= 'a' && first <= 'z')
        set.set(first - 32);
}

void addFirstChars(TCharSet& set, const std::vector<std::string>& texts)
{
    // Empty texts are skipped, so they add no byte.
    for (const std::string& text : texts)
        if (!text.empty())
            addFirstChar(set, static_cast<unsigned char>(text[0]));
}

void addFirstChars(TCharSet& set, const TBlockTokenList& list)
{
    for (const TBlockToken& item : list)
        if (!item.LeftDelimiter.empty())
            addFirstChar(set, static_cast<unsigned char>(item.LeftDelimiter[0]));
}

// The attribute byte of a FontID in block `b`: its low byte, 255 (none) standing for the text's.
uint8_t attrByte(const TSyntaxBlock& b, int fontId)
{
    // Example: FontID 0x0203 gives 3; FontID 0x01FF gives 255, so the low byte of FIText is used
    // instead.
    const uint8_t attr = static_cast<uint8_t>(fontId & 0xFF);
    return attr == 255 ? static_cast<uint8_t>(b.FIText & 0xFF) : attr;
}

// Items with an empty left delimiter stay in (they never match) so positions are kept.
template <typename List> std::vector<TActiveItem> activeItems(const List& list, const TSyntaxBlock& b)
{
    std::vector<TActiveItem> out;
    // Index keeps the position in the full list, so with item 1 of three inactive the result holds
    // Index 0 and 2.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].UseToken)
            out.push_back({ list[i].LeftDelimiter, static_cast<int>(i), attrByte(b, list[i].FontID) });
    return out;
}

void kindAttrs(const TSyntaxBlock& b, TCompiledBlock& cb)
{
    cb.TextAttr = attrByte(b, b.FIText);
    // Kinds not set below keep the text's attribute.
    cb.KindAttrs.fill(cb.TextAttr);
    cb.KindAttrs[tkLineDirective] = attrByte(b, b.UseLineDirectives ? b.FIDirective : b.FIText);
    cb.KindAttrs[tkInteger] = attrByte(b, b.UseNumbers ? b.FIIntNum : b.FIText);
    cb.KindAttrs[tkFloat] = attrByte(b, b.UseNumbers ? b.FIFloatNum : b.FIText);
    cb.KindAttrs[tkHexNumber] = attrByte(b, b.UseNumbers ? b.FIHexNum : b.FIText);
    cb.KindAttrs[tkIdentifier] = attrByte(b, b.UseIdentifiers ? b.FIIdentifier : b.FIText);
    cb.KindAttrs[tkSymbol] = attrByte(b, b.UseSymbols ? b.FISymbol : b.FIText);
}

// Uses the same UseToken filter as activeTexts, so entry k of IdentPrefixFonts belongs to entry k
// of IdentPrefixes.
std::vector<int> activeFonts(const TLineTokenList& list)
{
    std::vector<int> out;
    for (const TLineToken& item : list)
        if (item.UseToken)
            out.push_back(item.FontID);
    return out;
}

std::vector<std::string> activeTexts(const TLineTokenList& list)
{
    std::vector<std::string> out;
    for (const TLineToken& item : list)
        if (item.UseToken)
            out.push_back(item.LeftDelimiter);
    return out;
}

// Adds keyword set `index` of block `b` as the block's next active set. Empty keywords are
// dropped: they could never match a token.
void addKeywords(const TSyntaxBlock& b, int index, TCompiledBlock& cb)
{
    const TKeywordSet& set = b.KeywordSets[static_cast<size_t>(index)];
    // The position this set takes among the active sets, read before the push; every word below is
    // stored with it rather than with the scheme's index.
    const int active = static_cast<int>(cb.KeywordSets.size());
    cb.KeywordSets.push_back({ index, attrByte(b, set.FontID) });
    // Words are lowered here when the block is not case-sensitive, so lookups must lower the token
    // the same way.
    for (const std::string& word : SplitCommaText(b.CaseSensitive ? set.Keywords : LowerAscii(set.Keywords))) {
        if (word.empty())
            continue;
        cb.KeywordFirstChars.set(static_cast<unsigned char>(word[0]));
        // With no usable word, KeywordMinSize stays SIZE_MAX and KeywordMaxSize stays 0.
        cb.KeywordMinSize = std::min(cb.KeywordMinSize, word.size());
        cb.KeywordMaxSize = std::max(cb.KeywordMaxSize, word.size());
        cb.Keywords.Add(word, active);
    }
}

// The bytes around a position where BlockSwitches may find something (see TSwitchBytes):
// more may be marked than can switch, never fewer.
void switchBytes(const TSyntaxBlock& b, TCompiledBlock& cb)
{
    // Every table also carries the child entry bytes, so entering a child block is noticed however
    // the current block ends.
    auto table = [&](const TCharSet& before, const TCharSet& at) {
        TCompiledBlock::TSwitchBytes bytes;
        for (size_t ch = 0; ch < 256; ++ch) {
            bytes.Before[ch] = before[ch] || cb.EntryLastChars[ch];
            bytes.At[ch] = at[ch] || cb.EntryFirstChars[ch];
        }
        return bytes;
    };
    // Entry 0 has only the child entry bytes, for the outermost block, which has no end.
    cb.Switches.assign(1, table(TCharSet(), TCharSet()));
    // Two tables per delimiter, pushed in this order: for d = 1 they land at 3 (exclusive) and 4
    // (inclusive), matching 1 + 2 * d + inclusive.
    for (const TDelimiters& d : b.BlockDelimiters) {
        TCharSet end = d.EndChars;
        // The line end is seen as a line feed, as CheckBlockEnd does when the position is past the
        // last byte.
        end.set('\n');
        TCharSet before = end, at = end;
        if (!d.RightDelimiter.empty()) {
            // An inclusive end is checked after the delimiter, so its last byte stands before the
            // position; an exclusive end is checked where its first byte stands.
            addFirstChar(before, static_cast<unsigned char>(d.RightDelimiter.back()));
            addFirstChar(at, static_cast<unsigned char>(d.RightDelimiter[0]));
        }
        cb.Switches.push_back(table(TCharSet(), at));      // delimiters not part of the block
        cb.Switches.push_back(table(before, TCharSet()));  // part of it
    }
}

// The TByteKind bits of every byte in block `b`, the free symbol characters apart.
void byteKinds(const TSyntaxBlock& b, TCompiledBlock& cb)
{
    // Reads NumPrefixFirstChars, NumPairFirstChars and TokenFirstChars, so it must run after
    // Compile has filled them; the free symbol bit is added later, once every block is known.
    for (size_t ch = 0; ch < 256; ++ch) {
        const bool digit = ch >= '0' && ch <= '9';
        cb.ByteKinds[ch] = static_cast<uint8_t>((b.OtherIdentChars[ch] ? kByteIdentOther : 0)
            | (b.FirstIdentChars[ch] ? kByteIdentFirst : 0)
            | (digit || cb.NumPrefixFirstChars[ch] || cb.NumPairFirstChars[ch] ? kByteNumberFirst : 0)
            | (cb.TokenFirstChars[ch] ? kByteCommentOrString : 0) | (SymbolChars()[ch] ? kByteSymbol : 0));
    }
}

// Groups `entries` by the byte that `key` picks from each text, folded.
template <class Key> TEntryIndex entryIndex(const std::vector<TBlockEntry>& entries, Key key)
{
    // An empty list gives an index whose Start is all zero, so Of returns an empty span for every
    // byte.
    if (entries.empty())
        return {};
    std::array<std::vector<uint32_t>, 256> byFolded;
    for (size_t k = 0; k < entries.size(); ++k)
        byFolded[LowerAscii(key(entries[k].Text))].push_back(static_cast<uint32_t>(k));
    TEntryIndex index;
    // Both cases of a letter get the same folded group. Example: first bytes of "Begin" (0) and
    // "bar" (1) give byFolded['b'] = {0, 1}, copied once at 'B' and again at 'b', so Of('B') and
    // Of('b') both yield {0, 1}.
    for (size_t ch = 0; ch < 256; ++ch) {
        index.Start[ch] = static_cast<uint32_t>(index.Items.size());
        const std::vector<uint32_t>& group = byFolded[LowerAscii(static_cast<unsigned char>(ch))];
        index.Items.insert(index.Items.end(), group.begin(), group.end());
    }
    // The last bound, so Of(255) can read Start[256].
    index.Start[256] = static_cast<uint32_t>(index.Items.size());
    return index;
}

// Per delimiter of block `index`, the index of its way of ending anywhere in
// `scheme.ForcedEndSearches` (added when new), or -1. The outermost block never ends anywhere.
void forcedEndSearches(TCompiledScheme& scheme, size_t index)
{
    const TSyntaxBlock& b = scheme.BlockCopies[index];
    TCompiledBlock& cb = scheme.Blocks[index];
    for (const TDelimiters& d : b.BlockDelimiters) {
        // Entry -1 keeps the list parallel to BlockDelimiters.
        if (index == 0 || !d.EndAnywhere || !d.UseToken || d.RightDelimiter.empty()) {
            cb.ForcedEndSearches.push_back(-1);
            continue;
        }
        TForcedEndSearch search;
        search.Right = d.RightDelimiter;
        search.Inclusive = d.DelimitersArePartOfBlock;
        // An exclusive end is compared with the outermost block's case rule, as in the exclusive
        // branch of CheckBlockEnd.
        search.CaseSensitive = search.Inclusive ? b.CaseSensitive : scheme.BlockCopies[0].CaseSensitive;
        // Word checks are needed only when the delimiter's first byte can start an identifier;
        // otherwise WordChars stays empty, so such searches compare equal.
        search.CheckWords = b.FirstIdentChars[static_cast<unsigned char>(d.RightDelimiter[0])];
        if (search.CheckWords)
            search.WordChars = b.OtherIdentChars;
        auto& all = scheme.ForcedEndSearches;
        const auto same = std::find(all.begin(), all.end(), search);
        // When the search is new, `same` equals end(), whose offset is the index it gets from the
        // push below.
        cb.ForcedEndSearches.push_back(static_cast<int>(same - all.begin()));
        if (same == all.end())
            all.push_back(std::move(search));
    }
}

// Entry lists of the children of `parent` (blocks whose ParentID is its ID). Children or
// delimiter items past index 255 cannot be encoded in an entry value and are left out.
void childEntries(const TSyntaxBlockList& blocks, const TSyntaxBlock& parent, TCompiledBlock& out)
{
    // Child and item indexes must fit the 8 bits they get in an entry value.
    for (size_t child = 0; child < blocks.size() && child <= 255; ++child) {
        const TSyntaxBlock& b = blocks[child];
        if (b.ParentID != parent.ID)
            continue;
        for (size_t d = 0; d < b.BlockDelimiters.size() && d <= 255; ++d) {
            const TDelimiters& del = b.BlockDelimiters[d];
            if (!del.UseToken || del.LeftDelimiter.empty())
                continue;
            // Example: child 3, item 1, inclusive and case-sensitive gives 0x20000 | 0x10000 |
            // 0x300 | 1 = 0x30301.
            uint32_t value = uint32_t(del.DelimitersArePartOfBlock) << 17 | uint32_t(b.CaseSensitive) << 16
                | uint32_t(child) << 8 | uint32_t(d);
            const std::string& left = del.LeftDelimiter;
            const TBlockEntry entry { left, value,
                { LowerAscii(static_cast<unsigned char>(left[0])),
                    left.size() > 1 ? LowerAscii(static_cast<unsigned char>(left[1]))
                                    : static_cast<unsigned char>(0) } };
            // Inclusive entries are indexed by their first byte and exclusive ones by their last,
            // which is how switchBytes and the entry indexes look them up.
            if (del.DelimitersArePartOfBlock) {
                out.InclusiveEntries.push_back(entry);
                addFirstChar(out.EntryFirstChars, static_cast<unsigned char>(del.LeftDelimiter[0]));
            } else {
                out.ExclusiveEntries.push_back(entry);
                addFirstChar(out.EntryLastChars, static_cast<unsigned char>(del.LeftDelimiter.back()));
            }
        }
    }
}

}  // namespace

void TSyntaxScheme::Compile()
{
    // Runs before the blocks are copied, so the copies hold the upgraded form.
    UpgradeVersion();
    TCompiledScheme& c = compiled_;
    // Resets the chains to the outermost one alone, so chain indexes made before this compile no
    // longer apply.
    c.ChainList.assign(1, TBlockInfo {});
    c.BlockCopies = SyntaxBlocks;
    // Source pointers set below point into BlockCopies, so it must not be resized or reassigned
    // until the next Compile.
    c.Blocks.assign(c.BlockCopies.size(), TCompiledBlock {});

    TCharSet used;
    c.HasEndAnywhere = false;
    c.ForcedEndSearches.clear();
    // A first pass over all blocks, since the used set must be complete before FreeSymbolChars is
    // taken.
    for (const TSyntaxBlock& b : c.BlockCopies) {
        addUsedChars(used, b);
        for (const TDelimiters& d : b.BlockDelimiters)
            c.HasEndAnywhere |= d.UseToken && d.EndAnywhere && !d.RightDelimiter.empty();
    }
    for (size_t i = 0; i < c.BlockCopies.size(); ++i) {
        const TSyntaxBlock& b = c.BlockCopies[i];
        TCompiledBlock& cb = c.Blocks[i];
        cb.Source = &b;
        childEntries(c.BlockCopies, b, cb);
        // front() and back() are used without a check because childEntries skips empty left
        // delimiters.
        cb.InclusiveByFirst = entryIndex(
            cb.InclusiveEntries, [](const std::string& text) { return static_cast<unsigned char>(text.front()); });
        cb.ExclusiveByLast = entryIndex(
            cb.ExclusiveEntries, [](const std::string& text) { return static_cast<unsigned char>(text.back()); });
        cb.SingleLineComments = activeItems(b.SingleLineCommentDelimiters, b);
        cb.MultiLineComments = activeItems(b.MultiLineCommentDelimiters, b);
        cb.FullLineComments = activeItems(b.FullLineCommentDelimiters, b);
        cb.SingleLineStrings = activeItems(b.SingleLineStringDelimiters, b);
        cb.MultiLineStrings = activeItems(b.MultiLineStringDelimiters, b);
        kindAttrs(b, cb);
        cb.NumPrefixes = activeTexts(b.NumPrefixes);
        cb.NumSuffixes = activeTexts(b.NumSuffixes);
        cb.IdentPrefixes = activeTexts(b.IdentPrefixes);
        cb.IdentSuffixes = activeTexts(b.IdentSuffixes);
        // Comments and strings are looked for only where one of them can start.
        for (const auto* items : { &cb.SingleLineComments, &cb.MultiLineComments, &cb.FullLineComments,
                 &cb.SingleLineStrings, &cb.MultiLineStrings })
            for (const TActiveItem& item : *items)
                if (!item.Left.empty())
                    addFirstChar(cb.TokenFirstChars, static_cast<unsigned char>(item.Left[0]));
        // Affix sets come from the active texts, except the pairs, which take the whole list.
        addFirstChars(cb.NumPrefixFirstChars, cb.NumPrefixes);
        addFirstChars(cb.NumSuffixFirstChars, cb.NumSuffixes);
        addFirstChars(cb.NumPairFirstChars, b.NumPrefixesSuffixes);
        addFirstChars(cb.IdentPrefixFirstChars, cb.IdentPrefixes);
        addFirstChars(cb.IdentSuffixFirstChars, cb.IdentSuffixes);
        addFirstChars(cb.IdentPairFirstChars, b.IdentPrefixesSuffixes);
        // Parallel to BlockDelimiters; CheckBlockEnd indexes it with the cursor's delimiter.
        for (const TDelimiters& d : b.BlockDelimiters)
            cb.DelimiterHasEndChars.push_back(d.EndChars.any());
        // Must follow childEntries, since it reads EntryFirstChars and EntryLastChars.
        switchBytes(b, cb);
        byteKinds(b, cb);
        // Indexes restart from 0 because ForcedEndSearches was cleared above.
        forcedEndSearches(c, i);
        cb.IdentPrefixFonts = activeFonts(b.IdentPrefixes);
        cb.IdentSuffixFonts = activeFonts(b.IdentSuffixes);
        for (size_t k = 0; k < b.KeywordSets.size(); ++k)
            if (b.KeywordSets[k].UseToken)
                addKeywords(b, static_cast<int>(k), cb);
    }
    // Symbol characters that no block uses in any role.
    c.FreeSymbolChars = SymbolChars() & ~used;
    // Set on every block only now, since the used set spans all blocks.
    for (TCompiledBlock& cb : c.Blocks)
        for (size_t ch = 0; ch < 256; ++ch)
            if (c.FreeSymbolChars[ch])
                cb.ByteKinds[ch] |= kByteFreeSymbol;
    // Attributes are refreshed only when owner_ is set.
    if (owner_)
        RefreshAttributes();
}

}  // namespace lumatype
