// The RTF writer driven directly: its pieces, tables, escaping and the text encoding.
#include "export/dcRTFExporter.h"
#include "platform/SystemInfo.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace lumatype;

namespace {

// Runs `body` between BeginDocument and EndDocument and returns the file's bytes.
template <typename F> std::string rtfDocument(F body)
{
    std::ostringstream out;
    TDCRTFExporter w(out);
    w.BeginDocument("t");
    body(w);
    w.EndDocument();
    return out.str();
}

const char* const kFrameStart = "{\\rtf1\\ansi {\\fonttbl\r\n{\\f0\\fcharset1 \\fnil Times New Roman;}\r\n";

}  // namespace

TEST(RTFExporter, FrameWithoutColoursHasNoColourTable)
{
    std::string doc = rtfDocument([](TDCExporter&) {});
    EXPECT_EQ(doc, std::string(kFrameStart) + "}\r\n\r\n{\\plain \r\n}}");
}

TEST(RTFExporter, FontsMatchByNameWithoutCaseAndColoursStandOnce)
{
    std::string doc = rtfDocument([](TDCExporter& w) {
        w.BeginFont("Courier New", 0);
        w.BeginColor(clBlue);
        w.EndColor();
        w.EndFont();
        w.BeginFont("COURIER NEW", 2);  // same font: the first character set stays
        w.BeginColor(RGBColor(0, 0, 255));
        w.BeginBackColor(clWindow);
        w.EndBackColor();
        w.EndColor();
        w.EndFont();
    });
    EXPECT_EQ(doc,
        std::string(kFrameStart)
            + "{\\f1\\fcharset0 Courier New;}\r\n}\r\n"
              "{\\colortbl\r\n\\red0\\green0\\blue255;\r\n\\red255\\green255\\blue255;\r\n}\r\n"
              "\r\n{\\plain \r\n"
              "{\\f1 {\\cf0 }}{\\f1 {\\cf0 {\\highlight1 }}}}}");
}

TEST(RTFExporter, GroupsOfControlWordsEndTheirLine)
{
    struct Row {
        void (*op)(TDCExporter&);
        const char* piece;
    } rows[] = {
        { [](TDCExporter& w) {
             w.BeginFontSize(10);
             w.EndFontSize();
         },
            "{\\fs20 \r\n}" },
        { [](TDCExporter& w) {
             w.BeginBold();
             w.EndBold();
         },
            "{\\b \r\n}" },
        { [](TDCExporter& w) {
             w.BeginItalic();
             w.EndItalic();
         },
            "{\\i \r\n}" },
        { [](TDCExporter& w) {
             w.BeginUnderline();
             w.EndUnderline();
         },
            "{\\ul \r\n}" },
        { [](TDCExporter& w) {
             w.BeginStrikeOut();
             w.EndStrikeOut();
         },
            "{\\strike \r\n}" },
        { [](TDCExporter& w) { w.NewLine(); }, "{\\line \r\n}" },
        { [](TDCExporter& w) {
             w.BeginBigger();
             w.BeginBigger();
             w.EndBigger();
             w.EndBigger();
         },
            "{\\fs28 \r\n{\\fs32 \r\n}}" },
        { [](TDCExporter& w) {
             w.BeginSmaller();
             w.EndSmaller();
         },
            "{\\fs20 \r\n}" },
        { [](TDCExporter& w) {
             w.BeginSubscript();
             w.EndSubscript();
             w.BeginSuperscript();
             w.EndSuperscript();
         },
            "{\\sub \r\n}{\\super \r\n}" },
        { [](TDCExporter& w) {
             w.BeginDocumentColor(clWindow);
             w.EndDocumentColor();
         },
            "" },
        { [](TDCExporter& w) { w.WriteSpaces(3); }, "   " },
    };
    for (const auto& r : rows) {
        std::string doc = rtfDocument(r.op);
        std::string expected = std::string(kFrameStart) + "}\r\n\r\n{\\plain \r\n" + r.piece + "}}";
        EXPECT_EQ(doc, expected) << r.piece;
    }
}

// A page of another colour than white (a colour theme's) is the document's background, a fill
// word processors show; the text itself is unchanged.
TEST(RTFExporter, APageOfAnotherColourIsTheDocumentsBackground)
{
    const std::string doc = rtfDocument([](TDCExporter& w) {
        w.BeginDocumentColor(RGBColor(0x28, 0x2A, 0x36));
        w.EndDocumentColor();
    });
    EXPECT_EQ(doc,
        std::string(kFrameStart)
            + "}\r\n\\viewbksp1{\\*\\background{\\shp{\\*\\shpinst{\\sp{\\sn fillColor}{\\sv 3549736}}}}}\r\n"
              "\r\n{\\plain \r\n}}");
}

// Every character outside ASCII is "\uN" and one fallback character: its byte in the ANSI code
// page, or "?" when the code page has no single byte for it.
TEST(RTFExporter, EscapesAndEncodesText)
{
    struct Row {
        int codePage;
        const char* text;
        const char* written;
    } rows[] = {
        { 1252, "a\tb", "a\\tab b" },
        { 1252, "{x}\\y", "\\{x\\}\\\\y" },
        { 1252, "caf\xC3\xA9", "caf\\u233\\'E9" },                         // é
        { 1252, "\xC3\xBF!", "\\u255\\'FF!" },                             // ÿ is code 255
        { 1252, "\xE2\x80\x99\xE2\x80\x94", "\\u8217\\'92\\u8212\\'97" },  // ’ and — in 1252
        { 1252, "\xD0\x96", "\\u1046\\'3F" },                              // Ж: not in 1252
        { 1252, "\xEF\xBF\xBD", "\\u-3\\'3F" },                            // above 32767: written negative
        { 1252, "\xF0\x9F\x98\x80", "\\u-10179\\'3F\\u-8704\\'3F" },       // outside the BMP: both surrogates
        { 1251, "\xD0\x96\xC3\xA9", "\\u1046\\'C6\\u233\\'3F" },           // Ж is in 1251, é is not
        { 932, "\xEF\xBD\xB1", "\\u-143\\'B1" },                           // half-width ｱ: one byte in 932
        { 932, "\xE3\x81\x82", "\\u12354\\'3F" },                          // あ: two bytes in 932
        { 1252, "", "" },
        { 1252, "\t{\xC3\xA9}\\ \xD0\x96\t", "\\tab \\{\\u233\\'E9\\}\\\\ \\u1046\\'3F\\tab " },  // specials at both ends
    };
    for (const auto& r : rows) {
        setAnsiCodePage(r.codePage);
        // In two steps, and in one (what the export of runs uses).
        for (bool oneStep : { false, true }) {
            std::ostringstream out;
            TDCRTFExporter w(out);
            if (oneStep)
                w.WriteEscapedText(r.text);
            else
                w.WriteText(w.EscapeText(r.text));
            w.EndDocument();
            EXPECT_EQ(out.str(), std::string(r.written) + "}}") << r.text << (oneStep ? " in one step" : "");
        }
    }
    setAnsiCodePage(1252);
}

// The code page and "\uc1" are declared once text or a font name leaves ASCII, never before.
TEST(RTFExporter, HeaderDeclaresTheCodePageOfTextOutsideAscii)
{
    struct Row {
        int codePage;
        const char* font;
        const char* text;
        const char* header;
    } rows[] = {
        { 1252, "Tahoma", "int x;", "{\\rtf1\\ansi {\\fonttbl" },
        { 1252, "Tahoma", "caf\xC3\xA9", "{\\rtf1\\ansi\\ansicpg1252\\uc1 {\\fonttbl" },
        { 1251, "Tahoma", "\xD0\x96", "{\\rtf1\\ansi\\ansicpg1251\\uc1 {\\fonttbl" },
        { 1252, "\xC3\x84rial", "x", "{\\rtf1\\ansi\\ansicpg1252\\uc1 {\\fonttbl" },
    };
    for (const auto& r : rows) {
        setAnsiCodePage(r.codePage);
        std::string doc = rtfDocument([&](TDCExporter& w) {
            w.BeginFont(r.font, 1);
            w.WriteText(r.text);
            w.EndFont();
        });
        EXPECT_EQ(doc.substr(0, doc.find("\r\n")), r.header) << r.text;
    }
    setAnsiCodePage(1252);
    // A font name keeps its bytes in the code page: readers decode it in the font's code page.
    std::string doc = rtfDocument([](TDCExporter& w) { w.BeginFont("\xC3\x84rial", 1); });
    EXPECT_NE(doc.find("{\\f1\\fcharset1 \\'C4rial;}"), std::string::npos) << doc;
}

TEST(RTFExporter, UnusedOperationsWriteBalancedGroups)
{
    std::string doc = rtfDocument([](TDCExporter& w) {
        w.BeginParagraph(taCenter);
        w.WriteText("p");
        w.EndParagraph();
        w.BeginNumberedList();
        w.BeginNumberedItem();
        w.WriteText("one");
        w.EndNumberedItem();
        w.BeginNumberedItem();
        w.WriteText("two");
        w.EndNumberedItem();
        w.EndNumberedList();
        w.BeginTable({ 2, 1 });
        w.BeginRow();
        w.BeginCell(1000);
        w.WriteText("a");
        w.EndCell();
        w.BeginCell(500);
        w.WriteText("b");
        w.EndCell();
        w.EndRow();
        w.EndTable();
        w.WriteExternalLink("site", "http://example.org/");
        w.BeginPage("p1");
        w.WriteRule();
        w.EndPage();
    });
    int depth = 0;
    for (size_t i = 0; i < doc.size(); ++i) {
        if (doc[i] == '\\') {
            ++i;
            continue;
        }
        depth += doc[i] == '{' ? 1 : doc[i] == '}' ? -1 : 0;
        ASSERT_GE(depth, 0) << doc.substr(0, i);
    }
    EXPECT_EQ(depth, 0);
    for (const char* needle :
        { "{\\pard\\qc \r\np\\par}", "1.\\tab one", "2.\\tab two", "\\trowd\\trgaph108", "\\cellx1000", "\\cellx1500",
            "a\\cell}", "HYPERLINK \"http://example.org/\"", "{\\fldrslt{site}}}", "bkmkstart p1" })
        EXPECT_NE(doc.find(needle), std::string::npos) << needle << "\n" << doc;
    EXPECT_LT(doc.find("\\trowd"), doc.find("a\\cell"));
}
