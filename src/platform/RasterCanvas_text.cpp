// RasterCanvas: text through cairo with the faces FontManager matched, placed at GDI's
// integer advances.
#include "FontManager.h"
#include "RasterCanvasImpl.h"
#include "TextShaping.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

namespace lumatype {

namespace {

// cairo faces by file, index and synthesis, shared by every canvas for the process's life.
cairo_font_face_t* cairoFace(const FontFace& face)
{
    static std::mutex mutex;
    static std::map<std::tuple<std::string, int, bool, bool>, cairo_font_face_t*> faces;
    const std::lock_guard lock(mutex);
    auto& slot = faces[{ face.path, face.index, face.syntheticBold, face.syntheticItalic }];
    if (!slot) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(face.path.c_str()));
        FcPatternAddInteger(pattern, FC_INDEX, face.index);
        slot = cairo_ft_font_face_create_for_pattern(pattern);
        FcPatternDestroy(pattern);
        unsigned synth = 0;
        if (face.syntheticBold)
            synth |= CAIRO_FT_SYNTHESIZE_BOLD;
        if (face.syntheticItalic)
            synth |= CAIRO_FT_SYNTHESIZE_OBLIQUE;
        if (synth)
            cairo_ft_font_face_set_synthesize(slot, synth);
    }
    return slot;
}

}  // namespace

void RasterCanvas::doExtTextOut(
    Point p, std::uint32_t options, const Rect* rect, std::u16string_view text, std::span<const int> dx)
{
    impl_->drawText(*this, p, options, rect, text, dx);
}

void RasterCanvas::Impl::drawText(const Canvas& canvas, Point at, std::uint32_t options, const Rect* rect,
    std::u16string_view text, std::span<const int> dx)
{
    const DeviceContextState& st = canvas.state();
    cairo_new_path(cr);
    useLogical(canvas, false);
    if (rect && (options & ETO_OPAQUE)) {
        const Rect r = rect->normalized();
        setColor(st.backgroundColor);
        cairo_rectangle(cr, r.left, r.top, r.width(), r.height());
        cairo_fill(cr);
    }
    if (text.empty() || canvas.inPath())
        return;

    FontManager& fonts = FontManager::instance();
    const Font& font = st.font;
    const TextMetrics tm = fonts.metrics(font);
    // Glyphs by face, placed from the left end of the text along the baseline (y up).
    struct FaceGlyphs {
        FontFace face;
        int em = 0;
        std::vector<cairo_glyph_t> glyphs;
    };
    std::vector<FaceGlyphs> byFace;
    // Advances from outside data (a metafile's spacing array) may add up past an int.
    double width = 0;
    const bool rightToLeft = options & ETO_RTLREADING;
    if (fonts.drawsPlainly(font, text, rightToLeft)) {
        std::vector<PlacedGlyph> run = fonts.glyphRun(font, text);
        if (!dx.empty())
            for (std::size_t i = 0; i < run.size(); ++i)
                run[i].advance = dx[i];
        FaceGlyphs own { fonts.face(font), std::max(1, tm.height - tm.internalLeading), {} };
        own.glyphs.reserve(run.size());
        for (const PlacedGlyph& g : run) {
            own.glyphs.push_back({ g.glyph, width, 0 });
            width += g.advance;
        }
        byFace.push_back(std::move(own));
    } else {
        std::vector<double> advances(dx.begin(), dx.end());
        const ShapedText shaped = fonts.shape(font, text, advances, rightToLeft);
        missingGlyphs += shaped.missing;
        for (const ShapedFace& f : shaped.faces) {
            const TextMetrics m = fonts.metrics(f.font);
            byFace.push_back({ f.face, std::max(1, m.height - m.internalLeading), {} });
        }
        for (const ShapedGlyph& g : shaped.glyphs)
            byFace[g.face].glyphs.push_back({ g.glyph, g.x, -g.y });
        width = shaped.width;
    }

    const Point ref = (st.textAlign & TA_UPDATECP) ? st.currentPosition : at;
    double x0 = 0;  // start of the text relative to the reference point, along the baseline
    switch (st.textAlign & TA_HORZ_MASK) {
    case TA_RIGHT:
        x0 = -width;
        break;
    case TA_CENTER:
        x0 = -width / 2.0;
        break;
    default:
        break;
    }
    double baseline = tm.ascent;  // TA_TOP
    if ((st.textAlign & TA_VERT_MASK) == TA_BASELINE)
        baseline = 0;
    else if ((st.textAlign & TA_VERT_MASK) == TA_BOTTOM)
        baseline = -tm.descent;

    cairo_save(cr);
    if (rect && (options & ETO_CLIPPED)) {
        const Rect r = rect->normalized();
        cairo_rectangle(cr, r.left, r.top, r.width(), r.height());
        cairo_clip(cr);
    }
    // Text runs along the escapement, turned about the reference point.
    cairo_translate(cr, ref.x, ref.y);
    if (font.escapement != 0)
        cairo_rotate(cr, -(font.escapement / 10.0) * M_PI / 180.0);

    if (st.backgroundMode == OPAQUE) {
        setColor(st.backgroundColor);
        cairo_rectangle(cr, x0, baseline - tm.ascent, width, tm.height);
        cairo_fill(cr);
    }

    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, fo);
    cairo_font_options_destroy(fo);
    setColor(st.textColor);
    for (FaceGlyphs& f : byFace) {
        if (f.glyphs.empty())
            continue;
        cairo_set_font_face(cr, cairoFace(f.face));
        cairo_set_font_size(cr, f.em);
        for (cairo_glyph_t& g : f.glyphs) {
            g.x += x0;
            g.y += baseline;
        }
        cairo_show_glyphs(cr, f.glyphs.data(), int(f.glyphs.size()));
    }

    if (font.underline || font.strikeOut) {
        const OutlineMetrics om = fonts.outlineMetrics(font);
        if (font.underline)
            cairo_rectangle(cr, x0, baseline - om.underscorePosition, width, std::max(1, om.underscoreSize));
        if (font.strikeOut)
            cairo_rectangle(cr, x0, baseline - om.strikeoutPosition, width, std::max(1, om.strikeoutSize));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace lumatype
