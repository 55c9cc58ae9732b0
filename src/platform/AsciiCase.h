#pragma once
// Names compared as the files that hold them are read: ASCII letters in either case, every other
// byte as it is, whatever the process's locale.
#include <string_view>

namespace lumatype {

inline bool SameAsciiNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x != y && ((x | 0x20) != (y | 0x20) || (x | 0x20) < 'a' || (x | 0x20) > 'z'))
            return false;
    }
    return true;
}

}  // namespace lumatype
