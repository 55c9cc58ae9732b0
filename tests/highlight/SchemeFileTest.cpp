// Reading and writing the text form of scheme files.
#include "highlight/dcCharSet.h"
#include "highlight/dcSyntaxParser.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace lumatype;
using namespace lumatype::test;

namespace {

// Wraps property lines in the holder object so each test text is a whole file; the body must
// already carry its own indentation.
std::string wrap(const std::string& body) { return "object TPersHolder\n" + body + "\nend\n"; }

}  // namespace

TEST(SchemeFile, GrammarErrorsFailTheLoadAndKeepTheScheme)
{
    // Each text breaks the grammar in a different way: no text at all, an object with no end,
    // properties with no object line, a missing value or '=', an unclosed string, a dangling '+',
    // a '#' without a code, list items without 'end' or without 'item', odd or non-hex data
    // digits, an unclosed set, an integer too big to hold, a '$' without digits, an extra 'end',
    // deep parentheses, and a stray character.
    const char* texts[] = {
        "",
        "object",
        "object TPersHolder\n  P.Name = 'x'\n",
        "P.Name = 'x'\nend",
        "object TPersHolder\n  P.Name = \nend",
        "object TPersHolder\n  P.Name 'x'\nend",
        "object TPersHolder\n  P.Name = 'abc\nend",
        "object TPersHolder\n  P.Name = 'a' +\nend",
        "object TPersHolder\n  P.Name = #\nend",
        "object TPersHolder\n  P.SyntaxBlocks = <\n item\n Name = 'x'\n >\nend",
        "object TPersHolder\n  P.SyntaxBlocks = < Name = 'x' >\nend",
        "object TPersHolder\n  P.Data = { 0A1 }\nend",
        "object TPersHolder\n  P.Data = { 0G }\nend",
        "object TPersHolder\n  P.Style = [fsBold,\nend",
        "object TPersHolder\n  P.X = 99999999999999999999999\nend",
        "object TPersHolder\n  P.X = $\nend",
        "object TPersHolder\nend\nend",
        "object TPersHolder\n  P.X = "
        "((((((((((((((((((((((((((((((((((((((1))))))))))))))))))))))))))))))))))))))\nend",
        "object TPersHolder\n  P.X = !\nend",
    };
    for (const char* text : texts) {
        TSyntaxScheme scheme;
        scheme.Name = "Before";
        // The load must throw; if it returns, ADD_FAILURE records the text that was accepted.
        try {
            scheme.LoadFromText(text, "bad.sch");
            ADD_FAILURE() << "loaded: " << text;
        } catch (const SchemeReadError& e) {
            // what() names only the file passed in, whatever the error; the specifics must be in
            // Detail().
            EXPECT_STREQ(e.what(), "Can't read syntax scheme from file \"bad.sch\".");
            EXPECT_FALSE(e.Detail().empty());
        }
        // The name set before the load and the single default block must survive, so a failed load
        // changes nothing in the scheme.
        EXPECT_EQ(scheme.Name, "Before") << text;
        EXPECT_EQ(scheme.SyntaxBlocks.size(), 1u);
    }
}

TEST(SchemeFile, MissingFileIsAnOpenError)
{
    TSyntaxScheme scheme;
    TempDir dir;
    // Handlers are tried in order, so a SchemeReadError lands in the first and fails the test;
    // only some other Error passes, and its message must name the missing file.
    try {
        scheme.LoadFromFile(dir.file("none.sch"));
        ADD_FAILURE();
    } catch (const SchemeReadError&) {
        ADD_FAILURE() << "not a grammar error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("none.sch"), std::string::npos);
    }
}

TEST(SchemeFile, UnknownPropertiesAndUnfitValuesAreSkipped)
{
    TSyntaxScheme scheme;
    // None of these lines may fail the load: unknown properties, unknown lists and unfit values
    // are skipped one by one, and the fit values around them still load.
    scheme.LoadFromText(wrap(R"(  P.Bogus = 1
  P.Name = 5
  P.Things = <
    item
      X = 1
    end>
  P.SyntaxBlocks = <
    item
      Name = 'Main'
      ID = 'zero'
      CaseSensitive = 3
      UseComments = True
      MetaSymbol = 'ab'
      FIText = $7
      Foo.Bar = 1
      Data = { 00FF }
      List = ( 1 'a' b )
      Width = 1.5e3
      SingleLineCommentDelimiters = <
        item
          FontID = True
          LeftDelimiter = '--'
        end>
    end>
  P.FontTable = <
    item
      FontID = 7
      Font.Style = [fsBold, fsWhatever]
      Font.Color = clNoSuchColour
      Font.Charset = 300
      BackColor = $FF000005
      UseDefBack = False
    end
    item
      Font.Style = [fsItalic, fsUnderline]
      Font.Color = -16777208
      Font.Charset = RUSSIAN_CHARSET
      BackColor = clRed
    end>
  P.SyntaxVersion = 3)"),
        "skip.sch");
    // P.Name = 5 gives a number where a string is wanted, so the name keeps its empty start value.
    EXPECT_EQ(scheme.Name, "");
    ASSERT_EQ(scheme.SyntaxBlocks.size(), 1u);
    const TSyntaxBlock& b = scheme.SyntaxBlocks[0];
    EXPECT_EQ(b.Name, "Main");
    EXPECT_EQ(b.ID, -1);  // the unfit value left the constructor value; version 3 is not renumbered
    // CaseSensitive = 3 is not a boolean, and MetaSymbol 'ab' has two characters, so both keep
    // their start values; FIText = $7 is a hex integer and is accepted.
    EXPECT_FALSE(b.CaseSensitive);
    EXPECT_TRUE(b.UseComments);
    EXPECT_EQ(b.MetaSymbol, '\0');
    EXPECT_EQ(b.FIText, 7);
    ASSERT_EQ(b.SingleLineCommentDelimiters.size(), 1u);
    // FontID = True is skipped while the LeftDelimiter beside it is kept.
    EXPECT_EQ(b.SingleLineCommentDelimiters[0].FontID, -1);
    EXPECT_EQ(b.SingleLineCommentDelimiters[0].LeftDelimiter, "--");
    ASSERT_EQ(scheme.FontTable.size(), 2u);
    const TAttrItem& a = scheme.FontTable[0];
    EXPECT_EQ(a.FontID, 7);
    // One unknown name, fsWhatever, drops the whole style set, fsBold included.
    EXPECT_FALSE(a.Font.bold());
    EXPECT_EQ(a.Font.color, clWindowText);
    // Charset 300 is above 255 and leaves the default; the unknown colour name and $FF000005 leave
    // their defaults too.
    EXPECT_EQ(a.Font.charset, DEFAULT_CHARSET);
    EXPECT_EQ(a.BackColor, clWindow);
    EXPECT_FALSE(a.UseDefBack);
    const TAttrItem& a2 = scheme.FontTable[1];
    EXPECT_EQ(a2.FontID, 1);  // the new number: lowest free, the first item already uses 7
    EXPECT_EQ(GetFontStyles(a2.Font), fsItalic | fsUnderline);
    EXPECT_EQ(a2.Font.color, clWindowText);
    EXPECT_EQ(a2.Font.charset, RUSSIAN_CHARSET);
    EXPECT_EQ(a2.BackColor, clRed);
}

TEST(SchemeFile, EmptyHolderAndEmptyBlockList)
{
    TSyntaxParser parser;
    parser.SyntaxScheme().Name = "Before";
    parser.SyntaxScheme().LoadFromText("object TPersHolder\nend", "empty.sch");
    const TSyntaxScheme& s = parser.SyntaxScheme();
    EXPECT_EQ(s.Name, "");
    ASSERT_EQ(s.SyntaxBlocks.size(), 1u);
    EXPECT_EQ(s.SyntaxBlocks[0].Name, "Default");
    EXPECT_TRUE(s.FontTable.empty());
    EXPECT_EQ(s.SyntaxVersion, 3);
    // All text shows the fallback attribute.
    std::string attrs(3, '\0');
    parser.ParseLine("a b", 0, attrs);
    EXPECT_EQ(attrs, std::string(3, '\xFF'));
    // Attribute 255 resolves to the scheme's own fallback font object; the addresses are compared,
    // not the values.
    EXPECT_EQ(&parser.GetAttrFont(255), &s.FallbackAttribute.ResolvedFont);

    // A file that empties the block list gets the "Default" block back rather than being refused.
    parser.SyntaxScheme().LoadFromText(wrap("  P.Name = 'none'\n  P.SyntaxBlocks = <>"), "noblocks.sch");
    ASSERT_EQ(s.SyntaxBlocks.size(), 1u);
    EXPECT_EQ(s.SyntaxBlocks[0].Name, "Default");
    EXPECT_EQ(s.SyntaxBlocks[0].ID, 0);
    EXPECT_EQ(s.Name, "none");
}

TEST(SchemeFile, VersionOneGetsBlockIDsAndFlatNesting)
{
    TSyntaxScheme scheme;
    // No SyntaxVersion is given. Blocks without an ID take the lowest free number in list order,
    // so Outer gets 0, A gets 2 because B holds 1, and C gets 3. Every block but the first is made
    // a child of block 0, and A's ParentID 7 is dropped.
    scheme.LoadFromText(wrap(R"(  P.SyntaxBlocks = <
    item
      Name = 'Outer'
      FIText = 2
    end
    item
      Name = 'A'
      ParentID = 7
      FIText = 3
      UseStrings = True
      SingleLineStringDelimiters = <
        item
          FontID = 4
          LeftDelimiter = '"'
        end>
    end
    item
      Name = 'B'
      ID = 1
    end
    item
      Name = 'C'
    end>
  P.FontTable = <
    item
      FontID = 2
    end
    item
      FontID = 3
    end
    item
      FontID = 4
    end>)"),
        "v1.sch");
    const TSyntaxBlockList& b = scheme.SyntaxBlocks;
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].ID, 0);
    EXPECT_EQ(b[1].ID, 2);  // 1 is taken by block B
    EXPECT_EQ(b[2].ID, 1);
    EXPECT_EQ(b[3].ID, 3);
    EXPECT_EQ(b[0].ParentID, -1);
    for (size_t i = 1; i < b.size(); ++i)
        EXPECT_EQ(b[i].ParentID, 0);
    // Each attribute is tied to the block that uses it: 2 is Outer's text (block 0), while 3 and 4
    // are A's text and string (block 2).
    EXPECT_EQ(scheme.FontTable[0].BlockID, 0);
    EXPECT_EQ(scheme.FontTable[1].BlockID, 2);
    EXPECT_EQ(scheme.FontTable[2].BlockID, 2);
    EXPECT_EQ(scheme.SyntaxVersion, 3);
}

TEST(SchemeFile, CharacterSetStrings)
{
    // In the text form, '-' between two characters makes a range, and a backslash escapes the next
    // character. The written form lists members in code order, so the escaped dash of "a-z\-"
    // comes first.
    struct Row {
        const char* text;
        std::vector<unsigned char> members;
        const char* written;
    } rows[] = {
        { "a-z\\-", { '-', 'a', 'm', 'z' }, "\\-a-z" },
        { "A-Z_a-z", { 'A', 'Z', '_', 'a', 'z' }, "A-Z_a-z" },
        { "z-a", { 'z' }, "z" },  // an upper end below the lower adds nothing more
        { "\\\\x", { '\\', 'x' }, "\\\\x" },
        { "-", { '-' }, "\\-" },
        { "", {}, "" },
    };
    for (const Row& r : rows) {
        TCharSet set = CharSetFromString(r.text);
        for (unsigned char c : r.members)
            EXPECT_TRUE(set[c]) << r.text << " misses " << c;
        EXPECT_EQ(CharSetToString(set), r.written) << r.text;
        // Reading the written form back must give the same set, so writing loses nothing.
        EXPECT_EQ(CharSetFromString(CharSetToString(set)), set) << r.text;
    }
    // The range a-z gives 26 letters, plus the escaped dash, 27.
    EXPECT_EQ(CharSetFromString("a-z\\-").count(), 27u);
    EXPECT_EQ(CharSetToString(DefaultFirstIdentChars()), "A-Z_a-z");
    EXPECT_EQ(CharSetToString(DefaultOtherIdentChars()), "0-9A-Z_a-z");
}

TEST(SchemeFile, KeywordListRule)
{
    // Commas and runs of white space (space, tab, CR, LF) both separate items. An empty item
    // between two commas or after a last comma is kept. A quoted item keeps its spaces, and a
    // doubled quote inside it is one quote.
    struct Row {
        const char* text;
        std::vector<std::string> items;
    } rows[] = {
        { "a,b,c", { "a", "b", "c" } },
        { "  a b\r\n\tc ", { "a", "b", "c" } },
        { "a, b ,c", { "a", "b", "c" } },
        { "a,,b", { "a", "", "b" } },
        { "a,", { "a", "" } },
        { "\"x y\",\"q\"\"r\"", { "x y", "q\"r" } },
        { "", {} },
    };
    for (const Row& r : rows)
        EXPECT_EQ(SplitCommaText(r.text), r.items) << r.text;
}

TEST(SchemeFile, StringsAndNumbersInTheirWrittenForms)
{
    TSyntaxScheme scheme;
    // In a string, '' is one quote; #13#10, #$41 and #8364 are character codes in decimal or hex,
    // the last one written out as its UTF-8 bytes; and '+' joins pieces across lines. A
    // SyntaxVersion of -2 is still raised to 3.
    scheme.LoadFromText(wrap("  P.Name = 'it''s'#13#10'x' +\n    'y'#$41#8364\n  P.SyntaxVersion = -2"), "s.sch");
    EXPECT_EQ(scheme.Name, "it's\r\nxyA\xE2\x82\xAC");
    EXPECT_EQ(scheme.SyntaxVersion, 3);  // upgraded
}

TEST(SchemeFile, SaveThenLoadGivesTheSameScheme)
{
    TSyntaxScheme original;
    original.SyntaxVersion = 3;
    // The name mixes a quote, a control byte and a UTF-8 letter, so the writer must use each
    // string form it has.
    original.Name = "All 'the' things\x01\xC3\xA9";
    TSyntaxBlock& b = original.SyntaxBlocks[0];
    b.CaseSensitive = b.UseMetaSymbol = true;
    b.UseMetaToWrapLines = false;
    b.MetaSymbol = '\\';
    b.FIText = 1;
    // FISymbol 300 is larger than a byte, and the saved text must still come back unchanged.
    b.FISymbol = 300;
    b.UseMultipleNumSuffixes = b.UsePSNumComposition = true;
    b.UseAffixFonts = true;
    b.BlockDelimiters.push_back({ "<", ">", true, false });
    TDelimiters& ends = b.BlockDelimiters.emplace_back("=", "</x");
    ends.EndAnywhere = true;
    ends.StringEnd = true;
    // "\t-\r" is a range from 9 to 13 and so takes in '\n' (10), which the check further down
    // confirms; the second '-' adds nothing.
    ends.EndChars = CharSetFromString(std::string("\t-\r >\"'-"));
    b.LineDirectivePrefix = "#";
    TKeywordSet k;
    k.FontID = 2;
    k.Name = "Words";
    for (int i = 0; i < 40; ++i)
        k.Keywords += "keyword" + std::to_string(i) + ",";
    b.KeywordSets.push_back(k);
    TBlockToken t;
    t.LeftDelimiter = "'";
    t.RightDelimiter = "'";
    t.UseToken = false;
    b.SingleLineStringDelimiters.push_back(t);
    b.FirstIdentChars = CharSetFromString("a-z\\-");
    TAttrItem& a = AddAttrItem(original.FontTable);
    a.FontID = -1;
    a.GlobalAttrID = "Comment";
    a.BlockID = 4;
    a.Font = MakeFont("Courier New", 12, clRed);
    a.Font.charset = 204;
    SetFontStyles(a.Font, fsBold | fsStrikeOut);
    a.BackColor = 0x123456;
    a.UseDefFont = a.UseDefBack = false;

    // The test compares the first saved text with the text saved again after loading, byte for
    // byte; the field checks then cover values that the text alone would not show.
    std::string first = original.SaveToText();
    TSyntaxScheme loaded;
    loaded.LoadFromText(first, "round.sch");
    EXPECT_EQ(loaded.SaveToText(), first);
    EXPECT_EQ(loaded.Name, original.Name);
    const TSyntaxBlock& lb = loaded.SyntaxBlocks[0];
    EXPECT_EQ(lb.MetaSymbol, '\\');
    EXPECT_FALSE(lb.UseMetaToWrapLines);
    EXPECT_EQ(lb.FirstIdentChars, b.FirstIdentChars);
    EXPECT_EQ(lb.KeywordSets[0].Keywords, k.Keywords);
    EXPECT_FALSE(lb.SingleLineStringDelimiters[0].UseToken);
    EXPECT_FALSE(lb.BlockDelimiters[0].UseToken);
    EXPECT_TRUE(lb.BlockDelimiters[1].EndAnywhere);
    EXPECT_TRUE(lb.UseAffixFonts);
    EXPECT_TRUE(lb.BlockDelimiters[1].StringEnd);
    EXPECT_FALSE(lb.BlockDelimiters[0].StringEnd);
    EXPECT_EQ(lb.BlockDelimiters[1].EndChars, ends.EndChars);
    EXPECT_TRUE(ends.EndChars['\n'] && ends.EndChars['-'] && !ends.EndChars['!']);
    const TAttrItem& la = loaded.FontTable[0];
    EXPECT_EQ(la.FontID, -1);
    EXPECT_EQ(la.Font, a.Font);
    EXPECT_EQ(la.BackColor, 0x123456u);
    // Defaults are left out.
    EXPECT_EQ(first.find("UseToken = True"), std::string::npos);
    EXPECT_EQ(first.find("ParentID"), std::string::npos);
    // When find and rfind agree, the word appears once or not at all; only the second delimiter
    // and the block set these fields.
    EXPECT_EQ(first.find("EndAnywhere"), first.rfind("EndAnywhere"));  // only where set
    EXPECT_EQ(first.find("EndChars"), first.rfind("EndChars"));
    EXPECT_EQ(first.find("StringEnd"), first.rfind("StringEnd"));
    EXPECT_EQ(first.find("UseAffixFonts"), first.rfind("UseAffixFonts"));
    // False is not the default here, so it must be written out.
    EXPECT_NE(first.find("UseMetaToWrapLines = False"), std::string::npos);
}

TEST(SchemeFile, EveryShippedSchemeLoadsAndSavesStably)
{
    int count = 0;
    // Every .sch file shipped in data must load, have a name, a font table and a first block with
    // ID 0. Its saved text must be stable over a second load, and SaveToFile must write exactly
    // what SaveToText returns.
    for (const auto& entry : std::filesystem::directory_iterator(sourceDir() + "/data")) {
        if (entry.path().extension() != ".sch")
            continue;
        ++count;
        TSyntaxParser parser;
        ASSERT_NO_THROW(parser.SyntaxScheme().LoadFromFile(entry.path().string())) << entry.path();
        const TSyntaxScheme& s = parser.SyntaxScheme();
        EXPECT_FALSE(s.Name.empty()) << entry.path();
        EXPECT_FALSE(s.FontTable.empty()) << entry.path();
        EXPECT_EQ(s.SyntaxBlocks[0].ID, 0) << entry.path();
        std::string saved = s.SaveToText();
        TSyntaxScheme again;
        again.LoadFromText(saved, "again.sch");
        EXPECT_EQ(again.SaveToText(), saved) << entry.path();
        TempDir dir;
        s.SaveToFile(dir.file("x.sch"));
        EXPECT_EQ(readFile(dir.file("x.sch")), saved);
    }
    EXPECT_GE(count, 4);
}

TEST(SchemeFile, NewAttributeNumbers)
{
    TFontList table;
    // New numbers take the lowest free value from 1, never 12, and stop at 255. Ten more items
    // give 2 to 11, the next one skips to 13, and 254 items fill 1 to 11 and 13 to 255. After that
    // -1 means that no number is left.
    EXPECT_EQ(AddAttrItem(table).FontID, 1);
    for (int i = 0; i < 10; ++i)
        AddAttrItem(table);
    EXPECT_EQ(table.back().FontID, 11);
    EXPECT_EQ(AddAttrItem(table).FontID, 13);  // 12 always counts as used
    while (table.size() < 254)
        AddAttrItem(table);
    EXPECT_EQ(table.back().FontID, 255);
    EXPECT_EQ(AddAttrItem(table).FontID, -1);
}
