// Text written as shaped glyphs: each face the text is drawn in becomes a composite font
// addressed by glyph number, the glyphs are shown in drawing order, each moved to the place the
// shaping gave it, and every glyph's code map names the characters of the source it was drawn
// for. A cluster whose glyphs cannot each name their characters (several glyphs for one
// cluster, a glyph drawn before for other characters, a character no face has) carries them as
// the actual text of a marked span, so copying and searching give the source back.
#include "pdf/gtCstPDFEng.h"

#include "pdf/gtCstPDFEng_doc.h"
#include "pdf/gtCstPDFEng_format.h"
#include "pdf/gtPDFContent.h"
#include "platform/FontManager.h"
#include "platform/TextShaping.h"

#include <cmath>
#include <numbers>

namespace lumatype {

using namespace pdf;

double TgtCustomPDFEngine::RenderShapedText(TgtTextItem& item, const lumatype::Font& font, const std::u16string& line,
    double x, double y, double size, const std::function<void()>& begin)
{
    PdfDocument& d = Doc();
    PdfContent& c = d.page.content;
    const double pts = PTS();
    const double scale = item.FromMetafile || PPI() == 96 ? pts : pts * 96.0 / PPI();
    // The advances the layout gave the text place its clusters; without them the shaping's own.
    std::vector<double> advances;
    if (item.CharAdvances.size() >= line.size())
        advances.assign(item.CharAdvances.begin(), item.CharAdvances.begin() + std::ptrdiff_t(line.size()));
    const ShapedText shaped = FontManager::instance().shape(font, line, advances, item.RightToLeft);
    TextLossReport().missingGlyphs += shaped.missing;

    // Composite fonts of the faces, by the shaping's face number.
    std::vector<int> fontOf(shaped.faces.size(), -1);
    auto fontIndex = [&](std::uint16_t face) {
        int& index = fontOf[face];
        if (index < 0) {
            lumatype::Font f = face == 0 ? font : shaped.faces[face].font;
            f.charset = DEFAULT_CHARSET;
            index = FontIndex(f, true);
        }
        return index;
    };
    fontIndex(0);

    double baseRise = 0;
    if (item.TextEffects.TextRise == TgtTextRise::trSuperscript)
        baseRise = size / 2;
    else if (item.TextEffects.TextRise == TgtTextRise::trSubscript)
        baseRise = -size / 2;

    begin();
    c.num(size).op("Tf");
    const double a = item.Angle * std::numbers::pi / 180;
    const double cosA = std::cos(a), sinA = std::sin(a);
    c.newline().num(cosA).num(sinA).num(-sinA).num(cosA).num(x).num(y).op("Tm").newline();

    int current = fontOf[0];  // the font set last: begin() names the item's own
    double rise = baseRise;
    double pen = 0;  // points along the baseline where the next glyph would be shown
    bool open = false;
    auto closeArray = [&] {
        if (open) {
            c.raw("]").op("TJ");
            open = false;
        }
    };
    const std::vector<ShapedGlyph>& glyphs = shaped.glyphs;
    for (std::size_t i = 0; i < glyphs.size();) {
        // One cluster: its glyphs in drawing order.
        std::size_t j = i + 1;
        while (j < glyphs.size() && !glyphs[j].clusterStart && glyphs[j].from == glyphs[i].from)
            ++j;
        std::u16string_view source = std::u16string_view(line).substr(glyphs[i].from, glyphs[i].to - glyphs[i].from);
        bool actual = j - i > 1 || glyphs[i].missing;
        // Extractors that order characters by position and read a right-to-left run up to the
        // next left-to-right letter would take the punctuation after the run into it: the run's
        // rightmost cluster closes it with a left-to-right mark.
        std::u16string closed;
        if (item.RightToLeft && j == glyphs.size()) {
            closed = std::u16string(source) + u'\u200E';
            source = closed;
            actual = true;
        }
        for (std::size_t k = i; k < j; ++k) {
            TgtPDFFont& pdfFont = *d.fonts[static_cast<std::size_t>(fontIndex(glyphs[k].face))];
            if (!pdfFont.UseGlyph(std::uint16_t(glyphs[k].glyph), j - i > 1 || glyphs[k].missing ? u"" : source))
                actual = true;
        }
        if (actual) {
            closeArray();
            c.newline().name("Span").raw("<</ActualText<" + HexString(Utf16BEWithMark(source)) + ">>>").op("BDC");
        }
        for (std::size_t k = i; k < j; ++k) {
            const ShapedGlyph& g = glyphs[k];
            const int index = fontIndex(g.face);
            if (index != current) {
                closeArray();
                c.name("F" + std::to_string(index)).num(size).op("Tf");
                current = index;
            }
            const double glyphRise = baseRise + g.y * scale;
            if (std::abs(glyphRise - rise) >= 0.00005) {
                closeArray();
                c.num(glyphRise).op("Ts");
                rise = glyphRise;
            }
            if (!open) {
                c.raw("[");
                open = true;
            }
            const double target = g.x * scale;
            const double adjustment = size > 0 ? -1000 * (target - pen) / size : 0;
            if (std::abs(adjustment) >= 0.00005)
                c.num(adjustment);
            c.hex(Hex4(g.glyph));
            const TgtPDFFont& pdfFont = *d.fonts[static_cast<std::size_t>(index)];
            const auto& widths = pdfFont.GlyphWidths();
            const int width = g.glyph < widths.size() ? widths[g.glyph] : pdfFont.Info().MaxWidth;
            pen = target + width * size / 1000;
        }
        if (actual) {
            closeArray();
            c.op("EMC");
        }
        i = j;
    }
    closeArray();
    c.newline().op("ET").op("Q").raw(" ");
    return shaped.width;
}

}  // namespace lumatype
