/*
 * Holds the small parsers behind the configuration values. ParseIntText leaves the number syntax
 * to IniFile::ParseInteger, so values read here and those read from the ini files agree.
 * ParseBoolText tries a number before the words true and false.
 */
#include "formatter/TextRules.h"

#include "platform/IniFile.h"

#include <algorithm>
#include <cctype>

namespace lumatype {

std::string Trim(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t b = 0, e = text.size();
    while (b < e && blank(text[b]))
        ++b;
    while (e > b && blank(text[e - 1]))
        --e;
    return std::string(text.substr(b, e - b));
}

bool SameText(std::string_view a, std::string_view b)
{
    // Lengths are compared first, because std::equal with three iterators reads b only as far as
    // a's length.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
        // The lambda takes unsigned char so that bytes above 127 are valid arguments to
        // std::tolower.
        return std::tolower(x) == std::tolower(y);
    });
}

std::optional<int> ParseIntText(std::string_view text)
{
    int value;
    if (!IniFile::ParseInteger(std::string(text), value))
        return std::nullopt;
    return value;
}

std::optional<bool> ParseBoolText(std::string_view text)
{
    std::string t = Trim(text);
    // A number is tried first, so "2" is true and "0" is false.
    if (auto n = ParseIntText(t))
        return *n != 0;
    if (SameText(t, "true"))
        return true;
    if (SameText(t, "false"))
        return false;
    return std::nullopt;
}

}  // namespace lumatype
