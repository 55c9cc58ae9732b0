/*
 * Decides whether a page number is in a PagesToRender selection. commaItems splits the text,
 * honouring double quotes and trimming blanks. PageSelected then tests each item: a plain number
 * must equal the page, and an item with a dash is split at its first dash and must bound the page
 * inclusively once both sides are parsed by number. The first matching item ends the search.
 */
#include "engine/gtPageRange.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace lumatype {
namespace {

// Items of a comma text: separated by commas, blanks trimmed, double quotes group ("" is a quote).
std::vector<std::string> commaItems(std::string_view s)
{
    std::vector<std::string> items;
    std::string cur;
    bool quoted = false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        // Inside quotes, commas are kept and a doubled quote adds one quote, so "a"",b" yields
        // a",b as one item.
        if (quoted) {
            if (c == '"') {
                if (i + 1 < s.size() && s[i + 1] == '"')
                    cur += s[++i];
                else
                    quoted = false;
            } else
                cur += c;
        } else if (c == '"')
            quoted = true;
        else if (c == ',') {
            items.push_back(cur);
            cur.clear();
        } else
            cur += c;
    }
    // The text after the last comma is always pushed, so an empty string gives one empty item and
    // a trailing comma gives an empty last item; PageSelected skips both.
    items.push_back(cur);
    for (auto& item : items) {
        size_t a = item.find_first_not_of(" \t");
        size_t b = item.find_last_not_of(" \t");
        item = a == std::string::npos ? std::string() : item.substr(a, b - a + 1);
    }
    return items;
}

std::optional<long long> number(std::string_view s)
{
    long long v = 0;
    if (s.empty())
        return std::nullopt;
    // from_chars must consume the whole text: "2-3" parses 2 but stops at the dash, so it fails,
    // as do leading blanks.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size())
        return std::nullopt;
    return v;
}

}  // namespace

bool PageSelected(std::string_view pagesToRender, int page)
{
    // A selection of only blanks selects every page.
    if (pagesToRender.find_first_not_of(" \t") == std::string_view::npos)
        return true;
    for (const std::string& item : commaItems(pagesToRender)) {
        // Items with any character other than digits and dashes, such as "p5" or "2 - 3", are
        // skipped.
        if (item.empty() || item.find_first_not_of("0123456789-") != std::string::npos)
            continue;
        size_t dash = item.find('-');
        if (dash == std::string::npos) {
            if (auto n = number(item); n && *n == page)
                return true;
            continue;
        }
        // A range with a side that is empty or not a number is ignored.
        auto a = number(std::string_view(item).substr(0, dash));
        auto b = number(std::string_view(item).substr(dash + 1));
        if (a && b && *a <= page && page <= *b)
            return true;
    }
    return false;
}

}  // namespace lumatype
