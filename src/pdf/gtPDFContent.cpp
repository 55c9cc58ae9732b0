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
    // Most are one digit (a rendering mode, a line cap or join).
    if (value >= 0 && value < 10) {
        text_ += static_cast<char>('0' + value);
        return *this;
    }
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

namespace {

// The characters a literal string escapes.
bool needsEscape(char c)
{
    switch (c) {
    case '\t':
    case '\b':
    case '\f':
    case '\n':
    case '\r':
    case '(':
    case ')':
    case '\\':
        return true;
    default:
        return false;
    }
}

}  // namespace

PdfContent& PdfContent::shown(std::string_view bytes, double adjustment)
{
    text_ += '(';
    // Runs of plain characters are copied whole; each character that needs an escape is
    // escaped alone: a tab is eight blanks.
    std::size_t run = 0;  // where the run of plain characters starts
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (!needsEscape(bytes[i]))
            continue;
        text_.append(bytes.substr(run, i - run));
        AppendEscapedPdfString(text_, bytes.substr(i, 1));
        run = i + 1;
    }
    text_.append(bytes.substr(run));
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
