// TDCMemo: lines, encodings, displayed form, and incremental re-parsing.
#include "export/dcMemo.h"
#include "highlight/SchemeBuilders.h"
#include "platform/Error.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <memory>

using namespace lumatype;
using namespace lumatype::test;

namespace {

// Block 0 text 1; a tag block entered at "<" (inclusive) and left after ">", text 4.
void markupScheme(TSyntaxParser& parser)
{
    // Sets the scheme's version and the root block's text attribute and adds the tag block;
    // Rebuild comes last, after every change.
    parser.SyntaxScheme().SyntaxVersion = 3;
    parser.SyntaxScheme().SyntaxBlocks[0].FIText = 1;
    AddChildBlock(parser.SyntaxScheme(), 1, 0, 4, { "<", ">", true, true });
    parser.Rebuild();
}

}  // namespace

TEST(DCMemo, LinesAndLineBreaksSurviveARoundTrip)
{
    // Each row holds the text, the line count and the line break the memo detects; a break at the
    // end adds no line, and "\n" is the break when the text has none.
    struct Row {
        const char* text;
        int lines;
        const char* lineBreak;
    } rows[] = {
        { "", 0, "\n" },
        { "a", 1, "\n" },
        { "a\nb", 2, "\n" },
        { "a\r\nb\r\n", 2, "\r\n" },
        { "a\rb", 2, "\r" },
        { "\n", 1, "\n" },
        { "a\n\nb\n", 3, "\n" },
    };
    for (const Row& r : rows) {
        TDCMemo memo;
        memo.SetText(r.text);
        EXPECT_EQ(memo.LineCount(), r.lines) << r.text;
        EXPECT_EQ(memo.LineBreak, r.lineBreak) << r.text;
        // Text() returns the input byte for byte, trailing break and break style included.
        EXPECT_EQ(memo.Text(), r.text);
    }
    TDCMemo memo;
    memo.SetText("a\nb");
    memo.InsertLine(1, "x");
    memo.InsertLine(3, "z");
    memo.DeleteLine(0);
    EXPECT_EQ(memo.Text(), "x\nb\nz");
    // Three lines remain, so index 3 is past the end and throws.
    EXPECT_THROW(memo.DeleteLine(3), Error);
}

TEST(DCMemo, DisplayedFormExpandsTabsByCharacters)
{
    TSyntaxParser parser;
    markupScheme(parser);
    TDCMemo memo;
    memo.SetSyntaxParser(&parser);
    memo.SetText("a\tb\n\t<x\ty>\n\xC3\xA9\tz\n12345678\tq");
    // A tab pads to the next multiple of TabSize columns, 8 here: "a" sits in column 0, so seven
    // blanks follow.
    EXPECT_EQ(memo.DisplayLine(0), "a       b");
    EXPECT_EQ(memo.DisplayLine(1), "        <x      y>");
    EXPECT_EQ(memo.DisplayLine(2), "\xC3\xA9       z");  // é is one column, two bytes
    // Eight characters already reach a tab stop, so the tab adds a full eight blanks.
    EXPECT_EQ(memo.DisplayLine(3), "12345678        q");
    std::string attrs = memo.DisplayLineAttrs(1);
    ASSERT_EQ(attrs.size(), memo.DisplayLine(1).size());
    // One attribute per displayed byte: the leading tab's eight blanks take the text attribute 1,
    // while "<x", the six blanks up to column 16 and "y>" take the tag's 4.
    EXPECT_EQ(attrs, std::string(8, '\1') + std::string(10, '\4'));
    memo.TabSize = 4;
    // With TabSize 4 the tab after "a" pads to column 4 with three blanks.
    EXPECT_EQ(memo.DisplayLine(0), "a   b");
}

TEST(DCMemo, FilesKeepTheirEncoding)
{
    struct Row {
        std::string bytes;
        TTextEncoding encoding;
        const char* text;
    } rows[] = {
        { "caf\xC3\xA9\r\nx", TTextEncoding::Utf8, "caf\xC3\xA9\r\nx" },
        { "\xEF\xBB\xBF"
          "caf\xC3\xA9\n",
            TTextEncoding::Utf8Bom, "caf\xC3\xA9\n" },
        { "caf\xE9\n\x80", TTextEncoding::Ansi, "caf\xC3\xA9\n\xE2\x82\xAC" },  // code page 1252
    };
    for (const Row& r : rows) {
        TempDir dir;
        writeFile(dir.file("in.txt"), r.bytes);
        TDCMemo memo;
        memo.LoadFromFile(dir.file("in.txt"));
        EXPECT_EQ(memo.Encoding, r.encoding);
        EXPECT_EQ(memo.Text(), r.text);
        EXPECT_EQ(memo.FileName, dir.file("in.txt"));
        memo.SaveToFile(dir.file("out.txt"));
        EXPECT_EQ(readFile(dir.file("out.txt")), r.bytes);
    }
    TDCMemo memo;
    EXPECT_THROW(memo.LoadFromFile("/nonexistent/file.html"), Error);
}

TEST(DCMemo, EditsReparseOnlyUntilStatesMatchAgain)
{
    TSyntaxParser parser;
    markupScheme(parser);
    TDCMemo memo;
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "x\n";
    memo.SetText(text);
    memo.SetSyntaxParser(&parser);
    // ParsedLineCount is cumulative: the first request parses all 100 lines, and the repeated
    // request adds none.
    memo.LineAttrs(99);
    EXPECT_EQ(memo.ParsedLineCount(), 100);
    memo.LineAttrs(99);
    EXPECT_EQ(memo.ParsedLineCount(), 100);

    memo.SetLine(50, "y");  // same end state: only this line
    EXPECT_EQ(memo.LineAttrs(99), "\1");
    EXPECT_EQ(memo.ParsedLineCount(), 101);

    memo.SetLine(10, "<a");  // opens a tag: every later line now starts inside it
    EXPECT_EQ(memo.LineAttrs(99), "\4");
    // The start state inside the tag, the same value SetInitialState takes further down.
    EXPECT_EQ(memo.LineStartState(11), 0x01800000u);
    EXPECT_EQ(memo.ParsedLineCount(), 101 + 90);

    memo.SetLine(12, ">");  // closes it again two lines further on
    memo.LineAttrs(99);
    EXPECT_EQ(memo.LineAttrs(11), "\4");
    EXPECT_EQ(memo.LineAttrs(13), "\1");

    long before = memo.ParsedLineCount();
    parser.Refresh();  // the highlighter changed: everything again
    memo.LineAttrs(99);
    // After Refresh every line is parsed once more: exactly 100 extra.
    EXPECT_EQ(memo.ParsedLineCount(), before + 100);
}

TEST(DCMemo, LookAndStartState)
{
    TDCMemo memo;
    // Defaults: Tahoma 8 in the window text colour on the window colour, and no colouring while no
    // parser is set.
    EXPECT_EQ(memo.Font.name, "Tahoma");
    EXPECT_EQ(memo.Font.size(), 8);
    EXPECT_EQ(memo.Font.color, clWindowText);
    EXPECT_EQ(memo.Color, clWindow);
    EXPECT_FALSE(memo.ColoringOn());
    memo.SetText("a<b");
    // Without a parser each character still gets an attribute, all of them zero.
    EXPECT_EQ(memo.LineAttrs(0), std::string(3, '\0'));

    TSyntaxParser parser;
    markupScheme(parser);
    memo.SetSyntaxParser(&parser);
    EXPECT_TRUE(memo.ColoringOn());
    // "<" enters the tag inclusively, so "a" is 1 and "<b" is 4.
    EXPECT_EQ(memo.LineAttrs(0), "\1\4\4");
    memo.SetInitialState(0x01800000);  // start inside the tag
    EXPECT_EQ(memo.LineAttrs(0), "\4\4\4");
    memo.SetSyntaxParser(nullptr);
    EXPECT_EQ(memo.LineAttrs(0), std::string(3, '\0'));

    // The parser is destroyed while still attached; the checks after it expect no parser and zero
    // attributes.
    auto shortLived = std::make_unique<TSyntaxParser>();
    markupScheme(*shortLived);
    memo.SetSyntaxParser(shortLived.get());
    memo.SetInitialState(0);
    EXPECT_EQ(memo.LineAttrs(0), "\1\4\4");
    shortLived.reset();  // the model lets go of it
    EXPECT_EQ(memo.SyntaxParser(), nullptr);
    EXPECT_EQ(memo.LineAttrs(0), std::string(3, '\0'));
}

// Each line keeps its text and attributes in one block: edits around a line leave its own
// alone, a line of no text has none, and without a highlighter every attribute is zero.
TEST(DCMemo, EveryLineKeepsItsOwnAttributesThroughEdits)
{
    TSyntaxParser parser;
    markupScheme(parser);
    TDCMemo memo;
    // Mixed breaks give three lines; the middle one is empty and gets an empty attribute string.
    memo.SetText("x<a>\n\ny\r\n");
    memo.SetSyntaxParser(&parser);
    EXPECT_EQ(memo.LineAttrs(0), std::string_view("\1\4\4\4", 4));
    EXPECT_EQ(memo.LineAttrs(1), "");
    EXPECT_EQ(memo.LineAttrs(2), "\1");
    memo.InsertLine(1, "<b>");
    // Inserting at 1 then deleting 0 leaves "<b>", "" and "y"; "y" keeps its "\1" from before.
    memo.DeleteLine(0);
    EXPECT_EQ(memo.Line(0), "<b>");
    EXPECT_EQ(memo.LineAttrs(0), "\4\4\4");
    EXPECT_EQ(memo.Line(2), "y");
    EXPECT_EQ(memo.LineAttrs(2), "\1");
    memo.SetSyntaxParser(nullptr);
    EXPECT_EQ(memo.LineAttrs(0), std::string(3, '\0'));

    // Empty() is true only for text without a single character: "\n" alone already makes one line.
    struct Row {
        const char* text;
        bool empty;
    } rows[] = { { "", true }, { "\n", false }, { "a", false }, { "\r\r\n", false } };
    for (const Row& r : rows) {
        memo.SetText(r.text);
        EXPECT_EQ(memo.Empty(), r.empty) << r.text;
        EXPECT_EQ(memo.Empty(), memo.Text().empty()) << r.text;
    }
    // An inserted empty line must keep Empty() in step with Text().
    memo.InsertLine(0, "");
    EXPECT_EQ(memo.Empty(), memo.Text().empty());
    // Clear leaves no lines at all, not one empty line.
    memo.Clear();
    EXPECT_TRUE(memo.Empty());
    EXPECT_EQ(memo.LineCount(), 0);
}
