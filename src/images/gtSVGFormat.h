#pragma once
// How the SVG writer spells numbers, colours, text and references.
#include "platform/Color.h"

#include <string>
#include <string_view>

namespace lumatype::svg {

// Fixed point with four decimals and "." whatever the locale: 25.0000, 793.6992, -3.5000.
std::string N(double value);
// "#" and the red, green and blue values as two upper-case hexadecimal digits (system colours resolved).
std::string C(lumatype::Color color);
// Text content as UTF-8: & ' > < become entities; characters XML cannot carry are dropped.
std::string EscapeText(std::u16string_view text);
// An attribute value as UTF-8: EscapeText, and " as &quot;.
std::string EscapeAttribute(std::u16string_view text);
std::string EscapeAttribute(std::string_view utf8);
// A file name as a relative reference: bytes outside the unreserved URL characters percent-encoded.
std::string FileReference(std::string_view utf8Name);

}  // namespace lumatype::svg
