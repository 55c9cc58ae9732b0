#pragma once
// The items of a syntax scheme: language blocks with their token, delimiter and keyword lists,
// and display attributes.
#include "highlight/dcCharSet.h"
#include "highlight/dcGraphics.h"

#include <string>
#include <utility>
#include <vector>

namespace lumatype {

struct TToken {
    int FontID = -1;       // attribute of the tokens this item makes
    bool UseToken = true;  // false: ignored by the tokenizer
};
struct TLineToken : TToken {
    std::string LeftDelimiter;
};
struct TBlockToken : TLineToken {
    std::string RightDelimiter;
};
struct TKeywordSet : TToken {
    std::string Name;
    std::string Keywords;  // comma/blank separated list
};
// How a block is entered from its parent and left.
struct TDelimiters {
    TDelimiters(std::string left = {}, std::string right = {}, bool partOfBlock = false, bool useToken = true)
        : LeftDelimiter(std::move(left))
        , RightDelimiter(std::move(right))
        , DelimitersArePartOfBlock(partOfBlock)
        , UseToken(useToken)
    {
    }

    std::string LeftDelimiter;
    std::string RightDelimiter;
    bool DelimitersArePartOfBlock = false;  // true: the delimiters get the child's colours
    bool UseToken = true;
    // Two ways of leaving that a right delimiter alone cannot say; both off unless a scheme file
    // sets them, so schemes without them read and highlight as before.
    // EndAnywhere: the right delimiter ends the block wherever it stands, also inside a comment
    // or string of the block or inside a block nested in it (the way a browser ends a script at
    // "</script" even within a string); it must not cut into a word on either side. The block
    // and those nested in it end before the delimiter, or after it with DelimitersArePartOfBlock.
    bool EndAnywhere = false;
    // EndChars: any one of these characters also ends the block, at a token boundary, like a
    // one-character right delimiter; the end of a line counts as a line feed (#10).
    TCharSet EndChars;
    // StringEnd: the block ends as a string does, so a block may stand between two equal
    // quotes: its right delimiter counts only after the left one, and not where the block's
    // MetaSymbol (with UseMetaSymbol) stands before it an odd number of times (a shell \").
    bool StringEnd = false;
};

using TLineTokenList = std::vector<TLineToken>;
using TBlockTokenList = std::vector<TBlockToken>;
using TKeywordSetList = std::vector<TKeywordSet>;
using TDelimitersList = std::vector<TDelimiters>;

// One display attribute. FontID is the number written into the per-character attribute bytes.
struct TAttrItem {
    int FontID = -1;
    std::string GlobalAttrID;  // global text style followed when UseGlobalOptions is on
    int BlockID = 0;           // block where inheritance starts
    lumatype::Font Font;
    TColor BackColor = clWindow;
    bool UseDefFont = true;  // inherit name and size
    bool UseDefBack = true;  // inherit the background

    // Computed by RefreshAttributes.
    lumatype::Font ResolvedFont;
    TColor ResolvedBackColor = clWindow;
};
using TFontList = std::vector<TAttrItem>;
// Appends an item whose FontID is the lowest number 1..255 no item uses (12 always counts as
// used), or -1 when all are taken.
TAttrItem& AddAttrItem(TFontList& table);

// The highlighter's DefaultAttr: "Courier New" 10 pt unless set; always inherits.
struct TDefAttrItem : TAttrItem {
    TDefAttrItem();  // "Courier New" 10 pt, window background
};

struct TSyntaxBlock {
    std::string Name;
    int ID = -1;
    int ParentID = -1;
    bool CaseSensitive = false;
    bool UseMetaSymbol = false;
    bool UseMetaToWrapLines = true;
    char MetaSymbol = '\0';
    int FIText = -1, FIIntNum = -1, FIFloatNum = -1, FIHexNum = -1, FIDirective = -1, FISymbol = -1, FIIdentifier = -1;
    bool UseSymbols = false, UseLineDirectives = false;
    bool UseComments = false, UseSingleLineComments = false, UseMultiLineComments = false, UseFullLineComments = false;
    bool UseStrings = false, UseSingleLineStrings = false, UseMultiLineStrings = false;
    bool UseNumbers = false, UsePrefixedNumbers = false, UseSuffixedNumbers = false, UseMultipleNumSuffixes = false,
         UsePrefixedSuffixedNumbers = false, UsePSNumComposition = false;
    bool UseIdentifiers = false, UsePrefixedIdentifiers = false, UseSuffixedIdentifiers = false,
         UsePrefixedSuffixedIdentifiers = false;
    bool UseKeywords = false;
    // Off unless a scheme file sets it, so schemes without it read and highlight as before: an
    // identifier found through one of IdentPrefixes, IdentSuffixes or IdentPrefixesSuffixes takes
    // that item's FontID (a YAML key by its colon) instead of FIText or FIIdentifier.
    bool UseAffixFonts = false;
    TDelimitersList BlockDelimiters;
    std::string LineDirectivePrefix;
    TLineTokenList SingleLineCommentDelimiters;
    TBlockTokenList MultiLineCommentDelimiters;
    TLineTokenList FullLineCommentDelimiters;
    // In the outermost block: a line made of one of these characters only (LeftDelimiter, once or
    // more) under a line of text makes both lines its FontID (a Markdown title over "===" or
    // "---"). Empty unless a scheme file names some, so other schemes highlight as before.
    TLineTokenList UnderlineDelimiters;
    TBlockTokenList SingleLineStringDelimiters;
    TBlockTokenList MultiLineStringDelimiters;
    TLineTokenList NumPrefixes;
    TLineTokenList NumSuffixes;
    TBlockTokenList NumPrefixesSuffixes;
    TLineTokenList IdentPrefixes;
    TLineTokenList IdentSuffixes;
    TBlockTokenList IdentPrefixesSuffixes;
    TKeywordSetList KeywordSets;
    TCharSet FirstIdentChars = DefaultFirstIdentChars();
    TCharSet OtherIdentChars = DefaultOtherIdentChars();
};
using TSyntaxBlockList = std::vector<TSyntaxBlock>;

}  // namespace lumatype
