#include "sheets/gtSheetRichText.h"

namespace lumatype {

std::string RtfWithExactLineHeight(std::string_view rtf, int twips)
{
    // The spacing goes in as the document's paragraph format, before any text: after "{\rtf1".
    const std::string spacing = "\\sl-" + std::to_string(twips) + "\\slmult0";
    constexpr std::string_view head = "{\\rtf";
    if (!rtf.starts_with(head))
        return std::string(rtf);
    std::size_t at = head.size();
    while (at < rtf.size() && rtf[at] >= '0' && rtf[at] <= '9')
        ++at;
    std::string out;
    out.reserve(rtf.size() + spacing.size());
    out.append(rtf.substr(0, at));
    out += spacing;
    out.append(rtf.substr(at));
    return out;
}

}  // namespace lumatype
