#pragma once
// What Compile makes of a scheme for the tokenizer: per block the active delimiter lists,
// entry lists of its child blocks and keyword buckets, the block chains carried in line states,
// and the free symbol characters. Self-contained copies, so a scheme edited without a Rebuild
// can never make the tokenizer read freed memory.
#include "highlight/dcCharSet.h"
#include "highlight/dcKeywordTable.h"
#include "highlight/dcSyntaxBlock.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lumatype {

// One node of a block chain: the block, the BlockDelimiters item that opened it (-1 for the
// outermost block) and the index of the chain entry that holds the rest of the chain outwards
// (-1 for none). Chains are unique in the list, so equal outer chains have equal indexes.
// ForcedEndNode: the innermost entry of the chain, this one or one outwards (the outermost
// apart), whose block ends anywhere; -1 when none does, as in most chains, and then no forced
// end is looked for at each token. Chains with the same such entry end at the same places.
// ForcedEndSearch: how this entry's block ends anywhere (an index of
// TCompiledScheme::ForcedEndSearches), -1 when it does not.
// FirstInner, NextBeside: the chains made so far that have this one as Outer, as a list
// through the chain list (-1 ends it), so entering a block finds its chain among those alone.
struct TBlockInfo {
    int Block = 0;
    int Delimiter = -1;
    int Outer = -1;
    int Depth = 1;
    int ForcedEndNode = -1;
    int ForcedEndSearch = -1;
    int FirstInner = -1;
    int NextBeside = -1;
};

// A way a block ends anywhere: its right delimiter, compared with this case rule, where it does
// not cut into a word of WordChars on either side (none to check when the delimiter's first
// byte cannot start a word). Inclusive: the block ends after the delimiter, not before it.
// Blocks that end alike share one, so a line is searched once for all of them.
struct TForcedEndSearch {
    std::string Right;
    bool CaseSensitive = false;
    bool CheckWords = false;
    bool Inclusive = false;
    TCharSet WordChars;
    bool operator==(const TForcedEndSearch&) const = default;
};

// A left delimiter of a child block with its entry value: bit 17 DelimitersArePartOfBlock,
// bit 16 the child's CaseSensitive, bits 8..15 the child's index, bits 0..7 the item's index.
// Folded: the first two bytes of the text with ASCII letters in lower case (the second 0 for a
// one-byte text), compared before the whole text, as most places hold none of the entries.
struct TBlockEntry {
    std::string Text;
    uint32_t Value = 0;
    std::array<unsigned char, 2> Folded {};
};

// An active comment or string item: its left delimiter, its index in the collection and the
// attribute byte of its tokens.
struct TActiveItem {
    std::string Left;
    int Index = 0;
    uint8_t Attr = 0;
};

// An active keyword set: its index in the block's KeywordSets and the attribute byte of its
// keywords (the words themselves are in the block's keyword table).
struct TKeywordBuckets {
    int SetIndex = 0;
    uint8_t Attr = 0;
};

// The bits of TCompiledBlock::ByteKinds.
enum TByteKind : uint8_t {
    kByteIdentOther = 1,       // in the block's OtherIdentChars
    kByteIdentFirst = 2,       // in its FirstIdentChars
    kByteNumberFirst = 4,      // a digit, or the first of a number prefix or prefix-suffix pair (both cases)
    kByteCommentOrString = 8,  // the first of an active comment or string delimiter (both cases)
    kByteFreeSymbol = 16,      // in the scheme's FreeSymbolChars
    kByteSymbol = 32,          // in SymbolChars()
};

// The entries of a list grouped by one byte of theirs (the first or the last), in list order
// within a group: Of(ch) answers which entries can stand where that byte is ch, either case.
struct TEntryIndex {
    std::array<uint32_t, 257> Start {};
    std::vector<uint32_t> Items;
    std::span<const uint32_t> Of(unsigned char ch) const
    {
        return { Items.data() + Start[ch], Items.data() + Start[ch + 1u] };
    }
};

struct TCompiledBlock {
    const TSyntaxBlock* Source = nullptr;  // points into TCompiledScheme::BlockCopies
    std::vector<TBlockEntry> InclusiveEntries, ExclusiveEntries;
    TEntryIndex InclusiveByFirst;  // the inclusive entries by their first byte
    TEntryIndex ExclusiveByLast;   // the exclusive entries by their last byte
    std::vector<TActiveItem> SingleLineComments, MultiLineComments, FullLineComments, SingleLineStrings,
        MultiLineStrings;
    std::vector<std::string> NumPrefixes, NumSuffixes, IdentPrefixes, IdentSuffixes;
    std::vector<int> IdentPrefixFonts, IdentSuffixFonts;  // FontID of each active prefix and suffix
    std::vector<TKeywordBuckets> KeywordSets;
    // Every keyword (lower case unless the block is case-sensitive) with the first of KeywordSets
    // that holds it; the bytes they start with and their sizes for a quick reject.
    TKeywordTable Keywords;
    TCharSet KeywordFirstChars;
    size_t KeywordMinSize = SIZE_MAX, KeywordMaxSize = 0;
    // The attribute byte of each token kind whose attribute comes from the block (not from an
    // item): the kind's own FontID where the block uses the kind, else the text's.
    std::array<uint8_t, 13> KindAttrs {};
    uint8_t TextAttr = 0;
    TCharSet EntryLastChars;   // last characters of the exclusive entries (quick reject)
    TCharSet EntryFirstChars;  // first characters of the inclusive entries, both cases
    TCharSet TokenFirstChars;  // first characters of the active comment and string delimiters, both cases
    // First characters, both cases, of the number and identifier affixes (quick rejects: most
    // tokens start with none of them). The prefix-suffix pairs are taken whether active or not,
    // as the tokenizer tries them all.
    TCharSet NumPrefixFirstChars, NumSuffixFirstChars, NumPairFirstChars;
    TCharSet IdentPrefixFirstChars, IdentSuffixFirstChars, IdentPairFirstChars;
    // What each byte can start or continue in this block (TByteKind bits): one load answers
    // the first questions about a token's first byte, and the identifier loop's.
    std::array<uint8_t, 256> ByteKinds {};
    // Per item of the block's BlockDelimiters: its index in TCompiledScheme::ForcedEndSearches
    // when it ends the block anywhere, else -1.
    std::vector<int> ForcedEndSearches;
    // Per item of the block's BlockDelimiters: whether it has end characters.
    std::vector<bool> DelimiterHasEndChars;
    // The bytes before and at a position where the tokenizer may switch blocks: a child's
    // entry ends before it or starts at it, or the block may end there (by an end character,
    // the line end taken as a line feed, or the last or first byte of its right delimiter in
    // both cases). [0] for no end (the outermost block); [1 + 2 * d + inclusive] when in the
    // block by item d of BlockDelimiters, its delimiters part of the block or not.
    struct TSwitchBytes {
        std::array<uint8_t, 256> Before {}, At {};
    };
    std::vector<TSwitchBytes> Switches;
};

struct TCompiledScheme {
    std::vector<TSyntaxBlock> BlockCopies;  // the blocks as compiled
    std::vector<TCompiledBlock> Blocks;
    std::vector<TBlockInfo> ChainList;  // entry 0 is the outermost chain
    TCharSet FreeSymbolChars;
    bool HasEndAnywhere = false;  // some active delimiter ends its block anywhere
    std::vector<TForcedEndSearch> ForcedEndSearches;
};

// Only this many chains fit in the 8 bits of a line state; no more are made.
constexpr size_t kMaxChains = 256;

}  // namespace lumatype
