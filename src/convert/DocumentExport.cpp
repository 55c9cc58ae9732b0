#include "convert/DocumentExport.h"

#include "convert/PageBands.h"
#include "export/EditorSetup.h"
#include "export/dcExport.h"
#include "export/dcMemo.h"
#include "export/dcRichTextExporter.h"
#include "highlight/dcGlobalOptions.h"
#include "platform/AppPaths.h"
#include "platform/CodePage.h"
#include "platform/Error.h"
#include "platform/IniFile.h"
#include "platform/SystemInfo.h"
#include "sheets/gtCstSpdEng.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace lumatype {
namespace {

namespace fs = std::filesystem;

// The spreadsheets lay the text into cells from this area (pixels), whatever the page.
constexpr Rect kSheetTextArea { 25, 25, 600, 800 };

// Removes what a document stopped part-way had already put in place (the pages of a page-image
// format are files of their own); a file of an earlier run that it did not replace stays.
void removePartialOutput(const std::vector<std::string>& files, fs::file_time_type since)
{
    for (const auto& file : files) {
        std::error_code ec;
        if (!fs::is_regular_file(file, ec))
            continue;  // never a folder that stood in the target's way
        const auto written = fs::last_write_time(file, ec);
        if (!ec && written >= since)
            fs::remove(file, ec);
    }
}

// While a document is written, an SVG page with no title of the user's is titled with the
// source's file name and its page ("index.html, page 3"); the engine is left as it was found.
class SvgPageTitles {
public:
    SvgPageTitles(TgtCustomDocumentEngine& engine, const ExportFormat& format, const std::string& source)
        : engine_(engine)
        , active_(format.extension == ".svg" && engine.DocInfo.Title.empty() && !engine.OnBeforeBeginPage)
    {
        if (!active_)
            return;
        const std::string name = fs::path(source).filename().string();
        engine.OnBeforeBeginPage = [name](TgtCustomDocumentEngine& sender) {
            const std::string page = "page " + std::to_string(sender.CurrentPage());
            sender.DocInfo.Title = Utf8ToUtf16(name.empty() ? page : name + ", " + page);
        };
    }
    ~SvgPageTitles()
    {
        if (!active_)
            return;
        engine_.OnBeforeBeginPage = nullptr;
        engine_.DocInfo.Title.clear();
    }
    SvgPageTitles(const SvgPageTitles&) = delete;
    SvgPageTitles& operator=(const SvgPageTitles&) = delete;

private:
    TgtCustomDocumentEngine& engine_;
    const bool active_;
};

}  // namespace

PageSetup ReadPageSetup() { return PageSetup::Read(IniFile(DataFolder() + "Properties.ini")).value_or(PageSetup {}); }

DocumentExporter::DocumentExporter() = default;

DocumentExporter::~DocumentExporter() = default;

TgtCustomDocumentEngine& DocumentExporter::Engine(const ExportFormat& format)
{
    if (format.road != ExportRoad::Engine || !format.makeEngine)
        throw Error(std::string(format.name) + " is not written by a document engine");
    auto& engine = engines_[format.number];
    if (!engine) {
        engine = format.makeEngine();
        engine->SetMeasurementUnit(muPixels);
        // The application's sheets read like the source unless the setup dialog says otherwise.
        if (auto* sheet = dynamic_cast<TgtCustomSpreadSheetEngine*>(engine.get()))
            sheet->Preferences().ContinuousSheet = true;
    }
    return *engine;
}

const TgtCustomDocumentEngine* DocumentExporter::ExistingEngine(std::string_view name) const
{
    const ExportFormat* format = FindExportFormat(name);
    if (!format)
        return nullptr;
    auto it = engines_.find(format->number);
    return it == engines_.end() ? nullptr : it->second.get();
}

TgtDocInfo DocumentExporter::PdfDocInfo()
{
    const ExportFormat& pdf = *FindExportFormat("pdf");
    TgtCustomDocumentEngine& engine = Engine(pdf);
    if (Configure)
        Configure(pdf, engine);
    return engine.DocInfo;
}

std::vector<std::string> DocumentExporter::ExportMemo(
    TDCMemo& memo, const ExportFormat& format, const std::string& target)
{
    return exportMemo(memo, format, target, false);
}

std::vector<std::string> DocumentExporter::exportMemo(
    TDCMemo& memo, const ExportFormat& format, const std::string& target, bool emptyMemo)
{
    lastTextLoss_.clear();
    if (memo.Empty())
        return {};
    struct ClearControl {
        RichEdit& control;
        ~ClearControl() { control.clear(); }
    } clear { richEdit_ };
    TgtCustomDocumentEngine& engine = Engine(format);
    IniFile options(DataFolder() + "Options.ini");
    // The decoration is for pages: the spreadsheets lay text into cells and take none of it.
    const bool paged = dynamic_cast<TgtCustomSpreadSheetEngine*>(&engine) == nullptr;
    const PageDecoration decoration
        = paged ? (Decoration ? *Decoration : ReadPageDecoration(options)) : PageDecoration {};
    TDCExportOptions textOptions;
    textOptions.LineNumbers = decoration.LineNumbers;
    // The paged formats take the control's document straight from the highlighted text; the
    // spreadsheets may lay the RTF text itself into one continuous sheet.
    std::string rtf;
    RtfDocument document;
    if (paged && ExportRichText(memo, document, textOptions)) {
        if (emptyMemo)
            memo.Clear();
        richEdit_.loadDocument(std::move(document));
    } else {
        document = RtfDocument();  // half-built: let it go before the RTF is written
        rtf = ExportRTFToString(memo, textOptions);
        if (emptyMemo)
            memo.Clear();
        richEdit_.loadFromString(rtf);
    }

    engine.Preferences().ShowSetupDialog = options.ReadBool("General", "Show Setup Dialog", false);
    engine.Preferences().OpenAfterCreate = options.ReadBool("General", "Open After Export", false);
    const PageSetup page = Page ? *Page : ReadPageSetup();
    if (format.area != ExportTextArea::Standard) {
        // The paged formats take the page setup's paper in its orientation.
        TgtPageSettings& settings = engine.Page();
        settings.SetOrientation(page.landscape ? poLandscape : poPortrait);
        settings.SetWidth(page.PageWidthPx(screenPPI()));
        settings.SetHeight(page.PageHeightPx(screenPPI()));
    }
    engine.MaxPages = std::max(0, options.ReadInteger("General", "Max Pages", kDefaultMaxPages));
    if (Configure)
        Configure(format, engine);

    // Nothing changes between the pages and EndDoc here, so a writer that allows it writes each
    // page as it closes.
    engine.RenderPagesEarly = true;
    engine.SetFileName(target);
    // File times come from a coarser clock than now(): a second's margin keeps a page written at
    // once after the start from passing for one of an earlier run.
    const auto started = fs::file_time_type::clock::now() - std::chrono::seconds(1);
    try {
        // (Inside the try: a failed engine is dropped in the handlers below.)
        const SvgPageTitles titles(engine, format, memo.FileName);
        engine.BeginDoc();
        if (!engine.DocumentInProgress())
            return {};  // the setup dialog was cancelled
        // After BeginDoc: a setup dialog may have changed the page.
        const Rect area = format.area == ExportTextArea::Standard
            ? kSheetTextArea
            : PagedTextArea(page, options, format.area == ExportTextArea::PageOrOptions, engine.Page().WidthPx(),
                engine.Page().HeightPx(), screenPPI());
        // A colour theme's background fills the whole page, and the bands take its text colour.
        if (paged)
            PlacePageBackground(engine, GlobalOptions().BackColor);
        PlacePageBands(engine, decoration, memo.FileName, area, ResolveColor(GlobalOptions().PlainTextColor()));
        // The setup dialog (in BeginDoc) has had its say on the sheet's layout.
        auto* sheet = dynamic_cast<TgtCustomSpreadSheetEngine*>(&engine);
        if (sheet && sheet->Preferences().ContinuousSheet)
            sheet->RenderContinuousRichText(rtf, clWhite, area.bottom - area.top);
        else
            engine.RenderRichText(richEdit_, 0, -1, clWhite, area.left, area.top, area.right, area.bottom);
        std::string().swap(rtf);
        engine.EndDoc();
        lastTextLoss_ = engine.TextLossReport();
    } catch (const ETooManyPages& e) {
        engine.AbandonDocument();
        removePartialOutput(engine.OutputFiles(), started);
        engines_.erase(format.number);
        throw Error(std::string(e.what())
            + ", nothing written (raise \"Max Pages\" in Options.ini, or give "
              "lumatype-cli --max-pages, to allow more; 0 for no limit)");
    } catch (...) {
        // A writer that fails part-way may leave its document open, and an engine with a
        // document in progress ignores the next BeginDoc: the next export gets a fresh engine.
        // Nothing of a document stopped part-way (cancelled or failed) is left behind.
        engine.AbandonDocument();
        removePartialOutput(engine.OutputFiles(), started);
        engines_.erase(format.number);
        throw;
    }
    return engine.WrittenFiles();
}

std::vector<std::string> DocumentExporter::ExportFile(
    const std::string& source, const ExportFormat& format, const std::string& target, const std::string& schemeFile)
{
    auto& parser = parsers_[schemeFile];
    if (!parser) {
        auto made = std::make_unique<TSyntaxParser>();
        SetupSyntaxParser(*made, schemeFile);
        parser = std::move(made);
    }
    TDCMemo memo;
    memo.LoadFromFile(source);
    memo.SetSyntaxParser(parser.get());
    struct Detach {
        TDCMemo& memo;
        ~Detach() { memo.SetSyntaxParser(nullptr); }
    } detach { memo };
    return exportMemo(memo, format, target, true);
}

}  // namespace lumatype
