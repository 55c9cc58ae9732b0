// The HTML writer driven directly: tags, the line-break rule, sizes, colours, escaping.
#include "export/dcHTMLExporter.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace lumatype;

TEST(HTMLExporter, LineBreaksOnlyWhereAttributeTagsSwitchName)
{
    std::ostringstream out;
    TDCHTMLExporter w(out);
    w.BeginDocument("a<b&c");  // the title is written unchanged
    w.BeginDocumentColor(clWindow);
    w.BeginFont("Tahoma", 1);
    // 8 points maps to SIZE 1, following the ranges in SizeMapping.
    w.BeginFontSize(8);
    w.BeginBold();  // plain tags neither break nor count as the previous tag
    w.BeginColor(clWindowText);
    w.BeginBackColor(clRed);  // backgrounds are not expressed
    // EscapeText turns blanks into &nbsp; and quotes, ampersand and angle brackets into entities;
    // the tab and the UTF-8 bytes of é pass unchanged.
    w.WriteText(w.EscapeText("a \"b\" & <c>\t\xC3\xA9"));
    w.EndBackColor();
    w.EndColor();
    w.EndBold();
    w.EndFontSize();
    w.EndFont();
    w.EndDocumentColor();
    w.EndDocument();
    // Each End closes its Begin in reverse order, so the tags nest; bold's "<B>" sits between the
    // size and colour fonts.
    EXPECT_EQ(out.str(),
        "<Html><Head></Head><Title>a<b&c</Title><Body><font face=\"Times New Roman\">\r\n"
        "<Body BGCOLOR=\"#FFFFFF\">\r\n"
        "<font face=\"Tahoma\"><font SIZE=\"1\"><B><font color=\"#000000\">"
        "a&nbsp;&quot;b&quot;&nbsp;&amp;&nbsp;&lt;c&gt;\t\xC3\xA9</font></B></font></font></Body></font></Body></"
        "Html>");
    // "font" is the last attribute tag written, since plain tags such as "<B>" do not count.
    EXPECT_EQ(w.PreviousTagName(), "font");
}

// Faces, sizes and colours coming back after others each keep their own tag; escaped text
// starting and ending with markup characters loses none of them.
TEST(HTMLExporter, RunsComingBackKeepTheirTags)
{
    std::ostringstream out;
    TDCHTMLExporter w(out);
    // The fourth run has no face and 40 points, so its tag is a bare "<font>" and its size is 7.
    const struct {
        const char* face;
        int points;
        Color color;
    } runs[] = { { "Courier New", 8, clRed }, { "Tahoma", 12, clBlue }, { "Courier New", 8, clRed }, { "", 40, clBlue } };
    for (const auto& r : runs) {
        w.BeginFontFace(r.face);
        w.BeginFontSize(r.points);
        w.BeginColor(r.color);
        w.WriteEscapedText("<\xD0\x96 &>");
        w.EndColor();
        w.EndFontSize();
        w.EndFont();
    }
    // The writer buffers its output; Flush sends it to the stream before out.str() is read.
    w.Flush();
    const std::string text = "&lt;\xD0\x96&nbsp;&amp;&gt;</font></font></font>";
    EXPECT_EQ(out.str(),
        "<font face=\"Courier New\"><font SIZE=\"1\"><font color=\"#FF0000\">" + text
            + "<font face=\"Tahoma\"><font SIZE=\"3\"><font color=\"#0000FF\">" + text
            + "<font face=\"Courier New\"><font SIZE=\"1\"><font color=\"#FF0000\">" + text
            + "<font><font SIZE=\"7\"><font color=\"#0000FF\">" + text);
}

TEST(HTMLExporter, SizeMapping)
{
    // Points map by ranges: 0 and below to 7, 1 to 8 to 1, 9 to 11 to 2, 12 to 13 to 3, 14 to 17
    // to 4, 18 to 23 to 5, 24 to 35 to 6, 36 and above to 7.
    struct Row {
        int points, size;
    } rows[] = { { -3, 7 }, { 0, 7 }, { 1, 1 }, { 8, 1 }, { 9, 2 }, { 11, 2 }, { 12, 3 }, { 13, 3 }, { 14, 4 },
        { 17, 4 }, { 18, 5 }, { 23, 5 }, { 24, 6 }, { 35, 6 }, { 36, 7 }, { 200, 7 } };
    for (const auto& r : rows)
        EXPECT_EQ(TDCHTMLExporter::HtmlFontSize(r.points), r.size) << r.points;
}

TEST(HTMLExporter, ColoursAreRedGreenBlueInUpperCaseHex)
{
    struct Row {
        Color color;
        const char* html;
    } rows[] = { { RGBColor(0x12, 0xAB, 0xEF), "#12ABEF" }, { clBlue, "#0000FF" }, { clWindow, "#FFFFFF" },
        { clWindowText, "#000000" } };
    // System colours resolve to values: the window colour to white, the window text colour to
    // black.
    for (const auto& r : rows) {
        std::ostringstream out;
        TDCHTMLExporter w(out);
        w.BeginColor(r.color);
        w.Flush();
        EXPECT_EQ(out.str(), std::string("<font color=\"") + r.html + "\">");
    }
}

TEST(HTMLExporter, NewLineAndUnusedOperations)
{
    std::ostringstream out;
    TDCHTMLExporter w(out);
    w.NewLine();
    w.BeginParagraph(taRightJustify);
    // Both the link's text and its address are escaped: "&" and the quotes inside HREF become
    // entities.
    w.WriteExternalLink("x & y", "http://e.org/?a=1&b=\"2\"");
    w.EndParagraph();
    w.BeginTable({ 1, 1 });
    w.BeginRow();
    // The cell width 1440 is written as WIDTH="96", a ratio of 15.
    w.BeginCell(1440);
    w.WriteSpaces(2);
    w.EndCell();
    w.EndRow();
    w.EndTable();
    w.WritePicture("p.png", 10, 20);
    w.Flush();
    EXPECT_EQ(out.str(),
        "<BR>\r\n<P ALIGN=\"right\">\r\n<A "
        "HREF=\"http://e.org/?a=1&amp;b=&quot;2&quot;\">x&nbsp;&amp;&nbsp;y</A></P>\r\n"
        "\r\n<TABLE BORDER=\"1\"><TR>\r\n<TD WIDTH=\"96\">&nbsp;&nbsp;</TD></TR>\r\n</TABLE>\r\n"
        "\r\n<IMG SRC=\"p.png\" WIDTH=\"10\" HEIGHT=\"20\">");
}

TEST(HTMLExporter, TextFromAnAnsiFileIsWrittenInTheCodePage)
{
    std::ostringstream out;
    // The writer is given code page 1252 for its text.
    TDCHTMLExporter w(out, 1252);
    w.WriteEscapedText("\xC3\xA9\xC3\xBF \xD0\x96\xF0\x9F\x98\x80");  // é ÿ in 1252; Ж and 😀 are not
    w.Flush();
    // é and ÿ become their single 1252 bytes E9 and FF; Ж and 😀 become decimal references to their
    // code points, 1046 and 128512.
    EXPECT_EQ(out.str(), "\xE9\xFF&nbsp;&#1046;&#128512;");
}

TEST(HTMLExporter, APageLargerThanTheBufferArrivesWholeAndInOrder)
{
    std::ostringstream out;
    std::string expected;
    {
        TDCHTMLExporter w(out);
        // 60000 runs alternating red and blue, with the expected page built alongside in the same
        // order.
        for (int i = 0; i < 60000; ++i) {
            w.BeginColor(i % 2 ? clBlue : clRed);
            w.WriteEscapedText("a <" + std::to_string(i) + "> b");
            w.EndColor();
            expected += std::string("<font color=\"") + (i % 2 ? "#0000FF" : "#FF0000") + "\">a&nbsp;&lt;"
                + std::to_string(i) + "&gt;&nbsp;b</font>";
        }
    }  // the rest goes to the stream when the writer is destroyed
    // Sizes are compared first for a short failure message; EXPECT_TRUE on == then avoids printing
    // the whole page.
    EXPECT_EQ(out.str().size(), expected.size());
    EXPECT_TRUE(out.str() == expected);
}
