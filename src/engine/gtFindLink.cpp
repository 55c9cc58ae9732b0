#include "engine/gtFindLink.h"

#include <cwctype>

namespace lumatype {
namespace {

bool isEmailLocalChar(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.'
        || c == u'_' || (c >= 0x80 && std::iswalnum(static_cast<wint_t>(c)));
}

std::u16string lowered(std::u16string_view s)
{
    std::u16string out(s);
    for (char16_t& c : out)
        c = static_cast<char16_t>(std::towlower(static_cast<wint_t>(c)));
    return out;
}

// Every marker but "www." holds a ':' or an '@' (FindLink passes over a text that holds neither
// of them nor a "www.").
constexpr std::u16string_view kMarkerPunctuation = u":@";
constexpr bool everyOtherMarkerHoldsPunctuation()
{
    for (std::u16string_view marker : kLinkMarkers)
        if (marker != u"www." && marker.find_first_of(kMarkerPunctuation) == std::u16string_view::npos)
            return false;
    return true;
}
static_assert(everyOtherMarkerHoldsPunctuation());

// Whether `text` can hold a marker once lowered: no other character lowers to ':', '@' or '.',
// and only 'W' lowers to 'w'. Most lines of a page hold none, and are passed in one look at
// each character, without lowering them.
bool mayHoldMarker(std::u16string_view text)
{
    int ws = 0;  // how many 'w's, either case, come right before the character
    for (char16_t c : text) {
        if (c == u':' || c == u'@' || (c == u'.' && ws >= 3))
            return true;
        ws = c == u'w' || c == u'W' ? ws + 1 : 0;
    }
    return false;
}

// 1-based position of the first occurrence, 0 when absent.
size_t pos1(std::u16string_view hay, std::u16string_view needle, size_t from = 0)
{
    size_t p = hay.find(needle, from);
    return p == std::u16string_view::npos ? 0 : p + 1;
}

}  // namespace

bool IsUrlChar(char16_t c)
{
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
        return true;
    switch (c) {
    case u'%':
    case u'&':
    case u'+':
    case u'-':
    case u'.':
    case u'/':
    case u':':
    case u'=':
    case u'?':
    case u'@':
    case u'_':
        return true;
    default:
        return false;
    }
}

std::u16string FindLink(std::u16string_view text, int& start)
{
    if (start < 0 || static_cast<size_t>(start) > text.size())
        return {};
    // From a given position the text's last character is left out of the search.
    std::u16string_view restView = text;
    if (start >= 1)
        restView = text.substr(static_cast<size_t>(start) - 1, text.size() - static_cast<size_t>(start));
    if (!mayHoldMarker(restView))
        return {};
    const std::u16string rest = lowered(restView);
    const size_t L = rest.size();
    size_t best = L;
    bool drivePath = false;
    for (std::u16string_view marker : kLinkMarkers) {
        size_t p = pos1(rest, marker);
        if (p == 0 || p >= best)
            continue;
        size_t candidate = p;
        bool drive = false;
        if (marker == u":\\") {
            candidate = p - 1;
            drive = true;
        } else if (marker == u"@") {
            while (candidate > 1 && isEmailLocalChar(rest[candidate - 2]))
                --candidate;
            // An address needs a '.' after the '@' (before the best link so far).
            if (rest.substr(p, best - p).find(u'.') == std::u16string::npos)
                continue;
        }
        if (candidate > 0 && candidate < best) {
            best = candidate;
            drivePath = drive;
        }
    }
    if (best == L)
        return {};
    const size_t linkStart = start == 0 ? best : static_cast<size_t>(start) + best - 1;  // 1-based
    size_t end = linkStart - 1;                                                          // 0-based, exclusive
    if (drivePath) {
        size_t slash = rest.rfind(u'\\');
        size_t dot = rest.find(u'.', slash);
        if (dot != std::u16string::npos) {
            size_t blank = rest.find(u' ', dot);
            size_t offset = start == 0 ? 0 : static_cast<size_t>(start) - 1;
            end = blank == std::u16string::npos ? text.size() : blank + offset;
        }
    } else {
        while (end < text.size() && IsUrlChar(text[end]))
            ++end;
    }
    // A drive path without an extension gives no link; the position then stays where it was, so
    // that a caller looping until an empty result always ends.
    if (end <= linkStart - 1)
        return {};
    start = static_cast<int>(linkStart);
    return std::u16string(text.substr(linkStart - 1, end - (linkStart - 1)));
}

}  // namespace lumatype
