#pragma once
// The highlighter: owns one syntax scheme and the default attribute, resolves attribute numbers
// into fonts and backgrounds, and tokenizes one line at a time, writing one attribute byte per
// byte of text and carrying a 32-bit state (dcLineState.h) from line to line.
//
// Headless use:
//   TSyntaxParser parser;
//   parser.BeginUpdate();
//   parser.SyntaxScheme().LoadFromFile(DataFolder() + "html.sch");
//   parser.SetUseGlobalOptions(true);
//   parser.Rebuild();
//   parser.EndUpdate();
//   std::string attrs(line.size(), 0);
//   state = parser.ParseLine(line, state, attrs);
//   parser.GetAttrFont(attrs[k]), parser.GetAttrBackColor(attrs[k], color)
#include "highlight/dcLineState.h"
#include "highlight/dcSyntaxScheme.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lumatype {

class TSyntaxParser;

// An editor (or text model) that uses a highlighter: told when the attributes or the compiled
// scheme change, so it re-parses from line 0 and repaints.
class TParserListener {
public:
    virtual void ParserChanged(TSyntaxParser& parser) = 0;
    // The highlighter is going away: forget it.
    virtual void ParserDestroyed(TSyntaxParser& parser) { }

protected:
    ~TParserListener() = default;
};

// Token kinds, as reported by OnGetToken.
enum TTokenID : int {
    tkText = 0,
    tkSingleLineComment = 1,
    tkMultiLineComment = 2,
    tkLineDirective = 3,
    tkFullLineComment = 4,
    tkSingleLineString = 5,
    tkMultiLineString = 6,
    tkInteger = 7,
    tkFloat = 8,
    tkHexNumber = 9,
    tkIdentifier = 10,
    tkKeyword = 11,
    tkSymbol = 12,
};

class TSyntaxParser {
public:
    TSyntaxParser();
    ~TSyntaxParser();
    TSyntaxParser(const TSyntaxParser&) = delete;
    TSyntaxParser& operator=(const TSyntaxParser&) = delete;

    TSyntaxScheme& SyntaxScheme() { return scheme_; }
    const TSyntaxScheme& SyntaxScheme() const { return scheme_; }
    // Clears the owned scheme, assigns `other` to it and rebuilds.
    void SetSyntaxScheme(const TSyntaxScheme& other);

    TDefAttrItem& DefaultAttr() { return defaultAttr_; }
    const TDefAttrItem& DefaultAttr() const { return defaultAttr_; }
    // Assigns and refreshes.
    void SetDefaultAttr(const TAttrItem& attr);

    bool UseGlobalOptions() const { return scheme_.UseGlobalOptions; }
    void SetUseGlobalOptions(bool on);  // a change refreshes

    void BeginUpdate();
    void EndUpdate();  // then Refresh
    // When no update is open: resolve attributes, then tell every listener.
    void Refresh();
    // Compiles the scheme and resets the tokenizer to chain 0 (then refreshes).
    void Rebuild();

    // The resolved font of attribute n (the fallback attribute for unknown numbers).
    const Font& GetAttrFont(int n) const;
    // True with the resolved background of attribute n (same choice as GetAttrFont).
    bool GetAttrBackColor(int n, TColor& color) const;

    // The editor-facing calls: size the attribute bytes, say which line comes, parse it.
    void PrepareLineAttrs(int lineIndex, std::string_view text, std::string& attrs) const;
    void SetLinePos(int lineIndex) { linePos_ = lineIndex; }
    int LinePos() const { return linePos_; }
    // Writes one attribute byte per byte of `text` into `attrs` (only over the shorter of the
    // two) and returns the state at the end of the line. Empty text or attributes return
    // `startState` unchanged.
    uint32_t ParseLine(std::string_view text, uint32_t startState, std::string& attrs);

    // Called once per finished token when set (token kind and its text; a comment or string
    // that spans several tokens is reported once, whole).
    std::function<void(TSyntaxParser& sender, int tokenID, std::string_view tokenStr)> OnGetToken;

    void AddListener(TParserListener* listener);
    void RemoveListener(TParserListener* listener);

    // The tokenizer's position while a line is parsed (dcSyntaxCursor.h, private).
    struct Cursor;

private:
    int SelectChain(uint32_t value, int direction, Cursor& c);
    void UseChain(Cursor& c, int index);  // makes chain `index` (a valid one) the current chain
    bool CheckBlockEnd(Cursor& c);
    size_t FindForcedEnd(Cursor& c, const TBlockInfo& node, size_t from);
    bool ForcedEndHere(Cursor& c);
    bool ForcedEndAt(Cursor& c);
    size_t ForcedEndFrom(Cursor& c, size_t from);
    size_t SearchForcedEnd(Cursor& c, size_t from);
    size_t NextForcedEnd(Cursor& c);
    bool EnterChild(Cursor& c, uint32_t value);
    bool BlockSwitches(Cursor& c, bool& repeat, bool forcedEnd);
    void ScanToken(Cursor& c);
    void ScanOtherToken(Cursor& c);
    void ScanOpenToken(Cursor& c);
    bool TryComments(Cursor& c);
    bool TryLineDirective(Cursor& c);
    bool TryStrings(Cursor& c);
    bool TryInteger(Cursor& c);
    bool TryFloat(Cursor& c);
    bool HexDigits(Cursor& c);
    bool TryNumberPrefix(Cursor& c);
    bool TryNumberSuffix(Cursor& c);
    bool TryExtendedNumber(Cursor& c);
    bool IdentChars(Cursor& c);
    bool TryIdentifier(Cursor& c);
    bool KeywordLookup(Cursor& c, size_t start);
    uint8_t TokenAttr(const Cursor& c) const;

    TSyntaxScheme scheme_;
    TDefAttrItem defaultAttr_;
    int updateCount_ = 0;
    int linePos_ = 0;
    int globalListener_ = 0;
    std::vector<TParserListener*> listeners_;
    std::string tokenText_;  // OnGetToken's text across continued tokens
};

}  // namespace lumatype
