#pragma once
// Rich text laid out for a continuous sheet: every line exactly one row high, so that a line's
// top tells its row, blank lines included.
#include <string>
#include <string_view>

namespace lumatype {

// The RTF with every line of its text exactly `twips` high.
std::string RtfWithExactLineHeight(std::string_view rtf, int twips);

}  // namespace lumatype
