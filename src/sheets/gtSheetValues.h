#pragma once
// What kind of value a cell text holds (number, currency, time) under the user's locale, and the
// cleaned number text a numeric cell is written from. Used by every spreadsheet writer.
#include "platform/SystemInfo.h"

#include <optional>
#include <string>

namespace lumatype {

enum CellValueKind : int {
    cvkText = 0,
    cvkInteger = 1,
    cvkDecimal = 2,
    cvkCurrency = 3,
    cvkTime = 4,
    cvkDate = 5,
    cvkDateTime = 6
};

// The kind of value the text holds; texts that fail every conversion are text.
CellValueKind DetectValueKind(const std::u16string& text, const LocaleInfo& locale);

// The text's number: trimmed, only signs, digits, exponent letters and the decimal separator kept,
// a sign supplied after an exponent letter; nullopt when what is left is not a number.
std::optional<double> NumberTextValue(const std::u16string& text, const LocaleInfo& locale);

// A "(" … ")" text made negative ("-" … ); others unchanged.
std::u16string ParenthesesToMinus(const std::u16string& text);

// Leading and trailing blanks (spaces, tabs, control characters) removed.
std::u16string TrimText(const std::u16string& text);
// Trailing blanks removed; leading ones kept.
std::u16string TrimTextRight(const std::u16string& text);

}  // namespace lumatype
