#pragma once
// The fonts of a rich-text document at one device resolution: for each character format the
// Font to select, its ascent and descent, its baseline raise (sub- and superscript) and the
// advance of every character measured so far. Measuring a character once per format keeps
// layout linear in the text however often lines are laid out again.
//
// Text of another script is drawn in its own character set (and, where the format's face has
// no glyphs for it, in an installed face that has them): a style is asked for by a key naming
// the format and the script's character set (StyleKey).
#include "platform/Font.h"
#include "platform/richedit/RtfDocument.h"

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace lumatype {

class FontManager;

// A format in the character set of a script; 0 as the set keeps the format's own font.
inline std::uint32_t StyleKey(std::uint32_t format, std::uint8_t scriptCharset)
{
    return (format << 8) | scriptCharset;
}
inline std::uint32_t StyleFormat(std::uint32_t key) { return key >> 8; }

struct RichStyle {
    Font font;
    int fontId = 0;      // the same for styles whose fonts are equal (RichStyles numbers them)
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

    // The style of a key (StyleKey).
    const RichStyle& style(std::uint32_t key);
    // The advance of one character (a surrogate pair as one character) in a style.
    int advance(std::uint32_t key, char32_t ch)
    {
        // Most characters are ASCII already measured in the style of the one before.
        if (lastEntry_ && key == lastKey_ && ch < 128 && (*lastAscii_)[ch] >= 0)
            return (*lastAscii_)[ch];
        return measure(key, ch);
    }
    // The ASCII advances of a style, -1 where a character is not measured yet (advance()
    // measures it into the table); the table stays put until clear(). For a layout taking a
    // stretch of ASCII in one style without asking per character.
    const std::array<int, 128>& asciiAdvances(std::uint32_t key);
    // The advances of a word as shaped text in a style (TextShaping.h): a cluster's on its
    // first UTF-16 unit, 0 on the others.
    std::vector<int> shapedAdvances(std::uint32_t key, std::u16string_view word);
    // Twips to pixels at the current resolution, rounded.
    int pixels(long long twips) const;

private:
    struct Entry;
    Entry& entry(std::uint32_t key);
    Entry& lookUp(std::uint32_t key);
    int measure(std::uint32_t key, char32_t ch);
    Entry& formatEntry(std::uint32_t format);
    void bindScript(RichStyle& s, std::uint8_t charset);
    int fontIdOf(const Font& font);

    const RtfDocument& doc_;
    FontManager& fonts_;
    int ppi_ = 96;
    std::vector<std::unique_ptr<Entry>> entries_;                        // by format
    std::unordered_map<std::uint32_t, std::unique_ptr<Entry>> scripts_;  // by key, for scripts
    // The distinct fonts of the entries, a font's index its fontId: drawing compares ids, not
    // fonts (a document has a few).
    std::vector<Font> distinctFonts_;
    // The entry of the key asked for last: layout asks for every character, and runs of
    // characters share their key. Entries are owned above and stay put until clear().
    std::uint32_t lastKey_ = 0;
    Entry* lastEntry_ = nullptr;
    const std::array<int, 128>* lastAscii_ = nullptr;  // lastEntry_'s ASCII advances (-1: not measured)
};

}  // namespace lumatype
