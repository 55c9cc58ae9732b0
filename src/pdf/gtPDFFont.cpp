#include "pdf/gtPDFFont.h"

#include "platform/CodePage.h"
#include "platform/FontManager.h"
#include "platform/SystemInfo.h"

#include <algorithm>
#include <cmath>

namespace lumatype {

const char* const kStandardFontNames[14] = {
    "Times-Roman",
    "Times-Bold",
    "Times-Italic",
    "Times-BoldItalic",
    "Helvetica",
    "Helvetica-Bold",
    "Helvetica-Oblique",
    "Helvetica-BoldOblique",
    "Courier",
    "Courier-Bold",
    "Courier-Oblique",
    "Courier-BoldOblique",
    "Symbol",
    "ZapfDingbats",
};

const char* FontEncodingName(TgtPDFFontEncoding encoding)
{
    switch (encoding) {
    case feMacRomanEncoding:
        return "MacRomanEncoding";
    case feMacExpertEncoding:
        return "MacExpertEncoding";
    case feStandardEncoding:
        return "StandardEncoding";
    case fePDFDocEncoding:
        return "PDFDocEncoding";
    case feWinAnsiEncoding:
        break;
    }
    return "WinAnsiEncoding";
}

bool IsSimpleCharset(std::uint8_t charset)
{
    return charset == ANSI_CHARSET || charset == SYMBOL_CHARSET
        || (charset == DEFAULT_CHARSET && ansiCodePage() == 1252);
}

namespace {

// Rounding to the nearest integer, ties to even.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// The source font at size 1000, as the metrics are read.
Font At1000(const Font& source)
{
    Font f = source;
    f.setSize(1000, screenPPI());
    f.width = 0;
    f.escapement = f.orientation = 0;
    f.underline = f.strikeOut = false;
    return f;
}

}  // namespace

TgtPDFFont::TgtPDFFont(const Font& font, bool subset, int objectNumber, bool glyphAddressed)
    : font_(font)
    , subset_(subset)
    , glyphAddressed_(glyphAddressed)
{
    info_.ObjectNumber = objectNumber;
    info_.Widths.fill(600);
    const double size = std::abs(font_.size(screenPPI()));
    madeSize_ = size;
    info_.StrikeoutSize = size / 20;
    info_.StrikeoutPosition = std::abs(font_.height) / 5.0;
    info_.UnderlineSize = size / 10;
    info_.UnderlinePosition = -1;
    measure();
    name();
    if (subset_ || Composite())
        readGlyphData();
}

bool TgtPDFFont::Match(const Font& font, bool glyphAddressed) const
{
    return font.name == font_.name && font.charset == font_.charset && font.bold() == font_.bold()
        && font.italic == font_.italic && glyphAddressed == glyphAddressed_;
}

bool TgtPDFFont::UseGlyph(std::uint16_t glyph, std::u16string_view text)
{
    auto [it, added] = glyphTexts_.try_emplace(glyph, text);
    if (added || text.empty())
        return true;
    if (it->second.empty()) {
        it->second = text;
        return true;
    }
    return it->second == text;
}

void TgtPDFFont::measure()
{
    FontManager& fm = FontManager::instance();
    const int ppi = screenPPI();
    const Font f = At1000(font_);
    const TextMetrics tm = fm.metrics(f);

    // Kind: a TrueType face that supports the font's character set is used as TrueType.
    const std::uint8_t wanted = font_.charset == DEFAULT_CHARSET ? CodePageCharset(ansiCodePage()) : font_.charset;
    const auto sets = fm.supportedCharsets(font_.name);
    const bool supported = std::find(sets.begin(), sets.end(), wanted) != sets.end();
    const bool variable = (tm.pitchAndFamily & TMPF_FIXED_PITCH) != 0;
    if (tm.trueType && (supported || glyphAddressed_))
        info_.FontKind = TgtPDFFontInfo::fkTrueType;
    else if (variable && (tm.pitchAndFamily & TMPF_VECTOR) && (tm.pitchAndFamily & TMPF_DEVICE))
        info_.FontKind = TgtPDFFontInfo::fkDevice;
    info_.FixedPitch = !variable;

    if (!info_.FixedPitch || subset_) {
        const int codePage = CharsetCodePage(font_.charset);
        for (int c = 32; c <= 255; ++c) {
            const char byte = static_cast<char>(c);
            const std::u16string ch = CodePageToUnicode(std::string_view(&byte, 1), codePage);
            const int px = ch.empty() ? 0 : fm.charWidth(f, ch[0]);
            info_.Widths[static_cast<size_t>(c)] = RoundEven(px * 72.0 / ppi);
        }
    } else {
        info_.MaxWidth = RoundEven(fm.charWidth(f, U' ') * 72.0 / ppi);
    }

    int flags = 33;
    if (variable)
        flags -= 1;
    if (tm.pitchAndFamily & 0x10)
        flags += 2;
    if (tm.pitchAndFamily & 0x40)
        flags += 8;
    if (font_.charset == SYMBOL_CHARSET)
        flags -= 28;
    if (font_.italic)
        flags |= 64;
    info_.Flags = flags;

    // Integer division first: these values are multiples of 72.
    info_.Ascent = (tm.ascent / ppi) * 72;
    info_.Descent = -((std::abs(tm.descent) / ppi) * 72);
    info_.CapHeight = info_.Ascent;
    info_.AvgWidth = (tm.aveCharWidth / ppi) * 72;
    if (!info_.FixedPitch)
        info_.MaxWidth = (tm.maxCharWidth / ppi) * 72;
    info_.FontBBox[0] = -250;
    info_.FontBBox[1] = info_.Descent;
    info_.FontBBox[2] = info_.MaxWidth;
    info_.FontBBox[3] = info_.Ascent;

    if (info_.FontKind == TgtPDFFontInfo::fkTrueType) {
        const OutlineMetrics om = fm.outlineMetrics(f);
        const double size = font_.size(ppi);
        auto points = [&](int value) { return RoundEven(size * (value * 72.0 / ppi) / 1000); };
        auto perPoint = [&](int value) { return value * 72.0 / ppi / 1000; };
        per1000_ = { perPoint(om.underscoreSize), perPoint(om.underscorePosition), perPoint(om.strikeoutSize),
            perPoint(om.strikeoutPosition) };
        Font regular = f;
        regular.weight = FW_NORMAL;
        regular.italic = false;
        regularRule1000_ = perPoint(fm.outlineMetrics(regular).underscoreSize);
        outlineDecoration_ = true;
        info_.ItalicAngle = om.italicAngle / 10;
        info_.StemV = 78;
        info_.StrikeoutSize = points(om.strikeoutSize);
        info_.StrikeoutPosition = points(om.strikeoutPosition);
        info_.UnderlineSize = points(om.underscoreSize);
        info_.UnderlinePosition = points(om.underscorePosition) - 1;
    }
}

TgtPDFFont::Decoration TgtPDFFont::DecorationAt(double size) const
{
    if (outlineDecoration_)
        return { size * per1000_.UnderlineSize, size * per1000_.UnderlinePosition - 1, size * per1000_.StrikeoutSize,
            size * per1000_.StrikeoutPosition };
    const double scale = madeSize_ > 0 ? size / madeSize_ : 1;
    return { info_.UnderlineSize * scale, info_.UnderlinePosition, info_.StrikeoutSize * scale,
        info_.StrikeoutPosition * scale };
}

double TgtPDFFont::BaselineRuleAt(double size) const
{
    return outlineDecoration_ ? size * regularRule1000_ : DecorationAt(size).UnderlineSize;
}

void TgtPDFFont::name()
{
    if (info_.FontKind != TgtPDFFontInfo::fkStandard) {
        std::string n;
        for (char c : font_.name)
            if (c != ' ')
                n += c;
        if (font_.name != "Symbol" && (font_.bold() || font_.italic))
            n += std::string(",") + (font_.bold() ? "Bold" : "") + (font_.italic ? "Italic" : "");
        baseName_ = n;
        return;
    }
    for (const char* standard : kStandardFontNames)
        if (font_.name == standard) {
            baseName_ = standard;
            return;
        }
    if (font_.charset == SYMBOL_CHARSET) {
        baseName_ = "ZapfDingbats";
        return;
    }
    if (!Simple()) {
        baseName_ = "Symbol";
        return;
    }
    const std::uint8_t pf = FontManager::instance().metrics(At1000(font_)).pitchAndFamily;
    int n = (pf & 0x20) ? 7 : (pf & 0x10) ? 3 : info_.FixedPitch ? 11 : -1;
    if (!font_.italic)
        n -= 2;
    if (!font_.bold())
        n -= 1;
    baseName_ = n >= 0 ? kStandardFontNames[n] : font_.name;
}

void TgtPDFFont::readGlyphData()
{
    FontManager& fm = FontManager::instance();
    for (const auto& [code, glyph] : fm.characterMap(font_)) {
        mapCodes_.push_back(code);
        mapGlyphs_.push_back(glyph);
    }
    glyphWidths_ = fm.glyphWidths1000(font_);
}

namespace {

// The characters of a UTF-16 text, surrogate pairs joined.
template <typename F> void ForEachCodePoint(std::u16string_view text, F f)
{
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        f(c);
    }
}

}  // namespace

void TgtPDFFont::MarkUsed(std::u16string_view text)
{
    ForEachCodePoint(text, [&](char32_t c) {
        if (c != U' ')
            used_.insert(c);
    });
}

std::set<std::uint16_t> TgtPDFFont::UsedGlyphs() const
{
    std::set<std::uint16_t> glyphs;
    for (const auto& [glyph, text] : glyphTexts_)
        glyphs.insert(glyph);
    for (char32_t c : used_) {
        auto it = std::lower_bound(mapCodes_.begin(), mapCodes_.end(), c);
        if (it != mapCodes_.end() && *it == c)
            glyphs.insert(static_cast<std::uint16_t>(mapGlyphs_[static_cast<size_t>(it - mapCodes_.begin())]));
    }
    return glyphs;
}

std::string TgtPDFFont::FontFileBytes() const { return FontManager::instance().fontFileBytes(font_); }

}  // namespace lumatype
