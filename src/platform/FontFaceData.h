#pragma once
// One font file face opened with FreeType, with the facts about it that do not depend on the
// size (design units, OS/2 and post values, family class, character sets). Private to FontManager.
#include "FontManager.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <vector>

namespace lumatype {

struct FontFaceData {
    FT_Face face = nullptr;
    std::string path;
    int index = 0;

    int unitsPerEm = 2048;
    int winAscent = 0;   // design units, positive
    int winDescent = 0;  // design units, positive
    int hheaAscender = 0;
    int hheaDescender = 0;  // negative
    int hheaLineGap = 0;
    int xAvgCharWidth = 0;
    int advanceWidthMax = 0;
    int weightClass = 400;
    bool italic = false;
    bool trueType = false;  // has a 'glyf' table
    bool fixedPitch = false;
    std::uint8_t family = FF_DONTCARE;   // FF_* of the pitch-and-family byte
    std::vector<std::uint8_t> charsets;  // GDI character sets, ascending
    char16_t firstChar = 0;
    char16_t lastChar = 0;

    // Opens the face; throws lumatype::Error when FreeType cannot read it.
    FontFaceData(FT_Library library, const std::string& path, int index);
    ~FontFaceData();
    FontFaceData(const FontFaceData&) = delete;
    FontFaceData& operator=(const FontFaceData&) = delete;

    // Outline metrics scaled to `ppem` pixels per em (unrounded values rounded at the end).
    OutlineMetrics outlineMetrics(double ppem) const;
};

// GDI character sets named by the OS/2 code-page bits (ulCodePageRange1).
std::vector<std::uint8_t> CharsetsFromCodePageBits(std::uint32_t codePageRange1);

}  // namespace lumatype
