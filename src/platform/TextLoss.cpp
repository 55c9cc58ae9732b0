#include "platform/TextLoss.h"

namespace lumatype {

namespace {

std::string characters(long long n) { return std::to_string(n) + (n == 1 ? " character" : " characters"); }

}  // namespace

void TextLoss::addUnencodable(int codePage, long long count)
{
    if (count > 0)
        unencodable[codePage] += count;
}

void TextLoss::add(const TextLoss& other)
{
    missingGlyphs += other.missingGlyphs;
    droppedControls += other.droppedControls;
    for (const auto& [codePage, count] : other.unencodable)
        addUnencodable(codePage, count);
}

bool TextLoss::empty() const { return missingGlyphs == 0 && unencodable.empty() && droppedControls == 0; }

void TextLoss::clear() { *this = TextLoss(); }

std::vector<std::string> TextLoss::messages() const
{
    std::vector<std::string> lines;
    if (missingGlyphs > 0)
        lines.push_back(characters(missingGlyphs) + " had no glyph");
    for (const auto& [codePage, count] : unencodable)
        lines.push_back(characters(count) + " could not be written in code page " + std::to_string(codePage));
    if (droppedControls > 0)
        lines.push_back(std::to_string(droppedControls)
            + (droppedControls == 1 ? " control character was left out (XML cannot hold it)"
                                    : " control characters were left out (XML cannot hold them)"));
    return lines;
}

}  // namespace lumatype
