#include "convert/ConvertToPdf.h"

#include "export/EditorSetup.h"
#include "export/dcExport.h"
#include "export/dcMemo.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"

#include <filesystem>

namespace lumatype {

PdfExporter::PdfExporter(const std::string& schemeFile) { SetupSyntaxParser(parser_, schemeFile); }

PdfExporter::~PdfExporter() = default;

TgtPDFEngine& PdfExporter::PDFEngine()
{
    if (!engine_) {
        engine_ = std::make_unique<TgtPDFEngine>();
        engine_->SetMeasurementUnit(muPixels);
    }
    return *engine_;
}

std::optional<std::string> PdfExporter::ExportToPDF(TDCMemo& memo, const std::string& target)
{
    if (memo.Text().empty())
        return std::nullopt;
    const std::string printer = DataFolder() + "Printer/";
    std::filesystem::create_directories(printer);
    const std::string scratch = printer + "print.rtf";
    struct ScratchFile {
        const std::string& path;
        RichEdit& control;
        ~ScratchFile()
        {
            control.clear();
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
    } cleanup {scratch, richEdit_};

    ExportRTF(memo, scratch);
    richEdit_.loadFromFile(scratch);

    TgtPDFEngine& engine = PDFEngine();
    IniFile options(DataFolder() + "Options.ini");
    engine.Preferences().ShowSetupDialog = options.ReadBool("General", "Show Setup Dialog", false);
    engine.Preferences().OpenAfterCreate = options.ReadBool("General", "Open After Export", false);
    const int width = options.ReadInteger("General", "PDF Page Width", 600);
    const int height = options.ReadInteger("General", "PDF Page Height", 800);
    if (Setup.EmbedTrueTypeFonts)
        engine.Preferences().EmbedTrueTypeFonts = *Setup.EmbedTrueTypeFonts;
    if (Setup.CompressionEnabled)
        engine.Compression.Enabled = *Setup.CompressionEnabled;
    if (Setup.Encryption)
        engine.Encryption = *Setup.Encryption;

    // Nothing changes between the pages and EndDoc here, so each page is written as it closes.
    engine.RenderPagesEarly = true;
    engine.SetFileName(target);
    const std::string written = engine.FileName() + "." + engine.FileExtension;
    engine.BeginDoc();
    if (!engine.DocumentInProgress())
        return std::nullopt; // the setup dialog was cancelled
    engine.RenderRichText(richEdit_, 0, -1, clWhite, 25, 25, width, height);
    engine.EndDoc();
    return written;
}

std::optional<std::string> PdfExporter::ExportFile(const std::string& source, const std::string& target)
{
    TDCMemo memo;
    memo.LoadFromFile(source);
    memo.SetSyntaxParser(&parser_);
    auto written = ExportToPDF(memo, target);
    memo.SetSyntaxParser(nullptr);
    return written;
}

} // namespace lumatype
