// The highlighter component: scheme ownership, attribute lookups, listeners, and the line loop
// of the tokenizer with its block switches (entering and leaving nested blocks).
#include "highlight/dcSyntaxParser.h"

#include "highlight/dcGlobalOptions.h"
#include "highlight/dcSyntaxCursor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace lumatype {

namespace {
// Whether entry `e` stands at `at` of the line (exactly or without regard to ASCII case).
bool entryAt(const unsigned char* p, size_t len, size_t at, const TBlockEntry& e, bool caseSensitive)
{
    if (at >= len || LowerAscii(p[at]) != e.Folded[0])
        return false;
    if (e.Folded[1] != 0 && (at + 1 >= len || LowerAscii(p[at + 1]) != e.Folded[1]))
        return false;
    return MatchBytes(p, len, at, e.Text, caseSensitive);
}

// Cycles at one position that may enter or leave blocks before a token must be scanned. Chains
// are bounded, so this only guards against a mistake turning into a hang.
constexpr int kMaxRepeatsAtOnePosition = 4 * static_cast<int>(kMaxChains) + 8;
}  // namespace

TSyntaxParser::TSyntaxParser()
    : scheme_(this)
{
    globalListener_ = GlobalOptions().AddListener([this] {
        if (UseGlobalOptions())
            Refresh();
    });
    scheme_.Compile();
}

TSyntaxParser::~TSyntaxParser()
{
    GlobalOptions().RemoveListener(globalListener_);
    auto current = listeners_;
    for (TParserListener* l : current)
        l->ParserDestroyed(*this);
}

void TSyntaxParser::SetSyntaxScheme(const TSyntaxScheme& other)
{
    if (&other == &scheme_)
        return;
    scheme_.Clear();
    scheme_.Assign(other);  // rebuilds through us
}

void TSyntaxParser::SetDefaultAttr(const TAttrItem& attr)
{
    static_cast<TAttrItem&>(defaultAttr_) = attr;
    defaultAttr_.UseDefFont = true;  // the default attribute ignores these
    defaultAttr_.UseDefBack = true;
    Refresh();
}

void TSyntaxParser::SetUseGlobalOptions(bool on)
{
    if (scheme_.UseGlobalOptions == on)
        return;
    scheme_.UseGlobalOptions = on;
    Refresh();
}

void TSyntaxParser::BeginUpdate() { ++updateCount_; }

void TSyntaxParser::EndUpdate()
{
    if (updateCount_ > 0)
        --updateCount_;
    Refresh();
}

void TSyntaxParser::Refresh()
{
    if (updateCount_ > 0)
        return;
    scheme_.RefreshAttributes();
    auto current = listeners_;  // a listener may detach itself
    for (TParserListener* l : current)
        l->ParserChanged(*this);
}

void TSyntaxParser::Rebuild()
{
    scheme_.Compile();
    linePos_ = 0;
    Refresh();
}

const Font& TSyntaxParser::GetAttrFont(int n) const
{
    const TAttrItem* item = n >= 0 && n <= 255 ? scheme_.AttributeTable[static_cast<size_t>(n)] : nullptr;
    return (item ? item : &scheme_.FallbackAttribute)->ResolvedFont;
}

bool TSyntaxParser::GetAttrBackColor(int n, TColor& color) const
{
    const TAttrItem* item = n >= 0 && n <= 255 ? scheme_.AttributeTable[static_cast<size_t>(n)] : nullptr;
    color = (item ? item : &scheme_.FallbackAttribute)->ResolvedBackColor;
    return true;
}

void TSyntaxParser::PrepareLineAttrs(int, std::string_view text, std::string& attrs) const
{
    attrs.assign(text.size(), '\0');
}

void TSyntaxParser::AddListener(TParserListener* listener)
{
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void TSyntaxParser::RemoveListener(TParserListener* listener) { std::erase(listeners_, listener); }

int TSyntaxParser::SelectChain(uint32_t value, int direction, Cursor& c)
{
    std::vector<TBlockInfo>& chains = c.cs->ChainList;
    int index = 0;
    if (direction == 0) {
        index = value < chains.size() ? static_cast<int>(value) : 0;
    } else if (direction > 0) {
        int block = static_cast<int>(value >> 8 & 0xFF), delimiter = static_cast<int>(value & 0xFF);
        index = -1;
        for (int i = chains[static_cast<size_t>(c.chain)].FirstInner; i >= 0;
             i = chains[static_cast<size_t>(i)].NextBeside)
            if (chains[static_cast<size_t>(i)].Block == block
                && chains[static_cast<size_t>(i)].Delimiter == delimiter) {
                index = i;
                break;
            }
        if (index < 0) {
            if (chains.size() >= kMaxChains || static_cast<size_t>(block) >= c.cs->Blocks.size())
                return -1;  // cannot be carried in a line state: the block is not entered
            const TBlockInfo& outer = chains[static_cast<size_t>(c.chain)];
            TBlockInfo node { block, delimiter, c.chain, outer.Depth + 1 };
            index = static_cast<int>(chains.size());
            const std::vector<int>& searches = c.cs->Blocks[static_cast<size_t>(block)].ForcedEndSearches;
            if (static_cast<size_t>(delimiter) < searches.size())
                node.ForcedEndSearch = searches[static_cast<size_t>(delimiter)];
            node.ForcedEndNode = node.ForcedEndSearch >= 0 ? index : outer.ForcedEndNode;
            node.NextBeside = outer.FirstInner;
            chains.push_back(node);
            chains[static_cast<size_t>(c.chain)].FirstInner = index;
        }
    } else {
        index = std::max(chains[static_cast<size_t>(c.chain)].Outer, 0);
    }
    UseChain(c, index);
    return index;
}

void TSyntaxParser::UseChain(Cursor& c, int index)
{
    const TBlockInfo& node = c.cs->ChainList[static_cast<size_t>(index)];
    c.chain = index;
    c.forcedEndNode = node.ForcedEndNode;
    c.switches = nullptr;
    c.blockIndex = node.Block;
    c.cb = &c.cs->Blocks[static_cast<size_t>(node.Block)];
    c.b = c.cb->Source;
    c.delimiter = node.Delimiter;
    c.scanState = ssNormal;
    c.caseFlag = c.b->CaseSensitive;
    if (node.Block != 0 && node.Delimiter >= 0 && static_cast<size_t>(node.Delimiter) < c.b->BlockDelimiters.size())
        c.inclusive = c.b->BlockDelimiters[static_cast<size_t>(node.Delimiter)].DelimitersArePartOfBlock;
}

bool TSyntaxParser::EnterChild(Cursor& c, uint32_t value)
{
    if (SelectChain(value, +1, c) < 0)
        return false;
    c.inclusive = value >> 17 & 1;
    c.caseFlag = value >> 16 & 1;
    c.delimiter = static_cast<int>(value & 0xFF);
    return true;
}

// The block switches at the current position; returns whether the cycle repeats there.
// `forcedEnd`: a block has just been left here by its EndAnywhere delimiter, which counts as
// the block end of this position.
bool TSyntaxParser::BlockSwitches(Cursor& c, bool& repeat, bool forcedEnd)
{
    // Without a repeat the block end is looked for once here; nothing entered, the same look
    // at the same place would only find the same.
    const bool looked = !forcedEnd && !repeat;
    const bool ended = forcedEnd || (looked && CheckBlockEnd(c));
    const TCompiledBlock& B = *c.cb;
    const TSyntaxBlock& bs = *c.b;
    bool entered = false, reopen = false;
    if (c.pos > 0) {
        for (const uint32_t k : B.ExclusiveByLast.Of(c.p[c.pos - 1])) {
            const TBlockEntry& e = B.ExclusiveEntries[k];
            const size_t n = e.Text.size();
            if (c.pos < n || !entryAt(c.p, c.len, c.pos - n, e, bs.CaseSensitive))
                continue;
            unsigned char first = static_cast<unsigned char>(e.Text[0]);
            if (bs.FirstIdentChars[first] && c.pos - n > 0 && bs.OtherIdentChars[c.p[c.pos - n - 1]])
                continue;
            if (EnterChild(c, e.Value)) {
                entered = true;
                reopen = ended ? true : !CheckBlockEnd(c);
                break;
            }
        }
    }
    if (c.pos < c.len) {
        for (const uint32_t k : B.InclusiveByFirst.Of(c.p[c.pos])) {
            const TBlockEntry& e = B.InclusiveEntries[k];
            const size_t n = e.Text.size();
            if (!entryAt(c.p, c.len, c.pos, e, c.caseFlag))
                continue;
            unsigned char first = static_cast<unsigned char>(e.Text[0]);
            if (bs.FirstIdentChars[first] && c.pos + n < c.len && bs.OtherIdentChars[c.p[c.pos + n]])
                continue;
            if (EnterChild(c, e.Value)) {
                entered = true;
                c.stringFrom = c.pos + n;
                break;
            }
        }
    }
    repeat = reopen || (!entered && !ended && !looked && CheckBlockEnd(c));
    return repeat;
}

uint8_t TSyntaxParser::TokenAttr(const Cursor& c) const
{
    const TCompiledBlock& cb = *c.cb;
    if (c.affixFont >= 0 && (c.tokenId == tkIdentifier || c.tokenId == tkKeyword || c.tokenId == tkText)) {
        const uint8_t attr = static_cast<uint8_t>(c.affixFont & 0xFF);
        return attr == 255 ? cb.TextAttr : attr;
    }
    // An item's own attribute; the text's for an item that is not there.
    auto item = [&](const auto& items) {
        return c.tokenItem >= 0 && static_cast<size_t>(c.tokenItem) < items.size()
            ? items[static_cast<size_t>(c.tokenItem)].Attr
            : cb.TextAttr;
    };
    switch (c.tokenId) {
    case tkSingleLineComment:
        return item(cb.SingleLineComments);
    case tkMultiLineComment:
        return item(cb.MultiLineComments);
    case tkFullLineComment:
        return item(cb.FullLineComments);
    case tkSingleLineString:
        return item(cb.SingleLineStrings);
    case tkMultiLineString:
        return item(cb.MultiLineStrings);
    case tkKeyword:
        return item(cb.KeywordSets);
    default:
        return c.tokenId >= 0 && static_cast<size_t>(c.tokenId) < cb.KindAttrs.size()
            ? cb.KindAttrs[static_cast<size_t>(c.tokenId)]
            : cb.TextAttr;
    }
}

namespace {

// The token kinds whose attribute is their item's (a comment, string or keyword set), not the
// block's KindAttrs entry.
constexpr uint32_t kItemKinds = 1u << tkSingleLineComment | 1u << tkMultiLineComment | 1u << tkFullLineComment
    | 1u << tkSingleLineString | 1u << tkMultiLineString | 1u << tkKeyword;

// Whether the token's attribute is simply its block's for its kind (no item, no affix font).
inline bool kindAttrOnly(int tokenId, int affixFont)
{
    return affixFont < 0 && static_cast<unsigned>(tokenId) <= tkSymbol && !(kItemKinds >> tokenId & 1);
}

// Writes `attr` over out[from, to). Most tokens are short: up to eight bytes take two stores
// that may overlap, not a call.
inline void fillAttr(unsigned char* out, size_t from, size_t to, uint8_t attr)
{
    unsigned char* at = out + from;
    const size_t n = to - from;
    if (n >= 4 && n <= 8) {
        const uint32_t four = 0x01010101u * attr;
        std::memcpy(at, &four, 4);
        std::memcpy(at + n - 4, &four, 4);
    } else if (n >= 2 && n < 4) {
        const uint16_t two = static_cast<uint16_t>(0x0101u * attr);
        std::memcpy(at, &two, 2);
        std::memcpy(at + n - 2, &two, 2);
    } else if (n == 1) {
        *at = attr;
    } else if (n > 8) {
        std::memset(at, attr, n);
    }
}

// The active list that an open comment or string (scan state 1..3) refers to.
const std::vector<TActiveItem>* openItems(const TCompiledBlock& cb, int scanState)
{
    switch (scanState) {
    case ssMultiLineComment:
        return &cb.MultiLineComments;
    case ssContinuedString:
        return &cb.SingleLineStrings;
    case ssMultiLineString:
        return &cb.MultiLineStrings;
    default:
        return nullptr;
    }
}

// The token kind of an open comment, string or directive.
int openTokenID(int scanState)
{
    switch (scanState) {
    case ssMultiLineComment:
        return tkMultiLineComment;
    case ssContinuedString:
        return tkSingleLineString;
    case ssMultiLineString:
        return tkMultiLineString;
    default:
        return tkLineDirective;
    }
}

}  // namespace

uint32_t TSyntaxParser::ParseLine(std::string_view text, uint32_t startState, std::string& attrs)
{
    const size_t len = std::min(text.size(), attrs.size());
    TCompiledScheme& cs = scheme_.Compiled();
    if (len == 0 || cs.Blocks.empty() || cs.ChainList.empty())
        return startState;

    Cursor c;
    c.p = reinterpret_cast<const unsigned char*>(text.data());
    c.len = len;
    c.lineLen = len;
    c.cs = &cs;
    const TLineState start = TLineState::Unpack(startState);
    UseChain(c, start.ChainIndex < cs.ChainList.size() ? start.ChainIndex : 0);
    const int chainDelimiter = c.delimiter;
    c.inclusive = start.InclusiveFlag;
    c.caseFlag = start.CaseFlag;
    // Only 6 bits of the delimiter travel in the state; the chain knows the whole index.
    c.delimiter = chainDelimiter >= 0 && (chainDelimiter & 0x3F) == start.DelimiterIndex ? chainDelimiter
                                                                                         : start.DelimiterIndex;
    c.scanState = start.ScanState;
    c.tokenItem = start.TokenItem;
    if (c.scanState > ssLineDirective)
        c.scanState = ssNormal;
    if (const auto* items = openItems(*c.cb, c.scanState); items && static_cast<size_t>(c.tokenItem) >= items->size())
        c.scanState = ssNormal;  // a state from before the scheme changed

    unsigned char* out = reinterpret_cast<unsigned char*>(attrs.data());
    size_t tokenStart = 0;
    int previousScan = c.scanState;
    bool repeat = false;
    int repeatsHere = 0;
    for (;;) {
        if (c.pos != len)
            c.tokenId = tkText;
        c.affixFont = -1;
        // A block that ends anywhere also ends an open comment or string of its own here; the
        // part of it scanned so far is reported as a whole token.
        const int openScan = c.scanState;
        const bool forcedEnd = openScan != ssNormal && ForcedEndAt(c);
        if (forcedEnd) {
            if (OnGetToken && previousScan != ssNormal)
                OnGetToken(*this, openTokenID(openScan), tokenText_);
            previousScan = ssNormal;
        }
        if (c.scanState == ssNormal
            && (repeat || forcedEnd || c.maySwitchHere() || (c.chainEndsAnywhere() && ForcedEndHere(c)))
            && BlockSwitches(c, repeat, forcedEnd)) {
            if (++repeatsHere < kMaxRepeatsAtOnePosition)
                continue;
            repeat = false;
        }
        repeatsHere = 0;
        if (c.pendingStringClose) {
            c.pendingStringClose = false;
            c.scanState = ssNormal;
        }
        if (c.pos >= len) {
            TLineState end { static_cast<uint8_t>(c.chain), c.inclusive, c.caseFlag,
                static_cast<uint8_t>(c.delimiter & 0x3F), static_cast<uint8_t>(c.scanState),
                static_cast<uint8_t>(c.tokenItem) };
            return end.Pack();
        }
        const size_t before = c.pos;
        if (c.chainEndsAnywhere())
            c.len = NextForcedEnd(c);  // the token stops where a block must end
        ScanToken(c);
        c.len = len;
        if (c.pos <= before)
            c.pos = before + 1;  // every token takes at least one byte
        c.pos = std::min(c.pos, len);
        if (c.tokenId > tkLineDirective)
            c.directiveAllowed = false;
        if (c.tokenId != tkText)
            c.fullLineCommentAllowed = false;
        fillAttr(out, tokenStart, c.pos,
            kindAttrOnly(c.tokenId, c.affixFont) ? c.cb->KindAttrs[static_cast<size_t>(c.tokenId)] : TokenAttr(c));
        if (OnGetToken) {
            std::string_view piece(text.data() + tokenStart, c.pos - tokenStart);
            if (previousScan == ssNormal)
                tokenText_.assign(piece);
            else
                tokenText_.append(piece);
            if (c.scanState == ssNormal)
                OnGetToken(*this, c.tokenId, tokenText_);
            previousScan = c.scanState;
        }
        tokenStart = c.pos;
    }
}

}  // namespace lumatype
