#include "pdf/gtCstPDFEng_bidi.h"

#include <gtest/gtest.h>

using namespace lumatype;
using lumatype::pdf::ReorderBidiText;

TEST(ReorderBidiText, DisplayOrderTable)
{
    LocaleInfo locale;  // "." decimal, "," thousands, ":" time, "$"
    locale.currencySymbol = "$";
    const struct {
        std::u16string in;
        std::u16string out;
    } cases[] = {
        // Without right-to-left characters nothing changes, brackets included.
        { u"if (a < b) { x[1] = 2; }", u"if (a < b) { x[1] = 2; }" },
        { u"", u"" },
        // A right-to-left run is reversed; left-to-right text around it stays.
        { u"abc \u05D0\u05D1\u05D2 xyz", u"abc \u05D2\u05D1\u05D0 xyz" },
        // Two runs with a number between: runs in reverse order, the number kept.
        { u"abc \u05D0\u05D1\u05D2 123 \u05D3\u05D4\u05D5 xyz", u"abc \u05D5\u05D4\u05D3 123 \u05D2\u05D1\u05D0 xyz" },
        // A number written with separators stays one number.
        { u"\u05D0 1,234.5 \u05D1", u"\u05D1 1,234.5 \u05D0" },
        { u"\u05D0 50% \u05D1", u"\u05D1 50% \u05D0" },
        // Brackets between right-to-left runs are mirrored.
        { u"\u05D0 (\u05D1) \u05D2", u"\u05D2 (\u05D1) \u05D0" },
        // The currency symbol goes ahead of the number that follows it, once.
        { u"\u05D0 $5 \u05D1", u"\u05D1 $5 \u05D0" },
        { u"\u05D0 $", u"$ \u05D0" },
        // Arabic presentation forms count as right-to-left too.
        { u"x \uFE8D\uFE8F", u"x \uFE8F\uFE8D" },
    };
    for (const auto& c : cases) {
        std::u16string got = ReorderBidiText(c.in, locale);
        EXPECT_EQ(got, c.out) << "case of length " << c.in.size();
        EXPECT_EQ(got.size(), c.in.size());
    }
}
