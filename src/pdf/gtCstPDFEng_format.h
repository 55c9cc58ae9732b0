#pragma once
// The text forms the PDF writer puts into a file: numbers with four decimals and a "." whatever
// the user's locale, colours as three fractions, literal and hexadecimal strings, and the
// document date.
#include "platform/Color.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace lumatype {
class Bitmap;
}

namespace lumatype::pdf {

// Fixed point with exactly four decimals and a "." decimal point; zero is "0.0000".
std::string FormatPdfNumber(double x);
// The same, appended to `out` (a std::string or a PdfBuffer: a page's content takes hundreds
// of thousands).
template <class Out> void AppendPdfNumber(Out& out, double x);

// A colour (system colours resolved) as "r g b", each channel a fraction of 255.
std::string PdfColor(Color color);
template <class Out> void AppendPdfColor(Out& out, Color color);
// A colour already resolved to red, green and blue as "r g b" fractions of 255.
std::string PdfColorRGB(uint8_t red, uint8_t green, uint8_t blue);

// A literal string's contents (between parentheses): escapes \b \f \n \r ( ) and backslash;
// a tab becomes blanks up to the next multiple of eight columns.
std::string EscapePdfString(std::string_view s);
template <class Out> void AppendEscapedPdfString(Out& out, std::string_view s);

// Each byte as two upper-case hexadecimal digits.
std::string HexString(std::string_view bytes);
// The low 16 bits as four upper-case hexadecimal digits (a glyph number, a UTF-16 unit).
std::string Hex4(std::uint32_t value);

// A bitmap's pixels as red, green, blue bytes, rows from the top (an image stream's data).
std::string RgbBytes(const Bitmap& bitmap);

// The text as UTF-16 big-endian bytes after the mark FE FF (not yet encrypted or hex-coded).
std::string Utf16BEWithMark(std::u16string_view text);

// "D:yyyymmddhhnnss+HH'MM'" for the given local time and time-zone bias (minutes to add to
// local time to get UTC, negative east of Greenwich).
std::string CreationDateString(const std::tm& local, int biasMinutes);
// The same for now, with the system's bias.
std::string CreationDateString();

// "N 0 R".
std::string PdfRef(int number);

}  // namespace lumatype::pdf
