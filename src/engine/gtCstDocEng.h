#pragma once
// TgtCustomDocumentEngine: the base of every output format. It collects page content as
// device-independent items grouped per page and per band (recorded on each page's metafile
// canvas and interpreted when the page closes) and, when the document ends, hands the pages
// one by one to the writer, a subclass that overrides the render operations.
#include "engine/gtDocTypes.h"
#include "engine/gtErrors.h"
#include "engine/gtFileCommitter.h"
#include "engine/gtGraphic.h"
#include "engine/gtItems.h"
#include "engine/gtOutputFile.h"
#include "engine/gtPage.h"
#include "engine/gtPageSettings.h"
#include "engine/gtPreferences.h"
#include "engine/gtSetupDialog.h"
#include "engine/gtTextItemPool.h"
#include "engine/gtUnits.h"
#include "platform/Color.h"
#include "platform/DrawingTools.h"
#include "platform/Font.h"
#include "platform/Geometry.h"
#include "platform/TextLoss.h"
#include "platform/richedit/RichTextPages.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lumatype {

class Bitmap;
class Canvas;
class TgtPageRecording;
class RichEdit;
class TgtDocSettings;
class FontManager;

enum class TgtReferencePoint { rpPage, rpMargin, rpBand };
using enum TgtReferencePoint;

// Where a page's background picture goes: repeated over the page, or once at one of nine places.
enum class TgtBackgroundDisplayType {
    dtTile,
    dtTopLeft,
    dtTopCenter,
    dtTopRight,
    dtCenterLeft,
    dtCenter,
    dtCenterRight,
    dtBottomLeft,
    dtBottomCenter,
    dtBottomRight
};

// Which kinds of item a document keeps (irText, irImage, irShape).
struct TgtItemsToRender {
    bool irText = true, irImage = true, irShape = true;
    bool operator==(const TgtItemsToRender&) const = default;
};

enum TgtDocumentState : int { dsIdle = 0, dsBegun = 1, dsEnded = 2, dsCancelled = 3, dsFileCreateFailed = 4 };

// Bits of a writer's capability word.
enum TgtEngineCapability : std::uint32_t {
    ecText = 1u << 0,
    ecImage = 1u << 1,
    ecShape = 1u << 2,
    ecHeaderFirstPageOnly = 1u << 3,
    ecFooterFirstPageOnly = 1u << 4,
    ecUnderPageFirstPageOnly = 1u << 5,
    ecOverPageFirstPageOnly = 1u << 6,
    ecImageNativeSize = 1u << 7,
    ecImageNoUpscale = 1u << 8,
    ecMetafileAnyInputRes = 1u << 9,
};

// A saved drawing state (SaveEngineState / RestoreEngineState).
struct TgtEngineState {
    lumatype::Font Font;
    lumatype::Pen Pen;
    lumatype::Brush Brush;
    TgtImageSettings ImageSettings;
    TgtTextFormatting TextFormatting;
    TgtTableSettings TableSettings;
    TgtPageSettings Page;
    TgtTextEffects TextEffects;
};

// Where a finished table went: its first page and the rows placed on each page in turn.
struct TgtTablePagination {
    std::shared_ptr<TgtTableItem> Table;
    int FirstPage = 0;
    std::vector<int> RowCounts;  // per page from FirstPage, ended by 0
    bool Finished = false;       // every page of it has been rendered
};

class TgtCustomDocumentEngine {
public:
    TgtCustomDocumentEngine();
    virtual ~TgtCustomDocumentEngine();
    TgtCustomDocumentEngine(const TgtCustomDocumentEngine&) = delete;
    TgtCustomDocumentEngine& operator=(const TgtCustomDocumentEngine&) = delete;

    // ---- Published properties ----
    std::string About() const { return "Lumatype document engine"; }
    std::string Version() const;

    // Stored without its extension; ignored while a document is in progress.
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& name);
    std::string FileExtension;    // set by each writer ("pdf", "png"…)
    std::string FileDescription;  // set by each writer ("Windows Bitmap"…)

    int InputXRes;  // default: the screen's PPI
    int InputYRes;
    TgtItemsToRender ItemsToRender;
    std::string PagesToRender;  // "2-3,5"; empty: every page

    TgtUnitType MeasurementUnit() const { return unit_; }
    // Stores the unit and copies the new UnitFactor into the page settings.
    void SetMeasurementUnit(TgtUnitType unit);
    double UnitFactor() const { return unitFactor_; }

    TgtReferencePoint ReferencePoint() const { return referencePoint_; }
    void SetReferencePoint(TgtReferencePoint rp);

    TgtBaseDlg* SetupDialog = nullptr;  // not owned
    TgtDocSettings* Settings() const { return settings_; }
    // Links the engine to shared settings (taking their values at once); nullptr unlinks.
    void SetSettings(TgtDocSettings* settings);

    bool AutoPaginate = true;
    lumatype::Font Font;
    lumatype::Pen Pen;
    lumatype::Brush Brush;
    TgtPageSettings& Page() { return page_; }
    const TgtPageSettings& Page() const { return page_; }
    TgtBorder PageBorder;
    TgtImageSettings ImageSettings;
    // Changes the output image format unless the writer refuses it (the refusal's message
    // goes to OnErrorMessage when assigned); true when changed.
    bool SetOutputImageFormat(TgtOutputImageFormat format);
    TgtDocInfo DocInfo;
    TgtEmailInfo EmailInfo;
    TgtPreferences& Preferences() { return *preferences_; }
    const TgtPreferences& Preferences() const { return *preferences_; }
    lumatype::Color BackgroundColor = clWhite;
    TgtGraphicPtr BackgroundImage;
    TgtBackgroundDisplayType BackgroundImageDisplayType = TgtBackgroundDisplayType::dtCenter;
    TgtTextEffects TextEffects;
    // The drawing state of the direct drawing operations (lengths follow MeasurementUnit).
    TgtFrame ItemFrame;  // sides and insets of text boxes and framed images
    TgtTextFormatting TextFormatting;
    TgtTableSettings TableSettings;
    // Renders each page through the writer as soon as it closes and frees its items, instead of
    // keeping every page until EndDoc, when the writer allows it (CanRenderPagesEarly). The output
    // is the one EndDoc would give as long as the caller changes neither the bands nor the writer's
    // settings once content has begun (the application's BeginDoc, RenderRichText, EndDoc does
    // not). A page that could render differently at the end (text holding a "<%" variable, since
    // the page count is known only then; a paragraph, a table or an item shared with another page;
    // any band content) is kept for EndDoc, and so is every page after it.
    bool RenderPagesEarly = false;
    // The most pages a document may have (0: no limit). Starting one more page abandons the
    // document: the files it has put in place are deleted, the previous targets of those still
    // open are left as they were, and ETooManyPages is raised.
    int MaxPages = 0;
    // RenderRichText lays the text out on a thread of its own (when the machine has more than
    // one core), a few pages ahead of the pages' processing. The pages are the same either way.
    bool LayoutOnOwnThread = true;
    // When set, EndDoc hands a document of one file to this queue instead of waiting for the
    // file to be put in place; whoever set it learns from the queue whether it was. A document
    // of several files, or one whose file is wanted at once (OpenAfterCreate, OnAfterEndDoc),
    // is put in place before EndDoc returns, as without it.
    CommitQueue* FilesPutInPlaceBehind = nullptr;

    // ---- Events ----
    using TgtNotifyEvent = std::function<void(TgtCustomDocumentEngine& sender)>;
    using TgtErrorMessageEvent = std::function<void(TgtCustomDocumentEngine& sender, const std::exception& error)>;
    using TgtOnCellDrawEvent = std::function<void(TgtCustomDocumentEngine& sender, int row, int column,
        lumatype::Pen& pen, lumatype::Brush& brush, lumatype::Font& font, TgtFrame& frame)>;
    using TgtOnCalcVariablesEvent
        = std::function<void(TgtCustomDocumentEngine& sender, const std::u16string& variable, std::u16string& value)>;
    using TgtOnNeedFileNameEvent
        = std::function<void(TgtCustomDocumentEngine& sender, std::string& fileName, int pageNo)>;
    TgtNotifyEvent OnBeforeBeginDoc, OnAfterBeginDoc, OnBeforeEndDoc, OnAfterEndDoc;
    TgtNotifyEvent OnBeforeBeginPage, OnAfterBeginPage, OnBeforeEndPage, OnAfterEndPage;
    TgtErrorMessageEvent OnErrorMessage;
    TgtOnCellDrawEvent OnCellDraw;
    TgtOnCalcVariablesEvent OnCalcVariables;
    TgtOnNeedFileNameEvent OnNeedFileName;  // used by the raster writers

    // ---- State ----
    int DocumentState() const { return documentState_; }
    bool DocumentInProgress() const { return inProgress_; }
    int CurrentPage() const { return currentPage_; }
    int PageCount() const { return pageCount_; }
    // How far the text of the running RenderRichText is laid out (read from any thread): the
    // document's page count once known, an estimate before.
    const lumatype::RichTextLayoutProgress& LayoutProgress() const { return layoutProgress_; }
    int CurrentBand() const { return currentBand_; }
    const RectF& DrawingArea() const { return drawingArea_; }
    int TextRotation = 0;            // degrees, -359..359
    std::uint8_t TextAlignment = 0;  // 0 left, 1 right, 2 centre
    // Pixels below the top of the drawing area where the next paragraph starts (current band).
    double FlowPosition() const { return flowPosition_; }
    // The finished tables in finishing order.
    const std::vector<TgtTablePagination>& TablePaginations() const { return tablePaginations_; }
    std::uint32_t EngineCapabilities() const { return capabilities_; }
    // Pages of the current document in order; a rendered page's slot is empty.
    const std::vector<std::unique_ptr<TgtPageItem>>& PageList() const { return pageList_; }
    // The page being filled (nullptr when none).
    TgtPageItem* CurrentPageItem();
    // The lists content goes to now: the current page's or the current band's.
    TgtItemList& CurrentItems() { return *currentItems_; }
    TgtItemList& CurrentTextItems() { return *currentTextItems_; }
    // Where the text items of recorded pages come from, kept from page to page.
    TgtTextItemPool& TextItemPool() { return *textItemPool_; }
    TgtBandItem& Band(TgtBandKind kind) { return bands_[kind]; }
    std::vector<TgtGraphicPtr>& ImageList() { return imageList_; }
    const std::vector<std::string>& OutputFiles() const { return outputFiles_; }
    // The files the last document that ended wrote, in the order they were created.
    const std::vector<std::string>& WrittenFiles() const { return writtenFiles_; }
    // What the writer could not keep of the text of the current or last document (missing
    // glyphs, characters outside its code page); cleared when a document begins.
    TextLoss& TextLossReport() { return textLoss_; }
    const TextLoss& TextLossReport() const { return textLoss_; }
    // True when the writer keeps plain text items in the text lists (the spreadsheet writers).
    bool KeepsTextSeparate() const { return keepTextSeparate_; }

    // ---- Units ----
    double ToDeviceX(double value) const;
    double ToDeviceY(double value) const;
    int PPI() const { return ppi_; }

    // ---- Lifecycle and content ----
    virtual void BeginDoc();
    void NewPage();
    virtual void EndDoc();
    // Ends a document that an exception stopped part-way: waits until the files already handed
    // over are in place (so that the caller can remove them) and cleans up.
    void AbandonDocument() { abandonDocument(); }
    // Lays the control's text from `start` to `end` (-1: the end) into as many pages as it needs.
    void RenderRichText(RichEdit& control, int start, int end, lumatype::Color background, double left, double top,
        double right, double bottom);
    void RenderRichTextString(const std::string& rtf, int start, int end, lumatype::Color background, double left,
        double top, double right, double bottom);
    void RenderRichTextStream(std::istream& stream, int start, int end, lumatype::Color background, double left,
        double top, double right, double bottom);
    // Interprets an enhanced metafile into items of the current page, offset by (x, y) pixels
    // plus the drawing area's origin.
    virtual void ProcessMetafile(std::span<const std::uint8_t> emf, double x, double y);
    void ProcessMetafile(std::string_view emf, double x, double y);
    // ProcessMetafile at 0, 0 while a document is in progress.
    void PlayMetafile(std::string_view emf);
    // The current page's recording canvas; drawing on it is content of the page (nullptr
    // while no document is in progress).
    Canvas* RecordingCanvas();

    // Adds a graphic to the image list; its index. An unsupported graphic is the error
    // "Unknown Graphics format" (routed through OnErrorMessage) and gives -1.
    int AddImage(TgtGraphicPtr graphic);

    int SaveEngineState();
    void RestoreEngineState(int index);
    void ClearEngineStates();

    // ---- Direct drawing (user units; ignored while no document is in progress) ----
    void PlaceText(double x, double y, const std::u16string& text);
    void PlaceClippedText(const RectF& clip, double x, double y, const std::u16string& text);
    // Runs of text styled by <B> <I> <U> <S> and their closing tags; "//" is a '/', "/<" a '<'.
    void PlaceTaggedText(double x, double y, const std::u16string& text);
    // One character after the other along the text rotation, one text height apart (direction 1:
    // forward, otherwise backward).
    void PlaceSteppedText(const std::u16string& text, int direction, double x, double y);
    // A framed box (ItemFrame, Pen, Brush) with the text wrapped into it; alignments: horizontal
    // 0 left, 1 right, 2 centre, 3 justified; vertical 0 top, 1 centre, 2 bottom.
    void PlaceTextBox(const RectF& rect, const std::u16string& text, int horzAlignment, int vertAlignment);
    // TextRotation = angle mod 360 (keeping the sign); the result is angle div 360.
    int SetTextRotation(int angle);
    void SetTextAlignment(std::uint8_t alignment) { TextAlignment = alignment; }

    // Shapes with the engine's Pen (and Brush when filled); points are clamped into the area.
    void DrawLine(double x1, double y1, double x2, double y2);
    void DrawRectangle(bool filled, double x1, double y1, double x2, double y2);
    void DrawRoundRect(
        bool filled, double x1, double y1, double x2, double y2, double cornerWidth, double cornerHeight);
    void DrawEllipse(bool filled, double x1, double y1, double x2, double y2);
    void DrawPolygon(const std::vector<PointF>& points, bool filled);
    void DrawPolyline(const std::vector<PointF>& points);
    void DrawArc(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
    void DrawPie(bool filled, double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
    void DrawChord(bool filled, double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
    void DrawPolyBezier(const std::vector<PointF>& points);

    // Images placed by ImageSettings' flags (Center, ActualSize, Stretch, KeepAspectRatio,
    // DrawFrame). DrawImageAt keeps the graphic's size; the others fit it into the rectangle.
    void DrawImageAt(TgtGraphicPtr graphic, double x, double y);
    void DrawImageRect(const RectF& rect, TgtGraphicPtr graphic);
    void DrawImageIndex(const RectF& rect, int imageIndex);
    // An image whose encoded bytes the writer embeds as they are (format code and length as
    // the writer expects them); the rectangle is not offset by the drawing area.
    void DrawImageStream(const RectF& rect, int formatCode, int dataLength, const std::string& data);
    // Draws the graphic stretched into the rectangle on the recording canvas.
    void DrawGraphic(const RectF& rect, const TgtGraphic& graphic);
    // ProcessMetafile at (x, y) in user units.
    void PlayMetafile(std::string_view emf, double x, double y);

    // Paragraphs flowing down the drawing area, continued on new pages with AutoPaginate.
    void BeginPara();
    // The space left below the paragraph's lines, in user units.
    double AddParagraphText(const std::u16string& text);
    void EndPara();

    // Tables: columns to set up, rows, cells, then pagination.
    std::vector<TgtColumn>* StartTable(int columnCount, double x, double y);
    // The space below the rows above the previous current row, in pixels; -1 without a table.
    double NewTableRow(double height);
    double NewTableRow();
    void TableCellText(int column, const std::u16string& text);
    void TableCellImage(int column, TgtGraphicPtr graphic, double width, double height);
    void FinishTable();

    // Bands: what is drawn between Begin and End goes to the band, drawn on every page.
    void BeginHeader() { enterBand(bkHeader); }
    void EndHeader() { leaveBand(bkHeader); }
    void BeginFooter() { enterBand(bkFooter); }
    void EndFooter() { leaveBand(bkFooter); }
    void BeginUnderPageBand() { enterBand(bkUnderPage); }
    void EndUnderPageBand() { leaveBand(bkUnderPage); }
    void BeginOverPageBand() { enterBand(bkOverPage); }
    void EndOverPageBand() { leaveBand(bkOverPage); }

    // Makes an earlier page current (1..PageCount); ignored with ProcessAfterEachPage.
    void SetActivePage(int page);

    // ---- Shared operations for writers ----
    // Extent of the text in the font on the screen device; an empty text measures as a blank of width 1.
    Size MeasureText(const std::u16string& text, const lumatype::Font& font) const;
    std::unique_ptr<Bitmap> ImageToBitmap(TgtImageItem& item);
    // An enhanced metafile (bytes) of the item's size with the graphic drawn in it.
    std::string ImageToMetafile(const TgtImageItem& item);
    static std::string BitmapToJpegStream(const Bitmap& bitmap, int quality);
    static std::string BitmapToPngStream(const Bitmap& bitmap, lumatype::Color transparent);
    // Creates the file (written under a temporary name and put in place when closed). On
    // failure the files already written for the document are deleted, the document ends and
    // EFileCreateError is raised.
    TgtOutputFile& CreateOutputFile(const std::string& name);
    // The failure of CreateOutputFile, for a writer whose file fails later (while it is written
    // or put in place): deletes the document's files (but not `failedName`, which still holds
    // what was there before), ends the document, raises EFileCreateError.
    [[noreturn]] void OutputFileFailed(const std::string& failedName = {});
    // Closes a file of CreateOutputFile on another thread while the document goes on (for page
    // files, where waiting for the disk would hold up the next page). A file that cannot be put
    // in place is reported, as OutputFileFailed does, by a later call or by EndDoc.
    void CloseOutputFileLater(TgtOutputFile& file);
    std::u16string ExpandVariables(const std::u16string& text, bool withPageVariables);
    std::u16string ExpandPageVariables(const std::u16string& text);
    // Orders a page's text items for reading; a writer may lay them out further.
    virtual void SortTextItems(TgtItemList& list);

    // Raises the error, or hands it to OnErrorMessage when that is assigned.
    void ReportError(const TgtEngineError& error);

protected:
    // ---- Writer operations (the base behaviour is given with each) ----
    virtual void BeginPage() { }
    virtual void EndPage() { }
    virtual void BeginDocumentOutput() { }
    virtual void EndDocumentOutput() { }
    virtual void RenderText(TgtTextItem& /*item*/) { }
    virtual void RenderTextBox(TgtTextBoxItem& item);      // frame, background, then the lines
    virtual void RenderParagraph(TgtParagraphItem& item);  // lines through RenderText
    virtual void RenderImage(TgtImageItem& /*item*/) { }
    virtual void RenderImageStream(TgtImageStream& /*item*/) { }
    // Cells through RenderRectangle, RenderLine, RenderText and RenderImage.
    virtual void RenderTable(TgtTableItem& item);
    virtual void RenderOtherItem(TgtDocumentItem& /*item*/) { }
    virtual void RenderClip(TgtClipItem& /*item*/) { }
    virtual void RenderPath(TgtPathItem& /*item*/) { }
    virtual void RenderPolyPolygon(TgtPolyPolygonItem& item);  // rasterises
    virtual void RenderEOF(TgtEOFItem& /*item*/) { }
    virtual void RenderPolyDraw(TgtPolyDrawItem& /*item*/) { }
    // Shapes: the base draws each onto a transparent bitmap and passes it to RenderShapeBitmap.
    virtual void RenderLine(const lumatype::Pen& pen, double x1, double y1, double x2, double y2);
    virtual void RenderRectangle(
        const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2);
    virtual void RenderRoundRect(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1,
        double x2, double y2, double cornerWidth, double cornerHeight);
    virtual void RenderEllipse(
        const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2, double y2);
    virtual void RenderPolygon(
        const std::vector<PointF>& points, const lumatype::Brush& brush, const lumatype::Pen& pen, bool filled);
    virtual void RenderPolyShape(TgtPolyShapeItem& item, bool filled);
    virtual void RenderArc(const lumatype::Pen& pen, double x1, double y1, double x2, double y2, double x3, double y3,
        double x4, double y4);
    virtual void RenderPie(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2,
        double y2, double x3, double y3, double x4, double y4);
    virtual void RenderChord(const lumatype::Pen& pen, const lumatype::Brush& brush, double x1, double y1, double x2,
        double y2, double x3, double y3, double x4, double y4);
    virtual void RenderPolyBezier(const std::vector<PointF>& points, const lumatype::Pen& pen);
    virtual void RenderShapeBitmap(const Bitmap& /*bitmap*/, double /*x*/, double /*y*/) { }
    virtual void DrawPageBorder();
    virtual void RenderTextList(TgtItemList& list);
    // False with a message when the writer cannot produce that image format.
    virtual bool IsImageFormatSupported(TgtOutputImageFormat /*format*/, std::string& /*message*/) { return true; }
    // The writer's own setup dialog; the base asks the registered provider (OK without one).
    virtual TgtModalResult ShowDefaultSetupDialog();
    virtual std::u16string ReorderBidiText(const std::u16string& text) { return text; }
    // True when the writer's output for a page does not depend on when the page is rendered, so
    // that RenderPagesEarly may hand it over as soon as it closes.
    virtual bool CanRenderPagesEarly() const { return false; }

    // Lays the item's lines into a box at its position: the first lines that fit, aligned
    // (0 left, 1 right, 2 centre, 3 justified; vertically 0 top, 1 centre, 2 bottom), each sent
    // to RenderText.
    void LayoutTextInBox(const TgtTextItem& item, int horzAlignment, double leftInset, double topInset,
        double rightInset, double bottomInset, double boxHeight, double boxWidth, int vertAlignment);

    // Renders page n (1-based) and frees it.
    virtual void RenderPage(int n);
    void RenderItems(TgtItemList& list);

    // ---- For writers' constructors ----
    void SetEngineCapabilities(std::uint32_t caps) { capabilities_ = caps; }
    void SetKeepTextSeparate(bool on) { keepTextSeparate_ = on; }
    double LineTolerance = 0;  // SortTextItems: Y distance that still counts as one line
    // Replaces the preferences object by the writer's class (keeping the values it shares).
    void SetPreferencesObject(std::unique_ptr<TgtPreferences> prefs);

private:
    friend class TgtDocSettings;
    void closeCurrentPage();
    void renderRichTextAlongside(RichEdit& control, const Rect& twips, int start, int end, lumatype::Color background);
    // Ends the document unwritten: deletes the files it has put in place, discards the others.
    void abandonDocument();
    bool currentPageRendersEarly();
    void openRecording();
    void recomputeDrawingArea();
    void setCurrentBand(int band);
    void cleanUpDocument();
    void enterBand(int band);
    void leaveBand(int band);
    void makeListsCurrent(TgtBandItem& band);
    // Direct drawing helpers.
    bool canDraw(std::uint32_t capability, bool wanted) const;
    bool inArea(double x, double y) const;
    PointF clampToArea(double x, double y) const;
    void addItem(TgtItemPtr item);
    std::shared_ptr<TgtTextItem> makeText(double x, double y, const std::u16string& text);
    void addShape(TgtShapeKind kind, std::vector<PointF> points, bool filled, std::size_t clampedCount);
    void placeImage(RectF rect, int imageIndex);
    double paragraphLineHeight(const lumatype::Font& font, double lineSpacing) const;
    double wrapIntoParagraph(TgtParagraphItem& para, const std::u16string& text);
    void renderTableRow(TgtTableItem& table, int row, double y, double height);
    void rasterise(const std::vector<PointF>& points, const std::function<void(Canvas&, double dx, double dy)>& draw,
        const lumatype::Pen& pen, const lumatype::Brush* brush, int margin);

    int ppi_;
    std::string fileName_;
    TgtUnitType unit_ = muInches;
    double unitFactor_ = 1.0;
    TgtReferencePoint referencePoint_ = rpBand;
    TgtDocSettings* settings_ = nullptr;
    TgtPageSettings page_;
    std::unique_ptr<TgtPreferences> preferences_;
    std::uint32_t capabilities_ = ecText | ecImage | ecShape;
    bool keepTextSeparate_ = false;

    bool inProgress_ = false;
    int documentState_ = dsIdle;
    int currentPage_ = 0;
    int pageCount_ = 0;
    int currentBand_ = bkPage;
    RectF drawingArea_;
    std::vector<std::unique_ptr<TgtPageItem>> pageList_;
    TgtBandItem bands_[5];
    TgtItemList* currentItems_;
    TgtItemList* currentTextItems_;
    double flowPosition_ = 0;
    // The open paragraph and the pages' worth of lines that did not fit (pending placement).
    std::shared_ptr<TgtParagraphItem> openPara_;
    std::vector<std::shared_ptr<TgtParagraphItem>> continuations_;
    std::shared_ptr<TgtTableItem> openTable_;
    std::vector<TgtTablePagination> tablePaginations_;
    std::unique_ptr<TgtPageRecording> recording_;
    std::vector<TgtGraphicPtr> imageList_;
    std::vector<TgtEngineState> engineStates_;
    int docStateIndex_ = -1;
    std::vector<std::string> outputFiles_;
    lumatype::RichTextLayoutProgress layoutProgress_;
    // The fonts of the layout's own thread, kept from one document to the next.
    std::unique_ptr<FontManager> layoutFonts_;
    std::shared_ptr<TgtTextItemPool> textItemPool_ = TgtTextItemPool::Make();
    std::vector<std::string> writtenFiles_;
    TextLoss textLoss_;
    std::vector<std::unique_ptr<TgtOutputFile>> openFiles_;
    // After openFiles_: it closes some of them, so it goes first.
    TgtFileCommitter committer_;
    // Waits for the files being closed; the name of the first that failed.
    std::optional<std::string> finishClosing();
};

}  // namespace lumatype
