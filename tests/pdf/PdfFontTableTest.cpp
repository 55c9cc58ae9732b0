// How fonts are named and described: a viewer that has no embedded program picks a face by the
// base font name alone, and by the descriptor's flags and metrics when it lacks that face.
#include "PdfEngineSupport.h"
#include "PdfReaders.h"

#include <gtest/gtest.h>
#include <regex>

using namespace lumatype;
using namespace lumatype::test;

TEST(PdfFontTable, NamesSubtypesFlagsAndMetrics)
{
    if (!HavePdfReaders())
        GTEST_SKIP();
    const struct {
        const char* face;
        bool bold, italic;
        const char* baseFont;  // the name viewers look up
        const char* type;      // as pdffonts lists it
        int flags;
    } cases[] = {
        // TrueType faces: the name without blanks, the style after a comma.
        { "Arial", true, true, "Arial,BoldItalic", "TrueType", 96 },
        { "Times New Roman", false, false, "TimesNewRoman", "TrueType", 34 },
        { "Courier New", false, false, "CourierNew", "TrueType", 35 },
        { "Courier New", true, false, "CourierNew,Bold", "TrueType", 35 },
        // Not TrueType: a standard name is kept (Symbol whatever its style, a decorative face);
        // a face of no known family keeps its own name, blank and all.
        { "Symbol", true, false, "Symbol", "Type 1", 42 },
        { "Nimbus Sans", true, false, "Nimbus Sans", "Type 1", 32 },
    };
    TempDir dir;
    auto engine = MakePdfEngine(dir);
    engine->BeginDoc();
    double y = 25;
    for (const auto& c : cases) {
        lumatype::Font font = lumatype::Font::make(c.face, 12);
        font.charset = ANSI_CHARSET;
        font.color = clBlack;
        font.weight = c.bold ? FW_BOLD : FW_NORMAL;
        font.italic = c.italic;
        // The symbol face has no letters: text it lacks would be drawn in another face.
        const bool symbol = std::string(c.face) == "Symbol";
        engine->CurrentItems().push_back(TextItem(symbol ? u"1 + 2 = 3" : u"Zeile für Zeile", 25, y, font));
        y += 30;
    }
    engine->EndDoc();

    const std::string file = dir.file("doc.pdf");
    ExpectReadable(file, "Zeile für Zeile");
    const std::string fonts = PdfFonts(file).out;
    const std::string pdf = readFile(file);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.face) + (c.bold ? " bold" : "") + (c.italic ? " italic" : ""));
        // pdffonts: name, type, encoding, then "no" for embedded.
        const std::regex listed("\\n" + std::regex_replace(c.baseFont, std::regex("[+,]"), "\\$&") + " +" + c.type
            + " +WinAnsi +no ");
        EXPECT_TRUE(std::regex_search(fonts, listed)) << fonts;
        std::smatch m;
        // In the file a blank of a name is written #20.
        const std::string pdfName = std::regex_replace(c.baseFont, std::regex(" "), "#20");
        const std::regex descriptor("/FontName /" + std::regex_replace(pdfName, std::regex("[+,]"), "\\$&")
            + " ?/Flags (\\d+) ?/FontBBox ?\\[(-?\\d+) (-?\\d+) (-?\\d+) (-?\\d+)\\]/Ascent (-?\\d+)/Descent (-?\\d+)"
              "/CapHeight (-?\\d+)/AvgWidth (-?\\d+)/MaxWidth (-?\\d+)");
        ASSERT_TRUE(std::regex_search(pdf, m, descriptor));
        EXPECT_EQ(std::stoi(m[1]), c.flags);
        const int ascent = std::stoi(m[6]), descent = std::stoi(m[7]), maxWidth = std::stoi(m[10]);
        // Metrics in whole multiples of 72 (the screen resolution divides first); the box is
        // left -250, then the descent, the widest character and the ascent.
        EXPECT_GT(ascent, 0);
        EXPECT_LE(descent, 0);
        EXPECT_EQ(ascent % 72, 0);
        EXPECT_EQ(descent % 72, 0);
        EXPECT_EQ(std::stoi(m[8]), ascent);  // cap height
        EXPECT_EQ(std::stoi(m[2]), -250);
        EXPECT_EQ(std::stoi(m[3]), descent);
        EXPECT_EQ(std::stoi(m[4]), maxWidth);
        EXPECT_EQ(std::stoi(m[5]), ascent);
    }
    // A monospaced TrueType face keeps 224 widths of 600, its widest character the blank's 600.
    std::smatch widths;
    ASSERT_TRUE(std::regex_search(pdf, widths, std::regex("/BaseFont /CourierNew /Encoding [^\\r]*/Widths \\[([^\\]]*)\\]")));
    EXPECT_EQ(std::string(widths[1]), [] {
        std::string w;
        for (int i = 0; i < 224; ++i)
            w += (i ? " 600" : "600");
        return w;
    }());
    EXPECT_NE(pdf.find("/FontName /CourierNew /Flags 35/FontBBox[-250 "), std::string::npos);
    EXPECT_NE(pdf.find("/MaxWidth 600/MissingWidth 600"), std::string::npos);
}
