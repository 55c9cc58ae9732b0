#pragma once
// Titles over an underline (TSyntaxBlock::UnderlineDelimiters, a Markdown title over "===" or
// "---"): whether a line and the one under it make such a pair, decided from the title line's
// states and the next line's text alone, so every reader of lines (the editor, the text model,
// tokenize) colours both lines the same way while reading one line after another.
#include "highlight/dcSyntaxCompiled.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace lumatype {

// True when the scheme's outermost block names underline characters: readers of lines then
// decide each line's colours only once they have seen the line after it.
bool HasUnderlines(const TCompiledScheme& scheme);

// The attribute of a title and its underline, or -1 when `next` does not underline `title`: the
// title is not empty and starts and ends in the outermost block with nothing open, and
// `next` holds one of the underline characters, once or more, and nothing else.
int UnderlinePairAttr(const TCompiledScheme& scheme, std::string_view title, uint32_t titleStart, uint32_t titleEnd,
    std::string_view next);

// Gives every byte of a line's attributes the pair's attribute.
inline void ColourUnderlinePairLine(std::string& attrs, std::size_t size, int attr)
{
    attrs.assign(size, static_cast<char>(attr));
}

}  // namespace lumatype
