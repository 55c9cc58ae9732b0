#pragma once
// The internals of FontManager, shared by its files (measuring, and shaping in
// FontManager_shape.cpp). Private to the platform layer.
#include "FontFaceData.h"
#include "FontManager.h"

#include <hb.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace lumatype {

struct SizedFont;

// Glyph and advance of one character at one size, and the face that draws it: the font's own,
// or an installed face of another family when the own one has no glyph for it (nullptr: no
// installed face has one; the own face's missing glyph stands in). advance < 0: not looked up.
struct CharEntry {
    std::int32_t advance = -1;
    std::uint32_t glyph = 0;
    SizedFont* face = nullptr;
};
using CharPage = std::array<CharEntry, 256>;

int RoundToInt(double v);

// A face at one pixel size, with its GDI text metrics and a lazily filled table of advances.
struct SizedFont {
    FontManager::Impl* owner = nullptr;
    FontFaceData* data = nullptr;
    FT_Size size = nullptr;
    FontFace face;
    Font request;  // the font it was made for, colour aside (what fallback faces are matched against)
    int ppemX = 0;
    int ppemY = 0;
    TextMetrics metrics;
    std::vector<std::unique_ptr<CharPage>> pages = std::vector<std::unique_ptr<CharPage>>(0x1100);
    // pages[0] once made: the characters below U+0100 (most of any text) are looked up without
    // going through the table of pages.
    CharPage* latin = nullptr;

    ~SizedFont();

    const CharEntry& entry(char32_t ch)
    {
        if (ch < 0x100 && latin) {
            const CharEntry& e = (*latin)[ch];
            return e.advance >= 0 ? e : load(ch);
        }
        const std::size_t page = ch >> 8;
        if (page < pages.size() && pages[page]) {
            const CharEntry& e = (*pages[page])[ch & 0xFF];
            if (e.advance >= 0)
                return e;
        }
        return load(ch);
    }
    // Hands the leading characters of `text` below U+0100 that are looked up already to
    // visit(entry, unit) until it returns false, straight from the first page; returns how many
    // it took (the rest of the text goes the general way).
    template <typename Visit> std::size_t leadingLatin(std::u16string_view text, Visit visit) const
    {
        std::size_t i = 0;
        if (latin)
            for (; i < text.size() && text[i] < 0x100; ++i) {
                const CharEntry& e = (*latin)[text[i]];
                if (e.advance < 0 || !visit(e, text[i]))
                    break;
            }
        return i;
    }
    // The glyph and advance of the character in this face alone (0: it has none).
    std::pair<std::uint32_t, int> ownGlyph(char32_t ch);
    const CharEntry& load(char32_t ch);
};

struct FontManager::Impl {
    FT_Library library = nullptr;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFaceData>> faces;
    std::unordered_map<std::string, FontFace> matches;
    std::unordered_map<std::string, std::string> fallbacks;
    // Character sets by family, kept like the matches: the metafile interpreter asks on every
    // font it selects, and the answer takes a look through every installed face.
    std::unordered_map<std::string, std::vector<std::uint8_t>> charsets;
    // The installed families, listed once (each PDF document spells its fonts' names from them).
    std::optional<std::vector<std::string>> families;
    // The same families by their lower-cased names (the first in sorted order where two differ
    // in case alone): every PDF document looks up the spelling of each of its fonts.
    std::optional<std::unordered_map<std::string, std::string>> familiesByLowerName;
    std::map<std::tuple<FontFaceData*, int, int, bool, bool, std::string>, std::unique_ptr<SizedFont>> sized;
    // One entry for the fonts that differ in colour alone: the colour plays no part in measuring.
    struct SameButColour {
        bool operator()(const Font& a, const Font& b) const { return sameButColour(a, b); }
    };
    std::unordered_map<Font, SizedFont*, FontHash, SameButColour> byFont;
    // The last few fonts asked for, with their sized faces: a page's text alternates among a
    // few fonts (plain, bold, italic runs; a writer asks for each run's font several times),
    // and comparing with these costs less than hashing a font. Replaced oldest first; a sized
    // face lives as long as the manager, so an entry never dangles.
    struct RecentFont {
        Font font;
        SizedFont* sized = nullptr;
    };
    std::array<RecentFont, 4> recentFonts;
    std::size_t recentNext = 0;  // the entry to replace next
    std::size_t recentHit = 0;   // the entry found last
    // HarfBuzz fonts by face, in design units (shaping places glyphs inside a cluster; the
    // cluster's advance is the layout's).
    std::map<const FontFaceData*, hb_font_t*> shapers;

    Impl();
    ~Impl();

    FontFace match(const Font& font);
    FontFaceData& faceData(const std::string& path, int index);
    static bool sameButColour(const Font& a, const Font& b)
    {
        return a.height == b.height && a.width == b.width && a.weight == b.weight && a.italic == b.italic
            && a.underline == b.underline && a.strikeOut == b.strikeOut && a.charset == b.charset
            && a.pitchAndFamily == b.pitchAndFamily && a.escapement == b.escapement
            && a.orientation == b.orientation && a.name == b.name;
    }
    // The sized face of a font: one of the recent fonts (looked at in place, every measuring
    // call asks), else lookUpSized.
    SizedFont& sizedFor(const Font& font)
    {
        // The font found last first: a writer asks for one run's font several times in a row.
        const RecentFont& last = recentFonts[recentHit];
        if (last.sized && sameButColour(font, last.font))
            return *last.sized;
        for (std::size_t k = 0; k < recentFonts.size(); ++k)
            if (recentFonts[k].sized && sameButColour(font, recentFonts[k].font)) {
                recentHit = k;
                return *recentFonts[k].sized;
            }
        return lookUpSized(font);
    }
    // A font not among the recent ones: found in (or added to) the table of all, and made recent.
    SizedFont& lookUpSized(const Font& font);
    SizedFont& create(const Font& font);
    // The face of another family that draws `ch` for a font whose own face lacks it, at the
    // same size and style; nullptr when no installed face has the character.
    SizedFont* fallbackFor(const SizedFont& base, char32_t ch);
    hb_font_t* shaper(const FontFaceData& data);

    static int emPixels(const Font& font, const FontFaceData& d);
    static TextMetrics computeMetrics(SizedFont& s, const Font& font);
    static std::uint8_t chooseCharset(std::uint8_t asked, const std::vector<std::uint8_t>& have);
};

}  // namespace lumatype
