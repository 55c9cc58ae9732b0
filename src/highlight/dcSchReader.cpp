// Loading a scheme from its file: the text tree (dcSchText) applied to the scheme's classes.
// Properties the classes do not know, and values that do not fit, are skipped.
#include "highlight/dcSchText.h"
#include "highlight/dcSyntaxScheme.h"

#include "platform/AsciiCase.h"
#include "platform/Error.h"
#include "platform/TextFile.h"

#include <limits>
#include <optional>

namespace lumatype {

namespace {

using sch::Value;

// Every property and identifier comparison in the reader goes through this one helper, so matching
// ignores ASCII case everywhere.
bool sameName(std::string_view a, std::string_view b) { return SameAsciiNoCase(a, b); }

// Integers take 32 bits; hexadecimal values above the signed range wrap as they were written.
std::optional<int> asInt(const Value& v)
{
    // Accepted range is -2147483648 through 4294967295. Larger or more negative values give
    // nullopt.
    if (v.kind != Value::Integer || v.integer < std::numeric_limits<int32_t>::min()
        || v.integer > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    // Values above INT32_MAX keep their 32 bits: 0xFFFFFFFF (4294967295) becomes -1.
    return static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(v.integer)));
}

std::optional<bool> asBool(const Value& v)
{
    // Only identifiers count: a string "True" or the integer 1 is not a bool.
    if (v.kind == Value::Ident && sameName(v.text, "True"))
        return true;
    if (v.kind == Value::Ident && sameName(v.text, "False"))
        return false;
    return std::nullopt;
}

std::optional<std::string> asString(const Value& v)
{
    // Only a quoted string value is accepted; an identifier with the same letters is not.
    if (v.kind == Value::String)
        return v.text;
    return std::nullopt;
}

std::optional<TColor> asColor(const Value& v)
{
    // An unknown identifier gives nullopt and does not fall back to a number. An integer gives its
    // 32 bits, so -1 becomes 0xFFFFFFFF.
    if (v.kind == Value::Ident)
        return IdentToColor(v.text);
    if (auto i = asInt(v))
        return static_cast<TColor>(static_cast<uint32_t>(*i));
    return std::nullopt;
}

template <typename T> bool assign(T& target, const std::optional<T>& value)
{
    // On nullopt the target keeps its earlier value. The result tells whether the property was
    // applied, and that is what each reader's bool reports.
    if (value)
        target = *value;
    return value.has_value();
}

template <typename T> using ItemReader = bool (*)(T&, std::string_view, const Value&);

// A collection value: the list is emptied, then one item per group, in order.
template <typename T> bool readCollection(std::vector<T>& list, const Value& v, ItemReader<T> readProp)
{
    if (v.kind != Value::Collection)
        return false;
    // The list is emptied even for an empty collection, so a file can clear a default list.
    // readProp's result is ignored, so an item whose properties all fail still takes its place
    // with defaults.
    list.clear();
    for (const sch::Item& group : v.items) {
        T& item = list.emplace_back();
        for (const sch::Property& p : group.props)
            readProp(item, p.path, p.value);
    }
    return true;
}

bool readToken(TToken& t, std::string_view name, const Value& v)
{
    // Token readers form a chain: block token, then line token, then token, each handling its own
    // names first and passing the rest on.
    if (sameName(name, "FontID"))
        return assign(t.FontID, asInt(v));
    if (sameName(name, "UseToken"))
        return assign(t.UseToken, asBool(v));
    return false;
}

bool readLineToken(TLineToken& t, std::string_view name, const Value& v)
{
    if (sameName(name, "LeftDelimiter"))
        return assign(t.LeftDelimiter, asString(v));
    return readToken(t, name, v);
}

bool readBlockToken(TBlockToken& t, std::string_view name, const Value& v)
{
    if (sameName(name, "RightDelimiter"))
        return assign(t.RightDelimiter, asString(v));
    return readLineToken(t, name, v);
}

bool readKeywordSet(TKeywordSet& t, std::string_view name, const Value& v)
{
    if (sameName(name, "Name"))
        return assign(t.Name, asString(v));
    if (sameName(name, "Keywords"))
        return assign(t.Keywords, asString(v));
    return readToken(t, name, v);
}

bool readDelimiters(TDelimiters& d, std::string_view name, const Value& v)
{
    if (sameName(name, "LeftDelimiter"))
        return assign(d.LeftDelimiter, asString(v));
    if (sameName(name, "RightDelimiter"))
        return assign(d.RightDelimiter, asString(v));
    if (sameName(name, "DelimitersArePartOfBlock"))
        return assign(d.DelimitersArePartOfBlock, asBool(v));
    if (sameName(name, "UseToken"))
        return assign(d.UseToken, asBool(v));
    if (sameName(name, "EndAnywhere"))
        return assign(d.EndAnywhere, asBool(v));
    if (sameName(name, "StringEnd"))
        return assign(d.StringEnd, asBool(v));
    if (sameName(name, "EndChars")) {
        // Not assigned through assign because the string must first be parsed with
        // CharSetFromString.
        auto s = asString(v);
        if (!s)
            return false;
        d.EndChars = CharSetFromString(*s);
        return true;
    }
    return false;
}

bool readFont(Font& f, std::string_view name, const Value& v)
{
    if (sameName(name, "Name"))
        return assign(f.name, asString(v));
    // Height and Size both set the font's size, so whichever comes later in the file wins.
    if (sameName(name, "Height"))
        return assign(f.height, asInt(v));
    if (sameName(name, "Size")) {
        auto size = asInt(v);
        if (size)
            f.setSize(*size);
        return size.has_value();
    }
    if (sameName(name, "Color"))
        return assign(f.color, asColor(v));
    if (sameName(name, "Charset")) {
        // Accepted as an identifier from the charset table or as an integer 0..255. Anything else
        // leaves the font's charset unchanged.
        std::optional<uint8_t> cs;
        if (v.kind == Value::Ident)
            cs = IdentToCharset(v.text);
        else if (auto i = asInt(v); i && *i >= 0 && *i <= 255)
            cs = static_cast<uint8_t>(*i);
        return assign(f.charset, cs);
    }
    if (sameName(name, "Style")) {
        // The value must be a set. One unknown element rejects the whole set and leaves the font
        // untouched. An empty set clears all four styles; [fsBold, fsUnderline] gives 5.
        if (v.kind != Value::Set)
            return false;
        TFontStyles styles = 0;
        for (const std::string& e : v.set) {
            auto s = IdentToFontStyle(e);
            if (!s)
                return false;
            styles |= *s;
        }
        SetFontStyles(f, styles);
        return true;
    }
    return false;
}

bool readAttr(TAttrItem& a, std::string_view name, const Value& v)
{
    // The size check keeps a bare "Font." out; "Font.Style" is passed on as "Style".
    if (name.size() > 5 && sameName(name.substr(0, 5), "Font."))
        return readFont(a.Font, name.substr(5), v);
    if (sameName(name, "FontID"))
        return assign(a.FontID, asInt(v));
    if (sameName(name, "GlobalAttrID"))
        return assign(a.GlobalAttrID, asString(v));
    if (sameName(name, "BlockID"))
        return assign(a.BlockID, asInt(v));
    if (sameName(name, "BackColor"))
        return assign(a.BackColor, asColor(v));
    if (sameName(name, "UseDefFont"))
        return assign(a.UseDefFont, asBool(v));
    if (sameName(name, "UseDefBack"))
        return assign(a.UseDefBack, asBool(v));
    return false;
}

// The tables below map property names to members through member pointers, so readBlock matches a
// name once and writes the matching field.
struct BoolProp {
    const char* name;
    bool TSyntaxBlock::*member;
};
const BoolProp kBlockBools[] = {
    { "CaseSensitive", &TSyntaxBlock::CaseSensitive },
    { "UseMetaSymbol", &TSyntaxBlock::UseMetaSymbol },
    { "UseMetaToWrapLines", &TSyntaxBlock::UseMetaToWrapLines },
    { "UseSymbols", &TSyntaxBlock::UseSymbols },
    { "UseLineDirectives", &TSyntaxBlock::UseLineDirectives },
    { "UseComments", &TSyntaxBlock::UseComments },
    { "UseSingleLineComments", &TSyntaxBlock::UseSingleLineComments },
    { "UseMultiLineComments", &TSyntaxBlock::UseMultiLineComments },
    { "UseFullLineComments", &TSyntaxBlock::UseFullLineComments },
    { "UseStrings", &TSyntaxBlock::UseStrings },
    { "UseSingleLineStrings", &TSyntaxBlock::UseSingleLineStrings },
    { "UseMultiLineStrings", &TSyntaxBlock::UseMultiLineStrings },
    { "UseNumbers", &TSyntaxBlock::UseNumbers },
    { "UsePrefixedNumbers", &TSyntaxBlock::UsePrefixedNumbers },
    { "UseSuffixedNumbers", &TSyntaxBlock::UseSuffixedNumbers },
    { "UseMultipleNumSuffixes", &TSyntaxBlock::UseMultipleNumSuffixes },
    { "UsePrefixedSuffixedNumbers", &TSyntaxBlock::UsePrefixedSuffixedNumbers },
    { "UsePSNumComposition", &TSyntaxBlock::UsePSNumComposition },
    { "UseIdentifiers", &TSyntaxBlock::UseIdentifiers },
    { "UsePrefixedIdentifiers", &TSyntaxBlock::UsePrefixedIdentifiers },
    { "UseSuffixedIdentifiers", &TSyntaxBlock::UseSuffixedIdentifiers },
    { "UsePrefixedSuffixedIdentifiers", &TSyntaxBlock::UsePrefixedSuffixedIdentifiers },
    { "UseKeywords", &TSyntaxBlock::UseKeywords },
    { "UseAffixFonts", &TSyntaxBlock::UseAffixFonts },
};

struct IntProp {
    const char* name;
    int TSyntaxBlock::*member;
};
const IntProp kBlockInts[] = {
    { "ID", &TSyntaxBlock::ID },
    { "ParentID", &TSyntaxBlock::ParentID },
    { "FIText", &TSyntaxBlock::FIText },
    { "FIIntNum", &TSyntaxBlock::FIIntNum },
    { "FIFloatNum", &TSyntaxBlock::FIFloatNum },
    { "FIHexNum", &TSyntaxBlock::FIHexNum },
    { "FIDirective", &TSyntaxBlock::FIDirective },
    { "FISymbol", &TSyntaxBlock::FISymbol },
    { "FIIdentifier", &TSyntaxBlock::FIIdentifier },
};

struct LineListProp {
    const char* name;
    TLineTokenList TSyntaxBlock::*member;
};
const LineListProp kBlockLineLists[] = {
    { "SingleLineCommentDelimiters", &TSyntaxBlock::SingleLineCommentDelimiters },
    { "FullLineCommentDelimiters", &TSyntaxBlock::FullLineCommentDelimiters },
    { "UnderlineDelimiters", &TSyntaxBlock::UnderlineDelimiters },
    { "NumPrefixes", &TSyntaxBlock::NumPrefixes },
    { "NumSuffixes", &TSyntaxBlock::NumSuffixes },
    { "IdentPrefixes", &TSyntaxBlock::IdentPrefixes },
    { "IdentSuffixes", &TSyntaxBlock::IdentSuffixes },
};

struct BlockListProp {
    const char* name;
    TBlockTokenList TSyntaxBlock::*member;
};
const BlockListProp kBlockBlockLists[] = {
    { "MultiLineCommentDelimiters", &TSyntaxBlock::MultiLineCommentDelimiters },
    { "SingleLineStringDelimiters", &TSyntaxBlock::SingleLineStringDelimiters },
    { "MultiLineStringDelimiters", &TSyntaxBlock::MultiLineStringDelimiters },
    { "NumPrefixesSuffixes", &TSyntaxBlock::NumPrefixesSuffixes },
    { "IdentPrefixesSuffixes", &TSyntaxBlock::IdentPrefixesSuffixes },
};

bool readBlock(TSyntaxBlock& b, std::string_view name, const Value& v)
{
    // The tables are searched in order and the first matching name decides. A name found in no
    // table and in none of the special cases below returns false.
    for (const auto& p : kBlockBools)
        if (sameName(name, p.name))
            return assign(b.*p.member, asBool(v));
    for (const auto& p : kBlockInts)
        if (sameName(name, p.name))
            return assign(b.*p.member, asInt(v));
    for (const auto& p : kBlockLineLists)
        if (sameName(name, p.name))
            return readCollection<TLineToken>(b.*p.member, v, readLineToken);
    for (const auto& p : kBlockBlockLists)
        if (sameName(name, p.name))
            return readCollection<TBlockToken>(b.*p.member, v, readBlockToken);
    if (sameName(name, "Name"))
        return assign(b.Name, asString(v));
    if (sameName(name, "LineDirectivePrefix"))
        return assign(b.LineDirectivePrefix, asString(v));
    // Exactly one byte is required; an empty or longer string is rejected and the old symbol kept.
    if (sameName(name, "MetaSymbol")) {
        auto s = asString(v);
        if (!s || s->size() != 1)
            return false;
        b.MetaSymbol = (*s)[0];
        return true;
    }
    if (sameName(name, "BlockDelimiters"))
        return readCollection<TDelimiters>(b.BlockDelimiters, v, readDelimiters);
    if (sameName(name, "KeywordSets"))
        return readCollection<TKeywordSet>(b.KeywordSets, v, readKeywordSet);
    if (sameName(name, "FirstIdentChars") || sameName(name, "OtherIdentChars")) {
        auto s = asString(v);
        if (!s)
            return false;
        (sameName(name, "FirstIdentChars") ? b.FirstIdentChars : b.OtherIdentChars) = CharSetFromString(*s);
        return true;
    }
    return false;
}

void readScheme(TSyntaxScheme& s, std::string_view name, const Value& v)
{
    // Top-level names carry the "P." prefix. Unknown names and values that do not fit are ignored
    // without error.
    if (sameName(name, "P.Name")) {
        assign(s.Name, asString(v));
    } else if (sameName(name, "P.SyntaxVersion")) {
        assign(s.SyntaxVersion, asInt(v));
    } else if (sameName(name, "P.SyntaxBlocks")) {
        readCollection<TSyntaxBlock>(s.SyntaxBlocks, v, readBlock);
    } else if (sameName(name, "P.FontTable") && v.kind == Value::Collection) {
        s.FontTable.clear();
        for (const sch::Item& group : v.items) {
            TAttrItem& item = AddAttrItem(s.FontTable);  // a FontID in the file replaces the new number
            for (const sch::Property& p : group.props)
                readAttr(item, p.path, p.value);
        }
    }
}

std::string readErrorText(const std::string& origin)
{
    return "Can't read syntax scheme from file \"" + origin + "\".";
}

}  // namespace

void TSyntaxScheme::LoadFromText(std::string_view text, const std::string& origin)
{
    // The file is read into a fresh scheme, so a grammar error leaves this scheme unchanged. Only
    // grammar errors are caught; other exception types pass through.
    TSyntaxScheme loaded;
    try {
        sch::Object root = sch::ParseText(text);
        for (const sch::Property& p : root.props)
            readScheme(loaded, p.path, p.value);
    } catch (const sch::GrammarError& e) {
        // Rethrown with a message naming the origin, plus the parser's own text.
        throw SchemeReadError(readErrorText(origin), e.what());
    }
    // The tokenizer needs an outermost block: a file that leaves none gets "Default".
    if (loaded.SyntaxBlocks.empty()) {
        TSyntaxBlock& block = loaded.SyntaxBlocks.emplace_back();
        block.Name = "Default";
        block.ID = 0;
    }
    // This scheme is replaced only after the whole text has been parsed and applied.
    Clear();
    Assign(std::move(loaded));
}

void TSyntaxScheme::LoadFromFile(const std::string& path)
{
    std::optional<std::string> bytes = ReadFileBytes(path);
    // An unreadable file raises Error. Otherwise the path serves as the origin in any read error.
    if (!bytes)
        throw Error("Cannot open file \"" + path + "\"");
    LoadFromText(*bytes, path);
}

}  // namespace lumatype
