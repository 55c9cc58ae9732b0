#pragma once
// The lines of a text as the editor model splits them: at CR LF, LF or CR. A break at the very
// end starts no further line, and an empty text has none.
#include <cstddef>
#include <string_view>

namespace lumatype {

// Calls `line(text, lineBreak)` for each line in order; `lineBreak` is the break that ends it
// (empty for a last line without one).
template <class Line>
void ForEachLine(std::string_view text, Line&& line)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch != '\n' && ch != '\r')
            continue;
        const std::size_t width = ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
        line(text.substr(start, i - start), text.substr(i, width));
        i += width - 1;
        start = i + 1;
    }
    if (start < text.size())
        line(text.substr(start), std::string_view());
}

}  // namespace lumatype
