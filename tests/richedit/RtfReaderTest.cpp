// The RTF reader: text, destinations, code pages, formats, and tolerance of broken input.
#include "platform/richedit/RtfReader.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace lumatype {
namespace {

std::string textOf(const std::string& rtf)
{
    RtfDocument doc;
    ReadRtf(rtf, doc);
    return Utf16ToUtf8(doc.text);
}

struct TextCase {
    const char* name;
    std::string rtf;
    std::string text;  // UTF-8; '\r' paragraph end, '\v' line break, '\f' page break
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class RtfText : public ::testing::TestWithParam<TextCase> { };

TEST_P(RtfText, ReadsTheDocumentsText) { EXPECT_EQ(textOf(GetParam().rtf), GetParam().text); }

const TextCase kTextCases[] = {
    { "plain", R"({\rtf1\ansi Hello, world.})", "Hello, world." },
    { "delimiter_space_is_eaten", R"({\rtf1\b bold\b0  plain})", "bold plain" },
    { "source_line_ends_ignored", "{\\rtf1 one\r\ntwo\ncont}", "onetwocont" },
    { "paragraphs", R"({\rtf1 a\par b\par})", "a\rb\r" },
    { "backslash_newline_is_par", "{\\rtf1 a\\\nb}", "a\rb" },
    { "breaks_and_tabs", R"({\rtf1 a\line b\page c\tab d\cell e\row})", "a\vb\fc\td\te\r" },
    { "escaped_symbols", R"({\rtf1 \\ \{ \} a\~b\_c\-d})", "\\ { } a\u00A0b-cd" },
    { "named_characters", R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})", "—–•‘’“”" },
    { "ignorable_destination", R"({\rtf1 a{\*\unknowndest junk {nested} more}b})", "ab" },
    { "skipped_destinations",
        R"({\rtf1{\info{\title T}{\author A}}{\stylesheet{\s0 Normal;}}{\header H}{\footer F}a{\footnote N}b})", "ab" },
    { "field_result_kept", R"({\rtf1 {\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt link}}.})", "link." },
    { "unknown_words_ignored", R"({\rtf1\foo\bar12 a\qux-3 b})", "ab" },
    { "hex_in_ansi", R"({\rtf1\ansi\ansicpg1252 caf\'e9 \'80})", "café €" },
    { "hex_in_font_charset", R"({\rtf1{\fonttbl{\f0\fcharset204 Arial Cyr;}}\f0 \'cf\'f0\'e8})", "При" },
    { "hex_double_byte", R"({\rtf1{\fonttbl{\f0\fcharset128 MS Mincho;}}\f0 \'82\'a0\'82\'a2})", "あい" },
    { "raw_high_bytes_in_code_page", "{\\rtf1\\ansi\\ansicpg1251 \xcf\xf0\xe8}", "При" },
    { "symbol_fonts",
        R"({\rtf1{\fonttbl{\f1\fcharset2 Symbol;}{\f2\fcharset2 Wingdings;}}{\f1 \'b7 abg}{\f2 \'a7}{\f1\u-3913?}})",
        "• αβγ▪•" },
    { "unicode_skips_fallback", R"({\rtf1 \u8364?x})", "€x" },
    { "unicode_uc2", R"({\rtf1\uc2 \u8364\'80\'80x})", "€x" },
    { "unicode_uc0", R"({\rtf1\uc0 \u8364 x})", "€x" },
    { "unicode_negative", R"({\rtf1 \u-3913?})", "\uF0B7" },
    { "unicode_surrogate_pair", R"({\rtf1 \u-10179?\u-8704?})", "😀" },
    { "unicode_lone_surrogate", R"({\rtf1 \u-10179?a})", "\uFFFDa" },
    { "unicode_out_of_range", R"({\rtf1 \u99999?a})", "\uFFFDa" },
    { "skip_ends_at_group", R"({\rtf1\uc3 {\u8364}ab})", "€ab" },
    { "hidden_text", R"({\rtf1 a{\v hidden}b\v c\v0 d})", "abd" },
    { "picture_is_an_object", R"({\rtf1 a{\pict\wmetafile8\picwgoal1440\pichgoal720 0102ab}b})", "a\uFFFCb" },
    { "shape_picture_once", R"({\rtf1 {\*\shppict{\pict\pngblip 00}}{\nonshppict{\pict\wmetafile8 00}}})", "\uFFFC" },
    { "list_text_kept", R"({\rtf1{\listtext 1.\tab}Item\par})", "1.\tItem\r" },
    { "extra_closing_braces", R"({\rtf1 a}}}b})", "ab" },
    { "missing_closing_braces", R"({\rtf1 a{\b b{\i c)", "abc" },
    { "binary_data_skipped", "{\\rtf1 a\\bin5 \\}{x\xff b}", "a b" },
    { "binary_length_past_end", R"({\rtf1 a\bin999999 xyz)", "a" },
    { "overlong_word_ignored", R"({\rtf1 a\abcdefghijklmnopqrstuvwxyzabcdefghijklmnop b})", "ab" },
    { "huge_parameter", R"({\rtf1\fs99999999999999999999 a\u99999999999999? b})", "a\uFFFD b" },
    { "control_bytes_dropped", std::string("{\\rtf1 a\x01\x0b\x0c\tb\0c}", 17), "a\tbc" },
    { "lone_backslash_at_end", "{\\rtf1 a\\", "a" },
    { "destination_word_mid_group_ignored", R"({\rtf1 a\info b})", "ab" },
};

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfText, ::testing::ValuesIn(kTextCases), [](const auto& info) { return std::string(info.param.name); });

TEST(RtfReader, FontTableEntriesAndDefaultFont)
{
    RtfDocument doc;
    ReadRtf(R"({\rtf1\ansi\deff1{\fonttbl{\f0\fcharset1 \fnil Times New Roman;})"
            R"({\f1\froman\fprq2\fcharset0 Liberation Serif{\*\panose 02020603050405020304};})"
            R"({\f5\fmodern\fcharset204 Courier New Cyr;}})"
            R"(a{\f5 b}{\f9 c}})",
        doc);
    ASSERT_EQ(doc.fonts.size(), 3u);
    EXPECT_EQ(doc.fonts[0].name, "Times New Roman");
    EXPECT_EQ(doc.fonts[1].name, "Liberation Serif");
    EXPECT_EQ(doc.fonts[1].charset, 0);
    EXPECT_EQ(doc.fonts[1].pitchAndFamily, 0x12);  // roman, variable pitch
    EXPECT_EQ(doc.fonts[2].codePage, 1251);
    EXPECT_EQ(doc.defaultFont, 1);
    // "a" in the default font, "b" in \f5, "c" names a font that is not there: the default.
    EXPECT_EQ(doc.fontOf(doc.formats[doc.runs[doc.runAt(0)].format])->name, "Liberation Serif");
    EXPECT_EQ(doc.fontOf(doc.formats[doc.runs[doc.runAt(1)].format])->name, "Courier New Cyr");
    EXPECT_EQ(doc.fontOf(doc.formats[doc.runs[doc.runAt(2)].format])->name, "Liberation Serif");
}

TEST(RtfReader, FontTableWithoutEntryGroups)
{
    RtfDocument doc;
    ReadRtf(R"({\rtf1{\fonttbl\f0\fswiss Helvetica;\f1\fmodern Courier;}\f1 x})", doc);
    ASSERT_EQ(doc.fonts.size(), 2u);
    EXPECT_EQ(doc.fonts[0].name, "Helvetica");
    EXPECT_EQ(doc.fonts[1].name, "Courier");
    EXPECT_EQ(doc.formats[doc.runs[0].format].font, 1);
}

// The file our own RTF writer makes for one highlighted line "int x;".
TEST(RtfReader, ReadsTheHighlightedTextWriterOutput)
{
    const std::string rtf = "{\\rtf1\\ansi {\\fonttbl\r\n{\\f0\\fcharset1 \\fnil Times New Roman;}\r\n"
                            "{\\f1\\fcharset1 Tahoma;}\r\n{\\f2\\fcharset1 Courier New;}\r\n}\r\n"
                            "{\\colortbl\r\n\\red0\\green0\\blue0;\r\n\\red0\\green0\\blue255;\r\n}\r\n\r\n"
                            "{\\plain \r\n{\\f1 {\\fs16 \r\n{\\cf0 {\\f2 {\\fs20 \r\n{\\b \r\n"
                            "{\\cf1 int}}}}{\\f2 {\\fs20 \r\n{\\highlight0  x;}}}}}}}}";
    RtfDocument doc;
    ReadRtf(rtf, doc);
    EXPECT_EQ(Utf16ToUtf8(doc.text), "int x;");
    const CharFormat& a = doc.formats[doc.runs[doc.runAt(0)].format];
    const CharFormat& b = doc.formats[doc.runs[doc.runAt(4)].format];
    EXPECT_EQ(doc.fontOf(a)->name, "Courier New");
    EXPECT_EQ(a.halfPoints, 20);
    EXPECT_TRUE(a.bold);
    EXPECT_EQ(a.color, RGBColor(0, 0, 255));
    EXPECT_EQ(a.background, kNoBackground);
    EXPECT_FALSE(b.bold);
    EXPECT_EQ(b.color, RGBColor(0, 0, 0));
    // The writer's colour table has no "auto" entry, so \highlight0 is its first colour.
    EXPECT_EQ(b.background, RGBColor(0, 0, 0));
}

TEST(RtfReader, CharacterFormats)
{
    RtfDocument doc;
    ReadRtf(R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green255\blue0;})"
            R"(\fs30\b\i\ul\strike\cf1\highlight2 A\plain B{\super C}{\sub D}\ulw E\ulnone\cb1 F\cf0\highlight0 G})",
        doc);
    auto fmt = [&](std::size_t pos) { return doc.formats[doc.runs[doc.runAt(pos)].format]; };
    EXPECT_EQ(Utf16ToUtf8(doc.text), "ABCDEFG");
    CharFormat a = fmt(0);
    EXPECT_EQ(a.halfPoints, 30);
    EXPECT_TRUE(a.bold && a.italic && a.underline && a.strike);
    EXPECT_EQ(a.color, RGBColor(255, 0, 0));
    EXPECT_EQ(a.background, RGBColor(0, 255, 0));
    EXPECT_EQ(fmt(1), CharFormat {});
    EXPECT_EQ(fmt(2).vertical, VerticalPosition::Superscript);
    EXPECT_EQ(fmt(3).vertical, VerticalPosition::Subscript);
    EXPECT_TRUE(fmt(4).underline);
    EXPECT_FALSE(fmt(5).underline);
    EXPECT_EQ(fmt(5).background, RGBColor(255, 0, 0));
    EXPECT_EQ(fmt(6).color, kAutoColor);  // entry 0 is "auto"
    EXPECT_EQ(fmt(6).background, kNoBackground);
    EXPECT_EQ(doc.runs.size(), 7u);
}

TEST(RtfReader, ParagraphFormats)
{
    RtfDocument doc;
    ReadRtf(R"({\rtf1\deftab360\pard\qc\li720\ri360\fi-360\sb120\sa240\sl360\slmult1\tx2880\tx1440 one\par)"
            R"(\pard\qj\sl-300 two\par\pard three})",
        doc);
    ASSERT_EQ(doc.paragraphs.size(), 3u);
    const ParaFormat& p1 = doc.paraFormats[doc.paragraphs[0].format];
    EXPECT_EQ(p1.align, ParaAlign::Center);
    EXPECT_EQ(p1.leftIndent, 720);
    EXPECT_EQ(p1.rightIndent, 360);
    EXPECT_EQ(p1.firstIndent, -360);
    EXPECT_EQ(p1.spaceBefore, 120);
    EXPECT_EQ(p1.spaceAfter, 240);
    EXPECT_EQ(p1.lineSpacing, 360);
    EXPECT_TRUE(p1.lineMultiple);
    EXPECT_EQ(p1.tabs, (std::vector<int> { 1440, 2880 }));
    const ParaFormat& p2 = doc.paraFormats[doc.paragraphs[1].format];
    EXPECT_EQ(p2.align, ParaAlign::Justify);
    EXPECT_EQ(p2.lineSpacing, -300);
    EXPECT_EQ(doc.paraFormats[doc.paragraphs[2].format], ParaFormat {});
    EXPECT_EQ(doc.defaultTabWidth, 360);
    EXPECT_EQ(doc.paragraphs[1].start, 4u);
    EXPECT_EQ(doc.paragraphs[1].end, 7u);
}

TEST(RtfReader, HugeValuesAreClamped)
{
    RtfDocument doc;
    ReadRtf(R"({\rtf1\li2147483647\ri-99999999\sb99999999\fs2147483647 a\par})", doc);
    const ParaFormat& p = doc.paraFormats[doc.paragraphs[0].format];
    EXPECT_LE(p.leftIndent, 31680);
    EXPECT_GE(p.rightIndent, -31680);
    EXPECT_LE(p.spaceBefore, 31680);
    EXPECT_LE(doc.formats[doc.runs[0].format].halfPoints, 3276);
}

TEST(RtfReader, PictureBoxSize)
{
    RtfDocument doc;
    ReadRtf(R"({\rtf1 {\pict\picscalex50\picscaley200\picwgoal2000\pichgoal1000 ffd8}})", doc);
    ASSERT_EQ(doc.objects.size(), 1u);
    EXPECT_EQ(doc.objects[0].width, 1000);
    EXPECT_EQ(doc.objects[0].height, 2000);
}

TEST(RtfReader, DeepNestingIsBounded)
{
    std::string rtf = "{\\rtf1 a";
    rtf += std::string(100000, '{') + "deep" + std::string(100000, '}') + "b}";
    EXPECT_EQ(textOf(rtf), "ab");
}

TEST(RtfReader, PlainTextLines)
{
    RtfDocument doc;
    ReadPlainText("one\r\ntwo\nthree\rfour\n", doc);
    EXPECT_EQ(Utf16ToUtf8(doc.text), "one\rtwo\rthree\rfour\r");
    EXPECT_EQ(doc.paragraphs.size(), 5u);
    ReadPlainText("caf\xe9", doc);  // not UTF-8: the ANSI code page
    EXPECT_EQ(Utf16ToUtf8(doc.text), "café");
    EXPECT_TRUE(LooksLikeRtf("\xEF\xBB\xBF  {\\rtf1 x}"));
    EXPECT_FALSE(LooksLikeRtf("{\\rt"));
}

}  // namespace
}  // namespace lumatype
