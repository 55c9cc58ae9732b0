// Saving a scheme in the text form of its file. Properties equal to their defaults are left
// out (a few are always written, as the loader's classes declare them), so loading what was
// saved gives the same scheme.
#include "highlight/dcSchText.h"
#include "highlight/dcSyntaxScheme.h"

#include "platform/TextFile.h"

namespace lumatype {

namespace {

// Collects the text in out, one line per property at a given depth. A line is left out when its
// value equals its default, unless always is set.
class Writer {
public:
    std::string out;

    void line(int depth, const std::string& text)
    {
        // Each depth level indents by two spaces.
        out.append(static_cast<size_t>(depth) * 2, ' ');
        out += text;
        out += '\n';
    }
    // Continuation lines of a long string are indented one level deeper than the property line.
    void str(int depth, const char* name, const std::string& value, bool always = false)
    {
        if (!value.empty() || always)
            line(depth,
                std::string(name) + " = "
                    + sch::QuoteString(value, std::string(static_cast<size_t>(depth) * 2 + 2, ' ')));
    }
    void integer(int depth, const char* name, int value, int def, bool always = false)
    {
        if (value != def || always)
            line(depth, std::string(name) + " = " + std::to_string(value));
    }
    void boolean(int depth, const char* name, bool value, bool def, bool always = false)
    {
        if (value != def || always)
            line(depth, std::string(name) + (value ? " = True" : " = False"));
    }
    // The colour is written as its identifier when ColorToIdent gives one, and otherwise as the
    // signed 32-bit value.
    void color(int depth, const char* name, TColor value, TColor def)
    {
        if (value == def)
            return;
        auto ident = ColorToIdent(value);
        line(depth, std::string(name) + " = " + (ident ? *ident : std::to_string(static_cast<int32_t>(value))));
    }

    // Writes `name = <item … end>`; an empty list is left out unless `always`.
    template <typename List, typename Fn>
    void collection(int depth, const char* name, const List& list, Fn writeItem, bool always = false)
    {
        // With always set, this writes "name = <>", which the parser reads as an empty collection.
        if (list.empty()) {
            if (always)
                line(depth, std::string(name) + " = <>");
            return;
        }
        line(depth, std::string(name) + " = <");
        for (size_t i = 0; i < list.size(); ++i) {
            line(depth + 1, "item");
            writeItem(depth + 2, list[i]);
            // The last item's "end>" closes both the item and the collection. For two items the
            // lines run "name = <", item, fields, end, item, fields, end>.
            line(depth + 1, i + 1 == list.size() ? "end>" : "end");
        }
    }

    // token, lineToken and blockToken each write the fields of the matching struct, base fields
    // first, following the struct inheritance.
    void token(int d, const TToken& t)
    {
        integer(d, "FontID", t.FontID, -1);
        boolean(d, "UseToken", t.UseToken, true);
    }
    void lineToken(int d, const TLineToken& t)
    {
        token(d, t);
        str(d, "LeftDelimiter", t.LeftDelimiter);
    }
    void blockToken(int d, const TBlockToken& t)
    {
        lineToken(d, t);
        str(d, "RightDelimiter", t.RightDelimiter);
    }

    void block(int d, const TSyntaxBlock& b)
    {
        str(d, "Name", b.Name);
        integer(d, "ID", b.ID, -1);
        integer(d, "ParentID", b.ParentID, -1);
        boolean(d, "CaseSensitive", b.CaseSensitive, false);
        boolean(d, "UseMetaSymbol", b.UseMetaSymbol, false);
        // UseMetaToWrapLines, MetaSymbol, UseMultipleNumSuffixes and UsePSNumComposition are
        // written even at their defaults.
        boolean(d, "UseMetaToWrapLines", b.UseMetaToWrapLines, true, true);
        // MetaSymbol is always written as a one-byte string, so a '\0' symbol comes out as #0.
        str(d, "MetaSymbol", std::string(1, b.MetaSymbol), true);
        integer(d, "FIText", b.FIText, -1);
        integer(d, "FIIntNum", b.FIIntNum, -1);
        integer(d, "FIFloatNum", b.FIFloatNum, -1);
        integer(d, "FIHexNum", b.FIHexNum, -1);
        integer(d, "FIDirective", b.FIDirective, -1);
        integer(d, "FISymbol", b.FISymbol, -1);
        integer(d, "FIIdentifier", b.FIIdentifier, -1);
        boolean(d, "UseSymbols", b.UseSymbols, false);
        boolean(d, "UseLineDirectives", b.UseLineDirectives, false);
        boolean(d, "UseComments", b.UseComments, false);
        boolean(d, "UseSingleLineComments", b.UseSingleLineComments, false);
        boolean(d, "UseMultiLineComments", b.UseMultiLineComments, false);
        boolean(d, "UseFullLineComments", b.UseFullLineComments, false);
        boolean(d, "UseStrings", b.UseStrings, false);
        boolean(d, "UseSingleLineStrings", b.UseSingleLineStrings, false);
        boolean(d, "UseMultiLineStrings", b.UseMultiLineStrings, false);
        boolean(d, "UseNumbers", b.UseNumbers, false);
        boolean(d, "UsePrefixedNumbers", b.UsePrefixedNumbers, false);
        boolean(d, "UseSuffixedNumbers", b.UseSuffixedNumbers, false);
        boolean(d, "UseMultipleNumSuffixes", b.UseMultipleNumSuffixes, false, true);
        boolean(d, "UsePrefixedSuffixedNumbers", b.UsePrefixedSuffixedNumbers, false);
        boolean(d, "UsePSNumComposition", b.UsePSNumComposition, false, true);
        boolean(d, "UseIdentifiers", b.UseIdentifiers, false);
        boolean(d, "UsePrefixedIdentifiers", b.UsePrefixedIdentifiers, false);
        boolean(d, "UseSuffixedIdentifiers", b.UseSuffixedIdentifiers, false);
        boolean(d, "UsePrefixedSuffixedIdentifiers", b.UsePrefixedSuffixedIdentifiers, false);
        boolean(d, "UseKeywords", b.UseKeywords, false);
        boolean(d, "UseAffixFonts", b.UseAffixFonts, false);
        // These lambdas let collection call the member writers for each item.
        auto lineTok = [this](int dd, const TLineToken& t) { lineToken(dd, t); };
        auto blockTok = [this](int dd, const TBlockToken& t) { blockToken(dd, t); };
        collection(d, "BlockDelimiters", b.BlockDelimiters, [this](int dd, const TDelimiters& t) {
            str(dd, "LeftDelimiter", t.LeftDelimiter);
            str(dd, "RightDelimiter", t.RightDelimiter);
            boolean(dd, "DelimitersArePartOfBlock", t.DelimitersArePartOfBlock, false);
            boolean(dd, "UseToken", t.UseToken, true);
            boolean(dd, "EndAnywhere", t.EndAnywhere, false);
            // EndChars is written only when the set has at least one member.
            if (t.EndChars.any())
                str(dd, "EndChars", CharSetToString(t.EndChars), true);
            boolean(dd, "StringEnd", t.StringEnd, false);
        });
        str(d, "LineDirectivePrefix", b.LineDirectivePrefix);
        collection(d, "SingleLineCommentDelimiters", b.SingleLineCommentDelimiters, lineTok);
        collection(d, "MultiLineCommentDelimiters", b.MultiLineCommentDelimiters, blockTok);
        collection(d, "FullLineCommentDelimiters", b.FullLineCommentDelimiters, lineTok);
        collection(d, "UnderlineDelimiters", b.UnderlineDelimiters, lineTok);
        collection(d, "SingleLineStringDelimiters", b.SingleLineStringDelimiters, blockTok);
        collection(d, "MultiLineStringDelimiters", b.MultiLineStringDelimiters, blockTok);
        collection(d, "NumPrefixes", b.NumPrefixes, lineTok);
        collection(d, "NumSuffixes", b.NumSuffixes, lineTok);
        collection(d, "NumPrefixesSuffixes", b.NumPrefixesSuffixes, blockTok);
        collection(d, "IdentPrefixes", b.IdentPrefixes, lineTok);
        collection(d, "IdentSuffixes", b.IdentSuffixes, lineTok);
        collection(d, "IdentPrefixesSuffixes", b.IdentPrefixesSuffixes, blockTok);
        collection(d, "KeywordSets", b.KeywordSets, [this](int dd, const TKeywordSet& t) {
            token(dd, t);
            str(dd, "Name", t.Name);
            str(dd, "Keywords", t.Keywords);
        });
        // The identifier character sets are written only when they differ from the defaults.
        if (b.FirstIdentChars != DefaultFirstIdentChars())
            str(d, "FirstIdentChars", CharSetToString(b.FirstIdentChars), true);
        if (b.OtherIdentChars != DefaultOtherIdentChars())
            str(d, "OtherIdentChars", CharSetToString(b.OtherIdentChars), true);
    }

    void attr(int d, const TAttrItem& a)
    {
        const Font defaults;
        // FontID is always written: a table item read without one would take a new number.
        integer(d, "FontID", a.FontID, -1, true);
        str(d, "GlobalAttrID", a.GlobalAttrID);
        integer(d, "BlockID", a.BlockID, 0);
        // Charset is left out when it is DEFAULT_CHARSET. Otherwise it is written as its
        // identifier, or as a number when CharsetToIdent gives none.
        if (a.Font.charset != DEFAULT_CHARSET) {
            auto ident = CharsetToIdent(a.Font.charset);
            line(d, "Font.Charset = " + (ident ? *ident : std::to_string(a.Font.charset)));
        }
        color(d, "Font.Color", a.Font.color, clWindowText);
        // Height and name are always written, even at 0 or empty.
        integer(d, "Font.Height", a.Font.height, 0, true);
        str(d, "Font.Name", a.Font.name, true);
        TFontStyles styles = GetFontStyles(a.Font);
        if (styles) {
            std::string set;
            // Styles come out in the fixed order bold, italic, underline, strikeout, joined by ",
            // " inside brackets, which the parser reads back as a Set.
            for (TFontStyle s : { fsBold, fsItalic, fsUnderline, fsStrikeOut })
                if (styles & s)
                    set += (set.empty() ? "" : ", ") + std::string(FontStyleIdent(s));
            line(d, "Font.Style = [" + set + "]");
        }
        color(d, "BackColor", a.BackColor, clWindow);
        boolean(d, "UseDefFont", a.UseDefFont, true);
        boolean(d, "UseDefBack", a.UseDefBack, true);
    }
};

}  // namespace

// The root is "object TPersHolder", with every scheme property under the "P." path. SyntaxBlocks
// is written even when empty and SyntaxVersion is always written, while an empty FontTable or an
// empty Name is left out.
std::string TSyntaxScheme::SaveToText() const
{
    Writer w;
    w.line(0, "object TPersHolder");
    w.str(1, "P.Name", Name);
    w.collection(
        1, "P.SyntaxBlocks", SyntaxBlocks, [&w](int d, const TSyntaxBlock& b) { w.block(d, b); }, true);
    w.collection(1, "P.FontTable", FontTable, [&w](int d, const TAttrItem& a) { w.attr(d, a); });
    w.integer(1, "P.SyntaxVersion", SyntaxVersion, 0, true);
    w.line(0, "end");
    return w.out;
}

// Writes the whole text from SaveToText to path through WriteFileAtomically.
void TSyntaxScheme::SaveToFile(const std::string& path) const { WriteFileAtomically(path, SaveToText()); }

}  // namespace lumatype
