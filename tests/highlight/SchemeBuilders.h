#pragma once
// Small schemes built in code for the tokenizer tests, and a helper that parses lines.
#include "highlight/dcSyntaxParser.h"
#include "highlight/dcUnderlines.h"

#include <string>
#include <vector>

namespace lumatype::test {

inline TBlockToken blockToken(int fontID, std::string left, std::string right)
{
    TBlockToken t;
    t.FontID = fontID;
    t.LeftDelimiter = std::move(left);
    t.RightDelimiter = std::move(right);
    return t;
}

inline TLineToken lineToken(int fontID, std::string left)
{
    TLineToken t;
    t.FontID = fontID;
    t.LeftDelimiter = std::move(left);
    return t;
}

// Appends a block with the given ID, parent, text attribute and one way in and out.
inline TSyntaxBlock& AddChildBlock(TSyntaxScheme& s, int id, int parentID, int fiText, TDelimiters delimiters)
{
    TSyntaxBlock& b = s.SyntaxBlocks.emplace_back();
    b.ID = id;
    b.ParentID = parentID;
    b.FIText = fiText;
    b.BlockDelimiters.push_back(std::move(delimiters));
    return b;
}

// The two-block markup scheme: block 0 text (1) with <!-- --> comments (3); block 1 entered at
// "<" and left after ">" (inclusive), text 4, identifiers 5, "…" strings 6.
inline void BuildMarkupScheme(TSyntaxScheme& s)
{
    s.SyntaxVersion = 3;
    TSyntaxBlock& b0 = s.SyntaxBlocks[0];
    b0.FIText = 1;
    b0.UseComments = b0.UseMultiLineComments = true;
    b0.MultiLineCommentDelimiters.push_back(blockToken(3, "<!--", "-->"));
    TSyntaxBlock& b1 = AddChildBlock(s, 1, 0, 4, { "<", ">", true, true });
    b1.UseIdentifiers = true;
    b1.FIIdentifier = 5;
    b1.UseStrings = b1.UseSingleLineStrings = true;
    b1.SingleLineStringDelimiters.push_back(blockToken(6, "\"", "\""));
}

// A one-block C-like scheme: text 1, identifiers 2, keywords 3, comments 4 (// and /* */),
// strings 5 ("…" with \ escapes), numbers 6/7/8, symbols 9, directives 10 ("#").
inline void BuildCodeScheme(TSyntaxScheme& s)
{
    s.SyntaxVersion = 3;
    TSyntaxBlock& b = s.SyntaxBlocks[0];
    b.CaseSensitive = true;
    b.FIText = 1;
    b.FIIdentifier = 2;
    b.FIIntNum = 6;
    b.FIFloatNum = 7;
    b.FIHexNum = 8;
    b.FISymbol = 9;
    b.FIDirective = 10;
    b.UseIdentifiers = b.UseKeywords = b.UseSymbols = true;
    b.UseComments = b.UseSingleLineComments = b.UseMultiLineComments = true;
    b.SingleLineCommentDelimiters.push_back(lineToken(4, "//"));
    b.MultiLineCommentDelimiters.push_back(blockToken(4, "/*", "*/"));
    b.UseStrings = b.UseSingleLineStrings = true;
    b.SingleLineStringDelimiters.push_back(blockToken(5, "\"", "\""));
    b.UseMetaSymbol = true;
    b.MetaSymbol = '\\';
    b.UseNumbers = b.UsePrefixedNumbers = true;
    b.NumPrefixes.push_back(lineToken(8, "0x"));
    b.UseLineDirectives = true;
    b.LineDirectivePrefix = "#";
    TKeywordSet k;
    k.FontID = 3;
    k.Keywords = "int, return\nwhile,,";
    b.KeywordSets.push_back(k);
}

// Parses the lines one after the other, states carried, as every reader of lines does (a title
// and its underline coloured once the underline is read); returns the attribute bytes of each
// line as numbers and the end states.
struct Parsed {
    std::vector<std::vector<int>> attrs;
    std::vector<uint32_t> states;
};

inline Parsed ParseLines(TSyntaxParser& parser, const std::vector<std::string>& lines, uint32_t state = 0)
{
    Parsed out;
    uint32_t previousStart = state;
    for (size_t i = 0; i < lines.size(); ++i) {
        const uint32_t start = state;
        std::string attrs(lines[i].size(), '\0');
        state = parser.ParseLine(lines[i], state, attrs);
        out.attrs.emplace_back(attrs.begin(), attrs.end());
        out.states.push_back(state);
        const int pair = i == 0 ? -1
                                : UnderlinePairAttr(parser.SyntaxScheme().Compiled(), lines[i - 1], previousStart,
                                    out.states[i - 1], lines[i]);
        if (pair >= 0)
            for (size_t k : { i - 1, i })
                out.attrs[k].assign(lines[k].size(), pair);
        previousStart = start;
    }
    return out;
}

// The attribute numbers of a line as a compact text, one character per byte ('0' + n; for
// readable expectations with small numbers).
inline std::string Digits(const std::vector<int>& attrs)
{
    std::string s;
    for (int a : attrs)
        s += static_cast<char>(a < 10 ? '0' + a : 'a' + a - 10);
    return s;
}

}  // namespace lumatype::test
