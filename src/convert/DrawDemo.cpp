// The demonstration document: every direct drawing operation once or more, laid out so that a
// page of each format can be compared with the others.
#include "convert/DrawDemo.h"

#include "convert/ExportFormats.h"
#include "engine/gtCstDocEng.h"
#include "platform/Bitmap.h"
#include "platform/Bmp.h"
#include "platform/Error.h"
#include "platform/emf/EmfRecorder.h"

namespace lumatype {

namespace {

constexpr Color kInk = RGBColor(0, 0, 0);
constexpr Color kBlue = RGBColor(30, 60, 160);
constexpr Color kPaleBlue = RGBColor(215, 228, 250);
constexpr Color kPaleYellow = RGBColor(255, 246, 200);
constexpr Color kGreen = RGBColor(60, 150, 70);
constexpr Color kRed = RGBColor(200, 50, 40);
constexpr Color kGrey = RGBColor(225, 225, 225);

// Each copy ends with a blank, so copies laid end to end join into one running text without two
// words running together.
const char16_t* const kProse
    = u"The engine lays this paragraph out itself: words are wrapped to the width of the drawing area, "
      u"the first line is indented and every line but the last is justified by spreading blanks between "
      u"its words. Lines that do not fit on a page go on to the next one. ";

// A 64 x 48 picture: a colour ramp with a dark border.
TgtGraphicPtr rampPicture()
{
    auto bmp = std::make_shared<Bitmap>(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            // The border is two pixels wide on every side: columns 0–1 and 62–63, rows 0–1 and
            // 46–47.
            const bool border = x < 2 || y < 2 || x > 61 || y > 45;
            // Inside the border, red grows by 3 per column and green by 2 per row. The largest
            // values are 60 + 61 × 3 = 243 and 120 + 45 × 2 = 210, so the casts to uint8_t never
            // wrap.
            bmp->setPixel(x, y,
                border ? kBlue
                       : RGBColor(static_cast<std::uint8_t>(60 + x * 3), static_cast<std::uint8_t>(120 + y * 2), 90));
        }
    auto g = std::make_shared<TgtGraphic>();
    g->Image = bmp;
    g->Width = 64;
    g->Height = 48;
    return g;
}

// A small recorded drawing: a framed red disc on a pale square.
std::string smallMetafile()
{
    // The canvas is 80 × 60. The pale rectangle fills all of it, and the disc is a 40 × 40 circle
    // set inside it.
    emf::EmfRecorder rec(80, 60);
    rec.selectPen(Pen { PS_SOLID, 2, kBlue });
    rec.selectBrush(Brush::solid(kPaleBlue));
    rec.rectangle(Rect { 0, 0, 80, 60 });
    rec.selectBrush(Brush::solid(kRed));
    rec.ellipse(Rect { 20, 10, 60, 50 });
    // The recorded bytes are copied into a std::string, the form PlayMetafile takes in drawImages.
    std::vector<std::uint8_t> bytes = rec.finish();
    return std::string(bytes.begin(), bytes.end());
}

Font font(int points, bool bold = false, bool italic = false)
{
    // Every demonstration font is Arial in black; only the size, bold and italic vary.
    Font f = Font::make("Arial", points, bold, italic);
    f.color = kInk;
    return f;
}

void drawBands(TgtCustomDocumentEngine& e)
{
    e.BeginHeader();
    e.Brush = Brush::clear();
    e.Font = font(10, true);
    // Coordinates here are pixels, the unit WriteDrawDemo sets before the document begins.
    e.PlaceText(0, 10, u"Lumatype drawing demonstration");
    e.Font = font(10);
    // The page number and page count variables stay in the text for the engine to fill in on each
    // page.
    e.PlaceText(580, 10, u"Page <%Pg#%> of <%PgCnt%>");
    e.Pen = Pen { PS_SOLID, 1, kBlue };
    e.DrawLine(0, 36, 714, 36);
    e.EndHeader();

    e.BeginFooter();
    e.Font = font(8, false, true);
    e.ItemFrame = TgtFrame { false, false, true, false, 0, 4, 0, 0, e.UnitFactor() };
    // Alignment 2 centres the footer horizontally; it is the same value kPartAlignments in
    // PageBands uses for a centre part.
    e.PlaceTextBox({ 0, 2, 714, 28 }, u"<%Title%>: every page carries this footer", 2, 0);
    e.EndFooter();

    e.BeginUnderPageBand();
    // PS_NULL leaves the disc without an outline. Being in the under-page band, the disc lies
    // beneath whatever content reaches that corner.
    e.Pen = Pen { PS_NULL, 0, kPaleBlue };
    e.Brush = Brush::solid(kPaleBlue);
    e.DrawEllipse(true, 600, 60, 700, 160);
    e.EndUnderPageBand();

    e.BeginOverPageBand();
    e.Pen = Pen { PS_SOLID, 2, kRed };
    e.DrawLine(694, 1013, 714, 1033);
    e.EndOverPageBand();
}

void drawText(TgtCustomDocumentEngine& e)
{
    e.Brush = Brush::clear();
    // The handle from SaveEngineState is given back right after the heading, so the 18-point bold
    // font does not leak into the text that follows.
    const int state = e.SaveEngineState();
    e.Font = font(18, true);
    e.PlaceText(0, 0, u"Direct drawing");
    e.RestoreEngineState(state);
    e.Font = font(11);
    e.PlaceTaggedText(
        0, 36, u"Plain, <B>bold</B>, <I>italic</I>, <U>underlined</U>, <S>struck</S> and //escaped /<B> text");
    // Rotation stays in effect until it is reset, so it is put back to 0 straight after the one
    // rotated line.
    e.SetTextRotation(390);  // 30 degrees
    e.PlaceText(500, 150, u"Rotated text");
    e.SetTextRotation(0);
    e.Font = font(12, true);
    e.PlaceSteppedText(u"STEP", 1, 690, 30);

    e.Font = font(10);
    e.Pen = Pen { PS_SOLID, 1, kBlue };
    e.Brush = Brush::solid(kPaleYellow);
    // The frame is drawn on all four sides with insets. The 10-point font, blue pen and
    // pale-yellow brush set just above are the ones the boxes draw with.
    e.ItemFrame = TgtFrame { true, true, true, true, 6, 4, 6, 4, e.UnitFactor() };
    // Alignment 3 is justified and 0 is top. The second box passes 1, 1, which is right aligned
    // and centred vertically, as its own text says.
    e.PlaceTextBox({ 0, 90, 300, 190 },
        u"A framed text box with insets: its text is wrapped to the box and justified, and what does not fit "
        u"below is left out. Boxes keep their own pen, brush and frame.",
        3, 0);
    e.PlaceTextBox({ 320, 90, 470, 190 }, u"Right aligned and centred vertically", 1, 1);
    // The brush is cleared so that the shapes and text that follow are not filled by accident.
    e.Brush = Brush::clear();
}

void drawShapes(TgtCustomDocumentEngine& e)
{
    e.Pen = Pen { PS_SOLID, 2, kBlue };
    e.Brush = Brush::solid(kGreen);
    // All shapes share the strip from y 210 to y 280, each in a slot 60 wide stepping 70 to the
    // right: the line at 0–60, the rectangle at 70–130, and so on.
    const double t = 210, b = 280;
    e.DrawLine(0, t, 60, b);
    e.DrawRectangle(true, 70, t, 130, b);
    e.DrawRoundRect(false, 140, t, 200, b, 20, 20);
    e.DrawEllipse(true, 210, t, 270, b);
    // The triangle has its apex at the top centre of its slot, (310, 210).
    e.DrawPolygon({ { 310, t }, { 340, b }, { 280, b } }, true);
    e.DrawPolyline({ { 350, b }, { 365, t }, { 380, b }, { 395, t }, { 410, b } });
    e.DrawArc(420, t, 480, b, 480, t, 420, t);
    e.Brush = Brush::solid(kRed);
    // The pie runs between the right-middle point (550, (210 + 280) / 2 = 245) and the top-centre
    // point (520, 210).
    e.DrawPie(true, 490, t, 550, b, 550, (t + b) / 2, 520, t);
    e.DrawChord(true, 560, t, 620, b, 620, b, 560, t);
    e.DrawPolyBezier({ { 630, b }, { 650, t - 40 }, { 690, b + 40 }, { 710, t } });
    e.DrawLine(700, 200, 900, 200);  // runs off the area: clamped to its right edge
    e.Brush = Brush::clear();
}

void drawImages(TgtCustomDocumentEngine& e)
{
    const double t = 300;
    e.Brush = Brush::solid(RGBColor(255, 255, 255));
    e.DrawImageAt(rampPicture(), 0, t);
    // These four settings are reset right after the next draw, so only DrawImageRect uses them.
    // Its 120 × 90 box has the same 4:3 ratio as the 64 × 48 picture.
    e.ImageSettings.KeepAspectRatio = true;
    e.ImageSettings.Stretch = true;
    e.ImageSettings.Center = true;
    e.ImageSettings.DrawFrame = true;
    e.Pen = Pen { PS_SOLID, 1, kRed };
    e.DrawImageRect({ 80, t, 200, t + 90 }, rampPicture());
    e.ImageSettings.KeepAspectRatio = e.ImageSettings.Stretch = e.ImageSettings.Center = false;
    e.ImageSettings.DrawFrame = false;
    e.DrawImageIndex({ 260, t, 292, t + 24 }, 0);
    // The picture is held in a local because DrawGraphic takes the graphic by reference.
    const TgtGraphicPtr ramp = rampPicture();
    // The recording canvas is interpreted at the drawing area's origin.
    e.DrawGraphic({ 390, t, 454, t + 48 }, *ramp);
    e.PlayMetafile(smallMetafile(), 470, t);
    e.Brush = Brush::clear();
}

// What the page images draw but the SVG pages leave out (clipped text, image streams) goes on
// the second page, below the end of the table, so the first pages of all formats agree.
void drawOnSecondPage(TgtCustomDocumentEngine& e)
{
    // Every position on this page is built from the drawing area's own left and top.
    const RectF& area = e.DrawingArea();
    e.Font = font(11);
    e.Brush = Brush::clear();
    // The rectangle is only 150 × 16, narrower than the sentence, so the sentence shows only in
    // part.
    e.PlaceClippedText({ area.left, area.top + 300, area.left + 150, area.top + 316 }, 0, 300,
        u"This line is clipped to a narrow rectangle");
    // The ramp picture is encoded as a BMP file in memory. It is passed with offset 0 and its
    // whole byte count, into a rectangle of its own 64 × 48 size.
    const std::string bmp = EncodeBmp(*rampPicture()->Image);
    e.DrawImageStream(
        { area.left, area.top + 340, area.left + 64, area.top + 388 }, 0, static_cast<int>(bmp.size()), bmp);
}

void drawTable(TgtCustomDocumentEngine& e)
{
    e.Font = font(9);
    e.Pen = Pen { PS_SOLID, 1, RGBColor(90, 90, 90) };
    e.Brush = Brush::solid(RGBColor(255, 255, 255));
    e.TableSettings.ShowTitles = true;
    e.TableSettings.SetTitleHeight(22);
    e.TableSettings.SetCellInsets(4, 3, 4, 3);
    e.TableSettings.SetDefaultRowHeight(20);
    // StartTable gives the four columns to fill in, or null, in which case the table is skipped.
    // The table starts 12 pixels below the current flow position, after the paragraphs.
    std::vector<TgtColumn>* columns = e.StartTable(4, 0, e.FlowPosition() + 12);
    if (!columns)
        return;
    const char16_t* const titles[] = { u"No.", u"Operation", u"Kind", u"Page <%Pg#%>" };
    // The widths add up to 50 + 300 + 180 + 180 = 710 pixels.
    const double widths[] = { 50, 300, 180, 180 };
    for (int c = 0; c < 4; ++c) {
        (*columns)[c].Title = titles[c];
        (*columns)[c].Width = widths[c];
    }
    (*columns)[0].Alignment = 1;
    (*columns)[3].Alignment = 2;
    // There are 27 operations, one row each. The Kind column depends on this order: rows 1–5 are
    // text, 6–15 shapes, 16–21 images and 22–27 layout.
    const char16_t* const operations[] = { u"PlaceText", u"PlaceTaggedText", u"PlaceSteppedText", u"PlaceClippedText",
        u"PlaceTextBox", u"DrawLine", u"DrawRectangle", u"DrawRoundRect", u"DrawEllipse", u"DrawPolygon",
        u"DrawPolyline", u"DrawArc", u"DrawPie", u"DrawChord", u"DrawPolyBezier", u"DrawImageAt", u"DrawImageRect",
        u"DrawImageIndex", u"DrawImageStream", u"DrawGraphic", u"PlayMetafile", u"BeginPara", u"StartTable",
        u"BeginHeader", u"BeginFooter", u"SaveEngineState", u"SetActivePage" };
    int row = 0;
    for (const char16_t* op : operations) {
        // Each row is opened before its cells are set.
        e.NewTableRow();
        const std::string number = std::to_string(++row);
        // The digits are ASCII, so widening each char gives the same UTF-16 text.
        e.TableCellText(0, std::u16string(number.begin(), number.end()));
        e.TableCellText(1, op);
        e.TableCellText(2, row <= 5 ? u"text" : row <= 15 ? u"shape" : row <= 21 ? u"image" : u"layout");
        // Row 17 is DrawImageRect. Its last cell holds a 32 × 24 picture instead of the odd/even
        // label.
        if (row == 17)
            e.TableCellImage(3, rampPicture(), 32, 24);
        else
            e.TableCellText(3, row % 2 ? u"odd row" : u"even row");
    }
    e.FinishTable();
}

}  // namespace

void DrawDemonstrationDocument(TgtCustomDocumentEngine& e)
{
    // The bands are set up first, before any content, then the direct drawings. The paragraphs
    // follow, then the table, and then what goes on the second page.
    drawBands(e);
    drawText(e);
    drawShapes(e);
    drawImages(e);

    e.Font = font(10);
    e.Brush = Brush::clear();
    // The large space before keeps the first paragraph clear of the drawings above it, which reach
    // down to y 390 (the images start at 300 and are 90 high).
    e.TextFormatting.SetSpaceBefore(400);
    e.TextFormatting.SetFirstLineIndent(24);
    e.TextFormatting.Alignment = 3;
    e.BeginPara();
    // Two copies of the prose make one paragraph long enough to wrap over several lines.
    e.AddParagraphText(std::u16string(kProse) + kProse);
    e.EndPara();
    // Only space before, indent and alignment are changed for the second paragraph (2: centred).
    // The font and the other settings carry over.
    e.TextFormatting.SetSpaceBefore(8);
    e.TextFormatting.SetFirstLineIndent(0);
    e.TextFormatting.Alignment = 2;
    e.BeginPara();
    e.AddParagraphText(u"A centred paragraph follows the first one down the page.");
    e.EndPara();

    drawTable(e);
    drawOnSecondPage(e);

    // A paragraph of more than a page on pages of its own.
    e.NewPage();
    e.Font = font(11);
    // Fresh default settings drop the indent, the space before and the centring left from the
    // earlier paragraphs.
    e.TextFormatting = TgtTextFormatting {};
    e.SetMeasurementUnit(e.MeasurementUnit());  // the fresh settings take the unit factor
    e.TextFormatting.Alignment = 3;
    std::u16string longText;
    for (int i = 0; i < 40; ++i)
        longText += kProse;
    e.BeginPara();
    e.AddParagraphText(longText);
    e.EndPara();

    // Back to the first page for a last note.
    e.SetActivePage(1);
    e.Font = font(8, false, true);
    // This is drawn after SetActivePage(1), so it lands on the first page even though the later
    // pages are already written.
    e.PlaceText(500, 184, u"Written last, on page 1 again");
}

std::vector<std::string> WriteDrawDemo(const ExportFormat& format, const std::string& target)
{
    // Rows on other roads, such as Docx, have no factory, so both checks are needed before
    // makeEngine is called.
    if (format.road != ExportRoad::Engine || !format.makeEngine)
        throw Error("The drawing demonstration needs a document engine; " + std::string(format.name) + " has none");
    // Each call builds its own engine and owns it, so nothing is kept between demonstrations.
    std::unique_ptr<TgtCustomDocumentEngine> engine = format.makeEngine();
    // The unit is set before the page settings below, which are all given in pixels.
    engine->SetMeasurementUnit(muPixels);
    // No setup dialog is shown and the file is not opened, so the call runs without a user.
    engine->Preferences().ShowSetupDialog = false;
    engine->Preferences().OpenAfterCreate = false;
    engine->SetFileName(target);
    engine->DocInfo.Title = u"Drawing demonstration";
    TgtPageSettings& page = engine->Page();
    page.SetLeftMargin(40);
    page.SetRightMargin(40);
    page.SetTopMargin(30);
    page.SetBottomMargin(30);
    page.SetHeaderHeight(40);
    page.SetFooterHeight(30);
    engine->BeginDoc();
    // If BeginDoc did not start a document, nothing is drawn and an empty list of files is
    // returned.
    if (!engine->DocumentInProgress())
        return {};
    DrawDemonstrationDocument(*engine);
    engine->EndDoc();
    // Once EndDoc has written the files, the engine reports their names: one file, or one per page
    // for the page images.
    return engine->WrittenFiles();
}

}  // namespace lumatype
