#include "pdf/gtPDFContent.h"

#include "pdf/gtCstPDFEng_format.h"

#include <charconv>

namespace lumatype::pdf {

PdfContent& PdfContent::num(double value)
{
    separate();
    AppendPdfNumber(text_, value);
    return *this;
}

PdfContent& PdfContent::integer(long long value)
{
    separate();
    char digits[24] = {};
    text_.appendFrom(
        digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits));
    return *this;
}

PdfContent& PdfContent::color(Color color)
{
    separate();
    AppendPdfColor(text_, color);
    return *this;
}

PdfContent& PdfContent::name(std::string_view name)
{
    separate();
    text_ += '/';
    text_ += name;
    return *this;
}

PdfContent& PdfContent::literal(std::string_view bytes)
{
    separate();
    text_ += '(';
    AppendEscapedPdfString(text_, bytes);
    text_ += ')';
    return *this;
}

PdfContent& PdfContent::hex(std::string_view hexDigits)
{
    separate();
    text_ += '<';
    text_ += hexDigits;
    text_ += '>';
    return *this;
}

PdfContent& PdfContent::shown(std::string_view bytes, double adjustment)
{
    text_ += '(';
    for (char c : bytes) {
        // Each character is escaped alone: a tab is eight blanks.
        switch (c) {
        case '\t':
        case '\b':
        case '\f':
        case '\n':
        case '\r':
        case '(':
        case ')':
        case '\\':
            AppendEscapedPdfString(text_, std::string_view(&c, 1));
            break;
        default:
            text_ += c;
        }
    }
    text_ += ')';
    AppendPdfNumber(text_, adjustment);
    return *this;
}

PdfContent& PdfContent::dash(std::initializer_list<int> lengths, int phase)
{
    separate();
    text_ += '[';
    for (int n : lengths) {
        if (text_.back() != '[')
            text_ += ' ';
        text_ += std::to_string(n);
    }
    text_ += ']';
    text_ += std::to_string(phase);
    text_ += " d";
    return *this;
}

PdfContent& PdfContent::append(const PdfContent& other)
{
    if (!other.empty()) {
        separate();
        text_ += other.text_.view();
    }
    return *this;
}

}  // namespace lumatype::pdf
