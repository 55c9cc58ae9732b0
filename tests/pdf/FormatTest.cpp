#include "pdf/gtCstPDFEng_format.h"
#include "platform/SystemInfo.h"

#include <charconv>
#include <cmath>
#include <gtest/gtest.h>

#include <limits>
#include <locale>
#include <vector>

using namespace lumatype;
using namespace lumatype::pdf;

namespace {

// A C++ locale whose decimal separator is ",", as a German user's would be.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class CommaLocale {
public:
    CommaLocale()
        : old_(std::locale::global(std::locale(std::locale::classic(), new CommaDecimal)))
    {
        LocaleInfo info;
        info.decimalSeparator = ',';
        info.thousandSeparator = '.';
        LocaleInfo::inject(info);
    }
    ~CommaLocale()
    {
        std::locale::global(old_);
        LocaleInfo::inject(std::nullopt);
    }

private:
    std::locale old_;
};

}  // namespace

TEST(PdfFormat, NumbersHaveFourDecimalsAndAPointUnderACommaLocale)
{
    CommaLocale comma;
    const struct {
        double value;
        const char* text;
    } cases[] = {
        { 0, "0.0000" },
        { -0.0, "0.0000" },
        { 1, "1.0000" },
        { -2.5, "-2.5000" },
        { 0.75, "0.7500" },
        { 1234567.125, "1234567.1250" },
        { 1e-5, "0.0000" },
        { -1e-5, "0.0000" },
        { 841.88976, "841.8898" },
        { 0.00005, "0.0001" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPdfNumber(c.value), c.text) << c.value;
}

// The integer road for usual values gives what exact formatting gives: coordinates, colour
// shares and values on and near the halfway points between ten-thousandths.
TEST(PdfFormat, NumbersMatchExactFormatting)
{
    auto exact = [](double x) {
        char buf[64];
        std::string s(buf, std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 4).ptr);
        return s == "-0.0000" ? std::string("0.0000") : s;
    };
    std::vector<double> values;
    for (int k = -300000; k <= 300000; k += 7) {
        values.push_back(k / 255.0);
        values.push_back(k * 0.75 / 96.0);
        values.push_back((k + 0.5) / 10000.0);
        values.push_back(std::nextafter((k + 0.5) / 10000.0, 1e300));
        values.push_back(k / 3.0);
    }
    for (double big : { 1e10, -1e11, 123456789012.34567, 1e15, -9.9e14, 3e20 })
        values.push_back(big);
    for (double v : values)
        ASSERT_EQ(FormatPdfNumber(v), exact(v)) << v;
    // Again, backwards: values formatted a moment ago are recalled, the rest share their
    // places with thousands of others since.
    for (auto v = values.rbegin(); v != values.rend(); ++v)
        ASSERT_EQ(FormatPdfNumber(*v), exact(*v)) << *v;
    // Values too wide for a small buffer are written whole.
    EXPECT_EQ(std::stod(FormatPdfNumber(1e60)), 1e60);
    const std::string largest = FormatPdfNumber(-std::numeric_limits<double>::max());
    EXPECT_EQ(largest.size(), 1 + 309 + 5u);
    EXPECT_EQ(largest.substr(0, 4), "-179");
}

TEST(PdfFormat, Colours)
{
    EXPECT_EQ(PdfColor(clWhite), "1.0000 1.0000 1.0000");
    EXPECT_EQ(PdfColor(RGBColor(255, 0, 51)), "1.0000 0.0000 0.2000");
    // A system colour is resolved through the system palette.
    EXPECT_EQ(PdfColor(clWindowText), PdfColor(ResolveColor(clWindowText)));
}

TEST(PdfFormat, LiteralStringEscapes)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        { "plain", "plain" },
        { "a(b)c\\d", "a\\(b\\)c\\\\d" },
        { "\b\f\n\r", "\\b\\f\\n\\r" },
        { "\tx", "        x" },
        { "abc\tx", "abc     x" },
        { "abcdefgh\tx", "abcdefgh        x" },
        { "a\tb\tc", "a       b       c" },
        // An escape counts as one column; backspace and form feed count none.
        { "(\tx", "\\(       x" },
        { "\b\b\tx", "\\b\\b        x" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapePdfString(c.in), c.out) << c.in;
}

TEST(PdfFormat, HexAndUtf16)
{
    EXPECT_EQ(HexString(std::string("\x00\x7f\xab\xff", 4)), "007FABFF");
    EXPECT_EQ(HexString(Utf16BEWithMark(u"A\u0416")), "FEFF00410416");
}

TEST(PdfFormat, CreationDateFromTheTimeZoneBias)
{
    std::tm t {};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 9;
    t.tm_hour = 7;
    t.tm_min = 5;
    t.tm_sec = 3;
    const struct {
        int bias;
        const char* text;
    } cases[] = {
        { -330, "D:20240309070503+05'30'" },  // 5½ hours east
        { 300, "D:20240309070503-05'00'" },   // 5 hours west
        { 0, "D:20240309070503+00'00'" },
        { 30, "D:20240309070503-00'30'" },  // less than an hour west keeps its sign
        { -60, "D:20240309070503+01'00'" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CreationDateString(t, c.bias), c.text) << c.bias;
}
