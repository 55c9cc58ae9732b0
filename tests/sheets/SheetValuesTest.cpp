// Value detection and number text of cell texts, under an injected locale.
#include "sheets/gtSheetValues.h"

#include <gtest/gtest.h>

using namespace lumatype;

namespace {

LocaleInfo english() { return LocaleInfo { '.', ',', '/', ':', "$" }; }
LocaleInfo german() { return LocaleInfo { ',', '.', '.', ':', "€" }; }

}  // namespace

TEST(SheetValues, KindsOfTexts)
{
    struct Case {
        const char16_t* text;
        CellValueKind kind;
    };
    const Case cases[] = {
        { u"12", cvkInteger },
        { u" 12 ", cvkInteger },
        { u"-7", cvkInteger },
        { u"3.25", cvkDecimal },
        { u"1e5", cvkDecimal },
        { u"1,234", cvkInteger },
        { u"1,234.5", cvkDecimal },
        { u"(12)", cvkInteger },
        { u"1,23", cvkText },
        { u"12-", cvkText },
        { u"12e", cvkText },
        { u"$12.50", cvkCurrency },
        { u"12:30", cvkTime },
        { u"7:05:09 PM", cvkTime },
        { u"25:00", cvkText },
        { u"abc", cvkText },
        { u"", cvkText },
        { u"<p>", cvkText },
        { u"1.2.3", cvkText },
        { u"1,2345", cvkText },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectValueKind(c.text, english()), c.kind)
            << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
}

TEST(SheetValues, LocaleSeparators)
{
    EXPECT_EQ(DetectValueKind(u"3,25", german()), cvkDecimal);
    EXPECT_EQ(DetectValueKind(u"3.25", german()), cvkText);  // a date separator leaves it alone, and it is no number
    EXPECT_EQ(*NumberTextValue(u"1.234,5", german()), 1234.5);
}

TEST(SheetValues, NumberText)
{
    EXPECT_EQ(*NumberTextValue(u"  -1,234.5 ", english()), -1234.5);
    EXPECT_EQ(*NumberTextValue(u"1e5", english()), 100000.0);
    EXPECT_EQ(*NumberTextValue(u"$12.50", english()), 12.5);
    EXPECT_EQ(*NumberTextValue(ParenthesesToMinus(u"(12)"), english()), -12.0);
    EXPECT_FALSE(NumberTextValue(u"1-2", english()).has_value());
    EXPECT_FALSE(NumberTextValue(u"", english()).has_value());
}
