#include "platform/CodePage.h"

#include <gtest/gtest.h>

using namespace lumatype;

namespace {

struct CodePageCase {
    int codePage;
    std::u16string sample;  // characters the code page holds
};

}  // namespace

class CodePageRoundTrip : public ::testing::TestWithParam<CodePageCase> { };

TEST_P(CodePageRoundTrip, UnicodeToBytesAndBack)
{
    const auto& c = GetParam();
    ASSERT_TRUE(IsSupportedCodePage(c.codePage));
    std::u16string text = u"Plain ASCII <p> 0123 " + c.sample;
    bool lost = false;
    std::string bytes = UnicodeToCodePage(text, c.codePage, &lost);
    EXPECT_FALSE(lost);
    EXPECT_EQ(bytes.substr(0, 21), "Plain ASCII <p> 0123 ");
    EXPECT_NE(bytes.size(), 21u);
    EXPECT_EQ(CodePageToUnicode(bytes, c.codePage), text);
}

INSTANTIATE_TEST_SUITE_P(AllCodePages, CodePageRoundTrip,
    ::testing::Values(CodePageCase { 437, u"\u00E9\u00BD\u2591\u03B1\u00A0" },
        CodePageCase { 850, u"\u00E9\u00F8\u00CA\u2591\u00A0" }, CodePageCase { 874, u"\u0E01\u0E02\u0E3F" },
        CodePageCase { 932, u"\u3042\u30AB\u65E5\u672C\uFF71" }, CodePageCase { 936, u"\u4E2D\u6587\u7B80\u4F53" },
        CodePageCase { 949, u"\uD55C\uAD6D\uC5B4" }, CodePageCase { 950, u"\u4E2D\u6587\u7E41\u9AD4" },
        CodePageCase { 1250, u"\u0141\u00F3d\u017A \u010D\u0159" },
        CodePageCase { 1251, u"\u041F\u0440\u0438\u0432\u0435\u0442" },
        CodePageCase { 1252, u"\u00E9\u00FC\u20AC\u2019\u00FF" }, CodePageCase { 1253, u"\u0391\u03B2\u03B3" },
        CodePageCase { 1254, u"\u011F\u0130\u015F" }, CodePageCase { 1255, u"\u05E9\u05DC\u05D5\u05DD" },
        CodePageCase { 1256, u"\u0645\u0631\u062D\u0628\u0627" }, CodePageCase { 1257, u"\u0101\u010D\u0117" },
        CodePageCase { 1258, u"\u0103\u00E2\u01B0" }, CodePageCase { 1361, u"\uD55C\uAE00" }));

TEST(CodePage, UnrepresentableCharactersBecomeQuestionMarks)
{
    bool lost = false;
    EXPECT_EQ(UnicodeToCodePage(u"a\u041Fb\U0001F600c", 1252, &lost), "a?b?c");
    EXPECT_TRUE(lost);
    EXPECT_TRUE(CodePageHolds(u'\u20AC', 1252));
    EXPECT_FALSE(CodePageHolds(u'\u041F', 1252));
}

TEST(CodePage, UndefinedBytesKeepTheirNumber)
{
    // 0x81 is not defined in 1252; it comes back as U+0081 rather than being dropped.
    EXPECT_EQ(CodePageToUnicode("a\x81z", 1252), u"a\u0081z");
}

TEST(CodePage, Utf8Table)
{
    struct Row {
        std::string bytes;
        bool valid;
        std::u16string text;
    } rows[] = {
        { "abc", true, u"abc" },
        { "\xC3\xA9", true, u"\u00E9" },
        { "\xE2\x82\xAC", true, u"\u20AC" },
        { "\xF0\x9F\x98\x80", true, u"\U0001F600" },
        { "\xC3", false, u"\uFFFD" },                      // truncated
        { "\xC0\xAF", false, u"\uFFFD\uFFFD" },            // overlong
        { "\xED\xA0\x80", false, u"\uFFFD\uFFFD\uFFFD" },  // surrogate
        { "a\xFFz", false, u"a\uFFFDz" },
        // Longer than a word of ASCII, with the other bytes inside a word and after whole ones.
        { "01234567\xC3\xA9" "89abcdefgh", true, u"01234567\u00E989abcdefgh" },
        { "0123456\xFF" "89abcdef", false, u"0123456\uFFFD89abcdef" },
        { "0123456789abcdef\xC3", false, u"0123456789abcdef\uFFFD" },
    };
    for (const auto& r : rows) {
        EXPECT_EQ(IsValidUtf8(r.bytes), r.valid) << r.bytes;
        EXPECT_EQ(Utf8ToUtf16(r.bytes), r.text) << r.bytes;
        if (r.valid) {
            EXPECT_EQ(Utf16ToUtf8(r.text), r.bytes);
        }
    }
}
