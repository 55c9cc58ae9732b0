/*
 * Measures fonts the way GDI does: a Font request is matched to a face file, each (path, index) is
 * opened once, each face is sized once per pixel size, synthetic style and language, and sized
 * faces are found by request, colour aside, behind a ring of recent fonts. Glyphs and advances are
 * filled lazily into pages of 256 characters per sized face; a character the face lacks takes the
 * glyph and advance of a fallback face at the same size. Every measuring call goes through
 * sizedFor, so the first call for a font pays for matching and FreeType setup and later calls hit
 * the caches. Family-level answers are kept in the Impl maps for the manager's life.
 */
#include "FontManager.h"

#include "Error.h"
#include "FontFaceData.h"
#include "FontManagerImpl.h"
#include "FontMatch.h"
#include "SystemInfo.h"
#include "TextFile.h"

#include FT_ADVANCES_H
#include FT_SIZES_H

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <unordered_map>

namespace lumatype {

// lround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int RoundToInt(double v) { return int(std::lround(v)); }

namespace {

// Characters that are never drawn with a glyph of their own: controls, and the format and
// joining controls shaping consumes. No face is looked for them.
bool isInvisible(char32_t ch)
{
    return ch < 0x20 || (ch >= 0x7F && ch < 0xA0) || (ch >= 0x200B && ch <= 0x200F) || (ch >= 0x2028 && ch <= 0x202E)
        || (ch >= 0x2060 && ch <= 0x206F) || (ch >= 0xFE00 && ch <= 0xFE0F) || ch == 0xFEFF || ch == 0xFFFC
        || (ch >= 0xE0100 && ch <= 0xE01EF);
}

}  // namespace

SizedFont::~SizedFont()
{
    // size is still null when FT_New_Size failed in create and the half-built SizedFont is
    // released while the error unwinds.
    if (size)
        FT_Done_Size(size);
}

std::pair<std::uint32_t, int> SizedFont::ownGlyph(char32_t ch)
{
    // Several SizedFonts share one FT_Face and FreeType loads at the face's active size, so this
    // one's size must be made active first, or the glyph comes out at whichever size was activated
    // last.
    FT_Activate_Size(size);
    FT_Face ft = data->face;
    const std::uint32_t glyph = FT_Get_Char_Index(ft, ch);
    int advance = 0;
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_DEFAULT) == 0)
        advance = int((ft->glyph->advance.x + 32) >> 6);
    if (face.syntheticBold)  // GDI widens emboldened glyphs by one pixel
        ++advance;
    // A negative advance would read as "not looked up" in CharEntry, and the character would be
    // loaded again on every call.
    return { glyph, std::max(0, advance) };
}

const CharEntry& SizedFont::load(char32_t ch)
{
    // Keeps the page index below the 0x1100 pages (0x10FFFF >> 8 is 0x10FF).
    if (ch > 0x10FFFF)
        ch = 0xFFFD;  // beyond Unicode
    const std::size_t page = ch >> 8;
    // Pages are made on first use; page 0 is also published as latin for the fast path in entry()
    // and leadingLatin().
    if (!pages[page]) {
        pages[page] = std::make_unique<CharPage>();
        if (page == 0)
            latin = pages[0].get();
    }
    CharEntry& e = (*pages[page])[ch & 0xFF];
    auto [glyph, advance] = ownGlyph(ch);
    e.glyph = glyph;
    e.advance = advance;
    e.face = this;
    // Glyph 0 is the face's missing glyph; invisible characters keep it with this face and no
    // other face is searched.
    if (glyph == 0 && !isInvisible(ch)) {
        // Another installed face draws it, at the same size: its advance is the one laid out.
        e.face = owner->fallbackFor(*this, ch);
        // With no fallback, the entry keeps this face's glyph 0 and advance, with face null.
        if (e.face) {
            const CharEntry& other = e.face->entry(ch);
            e.glyph = other.glyph;
            e.advance = other.advance;
        }
    }
    return e;
}

FontManager::Impl::Impl()
{
    if (FT_Init_FreeType(&library) != 0)
        throw Error("Cannot start the font engine");
}

FontManager::Impl::~Impl()
{
    // The HarfBuzz fonts go first, then the sized faces, whose FT_Done_Size needs their FT_Face
    // alive, then the faces, and the library last.
    for (auto& [data, font] : shapers)
        hb_font_destroy(font);
    byFont.clear();
    sized.clear();
    faces.clear();
    FT_Done_FreeType(library);
}

FontFace FontManager::Impl::match(const Font& font)
{
    // Name, weight (0 or less counts as FW_NORMAL) and slant, joined with \x01; the
    // pitch-and-family byte counts only when no name is given. Failed matches are kept too, so a
    // later request throws again without asking fontconfig.
    std::string key = font.name;
    key += '\x01';
    key += std::to_string(font.weight <= 0 ? FW_NORMAL : font.weight);
    key += font.italic ? 'i' : 'r';
    if (font.name.empty())
        key += std::to_string(font.pitchAndFamily);
    auto it = matches.find(key);
    if (it == matches.end())
        it = matches.emplace(key, fontmatch::MatchFace(font)).first;
    if (it->second.path.empty())
        throw Error("No font is installed that can stand for \"" + font.name + "\"");
    return it->second;
}

FontFaceData& FontManager::Impl::faceData(const std::string& path, int index)
{
    // operator[] inserts an empty slot; if the constructor throws, the slot stays null and the
    // next call tries the file again.
    auto& slot = faces[{ path, index }];
    if (!slot)
        slot = std::make_unique<FontFaceData>(library, path, index);
    return *slot;
}

SizedFont& FontManager::Impl::lookUpSized(const Font& font)
{
    auto it = byFont.find(font);
    if (it == byFont.end())
        it = byFont.emplace(font, &create(font)).first;
    // The four recent entries form a ring: recentNext wraps modulo 4, so the oldest is replaced.
    recentFonts[recentNext] = { font, it->second };
    recentHit = recentNext;
    recentNext = (recentNext + 1) % recentFonts.size();
    return *it->second;
}

// Pixels per em for a requested height: negative = em height, positive = cell height.
int FontManager::Impl::emPixels(const Font& font, const FontFaceData& d)
{
    // height -16 gives 16 pixels per em.
    if (font.height < 0)
        return std::max(1, -font.height);
    if (font.height > 0)
        return std::max(1, RoundToInt(double(font.height) * d.unitsPerEm / (d.winAscent + d.winDescent)));
    // No height means 12 points at the screen's resolution: 16 pixels at 96 PPI.
    return std::max(1, RoundToInt(12.0 * screenPPI() / 72.0));
}

SizedFont& FontManager::Impl::create(const Font& font)
{
    FontFace face = match(font);
    FontFaceData& d = faceData(face.path, face.index);
    // Styles the face lacks are drawn synthetically, as GDI does.
    face.syntheticBold = font.weight >= 600 && d.weightClass < 600;
    face.syntheticItalic = font.italic && !d.italic;
    const int ppemY = std::min(emPixels(font, d), 1 << 15);
    int ppemX = ppemY;
    if (font.width > 0)  // condensed or expanded: the average width asked for
        ppemX = std::clamp(RoundToInt(double(font.width) * d.unitsPerEm / d.xAvgCharWidth), 1, 1 << 15);
    // A character the face lacks is drawn from a face for the language of the request's set, so
    // requests of sets of different languages are sized apart.
    const char* language = fontmatch::CharsetLanguage(font.charset);
    // The key holds no height or weight of the request, so different Fonts that reach the same
    // face, sizes, styles and language share one SizedFont, made for the first of them.
    auto key = std::make_tuple(
        &d, ppemX, ppemY, face.syntheticBold, face.syntheticItalic, std::string(language ? language : ""));
    auto& slot = sized[key];
    if (!slot) {
        auto s = std::make_unique<SizedFont>();
        s->owner = this;
        s->data = &d;
        s->face = face;
        s->request = font;
        s->request.color = clWindowText;
        s->ppemX = ppemX;
        s->ppemY = ppemY;
        if (FT_New_Size(d.face, &s->size) != 0)
            throw Error("Cannot size the font " + face.family);
        // FT_Set_Pixel_Sizes applies to the face's active size, so the new size is activated
        // before it.
        FT_Activate_Size(s->size);
        FT_Set_Pixel_Sizes(d.face, FT_UInt(ppemX), FT_UInt(ppemY));
        s->metrics = computeMetrics(*s, font);
        slot = std::move(s);
    }
    return *slot;
}

SizedFont* FontManager::Impl::fallbackFor(const SizedFont& base, char32_t ch)
{
    // The fallback is chosen for the request and the base face's pitch; none, or the base face's
    // own file, means no fallback.
    const FontFace other = fontmatch::CharFallbackFace(base.request, base.metrics.fixedPitch, ch);
    if (other.path.empty() || (other.path == base.face.path && other.index == base.face.index))
        return nullptr;
    Font font = base.request;
    font.name = other.family;
    // Width 0 lets the fallback face take square pixel sizes from its own metrics at the request's
    // height.
    font.width = 0;
    SizedFont& s = sizedFor(font);
    // The family's name may match another file than the one that has the character.
    if (s.ownGlyph(ch).first == 0)
        return nullptr;
    return &s;
}

TextMetrics FontManager::Impl::computeMetrics(SizedFont& s, const Font& font)
{
    const FontFaceData& d = *s.data;
    const double sy = double(s.ppemY) / d.unitsPerEm, sx = double(s.ppemX) / d.unitsPerEm;
    TextMetrics m;
    m.ascent = RoundToInt(d.winAscent * sy);
    m.descent = RoundToInt(d.winDescent * sy);
    m.height = m.ascent + m.descent;
    // winAscent 1854, winDescent 434, 2048 units, 16 ppem: ascent 14.48 gives 14, descent 3.39
    // gives 3, height 17, internal leading 1.
    m.internalLeading = std::max(0, m.height - s.ppemY);
    const int typoHeight = d.hheaAscender - d.hheaDescender + d.hheaLineGap;
    // The hhea line height beyond the win height; a smaller hhea height gives 0, never a negative
    // leading.
    m.externalLeading = std::max(0, RoundToInt((typoHeight - (d.winAscent + d.winDescent)) * sy));
    m.aveCharWidth = RoundToInt(d.xAvgCharWidth * sx);
    m.maxCharWidth = RoundToInt(d.advanceWidthMax * sx);
    m.weight = s.face.syntheticBold ? FW_BOLD : d.weightClass;
    m.overhang = 0;
    m.italic = d.italic || s.face.syntheticItalic;
    m.underlined = font.underline;
    m.struckOut = font.strikeOut;
    m.trueType = d.trueType;
    m.fixedPitch = d.fixedPitch;
    m.pitchAndFamily = std::uint8_t(
        d.family | TMPF_VECTOR | (d.trueType ? TMPF_TRUETYPE : 0) | (d.fixedPitch ? 0 : TMPF_FIXED_PITCH));
    m.charset = chooseCharset(font.charset, d.charsets);
    m.firstChar = d.firstChar;
    m.lastChar = d.lastChar;
    // One below the first character, never below 0x1F: firstChar 0x20 gives 0x1F.
    m.defaultChar = d.firstChar > 0x1F ? char16_t(d.firstChar - 1) : char16_t(0x1F);
    m.breakChar = 0x20;
    if (s.face.syntheticBold) {
        ++m.aveCharWidth;
        ++m.maxCharWidth;
    }
    return m;
}

// The character set the font gets: the one asked when the face has it; for DEFAULT_CHARSET
// the system's; otherwise the face's first.
std::uint8_t FontManager::Impl::chooseCharset(std::uint8_t asked, const std::vector<std::uint8_t>& have)
{
    // DEFAULT_CHARSET becomes the set of the system's ANSI code page before the face's sets are
    // searched.
    if (asked == DEFAULT_CHARSET)
        asked = CodePageCharset(ansiCodePage());
    if (std::find(have.begin(), have.end(), asked) != have.end())
        return asked;
    // A face whose code-page bits name no set reports ANSI_CHARSET.
    return have.empty() ? std::uint8_t(ANSI_CHARSET) : have.front();
}

FontManager::FontManager()
    : impl_(std::make_unique<Impl>())
{
}
FontManager::~FontManager() = default;

namespace {
thread_local FontManager* lentFonts = nullptr;
}

FontManager& FontManager::instance()
{
    // A lent manager comes first; the thread's own is made on its first use here and ends with the
    // thread.
    if (lentFonts)
        return *lentFonts;
    thread_local FontManager manager;
    return manager;
}

FontManager::Lend::Lend(FontManager& fonts)
    : previous_(std::exchange(lentFonts, &fonts))
{
}

FontManager::Lend::~Lend() { lentFonts = previous_; }

FontFace FontManager::face(const Font& font) { return impl_->sizedFor(font).face; }

TextMetrics FontManager::metrics(const Font& font) { return impl_->sizedFor(font).metrics; }

OutlineMetrics FontManager::outlineMetrics(const Font& font)
{
    SizedFont& s = impl_->sizedFor(font);
    OutlineMetrics m = s.data->outlineMetrics(s.ppemY);
    if (s.face.syntheticItalic && m.italicAngle == 0)
        m.italicAngle = -120;  // the slant the drawing applies
    if (s.face.syntheticBold)
        m.weight = std::max(m.weight, int(FW_BOLD));
    return m;
}

Size FontManager::measureText(std::u16string_view text, const Font& font)
{
    SizedFont& s = impl_->sizedFor(font);
    if (text.empty())
        return { 1, s.metrics.height };
    int width = 0;
    // Sums the leading characters below U+0100 already cached straight from the first page; the
    // loop below goes on from the first one that is not.
    std::size_t i = s.leadingLatin(text, [&](const CharEntry& e, char16_t) {
        width += e.advance;
        return true;
    });
    for (; i < text.size(); ++i) {
        char32_t ch = text[i];
        // A high and a following low surrogate form one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600. A lone surrogate is measured as itself.
        if (ch >= 0xD800 && ch < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            ch = 0x10000 + ((ch - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        width += s.entry(ch).advance;
    }
    return { width, s.metrics.height };
}

int FontManager::charWidth(const Font& font, char32_t ch) { return impl_->sizedFor(font).entry(ch).advance; }

std::vector<PlacedGlyph> FontManager::glyphRun(const Font& font, std::u16string_view text)
{
    SizedFont& s = impl_->sizedFor(font);
    std::vector<PlacedGlyph> run(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t ch = text[i];
        const bool pair
            = ch >= 0xD800 && ch < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
        if (pair)
            ch = 0x10000 + ((ch - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        const CharEntry& e = s.entry(ch);
        // A character another face draws gets glyph 0 here but keeps the fallback's advance.
        const std::uint32_t glyph = e.face == &s ? e.glyph : 0;
        run[i] = { glyph, e.advance };
        if (pair)
            run[++i] = { glyph, 0 };
    }
    return run;
}

std::vector<int> FontManager::charAdvances(const Font& font, std::u16string_view text)
{
    std::vector<int> advances;
    advances.reserve(text.size());
    for (const PlacedGlyph& g : glyphRun(font, text))
        advances.push_back(g.advance);
    return advances;
}

std::vector<std::pair<char32_t, std::uint32_t>> FontManager::characterMap(const Font& font)
{
    FT_Face face = impl_->sizedFor(font).data->face;
    std::vector<std::pair<char32_t, std::uint32_t>> map;
    FT_UInt glyph = 0;
    // FreeType gives glyph 0 when no further code is mapped, which ends the loop, and on an empty
    // map at once.
    for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0; code = FT_Get_Next_Char(face, code, &glyph))
        map.emplace_back(char32_t(code), glyph);
    return map;
}

std::vector<int> FontManager::glyphWidths1000(const Font& font)
{
    const FontFaceData& d = *impl_->sizedFor(font).data;
    // A negative glyph count gives an empty list.
    std::vector<int> widths(std::size_t(std::max<FT_Long>(0, d.face->num_glyphs)));
    for (std::size_t g = 0; g < widths.size(); ++g) {
        FT_Fixed advance = 0;
        // Advances are in design units; 1229 units at 2048 per em gives 600. A glyph FreeType
        // cannot measure stays 0.
        if (FT_Get_Advance(d.face, FT_UInt(g), FT_LOAD_NO_SCALE, &advance) == 0)
            widths[g] = RoundToInt(double(advance) * 1000.0 / d.unitsPerEm);
    }
    return widths;
}

std::vector<std::uint8_t> FontManager::supportedCharsets(const std::string& family)
{
    auto known = impl_->charsets.find(family);
    if (known == impl_->charsets.end())
        known = impl_->charsets.emplace(family, charsetsOf(family)).first;
    return known->second;
}

std::vector<std::uint8_t> FontManager::charsetsOf(const std::string& family)
{
    auto files = fontmatch::FacesOfFamily(family);
    // A family with no installed files takes the faces of the family its name is matched to.
    if (files.empty()) {
        Font f;
        f.name = family;
        files = fontmatch::FacesOfFamily(impl_->match(f).family);
    }
    std::vector<std::uint8_t> sets;
    for (const auto& file : files) {
        try {
            const FontFaceData& d = impl_->faceData(file.path, file.index);
            sets.insert(sets.end(), d.charsets.begin(), d.charsets.end());
        } catch (const Error&) {
            // A face FreeType cannot open contributes nothing.
        }
    }
    std::sort(sets.begin(), sets.end());
    // Duplicates are removed only after sorting, as std::unique needs.
    sets.erase(std::unique(sets.begin(), sets.end()), sets.end());
    return sets;
}

bool FontManager::hasGlyphs(const Font& font, std::u32string_view chars)
{
    SizedFont& sized = impl_->sizedFor(font);
    return std::all_of(chars.begin(), chars.end(), [&](char32_t ch) {
        const CharEntry& e = sized.entry(ch);
        // A character drawn by a fallback face, or by no face, counts as missing; an empty list
        // gives true.
        return e.face == &sized && e.glyph != 0;
    });
}

std::string FontManager::fallbackFamily(const Font& font, std::u32string_view chars)
{
    std::string key = font.name;
    key += '\x01';
    key += std::to_string(font.weight <= 0 ? FW_NORMAL : font.weight);
    key += font.italic ? 'i' : 'r';
    // Unlike match, the pitch-and-family byte is always in the key, followed by each code point
    // and a comma.
    key += std::to_string(font.pitchAndFamily);
    key += '\x01';
    for (char32_t ch : chars)
        key += std::to_string(std::uint32_t(ch)) + ',';
    auto it = impl_->fallbacks.find(key);
    if (it == impl_->fallbacks.end())
        it = impl_->fallbacks.emplace(key, fontmatch::FallbackFace(font, chars).family).first;
    return it->second;
}

std::vector<std::string> FontManager::familyNames()
{
    if (!impl_->families)
        impl_->families = fontmatch::InstalledFamilies();
    return *impl_->families;
}

namespace {

std::string lowerAscii(std::string s)
{
    for (char& ch : s)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

}  // namespace

std::string FontManager::installedSpelling(const std::string& name)
{
    if (!impl_->familiesByLowerName) {
        std::unordered_map<std::string, std::string> byLower;
        for (const std::string& family : familyNames())
            byLower.try_emplace(lowerAscii(family), family);
        impl_->familiesByLowerName = std::move(byLower);
    }
    auto it = impl_->familiesByLowerName->find(lowerAscii(name));
    return it == impl_->familiesByLowerName->end() ? name : it->second;
}

std::string FontManager::fontFileBytes(const Font& font)
{
    // An unreadable file gives an empty string.
    return ReadFileBytes(impl_->sizedFor(font).face.path).value_or(std::string());
}

}  // namespace lumatype
