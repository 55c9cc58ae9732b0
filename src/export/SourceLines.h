#pragma once
// The lines of a text as the editor model splits them: at CR LF, LF or CR. A break at the very
// end starts no further line, and an empty text has none.
#include <cstddef>
#include <cstring>
#include <string_view>

namespace lumatype {

// Calls `line(text, lineBreak)` for each line in order; `lineBreak` is the break that ends it
// (empty for a last line without one).
template <class Line>
void ForEachLine(std::string_view text, Line&& line)
{
    if (text.empty())
        return;
    const char* const end = text.data() + text.size();
    const char* start = text.data();
    // The next CR, looked for again only once passed: most texts have none (then it is looked
    // for once) and the line feeds are searched up to it.
    auto nextCr = [end](const char* from) {
        const void* found = std::memchr(from, '\r', static_cast<std::size_t>(end - from));
        return found ? static_cast<const char*>(found) : end;
    };
    const char* cr = nextCr(start);
    while (start < end) {
        if (cr < start)
            cr = nextCr(start);
        const char* lf = static_cast<const char*>(std::memchr(start, '\n', static_cast<std::size_t>(cr - start)));
        const char* at = lf ? lf : cr;
        if (at == end)
            break;
        const std::size_t width = *at == '\r' && at + 1 < end && at[1] == '\n' ? 2 : 1;
        line(std::string_view(start, static_cast<std::size_t>(at - start)), std::string_view(at, width));
        start = at + width;
    }
    if (start < end)
        line(std::string_view(start, static_cast<std::size_t>(end - start)), std::string_view());
}

}  // namespace lumatype
