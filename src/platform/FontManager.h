#pragma once
// Fonts of the desktop, as the program asks GDI for them: a requested family is matched the
// way the desktop does (fontconfig; "Courier New" → Liberation Mono, "Arial" → Liberation
// Sans, an unknown family → the configured sans-serif), and measured with FreeType at the
// font's pixel size with hinted integer advances, as GDI measures on the screen.
//
// Sizes: a Font's height is in pixels of the screen (logical units of a text-mode device);
// values below are pixels at that size, rounded. Ask with height = -1000 for values in
// thousandths of an em.
//
// One FontManager per thread (instance()); glyph advances are cached per face and size. A thread
// started for one document can be lent a kept manager instead (FontManager::Lend).
#include "Font.h"
#include "Geometry.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumatype {

// Bits of TextMetrics::pitchAndFamily (GDI's TMPF_*; note TMPF_FIXED_PITCH is set for a
// VARIABLE-pitch font, as there).
enum TextMetricPitch : std::uint8_t {
    TMPF_FIXED_PITCH = 0x01,
    TMPF_VECTOR = 0x02,
    TMPF_TRUETYPE = 0x04,
    TMPF_DEVICE = 0x08,
};

// GDI's TEXTMETRIC.
struct TextMetrics {
    int height = 0;  // ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;  // height - em size
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int weight = 400;
    int overhang = 0;
    bool italic = false;
    bool underlined = false;
    bool struckOut = false;
    std::uint8_t pitchAndFamily = 0;  // TMPF_* bits in the low nibble, FF_* family in the high one
    std::uint8_t charset = ANSI_CHARSET;
    char16_t firstChar = 0;
    char16_t lastChar = 0;
    char16_t defaultChar = 0;
    char16_t breakChar = 0x20;
    bool trueType = false;    // outlines in a 'glyf' table
    bool fixedPitch = false;  // every glyph has the same advance
};

// GDI's OUTLINETEXTMETRIC, the parts a PDF font descriptor needs. Pixels at the font's size,
// y upwards from the baseline (descent and positions below the baseline are negative).
struct OutlineMetrics {
    int emSquare = 0;     // design units per em
    int italicAngle = 0;  // tenths of a degree; negative leans right
    int ascent = 0;       // typographic (OS/2) ascender
    int descent = 0;      // typographic descender (negative)
    int lineGap = 0;
    int capHeight = 0;
    int xHeight = 0;
    Rect fontBox;  // left, top = yMax, right, bottom = yMin
    int underscoreSize = 0;
    int underscorePosition = 0;  // negative: below the baseline
    int strikeoutSize = 0;
    int strikeoutPosition = 0;
    int averageWidth = 0;
    int maxWidth = 0;
    int weight = 400;          // OS/2 weight class
    std::uint16_t fsType = 0;  // embedding permissions
    std::uint8_t panose[10] = {};
    bool fixedPitch = false;
    std::string familyName;
    std::string styleName;
    std::string postScriptName;
};

// The file and face that a font request was matched to.
struct FontFace {
    std::string family;            // real family name, e.g. "Liberation Mono"
    std::string style;             // e.g. "Bold Italic"
    std::string path;              // font file
    int index = 0;                 // face index inside a collection
    bool syntheticBold = false;    // bold asked, the face is not: drawn emboldened, advances + 1
    bool syntheticItalic = false;  // italic asked, the face is upright: drawn slanted
};

// A glyph of a text run with its advance in pixels (the integer GDI advance).
struct PlacedGlyph {
    std::uint32_t glyph = 0;
    int advance = 0;
};

struct ShapedText;

class FontManager {
public:
    FontManager();
    ~FontManager();
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    // The calling thread's manager: its own, or the one lent to it.
    static FontManager& instance();

    // While it lives, `fonts` is the calling thread's instance(): a thread started anew for each
    // document then finds the faces matched and the advances measured for the documents before
    // (matching a face through fontconfig costs more than laying out a small page). `fonts` must
    // not be used by another thread at the same time.
    class Lend {
    public:
        explicit Lend(FontManager& fonts);
        ~Lend();
        Lend(const Lend&) = delete;
        Lend& operator=(const Lend&) = delete;

    private:
        FontManager* previous_;
    };

    FontFace face(const Font& font);
    TextMetrics metrics(const Font& font);
    OutlineMetrics outlineMetrics(const Font& font);

    // GetTextExtentPoint32: the sum of the characters' advances and ascent + descent. An empty
    // text measures as one blank with the width then 1.
    Size measureText(std::u16string_view text, const Font& font);
    // Advance of one character. A character the font's face lacks is measured in the installed
    // face that draws it (same spacing first, the language of the font's character set); one
    // no installed face has takes the face's missing glyph.
    int charWidth(const Font& font, char32_t ch);
    // Advance of each UTF-16 unit of the text (the second unit of a surrogate pair gets 0).
    std::vector<int> charAdvances(const Font& font, std::u16string_view text);
    // Glyphs of the font's own face (0 where another face draws the character) and the
    // advances, one entry per UTF-16 unit as charAdvances. Text of several faces, scripts or
    // directions is drawn from shape() (TextShaping.h).
    std::vector<PlacedGlyph> glyphRun(const Font& font, std::u16string_view text);

    // The text as glyphs to draw (TextShaping.h): `advances` (one per UTF-16 unit, pixels, as a
    // layout set them) place each cluster; empty, the shaped advances do. A right-to-left text
    // (a right-to-left run of a line) is ordered with a right-to-left paragraph direction.
    ShapedText shape(const Font& font, std::u16string_view text, std::span<const double> advances, bool rightToLeft);
    // The advance of each UTF-16 unit of a text as shaped: a cluster's on its first unit, 0 on
    // the others (what a layout reserves for text NeedsShaping).
    std::vector<int> shapedAdvances(const Font& font, std::u16string_view text, bool rightToLeft = false);
    // True when every character is drawn by the font's own face one glyph each, left to right:
    // writers may then write the text as characters of that face.
    bool drawsPlainly(const Font& font, std::u16string_view text, bool rightToLeft = false);

    // The face's character map: (Unicode code, glyph number) pairs in code order.
    std::vector<std::pair<char32_t, std::uint32_t>> characterMap(const Font& font);
    // Advance of every glyph in thousandths of an em, from the unhinted horizontal metrics.
    std::vector<int> glyphWidths1000(const Font& font);

    // The character sets (GDI numbers) of the faces of a family, from their OS/2 code-page
    // bits, in ascending order; a family that is not installed is matched first.
    std::vector<std::uint8_t> supportedCharsets(const std::string& family);
    // Whether the matched face has a glyph for every character of `chars`.
    bool hasGlyphs(const Font& font, std::u32string_view chars);
    // The family of an installed TrueType face that has glyphs for all of `chars`, as near to
    // the font as the desktop's preferences go; empty when none has them.
    std::string fallbackFamily(const Font& font, std::u32string_view chars);
    // Installed family names, sorted, without duplicates.
    std::vector<std::string> familyNames();
    // The installed family's spelling of a family name, matched regardless of case; the name
    // itself when no installed family has it.
    std::string installedSpelling(const std::string& name);
    // The bytes of the matched font file (a whole collection for a face inside one; see
    // face().index); empty when the file cannot be read.
    std::string fontFileBytes(const Font& font);

    struct Impl;  // FontManagerImpl.h

private:
    std::vector<std::uint8_t> charsetsOf(const std::string& family);

    std::unique_ptr<Impl> impl_;
};

}  // namespace lumatype
