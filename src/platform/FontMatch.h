#pragma once
// Font requests to font files through fontconfig, the way the desktop resolves them
// (metric-compatible aliases, then the configured generic families). Private to FontManager.
#include "FontManager.h"

#include <string>
#include <string_view>
#include <vector>

namespace lumatype::fontmatch {

// The face the desktop picks for a requested family, weight and slant; a request without a
// name takes the generic family of its pitch and family byte. The synthetic-style flags are
// left to the caller, who knows the face's own weight and slant.
FontFace MatchFace(const Font& font);

// A face with outlines in a 'glyf' table (which PDF files can carry) that has glyphs for
// every character of `chars`, nearest to the request in the desktop's order of preference
// (the same spacing first); an empty family when no installed face has them all.
FontFace FallbackFace(const Font& font, std::u32string_view chars);

// The face that draws one character a font's own face lacks: an installed face with outlines in
// a 'glyf' table that has it, nearest to the font in the desktop's order of preference among
// faces of the same spacing (monospaced first for a monospaced font) and for the language of the
// font's character set (Japanese, Korean, Simplified or Traditional Chinese forms of an
// ideograph); an empty family when no installed face has it.
FontFace CharFallbackFace(const Font& font, bool monospaced, char32_t ch);

// The language CharFallbackFace prefers faces of for a character set (fontconfig's tag: "ja",
// "zh-cn" …), null for sets that leave the choice to the desktop's order alone.
const char* CharsetLanguage(std::uint8_t charset);

// Files and face indices of every installed face of a family (exact family name, any case).
struct FaceFile {
    std::string path;
    int index = 0;
};
std::vector<FaceFile> FacesOfFamily(const std::string& family);

// Every installed family name, sorted, without duplicates.
std::vector<std::string> InstalledFamilies();

}  // namespace lumatype::fontmatch
