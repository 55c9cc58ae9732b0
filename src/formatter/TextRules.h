#pragma once
// Small text rules the formatter's settings follow: blanks trimmed at both ends, names compared
// without regard to case, and the value conversions of the configuration files.
#include <optional>
#include <string>
#include <string_view>

namespace lumatype {

std::string Trim(std::string_view text);
bool SameText(std::string_view a, std::string_view b);

// "0" is false, any other whole number true, "True"/"False" in any case; nothing for other text.
std::optional<bool> ParseBoolText(std::string_view text);

// A decimal (or "$"/"0x" hex) whole number with optional sign; nothing for other text.
std::optional<int> ParseIntText(std::string_view text);

}  // namespace lumatype
