#pragma once
// The fonts of a rich-text document at one device resolution: for each character format the
// Font to select, its ascent and descent, its baseline raise (sub- and superscript) and the
// advance of every character measured so far. Measuring a character once per format keeps
// layout linear in the text however often lines are laid out again.
#include "platform/Font.h"
#include "platform/richedit/RtfDocument.h"

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace lumatype {

class FontManager;

struct RichStyle {
    Font font;
    int ascent = 0;      // pixels above the baseline, raise included
    int descent = 0;     // pixels below the baseline, raise included
    int cellAscent = 0;  // the font's own ascent (top of its character cell above its baseline)
    int raise = 0;       // pixels the baseline is lifted (negative: lowered)
    Color textColor = clBlack;
    Color background = kNoBackground;
};

class RichStyles {
public:
    RichStyles(const RtfDocument& doc, FontManager& fonts);
    ~RichStyles();

    // Drops everything measured when the resolution changes (or always with force).
    void setResolution(int ppi, bool force = false);
    int resolution() const { return ppi_; }
    void clear();

    const RichStyle& style(std::uint32_t format);
    // The advance of one character (a surrogate pair as one character) in a format.
    int advance(std::uint32_t format, char32_t ch);
    // Twips to pixels at the current resolution, rounded.
    int pixels(long long twips) const;

private:
    struct Entry;
    Entry& entry(std::uint32_t format);

    const RtfDocument& doc_;
    FontManager& fonts_;
    int ppi_ = 96;
    std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace lumatype
