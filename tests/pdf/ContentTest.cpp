// The content-stream builder: how operands and operators are set off, and the forms of its
// operands.
#include "pdf/gtPDFBuffer.h"
#include "pdf/gtPDFContent.h"

#include <gtest/gtest.h>

#include <functional>

using namespace lumatype;
using namespace lumatype::pdf;

TEST(PdfContent, OperandsAndOperatorsAreSetOffByOneBlank)
{
    struct Case {
        const char* name;
        std::function<void(PdfContent&)> build;
        const char* text;
    } cases[] = {
        { "numbers and operator", [](PdfContent& c) { c.num(1).num(-0.00001).op("m"); }, "1.0000 0.0000 m" },
        { "after white space", [](PdfContent& c) { c.op("q").newline().point(2, 3).raw(" ").op("l"); },
            "q\r\n2.0000 3.0000 l" },
        { "colour, name, integer", [](PdfContent& c) { c.color(RGBColor(255, 0, 51)).op("rg").name("F2").integer(12); },
            "1.0000 0.0000 0.2000 rg /F2 12" },
        { "integers at the edges of one digit",
            [](PdfContent& c) { c.integer(0).integer(9).integer(10).integer(-1).integer(-10).integer(1234567890123); },
            "0 9 10 -1 -10 1234567890123" },
        { "strings", [](PdfContent& c) { c.op("BT").literal("a(b)\\").op("Tj").hex("0041").op("Tj"); },
            "BT (a\\(b\\)\\\\) Tj <0041> Tj" },
        { "array of shown strings",
            [](PdfContent& c) { c.raw("[").shown("a\t", -12.5).shown("b", 0).raw(" ]").op("TJ"); },
            "[(a        )-12.5000(b)0.0000 ]TJ" },
        { "shown strings with escapes at their ends and runs between them",
            [](PdfContent& c) { c.shown("(plain run of seventeen)", 1).shown("\\", 0).shown("x\r", 0); },
            "(\\(plain run of seventeen\\))1.0000(\\\\)0.0000(x\\r)0.0000" },
        { "dash patterns",
            [](PdfContent& c) {
                c.dash({}, 0).dash({ 16, 8 }, 3).num(1).op("w");
            },
            "[]0 d [16 8]3 d 1.0000 w" },
    };
    for (const auto& c : cases) {
        PdfContent content;
        c.build(content);
        EXPECT_EQ(content.text(), c.text) << c.name;
    }
}

TEST(PdfContent, AppendSetsOffAPieceAndSkipsAnEmptyOne)
{
    PdfContent path;
    path.point(1, 2).op("m").raw(" ");
    PdfContent c;
    c.color(0).op("RG").append(path).op("S").append(PdfContent());
    EXPECT_EQ(c.text(), "0.0000 0.0000 0.0000 RG 1.0000 2.0000 m S");
    PdfContent start;
    start.append(path);
    EXPECT_EQ(start.text(), "1.0000 2.0000 m ");
}

TEST(PdfBuffer, PiecesOfEveryLengthArriveWhole)
{
    // Short pieces are copied by words that may overlap; each length from none to past two
    // words, at every offset of the source, must give the same bytes as a string does.
    const std::string source = "0123456789abcdefghijklmnopqrstuvwxyz!#$%&*+-/=?@";
    PdfBuffer buffer;
    std::string expected;
    for (std::size_t n = 0; n <= 40; ++n)
        for (std::size_t at = 0; at + n <= source.size(); at += 3) {
            buffer.append(source.data() + at, n);
            expected.append(source, at, n);
        }
    EXPECT_EQ(buffer.view(), expected);
}
