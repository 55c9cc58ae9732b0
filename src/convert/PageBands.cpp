/*
 * Draws page furniture into an engine's bands. A background rectangle goes in the under-page band,
 * and header and footer text boxes, each with a rule, go in the header and footer bands. Both
 * public functions switch to page coordinates and wrap their changes in RestoreDrawing. That guard
 * copies the font, pen, brush, frame, reference point and variables event when it is made, and
 * writes them back when it goes out of scope. The band boxes come from PlaceBandBoxes, using the
 * band font's line height and the screen resolution.
 */
#include "convert/PageBands.h"

#include "engine/gtCstDocEng.h"
#include "platform/CodePage.h"
#include "platform/FontManager.h"
#include "platform/SystemInfo.h"

namespace lumatype {

namespace {

// Text box alignments of the left, centre and right parts.
constexpr int kPartAlignments[] = { 0, 2, 1 };
constexpr int kCentreVertically = 1;

// Each non-empty part becomes its own box across the whole band, aligned left, centre or right, so
// the three parts share one line. The rule is drawn even when every part is empty.
void placeBand(TgtCustomDocumentEngine& engine, const std::string& templ, const Rect& box, int ruleY, const Rect& area)
{
    const auto parts = SplitBandTemplate(templ);
    const RectF rect { double(box.left), double(box.top), double(box.right), double(box.bottom) };
    for (size_t i = 0; i < parts.size(); ++i)
        if (!parts[i].empty())
            engine.PlaceTextBox(rect, Utf8ToUtf16(parts[i]), kPartAlignments[i], kCentreVertically);
    engine.DrawLine(area.left, ruleY, area.right, ruleY);
}

// Puts the engine's drawing state back as it was.
struct RestoreDrawing {
    // Members are initialised in declaration order, so engine must stay first, because the others
    // read from it.
    TgtCustomDocumentEngine& engine;
    Font font = engine.Font;
    Pen pen = engine.Pen;
    Brush brush = engine.Brush;
    TgtFrame frame = engine.ItemFrame;
    TgtReferencePoint reference = engine.ReferencePoint();
    TgtCustomDocumentEngine::TgtOnCalcVariablesEvent calc = engine.OnCalcVariables;
    ~RestoreDrawing()
    {
        engine.Font = font;
        engine.Pen = pen;
        engine.Brush = brush;
        engine.ItemFrame = frame;
        engine.SetReferencePoint(reference);
        engine.OnCalcVariables = calc;
    }
};

}  // namespace

void PlacePageBackground(TgtCustomDocumentEngine& engine, Color background)
{
    // The colour is compared after ResolveColor, so any colour that resolves to white adds no
    // band.
    background = ResolveColor(background);
    if (background == clWhite)
        return;
    RestoreDrawing restore { engine };
    engine.SetReferencePoint(rpPage);
    engine.Pen.style = PS_NULL;
    engine.Brush = Brush::solid(background);
    engine.BeginUnderPageBand();
    // Drawn in page coordinates with a null pen, it covers the whole page from (0, 0) to its full
    // size without an outline.
    engine.DrawRectangle(true, 0, 0, engine.Page().WidthPx(), engine.Page().HeightPx());
    engine.EndUnderPageBand();
}

void PlacePageBands(TgtCustomDocumentEngine& engine, const PageDecoration& decoration, const std::string& sourcePath,
    const Rect& textArea, Color textColor)
{
    if (!decoration.HasBands())
        return;
    RestoreDrawing restore { engine };

    // Page coordinates: the bands sit in the margins, outside the page body's area.
    engine.SetReferencePoint(rpPage);
    engine.Font = Font::make(kBandFontName, kBandFontSize);
    engine.Font.color = textColor;
    engine.Pen.color = kBandRuleColor;
    engine.Pen.width = 1;
    // Unframed and unfilled boxes: the three parts share one line.
    engine.ItemFrame = TgtFrame {};
    engine.ItemFrame.IsLeft = engine.ItemFrame.IsRight = engine.ItemFrame.IsTop = engine.ItemFrame.IsBottom = false;
    engine.Brush.style = BS_NULL;
    // File names are filled in as the text is placed; page numbers as each page is written.
    const auto sourceVariables = SourceVariables(sourcePath);
    // Each variable name is handed to the source-path lookup. It fills in FileName and FilePath
    // and writes any other name back as its tag.
    engine.OnCalcVariables = [&](TgtCustomDocumentEngine&, const std::u16string& name, std::u16string& value) {
        sourceVariables(name, value);
    };
    // The line height of the band font sets how tall each band box is.
    const int lineHeight = FontManager::instance().metrics(engine.Font).height;
    const int pageHeight = static_cast<int>(engine.Page().HeightPx());
    const BandBoxes boxes = PlaceBandBoxes(textArea, pageHeight, lineHeight, screenPPI());
    if (!decoration.Header.empty()) {
        engine.BeginHeader();
        placeBand(engine, decoration.Header, boxes.header, boxes.headerRuleY, textArea);
        engine.EndHeader();
    }
    if (!decoration.Footer.empty()) {
        engine.BeginFooter();
        placeBand(engine, decoration.Footer, boxes.footer, boxes.footerRuleY, textArea);
        engine.EndFooter();
    }
}

}  // namespace lumatype
