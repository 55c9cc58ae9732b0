// Resolution of attributes into fonts and backgrounds: defaults, global styles, inheritance.
#include "highlight/dcGlobalOptions.h"
#include "highlight/dcSyntaxParser.h"

#include <gtest/gtest.h>

using namespace lumatype;

namespace {

// Block 0 (ID 0) with text attribute 1; block 1 (ID 1, inside 0) with text attribute 2.
void twoBlocks(TSyntaxScheme& s)
{
    s.SyntaxVersion = 3;
    s.SyntaxBlocks[0].FIText = 1;
    TSyntaxBlock inner;
    inner.ID = 1;
    inner.ParentID = 0;
    inner.FIText = 2;
    s.SyntaxBlocks.push_back(inner);
    // Attribute 1 clears both UseDef flags, so its own font and yellow background count, and it
    // names the Comment global style.
    TAttrItem& a1 = AddAttrItem(s.FontTable);
    a1.GlobalAttrID = "Comment";
    a1.Font = MakeFont("Times New Roman", 14, clGreen);
    a1.UseDefFont = false;
    a1.BackColor = clYellow;
    a1.UseDefBack = false;
    // Attribute 2 belongs to block 1 and sets only a colour. Its UseDef flags keep their defaults,
    // so name, size and background are inherited.
    TAttrItem& a2 = AddAttrItem(s.FontTable);
    a2.BlockID = 1;
    a2.GlobalAttrID = "Reserved words";
    a2.Font.color = clMaroon;
}

}  // namespace

TEST(Attributes, OwnValuesAndInheritanceWithoutGlobalOptions)
{
    TSyntaxParser parser;
    twoBlocks(parser.SyntaxScheme());
    // Rebuild follows the scheme edits so that the lookups below see them.
    parser.Rebuild();
    const Font& f1 = parser.GetAttrFont(1);
    EXPECT_EQ(f1.name, "Times New Roman");
    EXPECT_EQ(f1.size(), 14);
    EXPECT_EQ(f1.color, clGreen);
    // back is preset to 0 so that the checks show the call wrote it.
    TColor back = 0;
    EXPECT_TRUE(parser.GetAttrBackColor(1, back));
    EXPECT_EQ(back, clYellow);
    // Attribute 2 inherits name, size and background through block 1 → block 0's attribute 1,
    // and keeps its own colour.
    const Font& f2 = parser.GetAttrFont(2);
    EXPECT_EQ(f2.name, "Times New Roman");
    EXPECT_EQ(f2.size(), 14);
    EXPECT_EQ(f2.color, clMaroon);
    EXPECT_FALSE(f2.bold());
    parser.GetAttrBackColor(2, back);
    EXPECT_EQ(back, clYellow);
    // Unknown numbers show the fallback: the default attribute's font and background.
    const Font& fb = parser.GetAttrFont(77);
    EXPECT_EQ(fb.name, "Courier New");
    EXPECT_EQ(fb.size(), 10);
    // -5 and 256 lie outside 0–255 and are compared by address: every out-of-range number returns
    // the same fallback object.
    EXPECT_EQ(&parser.GetAttrFont(-5), &fb);
    EXPECT_EQ(&parser.GetAttrFont(256), &fb);
    parser.GetAttrBackColor(77, back);
    EXPECT_EQ(back, clWindow);
    // 12 is the link attribute: underlined, the "Url" style colour.
    EXPECT_TRUE(parser.GetAttrFont(12).underline);
    EXPECT_EQ(parser.GetAttrFont(12).color, 0xFF0000u);
}

TEST(Attributes, GlobalStylesGiveColourAndStyle)
{
    TSyntaxParser parser;
    twoBlocks(parser.SyntaxScheme());
    // With global options on, the named styles set colour and style, while an attribute with its
    // own font keeps its name and size.
    parser.SetUseGlobalOptions(true);
    parser.Rebuild();
    const Font& f1 = parser.GetAttrFont(1);
    EXPECT_EQ(f1.name, "Times New Roman");  // own font: name and size stay
    EXPECT_EQ(f1.color, 0x808080u);         // "Comment": grey, italic
    EXPECT_TRUE(f1.italic);
    const Font& f2 = parser.GetAttrFont(2);
    EXPECT_EQ(f2.color, 0xFF0000u);  // "Reserved words": blue, bold
    EXPECT_TRUE(f2.bold());
    const Font& fb = parser.GetAttrFont(99);
    EXPECT_EQ(fb.name, "Courier New");
    EXPECT_EQ(fb.color, 0x000000u);  // "Whitespace"
}

TEST(Attributes, GlobalOptionChangesRefreshTheHighlighter)
{
    TSyntaxParser parser;
    twoBlocks(parser.SyntaxScheme());
    parser.SetUseGlobalOptions(true);
    parser.Rebuild();
    TGlobalOptions& g = GlobalOptions();
    // GlobalOptions is shared by every parser, so its styles are saved here and restored below to
    // keep other tests unaffected. Changed alone updates the parser; no Rebuild is called.
    const std::vector<TTextStyle> saved = g.TextStyles;
    for (TTextStyle& s : g.TextStyles)
        if (s.Name == "Reserved words")
            s.FontColor = clTeal;
    g.Changed();
    EXPECT_EQ(parser.GetAttrFont(2).color, clTeal);
    g.TextStyles = saved;
    g.Changed();
    EXPECT_EQ(parser.GetAttrFont(2).color, 0xFF0000u);
}

TEST(Attributes, FontID12HidesTheLinkAttribute)
{
    TSyntaxParser parser;
    TSyntaxScheme& s = parser.SyntaxScheme();
    TAttrItem& a = AddAttrItem(s.FontTable);
    // An attribute numbered 12 takes the place of the built-in link attribute, so 12 loses its
    // underline and takes this colour.
    a.FontID = 12;
    a.Font.color = clRed;
    parser.Rebuild();
    EXPECT_FALSE(parser.GetAttrFont(12).underline);
    EXPECT_EQ(parser.GetAttrFont(12).color, clRed);
}

TEST(Attributes, NoOwnFontAnywhereTakesTheBase)
{
    TSyntaxParser parser;
    parser.DefaultAttr().Font = MakeFont("Tahoma", 8, clWindowText);
    TSyntaxScheme& s = parser.SyntaxScheme();
    s.SyntaxBlocks[0].FIText = 1;
    // Name and size come from the default attribute (Tahoma 8) while the colour clNavy is kept, as
    // the checks below show.
    AddAttrItem(s.FontTable).Font = MakeFont("Arial", 20, clNavy);  // UseDefFont stays true
    parser.Rebuild();
    EXPECT_EQ(parser.GetAttrFont(1).name, "Tahoma");
    EXPECT_EQ(parser.GetAttrFont(1).size(), 8);
    EXPECT_EQ(parser.GetAttrFont(1).color, clNavy);
}

TEST(Attributes, CyclicParentsAndOutOfRangeNumbersAreHarmless)
{
    TSyntaxParser parser;
    TSyntaxScheme& s = parser.SyntaxScheme();
    s.SyntaxVersion = 3;
    // Blocks 5 and 6 name each other as parent, so following parents would never end without a
    // guard.
    s.SyntaxBlocks[0].ID = 5;
    s.SyntaxBlocks[0].ParentID = 6;
    s.SyntaxBlocks[0].FIText = 1;
    TSyntaxBlock b;
    b.ID = 6;
    b.ParentID = 5;
    b.FIText = 2;
    s.SyntaxBlocks.push_back(b);
    TAttrItem& a1 = AddAttrItem(s.FontTable);
    a1.BlockID = 5;
    TAttrItem& a2 = AddAttrItem(s.FontTable);
    a2.BlockID = 6;
    TAttrItem& far = AddAttrItem(s.FontTable);
    // 4000 does not fit 0–255, and the checks show it is not wrapped to 4000 & 0xFF either: 160
    // keeps the fallback.
    far.FontID = 4000;
    far.Font.color = clRed;
    TAttrItem& negative = AddAttrItem(s.FontTable);
    negative.FontID = -7;
    parser.Rebuild();  // must end
    EXPECT_EQ(parser.GetAttrFont(1).name, "Courier New");
    EXPECT_NE(parser.GetAttrFont(4000 & 0xFF).color, clRed);
    EXPECT_EQ(&parser.GetAttrFont(4000 & 0xFF), &s.FallbackAttribute.ResolvedFont);
}

TEST(Attributes, UpdatesAreBatchedAndListenersTold)
{
    struct Counter : TParserListener {
        int calls = 0;
        void ParserChanged(TSyntaxParser&) override { ++calls; }
    } counter;
    TSyntaxParser parser;
    parser.AddListener(&counter);
    // Changes between BeginUpdate and EndUpdate notify no one; EndUpdate then sends a single
    // notification.
    parser.BeginUpdate();
    parser.SetUseGlobalOptions(true);
    parser.Rebuild();
    EXPECT_EQ(counter.calls, 0);
    parser.EndUpdate();
    EXPECT_EQ(counter.calls, 1);
    // After removal, Refresh reaches no listener, so the count stays 1.
    parser.RemoveListener(&counter);
    parser.Refresh();
    EXPECT_EQ(counter.calls, 1);
}
