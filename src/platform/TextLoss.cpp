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
    for (const auto& [codePage, count] : other.unencodable)
        addUnencodable(codePage, count);
}

bool TextLoss::empty() const { return missingGlyphs == 0 && unencodable.empty(); }

void TextLoss::clear() { *this = TextLoss(); }

std::vector<std::string> TextLoss::messages() const
{
    std::vector<std::string> lines;
    if (missingGlyphs > 0)
        lines.push_back(characters(missingGlyphs) + " had no glyph");
    for (const auto& [codePage, count] : unencodable)
        lines.push_back(characters(count) + " could not be written in code page " + std::to_string(codePage));
    return lines;
}

}  // namespace lumatype
