// ScanOtherToken and the Try… routines: what one token at the current position is.
#include "highlight/dcSyntaxCursor.h"
#include "highlight/dcSyntaxParser.h"

namespace lumatype {

namespace {

bool isDigit(unsigned char ch) { return ch >= '0' && ch <= '9'; }
bool isHexDigit(unsigned char ch) { return isDigit(ch) || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f'); }

// Matches at the current position but only within c.len, which may be a forced block end rather
// than the line end, and by the block's CaseSensitive setting rather than the cursor's caseFlag;
// an empty text never matches.
bool matchHere(const TSyntaxParser::Cursor& c, std::string_view text)
{
    return MatchBytes(c.p, c.len, c.pos, text, c.b->CaseSensitive);
}

}  // namespace

// Tries multi-line, then full-line, then single-line comments, taking the first item of each list
// whose left delimiter stands here and passes the word-boundary rule; a later kind is tried only
// when every earlier one found nothing.
bool TSyntaxParser::TryComments(Cursor& c)
{
    const TSyntaxBlock& b = *c.b;
    const TCompiledBlock& cb = *c.cb;
    auto find = [&](const std::vector<TActiveItem>& items) -> int {
        for (size_t k = 0; k < items.size(); ++k) {
            const std::string& left = items[k].Left;
            // With a left delimiter such as "rem", the text "remark" is refused: 'r' is an
            // identifier-first byte and the byte after the delimiter, 'a', is an identifier
            // character.
            if (matchHere(c, left) && c.boundaryHolds(static_cast<unsigned char>(left[0]), c.pos + left.size()))
                return static_cast<int>(k);
        }
        return -1;
    };
    if (b.UseMultiLineComments) {
        if (int k = find(cb.MultiLineComments); k >= 0) {
            c.tokenId = tkMultiLineComment;
            c.scanState = ssMultiLineComment;
            c.tokenItem = k;
            // The token covers only the left delimiter; ScanOpenToken then looks for the right one
            // from here under ssMultiLineComment.
            c.pos += cb.MultiLineComments[static_cast<size_t>(k)].Left.size();
            return true;
        }
    }
    // fullLineCommentAllowed is cleared by ParseLine after any token that is not tkText, so only
    // blanks may come before a full-line comment.
    if (b.UseFullLineComments && c.fullLineCommentAllowed) {
        if (int k = find(cb.FullLineComments); k >= 0) {
            c.tokenId = tkFullLineComment;
            c.tokenItem = k;
            // Both line-comment kinds run to c.len, which stops at a forced block end if one lies
            // ahead on the line.
            c.pos = c.len;
            return true;
        }
    }
    if (b.UseSingleLineComments) {
        if (int k = find(cb.SingleLineComments); k >= 0) {
            c.tokenId = tkSingleLineComment;
            c.scanState = ssNormal;
            c.tokenItem = k;
            c.pos = c.len;
            return true;
        }
    }
    return false;
}

// An empty prefix never matches, so a block without a prefix has no directives; directiveSeen lets
// ScanOpenToken return to the directive after a multi-line comment inside it closes.
bool TSyntaxParser::TryLineDirective(Cursor& c)
{
    const std::string& prefix = c.b->LineDirectivePrefix;
    if (!matchHere(c, prefix))
        return false;
    c.pos += prefix.size();
    c.directiveSeen = true;
    c.tokenId = tkLineDirective;
    // A prefix that ends the segment leaves no open directive for later bytes.
    if (c.pos < c.len)
        c.scanState = ssLineDirective;
    return true;
}

// Multi-line strings are tried before single-line ones; within each kind the first matching item
// wins.
bool TSyntaxParser::TryStrings(Cursor& c)
{
    const TSyntaxBlock& b = *c.b;
    const TCompiledBlock& cb = *c.cb;
    if (b.UseMultiLineStrings) {
        for (size_t k = 0; k < cb.MultiLineStrings.size(); ++k) {
            const std::string& left = cb.MultiLineStrings[k].Left;
            if (matchHere(c, left) && c.boundaryHolds(static_cast<unsigned char>(left[0]), c.pos + left.size())) {
                c.tokenId = tkMultiLineString;
                c.scanState = ssMultiLineString;
                c.tokenItem = static_cast<int>(k);
                c.pos += left.size();
                return true;
            }
        }
    }
    if (b.UseSingleLineStrings) {
        for (size_t k = 0; k < cb.SingleLineStrings.size(); ++k) {
            const std::string& left = cb.SingleLineStrings[k].Left;
            if (!matchHere(c, left))
                continue;
            const unsigned char first = static_cast<unsigned char>(left[0]);
            const unsigned char last = static_cast<unsigned char>(left.back());
            // A single-line string is refused only when its delimiter both starts with an
            // identifier-first byte and ends with an identifier character and an identifier
            // character follows, so a delimiter like '"' is never refused.
            if (!c.isFirst(first) || !b.OtherIdentChars[last] || !c.isOther(c.pos + left.size())) {
                c.tokenId = tkSingleLineString;
                c.tokenItem = static_cast<int>(k);
                c.pos += left.size();
                // A delimiter ending the segment opens nothing: the token is the delimiter alone.
                if (c.pos < c.len)
                    c.scanState = ssContinuedString;
                return true;
            }
        }
    }
    return false;
}

bool TSyntaxParser::TryInteger(Cursor& c)
{
    if (c.pos >= c.len || !isDigit(c.p[c.pos]))
        return false;
    c.pos = c.skip(c.pos + 1, isDigit);
    c.tokenId = tkInteger;
    return true;
}

// "12." reads as a float, as the dot needs no digits after it; an exponent counts only with at
// least one digit, so in "3e+" the token is the integer "3" and the scan resumes at 'e'.
bool TSyntaxParser::TryFloat(Cursor& c)
{
    if (!TryInteger(c))
        return false;
    bool floating = false;
    if (c.at(c.pos, '.')) {
        floating = true;
        c.pos = c.skip(c.pos + 1, isDigit);
    }
    if (c.at(c.pos, 'e') || c.at(c.pos, 'E')) {
        const size_t e = c.pos++;
        if (c.at(c.pos, '+') || c.at(c.pos, '-'))
            ++c.pos;
        const size_t digits = c.pos;
        c.pos = c.skip(c.pos, isDigit);
        if (c.pos > digits)
            floating = true;
        else
            c.pos = e;
    }
    c.tokenId = floating ? tkFloat : tkInteger;
    return true;
}

bool TSyntaxParser::HexDigits(Cursor& c)
{
    if (c.pos >= c.len || !isHexDigit(c.p[c.pos]))
        return false;
    c.pos = c.skip(c.pos + 1, isHexDigit);
    c.tokenId = tkHexNumber;
    return true;
}

// The first prefix that stands here is used and the others are never tried; with no digits after
// it the token is that prefix alone as a symbol, and the call still succeeds.
bool TSyntaxParser::TryNumberPrefix(Cursor& c)
{
    if (!c.startsHere(c.cb->NumPrefixFirstChars))
        return false;
    const auto& prefixes = c.cb->NumPrefixes;
    for (size_t k = 0; k < prefixes.size(); ++k) {
        if (!matchHere(c, prefixes[k]))
            continue;
        c.pos += prefixes[k].size();
        const size_t start = c.pos;
        bool digits = false;
        if (TryFloat(c)) {
            digits = true;
            if (c.tokenId == tkInteger) {
                // After "0x", "12ab" reads "12" as an integer and HexDigits runs on over "ab";
                // with no hex letter after it the token stays tkInteger.
                HexDigits(c);  // decimal digits running on into hex letters
            } else if (c.pos < c.len && isHexDigit(c.p[c.pos])) {
                // "0x1e5f", "#7e99b6": what read as an exponent is hex digits, and so is the rest.
                c.pos = start;
                HexDigits(c);
            }
        } else {
            digits = HexDigits(c);
        }
        if (digits) {
            c.scanState = ssNormal;
            c.tokenItem = static_cast<int>(k);
        } else {
            c.tokenId = tkSymbol;
        }
        return true;
    }
    return false;
}

// Only moves past a suffix and records its index; the token kind stays what the digits before it
// made it.
bool TSyntaxParser::TryNumberSuffix(Cursor& c)
{
    if (!c.startsHere(c.cb->NumSuffixFirstChars))
        return false;
    const auto& suffixes = c.cb->NumSuffixes;
    for (size_t k = 0; k < suffixes.size(); ++k)
        if (matchHere(c, suffixes[k])) {
            c.tokenItem = static_cast<int>(k);
            c.pos += suffixes[k].size();
            return true;
        }
    return false;
}

// Tries paired prefix/suffix numbers, a prefix with suffixes, a plain prefix, then digits with a
// suffix; any form that fails puts the position back to where the token began.
bool TSyntaxParser::TryExtendedNumber(Cursor& c)
{
    const TSyntaxBlock& b = *c.b;
    const size_t saved = c.pos;
    auto moreSuffixes = [&] {
        if (b.UseMultipleNumSuffixes)
            while (TryNumberSuffix(c)) { }
    };
    if (b.UsePrefixedSuffixedNumbers) {
        if (!b.UsePSNumComposition) {
            const size_t pairs = c.startsHere(c.cb->NumPairFirstChars) ? b.NumPrefixesSuffixes.size() : 0;
            for (size_t k = 0; k < pairs; ++k) {
                const TBlockToken& item = b.NumPrefixesSuffixes[k];
                if (!matchHere(c, item.LeftDelimiter))
                    continue;
                c.pos += item.LeftDelimiter.size();
                // HexDigits also takes decimal digits, so a pair matches "0"–"9" as well, and the
                // token becomes tkHexNumber.
                if (HexDigits(c) && matchHere(c, item.RightDelimiter)) {
                    c.tokenItem = static_cast<int>(k);
                    c.pos += item.RightDelimiter.size();
                    return true;
                }
                c.pos = saved;
            }
        } else if (TryNumberPrefix(c)) {
            // Further suffixes are taken only after a first one, and only with
            // UseMultipleNumSuffixes.
            if (TryNumberSuffix(c))
                moreSuffixes();
            return true;
        }
    }
    // With composition on, prefixed numbers were already tried above.
    if (b.UsePrefixedNumbers && !(b.UsePrefixedSuffixedNumbers && b.UsePSNumComposition) && TryNumberPrefix(c))
        return true;
    if (b.UseSuffixedNumbers && c.pos < c.len && isDigit(c.p[c.pos])) {
        TryFloat(c);
        // Without a suffix the float read here is dropped by the reset below; ScanOtherToken's own
        // TryFloat reads it again.
        if (TryNumberSuffix(c)) {
            moreSuffixes();
            return true;
        }
    }
    c.pos = saved;
    return false;
}

// Needs an identifier-first byte of the current block, then takes every identifier character after
// it; it leaves the token kind unchanged.
bool TSyntaxParser::IdentChars(Cursor& c)
{
    if (c.pos >= c.len || !c.isFirst(c.p[c.pos]))
        return false;
    const std::array<uint8_t, 256>& kinds = c.cb->ByteKinds;
    c.pos = c.skip(c.pos + 1, [&kinds](unsigned char ch) { return kinds[ch] & kByteIdentOther; });
    return true;
}

// Prefixed forms succeed at once: the token keeps the TokenID it has (0, or 12 after a prefix
// that led nowhere), so it takes the block's text attribute rather than the identifier's.
bool TSyntaxParser::TryIdentifier(Cursor& c)
{
    const TSyntaxBlock& b = *c.b;
    const size_t start = c.pos;
    if (b.UsePrefixedSuffixedIdentifiers && c.startsHere(c.cb->IdentPairFirstChars)) {
        for (size_t k = 0; k < b.IdentPrefixesSuffixes.size(); ++k) {
            const TBlockToken& item = b.IdentPrefixesSuffixes[k];
            const size_t itemStart = c.pos;
            if (!matchHere(c, item.LeftDelimiter))
                continue;
            c.pos += item.LeftDelimiter.size();
            // The pair form needs both delimiters around identifier characters; on failure only
            // this item's delimiter is undone and the next pair is tried from the same place.
            if (IdentChars(c) && matchHere(c, item.RightDelimiter)) {
                c.tokenItem = static_cast<int>(k);
                c.pos += item.RightDelimiter.size();
                if (b.UseAffixFonts)
                    c.affixFont = item.FontID;
                return true;
            }
            c.pos = itemStart;
        }
    }
    if (b.UsePrefixedIdentifiers && c.startsHere(c.cb->IdentPrefixFirstChars)) {
        const auto& prefixes = c.cb->IdentPrefixes;
        for (size_t k = 0; k < prefixes.size(); ++k) {
            if (!matchHere(c, prefixes[k]))
                continue;
            c.pos += prefixes[k].size();  // the move stays, also when no identifier follows
            if (IdentChars(c)) {
                c.tokenItem = static_cast<int>(k);
                if (b.UseAffixFonts)
                    c.affixFont = c.cb->IdentPrefixFonts[k];
                return true;
            }
            // A prefix with nothing after it marks the token a symbol, and the next prefix is
            // tried from the advanced position.
            c.tokenId = tkSymbol;
        }
    }
    const bool result = IdentChars(c);
    // A suffix is consumed even after no identifier, but the reset below then drops it with the
    // rest.
    if (b.UseSuffixedIdentifiers && c.startsHere(c.cb->IdentSuffixFirstChars)) {
        const auto& suffixes = c.cb->IdentSuffixes;
        for (size_t k = 0; k < suffixes.size(); ++k)
            if (matchHere(c, suffixes[k])) {
                c.tokenItem = static_cast<int>(k);
                c.pos += suffixes[k].size();
                if (b.UseAffixFonts && result)
                    c.affixFont = c.cb->IdentSuffixFonts[k];
                break;
            }
    }
    if (!result) {
        c.pos = start;
        return false;
    }
    // The keyword is looked up over everything from `start`, including any prefix or suffix just
    // taken.
    if (b.UseKeywords && KeywordLookup(c, start))
        return true;
    c.tokenId = tkIdentifier;
    c.scanState = ssNormal;
    return true;
}

bool TSyntaxParser::KeywordLookup(Cursor& c, size_t start)
{
    const TCompiledBlock& cb = *c.cb;
    if (cb.KeywordSets.empty() || c.pos <= start)
        return false;
    const bool lower = !c.b->CaseSensitive;
    const size_t size = c.pos - start;
    const unsigned char first = lower ? LowerAscii(c.p[start]) : c.p[start];
    // For a case-insensitive block the first byte is folded to lower case before the first-byte
    // check, and Find is told to fold the rest.
    if (!cb.KeywordFirstChars[first] || size < cb.KeywordMinSize || size > cb.KeywordMaxSize)
        return false;  // no keyword of any set starts so or is so long
    const int set = cb.Keywords.Find(c.p + start, size, lower);
    if (set < 0)
        return false;
    c.tokenId = tkKeyword;
    c.scanState = ssNormal;
    // tokenItem becomes the index of the keyword set, which TokenAttr uses for the attribute.
    c.tokenItem = set;
    return true;
}

void TSyntaxParser::ScanOpenToken(Cursor& c)
{
    const TSyntaxBlock& b = *c.b;
    const bool wraps = b.UseMetaSymbol && b.UseMetaToWrapLines;
    const unsigned char meta = static_cast<unsigned char>(b.MetaSymbol);
    if (c.scanState == ssLineDirective) {
        if (b.UseComments && TryComments(c))
            return;
        c.tokenId = tkLineDirective;
        // Inside a directive each step takes one byte, so a comment is looked for at every
        // position of it.
        ++c.pos;
        // The directive closes at the segment end unless lines wrap and the byte before c.len is
        // the meta symbol.
        if (c.pos >= c.len && !(wraps && c.p[c.len - 1] == meta))
            c.scanState = ssNormal;
        return;
    }
    // An open comment (1) or string (2, 3): look for its right delimiter.
    const bool comment = c.scanState == ssMultiLineComment;
    const std::vector<TActiveItem>& active = comment ? c.cb->MultiLineComments
        : c.scanState == ssContinuedString           ? c.cb->SingleLineStrings
                                                     : c.cb->MultiLineStrings;
    const TBlockTokenList& list = comment  ? b.MultiLineCommentDelimiters
        : c.scanState == ssContinuedString ? b.SingleLineStringDelimiters
                                           : b.MultiLineStringDelimiters;
    c.tokenId = comment                    ? tkMultiLineComment
        : c.scanState == ssContinuedString ? tkSingleLineString
                                           : tkMultiLineString;
    // A tokenItem past the active list leaves `r` empty, which FindBytes never finds, so the item
    // stays open to c.len.
    std::string_view r;
    if (static_cast<size_t>(c.tokenItem) < active.size())
        r = list[static_cast<size_t>(active[static_cast<size_t>(c.tokenItem)].Index)].RightDelimiter;
    const size_t at = FindBytes(c.p, c.len, c.pos, r, b.CaseSensitive);
    // Only the first occurrence of the right delimiter is judged: one that starts with an
    // identifier-first byte is refused when identifier characters stand right before or after it.
    const bool closes = at != std::string_view::npos
        && !(
            c.isFirst(static_cast<unsigned char>(r[0])) && (c.isOther(at + r.size()) || (at > 0 && c.isOther(at - 1))));
    if (!closes) {
        c.pos = c.len;
        // A continued single-line string that reaches the segment end unwrapped is marked for
        // closing, which ParseLine carries out after the block switches, so it does not reach the
        // next line.
        if (c.scanState == ssContinuedString && !(wraps && c.p[c.len - 1] == meta))
            c.pendingStringClose = true;
        return;
    }
    if (comment) {
        c.pos = at + r.size();
        c.scanState = c.directiveSeen && c.pos < c.len ? ssLineDirective : ssNormal;
        return;
    }
    if (b.UseMetaSymbol && at != c.pos && c.p[at - 1] == meta) {
        // Counts the meta bytes right before the delimiter, back no further than this token's
        // start: "\"" has a run of one and is escaped, "\\"" has two and closes.
        size_t run = 0;
        for (size_t i = at; i > c.pos && c.p[i - 1] == meta; --i)
            ++run;
        if (run % 2 == 1) {  // escaped: stay in the string
            // An escaped delimiter is stepped over by one byte and the next call searches again
            // from there.
            c.pos = at + 1;
            if (c.pos >= c.len)
                c.scanState = ssNormal;
            return;
        }
    }
    c.pos = at + r.size();
    c.scanState = ssNormal;
}

void TSyntaxParser::ScanOtherToken(Cursor& c)
{
    const TSyntaxBlock& b = *c.b;
    const unsigned char ch = c.p[c.pos];
    const uint8_t kind = c.cb->ByteKinds[ch];
    // Comments and strings are tried only for bytes that may start one.
    if (kind & kByteCommentOrString) {
        if (b.UseComments && TryComments(c))
            return;
        if (b.UseStrings && TryStrings(c))
            return;
    }
    if (b.UseNumbers) {
        // Neither tries anything, nor changes anything, unless a number may start with this byte.
        if ((kind & kByteNumberFirst) && (TryExtendedNumber(c) || TryFloat(c)))
            return;
    } else if (TryInteger(c)) {
        return;
    }
    // directiveAllowed is cleared by ParseLine after any token kind above tkLineDirective.
    if (b.UseLineDirectives && c.directiveAllowed && TryLineDirective(c))
        return;
    if (TryIdentifier(c))
        return;
    // Nothing matched: one byte is taken; only a symbol byte changes the kind, and any other byte
    // keeps whatever kind the token already had.
    ++c.pos;
    if (kind & kByteSymbol)
        c.tokenId = tkSymbol;
}

}  // namespace lumatype
