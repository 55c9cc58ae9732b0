#pragma once
// TgtCustomPDFEngine: the page-based engine that writes the document's pages and items as a
// PDF 1.4 file in one pass: objects are written as they are made, page contents are held
// per page, and the cross-reference table is written from the recorded offsets at the end.
#include "engine/gtCstPlnEng.h"
#include "pdf/gtPDFCompression.h"
#include "pdf/gtPDFCrypt.h"
#include "pdf/gtPDFFont.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace lumatype {

enum TgtPageLayout { plSinglePage, plOneColumn, plTwoColumnLeft, plTwoColumnRight };
enum TgtPageMode { pmUseNone, pmUseOutlines, pmUseThumbs, pmFullScreen };
enum TgtNonFullScreenPageMode { nfspmUseNone, nfspmUseOutlines, nfspmUseThumbs };
enum TgtTransitionEffect {
    teNone,
    teSplitHorizontalInward,
    teSplitHorizontalOutward,
    teSplitVerticalInward,
    teSplitVerticalOutward,
    teBlindsHorizontal,
    teBlindsVertical,
    teBoxInward,
    teBoxOutward,
    teWipeLeftToRight,
    teWipeBottomToTop,
    teWipeRightToLeft,
    teWipeTopToBottom,
    teDissolve,
    teGlitterLeftToRight,
    teGlitterTopToBottom,
    teGlitterTopLeftToBottomRight,
};

struct TgtPresentationMode {
    int Duration = 1;  // seconds
    TgtTransitionEffect TransitionEffect = teNone;
};

struct TgtViewerPreferences {
    TgtPageLayout PageLayout = plOneColumn;
    TgtPageMode PageMode = pmUseNone;
    bool HideToolBar = false, HideMenuBar = false, HideWindowUI = false, FitWindow = false, CenterWindow = false;
    TgtNonFullScreenPageMode NonFullScreenPageMode = nfspmUseNone;
    TgtPresentationMode PresentationMode;
};

class TgtPDFPreferences : public TgtPlainSheetPreferences {
public:
    TgtTTFontEmbedding EmbedTrueTypeFonts = etfNone;
    void Assign(const TgtPreferences& other) override
    {
        TgtPlainSheetPreferences::Assign(other);
        if (auto* p = dynamic_cast<const TgtPDFPreferences*>(&other))
            EmbedTrueTypeFonts = p->EmbedTrueTypeFonts;
    }
};

namespace pdf {
struct PdfDocument;
class PdfContent;
}  // namespace pdf

class TgtCustomPDFEngine : public TgtCustomPlainsheetEngine {
public:
    TgtCustomPDFEngine();
    ~TgtCustomPDFEngine() override;

    std::vector<std::string> FontEmbedExcludeList;  // font names never embedded
    TgtCompression Compression;
    TgtViewerPreferences ViewerPreferences;
    TgtPDFFontEncoding FontEncoding = feWinAnsiEncoding;
    TgtPDFEncryptionSettings Encryption;
    // Reorder right-to-left text before writing. Text is always written in visual order by the
    // bidirectional algorithm when it becomes glyphs, so this is kept for the settings that name it.
    bool BiDi = false;
    // Compress each finished page on a second thread while the next one is laid out (when
    // compressing and the machine has more than one core); the file is the same either way.
    bool CompressInBackground = true;
    // Where the document goes when Preferences().OutputToUserStream is set (left open).
    std::ostream* UserStream = nullptr;

    TgtPDFPreferences& Preferences();
    const TgtPDFPreferences& Preferences() const;

    // Points per internal pixel (72 / PPI).
    double PTS() const { return 72.0 / PPI(); }

protected:
    void BeginDocumentOutput() override;
    void BeginPage() override;
    void EndPage() override;
    void EndDocumentOutput() override;

    void RenderText(TgtTextItem& item) override;
    void RenderImage(TgtImageItem& item) override;
    void RenderImageStream(TgtImageStream& item) override;
    void RenderLine(const lumatype::Pen& pen, double x1, double y1, double x2, double y2) override;
    void RenderRectangle(
        const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2) override;
    void RenderRoundRect(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2,
        double y2, double cornerWidth, double cornerHeight) override;
    void RenderEllipse(
        const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2) override;
    void RenderPolygon(const std::vector<PointF>& points, const lumatype::Brush& brush, const lumatype::Pen& pen,
        bool filled) override;
    void RenderPolyShape(TgtPolyShapeItem& item, bool filled) override;
    void RenderArc(const lumatype::Pen& pen, double x1, double y1, double x2, double y2, double x3, double y3,
        double x4, double y4) override;
    void RenderPie(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2,
        double x3, double y3, double x4, double y4) override;
    void RenderChord(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2,
        double x3, double y3, double x4, double y4) override;
    void RenderPolyBezier(const std::vector<PointF>& points, const lumatype::Pen& pen) override;
    void RenderPolyPolygon(TgtPolyPolygonItem& item) override;
    void RenderPolyDraw(TgtPolyDrawItem& item) override;
    void RenderClip(TgtClipItem& item) override;
    void RenderPath(TgtPathItem& item) override;
    void RenderEOF(TgtEOFItem& item) override;
    bool IsImageFormatSupported(TgtOutputImageFormat format, std::string& message) override;
    std::u16string ReorderBidiText(const std::u16string& text) override;
    // A page is written as a whole when it is rendered; only its offsets stay.
    bool CanRenderPagesEarly() const override { return true; }

    // Hooks of the extras: entries appended to the catalog and to page n's dictionary.
    virtual std::string CatalogAdditions() { return {}; }
    virtual std::string PageAdditions(int pageNo) { return {}; }

    pdf::PdfDocument& Doc() { return *doc_; }
    // The object of page n as a destination: the written page's, or a number reserved for a later
    // page that PagesToRender selects; 0 for a page that is not, and will not be, written.
    int DestinationPage(int n);

private:
    // The background picture at the places its display type names (page size in pixels, and the
    // page height in points).
    void DrawBackgroundImage(pdf::PdfContent& c, double pageWidthPx, double pageHeightPx, double pageHeight);
    // Coordinates in PDF space on the page being written.
    double X(double x) const;
    double Y(double y) const;
    void AppendPoint(pdf::PdfContent& c, double x, double y) const;
    void AppendPen(pdf::PdfContent& c, const lumatype::Pen& pen) const;
    void AppendBrush(pdf::PdfContent& c, const lumatype::Brush& brush);
    std::string PatternName(const lumatype::Brush& brush);
    // Appends a shape's operators to the page, wrapped in q/Q unless a clip is open.
    void AddShape(const pdf::PdfContent& operators);
    // A closed shape's path: collected inside a path bracket, else filled with the brush and then
    // stroked with the pen when `stroke` is set.
    void FillThenStroke(
        const lumatype::Pen& pen, const lumatype::Brush& brush, const pdf::PdfContent& path, bool stroke);
    pdf::PdfContent ArcPath(
        double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, bool moveToStart);
    void RenderArcShape(const lumatype::Pen& pen, const lumatype::Brush* brush, double x1, double y1, double x2,
        double y2, double x3, double y3, double x4, double y4, int kind);
    // Points from..from+count as "m" then "l" operators (each followed by a blank), then "h" when
    // `close` is set.
    void AppendPolyline(
        pdf::PdfContent& path, const std::vector<PointF>& points, size_t from, size_t count, bool close) const;
    // A polygon-like figure: collected inside a path bracket, else filled (when `filled`) and
    // stroked with one paint operator.
    void PaintFigure(const pdf::PdfContent& path, const lumatype::Pen& pen, const lumatype::Brush& brush, bool filled,
        bool alternate);
    std::string CatalogBody();
    void WriteLinks(const TgtTextItem& item, const std::u16string& line, double left, double top, double height);
    int FontIndex(const lumatype::Font& font, bool glyphAddressed = false);
    // A text written as shaped glyphs in composite fonts (text of other scripts, right to left,
    // in faces other than the item's); gives its width in pixels.
    double RenderShapedText(TgtTextItem& item, const lumatype::Font& font, const std::u16string& line, double x,
        double y, double size, const std::function<void()>& begin);
    double CharWidth(int fontIndex, const lumatype::Font& font, char16_t ch);
    void WriteOutlines(int rootNumber);
    std::string ImageName(TgtImageItem& item);

    std::unique_ptr<pdf::PdfDocument> doc_;
};

}  // namespace lumatype
