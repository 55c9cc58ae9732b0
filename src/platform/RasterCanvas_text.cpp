// RasterCanvas: text through cairo with the faces FontManager matched, placed at GDI's
// integer advances.
#include "FontManager.h"
#include "RasterCanvasImpl.h"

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
    std::vector<PlacedGlyph> run = fonts.glyphRun(font, text);
    if (!dx.empty())
        for (std::size_t i = 0; i < run.size(); ++i)
            run[i].advance = dx[i];
    // Advances from outside data (a metafile's spacing array) may add up past an int.
    double width = 0;
    for (const PlacedGlyph& g : run)
        width += g.advance;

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

    const FontFace face = fonts.face(font);
    cairo_set_font_face(cr, cairoFace(face));
    const int em = std::max(1, tm.height - tm.internalLeading);
    cairo_set_font_size(cr, em);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, fo);
    cairo_font_options_destroy(fo);

    std::vector<cairo_glyph_t> glyphs;
    glyphs.reserve(run.size());
    double x = x0;
    for (const PlacedGlyph& g : run) {
        glyphs.push_back({ g.glyph, x, baseline });
        x += g.advance;
    }
    setColor(st.textColor);
    cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));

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
