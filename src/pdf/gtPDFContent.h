#pragma once
// PdfContent: a page's content stream as it is built. Operands and operators are appended as
// values (numbers always through FormatPdfNumber); each is set off from what precedes it by one
// blank unless that already ends in white space, "[", "]" or "(". Line breaks and the blanks the
// writer puts between groups of operators are written with raw().
#include "pdf/gtPDFBuffer.h"
#include "platform/Color.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace lumatype::pdf {

class PdfContent {
public:
    // Operands.
    PdfContent& num(double value);  // four decimals
    PdfContent& integer(long long value);
    PdfContent& point(double x, double y) { return num(x).num(y); }
    PdfContent& color(Color color);               // three fractions (system colours resolved)
    PdfContent& name(std::string_view name);      // "/name"
    PdfContent& literal(std::string_view bytes);  // "(...)" with the string escapes
    PdfContent& hex(std::string_view hexDigits);  // "<...>"
    // An element of a TJ array: a literal string (each character escaped alone) and, right
    // after it, the position correction.
    PdfContent& shown(std::string_view bytes, double adjustment);
    // A line dash pattern: "[l1 l2 ...]phase d".
    PdfContent& dash(std::initializer_list<int> lengths, int phase);
    PdfContent& op(std::string_view op)
    {
        separate();
        text_ += op;
        return *this;
    }
    // Text as it stands: line breaks, blanks, array brackets.
    PdfContent& raw(std::string_view text)
    {
        text_ += text;
        return *this;
    }
    PdfContent& newline() { return raw("\r\n"); }
    // Another piece of content, set off like an operand (nothing when it is empty).
    PdfContent& append(const PdfContent& other);

    std::string_view text() const { return text_.view(); }
    // The text as a buffer of its own, leaving the content empty with the room it took.
    PdfBuffer takeBuffer() { return text_.takeKeepingRoom(); }
    bool empty() const { return text_.empty(); }
    void clear() { text_.clear(); }

private:
    void separate()
    {
        if (text_.empty())
            return;
        switch (text_.back()) {
        case ' ':
        case '\r':
        case '\n':
        case '[':
        case ']':
        case '(':
            return;
        default:
            text_ += ' ';
        }
    }
    PdfBuffer text_;
};

}  // namespace lumatype::pdf
