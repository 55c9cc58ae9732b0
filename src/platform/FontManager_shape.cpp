// Shaping: a text's characters split into runs of one face, script and bidirectional level,
// each run shaped by HarfBuzz, the runs put in visual order (FriBidi gives the levels) and every
// cluster placed where the layout's advances put it.
#include "FontManagerImpl.h"
#include "TextShaping.h"

#include <fribidi.h>
#include <hb-ft.h>

#include <algorithm>
#include <unordered_map>

namespace lumatype {

namespace {

bool inRange(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

bool isRightToLeft(char32_t c)
{
    return inRange(c, 0x0590, 0x08FF) || inRange(c, 0xFB1D, 0xFDFF) || inRange(c, 0xFE70, 0xFEFF)
        || inRange(c, 0x10800, 0x10FFF) || inRange(c, 0x1E800, 0x1EFFF) || c == 0x200F || c == 0x202B || c == 0x202E
        || c == 0x2067;
}

// Scripts whose letters change shape, combine or reorder, combining marks, joining controls and
// emoji sequences (modifiers, variation selectors).
bool isComplex(char32_t c)
{
    return inRange(c, 0x0300, 0x036F) || inRange(c, 0x0483, 0x0489) || inRange(c, 0x0900, 0x0DFF)
        || inRange(c, 0x0E00, 0x0FFF) || inRange(c, 0x1000, 0x109F) || inRange(c, 0x1100, 0x11FF)
        || inRange(c, 0x1780, 0x18AF) || inRange(c, 0x1A00, 0x1AFF) || inRange(c, 0x1B00, 0x1CFF)
        || inRange(c, 0x1DC0, 0x1DFF) || inRange(c, 0x200C, 0x200D) || inRange(c, 0x20D0, 0x20FF)
        || inRange(c, 0x302A, 0x302F) || inRange(c, 0x3099, 0x309A) || inRange(c, 0xA800, 0xABFF)
        || inRange(c, 0xD7B0, 0xD7FF) || inRange(c, 0xFE00, 0xFE0F) || inRange(c, 0xFE20, 0xFE2F)
        || inRange(c, 0x11000, 0x11FFF) || inRange(c, 0x1F3FB, 0x1F3FF) || inRange(c, 0xE0100, 0xE01EF);
}

bool needsShaping(char32_t c) { return isRightToLeft(c) || isComplex(c); }

// Whether a character of the text at or above `from` (units below it are skipped without
// decoding) satisfies `test`; surrogate pairs are joined.
template <typename Test> bool anyCodePointFrom(std::u16string_view text, char16_t from, Test test)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c < from)
            continue;
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (test(c))
            return true;
    }
    return false;
}

struct CodePoint {
    char32_t ch = 0;
    std::uint32_t unit = 0;  // its first UTF-16 unit
};

std::vector<CodePoint> codePoints(std::u16string_view text)
{
    std::vector<CodePoint> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        const std::uint32_t at = std::uint32_t(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        out.push_back({ c, at });
    }
    return out;
}

// Characters that belong with the character before them: marks, joiners, selectors, modifiers.
bool attachesToPrevious(char32_t c)
{
    const hb_unicode_general_category_t cat = hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
    return cat == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || cat == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK
        || cat == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK || c == 0x200D || inRange(c, 0xFE00, 0xFE0F)
        || inRange(c, 0x1F3FB, 0x1F3FF) || inRange(c, 0xE0100, 0xE01EF);
}

// A run of characters [first, last) of one face, script and level, shaped.
struct ShapedRun {
    std::size_t first = 0, last = 0;  // code points
    SizedFont* face = nullptr;
    FriBidiLevel level = 0;
    std::vector<hb_glyph_info_t> infos;
    std::vector<hb_glyph_position_t> positions;
};

struct Analysis {
    std::vector<CodePoint> cps;
    std::vector<SizedFont*> faces;    // per code point; nullptr: no face has it
    std::vector<ShapedRun> runs;      // logical order
    std::vector<std::size_t> visual;  // run indices in visual order
};

std::vector<FriBidiLevel> bidiLevels(const std::vector<CodePoint>& cps, bool rightToLeft)
{
    const FriBidiStrIndex n = FriBidiStrIndex(cps.size());
    std::vector<FriBidiChar> chars(cps.size());
    for (std::size_t i = 0; i < cps.size(); ++i)
        chars[i] = cps[i].ch;
    std::vector<FriBidiCharType> types(cps.size());
    std::vector<FriBidiBracketType> brackets(cps.size());
    std::vector<FriBidiLevel> levels(cps.size(), rightToLeft ? 1 : 0);
    fribidi_get_bidi_types(chars.data(), n, types.data());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    FriBidiParType direction = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, levels.data()) == 0)
        std::fill(levels.begin(), levels.end(), rightToLeft ? 1 : 0);
    return levels;
}

hb_script_t scriptOf(char32_t c) { return hb_unicode_script(hb_unicode_funcs_get_default(), c); }

bool isCommonScript(hb_script_t s)
{
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

}  // namespace

std::vector<std::size_t> VisualOrder(const std::vector<std::uint8_t>& levels)
{
    std::vector<std::size_t> order(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i)
        order[i] = i;
    int highest = 0, lowestOdd = 0xFF;
    for (std::uint8_t level : levels) {
        highest = std::max<int>(highest, level);
        if (level & 1)
            lowestOdd = std::min<int>(lowestOdd, level);
    }
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        std::size_t i = 0;
        while (i < order.size()) {
            if (levels[order[i]] < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < order.size() && levels[order[j]] >= level)
                ++j;
            std::reverse(order.begin() + std::ptrdiff_t(i), order.begin() + std::ptrdiff_t(j));
            i = j;
        }
    }
    return order;
}

bool HasRightToLeft(std::u16string_view text) { return anyCodePointFrom(text, 0x0590, isRightToLeft); }

std::vector<std::uint8_t> BidiLevels(std::u16string_view text, bool rightToLeft)
{
    const std::vector<CodePoint> cps = codePoints(text);
    const std::vector<FriBidiLevel> levels = bidiLevels(cps, rightToLeft);
    std::vector<std::uint8_t> units(text.size(), rightToLeft ? 1 : 0);
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const std::size_t end = i + 1 < cps.size() ? cps[i + 1].unit : text.size();
        for (std::size_t u = cps[i].unit; u < end; ++u)
            units[u] = std::uint8_t(levels[i]);
    }
    return units;
}

bool NeedsShaping(std::u16string_view text) { return anyCodePointFrom(text, 0x0300, needsShaping); }

hb_font_t* FontManager::Impl::shaper(const FontFaceData& data)
{
    auto& slot = shapers[&data];
    if (!slot) {
        hb_face_t* face = hb_ft_face_create_referenced(data.face);
        slot = hb_font_create(face);
        hb_face_destroy(face);
        hb_font_set_scale(slot, data.unitsPerEm, data.unitsPerEm);
    }
    return slot;
}

namespace {

Analysis analyse(FontManager::Impl& impl, SizedFont& own, std::u16string_view text, bool rightToLeft)
{
    Analysis a;
    a.cps = codePoints(text);
    const std::size_t n = a.cps.size();
    a.faces.resize(n);
    std::vector<hb_script_t> scripts(n);
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = a.cps[i].ch;
        SizedFont* face = own.entry(c).face;
        // A mark or joiner stays in the face of its base when that face has it.
        if (i > 0 && a.faces[i - 1] && face != a.faces[i - 1] && attachesToPrevious(c)
            && a.faces[i - 1]->ownGlyph(c).first != 0)
            face = a.faces[i - 1];
        a.faces[i] = face;
        scripts[i] = scriptOf(c);
    }
    // Characters of no script of their own take the script around them.
    for (std::size_t i = 1; i < n; ++i)
        if (isCommonScript(scripts[i]))
            scripts[i] = scripts[i - 1];
    for (std::size_t i = n; i-- > 1;)
        if (isCommonScript(scripts[i - 1]))
            scripts[i - 1] = scripts[i];
    const std::vector<FriBidiLevel> levels = bidiLevels(a.cps, rightToLeft);

    for (std::size_t i = 0; i < n;) {
        ShapedRun run;
        run.first = i;
        run.face = a.faces[i] ? a.faces[i] : &own;
        run.level = levels[i];
        std::size_t j = i + 1;
        while (j < n && a.faces[j] == a.faces[i] && levels[j] == run.level && scripts[j] == scripts[i])
            ++j;
        run.last = j;
        hb_buffer_t* buffer = hb_buffer_create();
        const std::uint32_t from = a.cps[i].unit;
        const std::uint32_t to = j < n ? a.cps[j].unit : std::uint32_t(text.size());
        hb_buffer_add_utf16(
            buffer, reinterpret_cast<const std::uint16_t*>(text.data()), int(text.size()), from, int(to - from));
        hb_buffer_set_direction(buffer, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, scripts[i]);
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(impl.shaper(*run.face->data), buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        run.infos.assign(infos, infos + count);
        run.positions.assign(positions, positions + count);
        hb_buffer_destroy(buffer);
        a.runs.push_back(std::move(run));
        i = j;
    }
    std::vector<std::uint8_t> runLevels;
    runLevels.reserve(a.runs.size());
    for (const ShapedRun& r : a.runs)
        runLevels.push_back(std::uint8_t(r.level));
    a.visual = VisualOrder(runLevels);
    return a;
}

// The cluster boundaries of a run (its glyphs' cluster values, ascending, each once), ended by
// the run's end.
std::vector<std::uint32_t> clusterBounds(const ShapedRun& run, std::uint32_t runEnd)
{
    std::vector<std::uint32_t> bounds;
    bounds.reserve(run.infos.size() + 1);
    for (const hb_glyph_info_t& info : run.infos)
        bounds.push_back(info.cluster);
    std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
    bounds.push_back(runEnd);
    return bounds;
}

}  // namespace

std::vector<int> FontManager::shapedAdvances(const Font& font, std::u16string_view text, bool rightToLeft)
{
    std::vector<int> advances(text.size(), 0);
    if (text.empty())
        return advances;
    SizedFont& own = impl_->sizedFor(font);
    const Analysis a = analyse(*impl_, own, text, rightToLeft);
    for (const ShapedRun& run : a.runs) {
        const double scale = double(run.face->ppemX) / run.face->data->unitsPerEm;
        const std::uint32_t end = run.last < a.cps.size() ? a.cps[run.last].unit : std::uint32_t(text.size());
        const std::vector<std::uint32_t> bounds = clusterBounds(run, end);
        std::unordered_map<std::uint32_t, double> widths;
        for (std::size_t g = 0; g < run.infos.size(); ++g)
            widths[run.infos[g].cluster] += run.positions[g].x_advance * scale;
        for (std::size_t b = 0; b + 1 < bounds.size(); ++b) {
            int width = std::max(0, RoundToInt(widths[bounds[b]]));
            if (run.face->face.syntheticBold && width > 0)
                ++width;
            advances[bounds[b]] = width;
        }
    }
    return advances;
}

bool FontManager::drawsPlainly(const Font& font, std::u16string_view text, bool rightToLeft)
{
    if (rightToLeft)
        return false;
    SizedFont& own = impl_->sizedFor(font);
    // Plain unless a character needs shaping or another face (or has none); the leading
    // characters below U+0100 need no shaping.
    bool plain = true;
    const std::size_t i = own.leadingLatin(text, [&](const CharEntry& e, char16_t c) {
        plain = e.face == &own && (c < 0x80 || e.glyph != 0);
        return plain;
    });
    if (!plain)
        return false;
    return !anyCodePointFrom(text.substr(i), 0, [&](char32_t c) {
        if (c >= 0x0300 && needsShaping(c))
            return true;
        const CharEntry& e = own.entry(c);
        return e.face != &own || (c >= 0x80 && e.glyph == 0);
    });
}

ShapedText FontManager::shape(
    const Font& font, std::u16string_view text, std::span<const double> advances, bool rightToLeft)
{
    ShapedText out;
    SizedFont& own = impl_->sizedFor(font);
    out.faces.push_back({ own.face, font });
    if (text.empty())
        return out;
    std::vector<double> unitAdvance(text.size(), 0.0);
    if (advances.size() >= text.size()) {
        std::copy(advances.begin(), advances.begin() + std::ptrdiff_t(text.size()), unitAdvance.begin());
    } else {
        const std::vector<int> shaped = shapedAdvances(font, text, rightToLeft);
        std::copy(shaped.begin(), shaped.end(), unitAdvance.begin());
    }
    const Analysis a = analyse(*impl_, own, text, rightToLeft);
    out.missing = int(std::count(a.faces.begin(), a.faces.end(), nullptr));

    std::unordered_map<const SizedFont*, std::uint16_t> faceIndex { { &own, 0 } };
    auto indexOf = [&](SizedFont* f) {
        auto [it, added] = faceIndex.try_emplace(f, std::uint16_t(out.faces.size()));
        if (added) {
            Font named = font;
            named.name = f->face.family;
            named.width = 0;
            out.faces.push_back({ f->face, named });
        }
        return it->second;
    };

    double runX = 0;
    for (std::size_t r : a.visual) {
        const ShapedRun& run = a.runs[r];
        const std::uint32_t start = a.cps[run.first].unit;
        const std::uint32_t end = run.last < a.cps.size() ? a.cps[run.last].unit : std::uint32_t(text.size());
        const std::vector<std::uint32_t> bounds = clusterBounds(run, end);
        // Each cluster's offset from the run's logical start and its width, from the advances.
        std::unordered_map<std::uint32_t, std::pair<double, double>> clusters;
        double offset = 0;
        for (std::size_t b = 0; b + 1 < bounds.size(); ++b) {
            double width = 0;
            for (std::uint32_t u = bounds[b]; u < bounds[b + 1]; ++u)
                width += unitAdvance[u];
            clusters[bounds[b]] = { offset, width };
            offset += width;
        }
        double runWidth = 0;
        for (std::uint32_t u = start; u < end; ++u)
            runWidth += unitAdvance[u];
        const bool rtl = run.level & 1;
        const double scale = double(run.face->ppemX) / run.face->data->unitsPerEm;
        const double scaleY = double(run.face->ppemY) / run.face->data->unitsPerEm;
        const std::uint16_t face = indexOf(run.face);
        const bool missingRun = !a.faces[run.first];
        std::uint32_t current = UINT32_MAX;
        double pen = 0;
        for (std::size_t g = 0; g < run.infos.size(); ++g) {
            const std::uint32_t cluster = run.infos[g].cluster;
            const auto [clusterOffset, clusterWidth] = clusters[cluster];
            ShapedGlyph glyph;
            glyph.clusterStart = cluster != current;
            if (glyph.clusterStart) {
                current = cluster;
                pen = runX + (rtl ? runWidth - clusterOffset - clusterWidth : clusterOffset);
            }
            glyph.glyph = run.infos[g].codepoint;
            glyph.face = face;
            glyph.missing = missingRun;
            glyph.x = pen + run.positions[g].x_offset * scale;
            glyph.y = run.positions[g].y_offset * scaleY;
            const auto next = std::upper_bound(bounds.begin(), bounds.end(), cluster);
            glyph.from = cluster;
            glyph.to = next == bounds.end() ? end : *next;
            pen += run.positions[g].x_advance * scale;
            out.glyphs.push_back(glyph);
        }
        runX += runWidth;
    }
    out.width = runX;
    return out;
}

}  // namespace lumatype
