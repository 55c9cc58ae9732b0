#pragma once
// Convert To PDF of one source file, shared by the window and lumatype-cli: the highlighted
// text is written as RTF to the data folder's Printer/print.rtf, loaded into the hidden
// rich-text control and rendered by the PDF engine into pages of the text area set in
// Options.ini ("PDF Page Width" × "PDF Page Height", from 25, 25).
#include "highlight/dcSyntaxParser.h"
#include "pdf/gtExPDFEng.h"
#include "platform/richedit/RichEdit.h"

#include <memory>
#include <optional>
#include <string>

namespace lumatype {

class TDCMemo;

// What the PDF setup dialog would set; unset values keep the engine's own.
struct PdfSetup {
    std::optional<TgtTTFontEmbedding> EmbedTrueTypeFonts;
    std::optional<bool> CompressionEnabled;
    std::optional<TgtPDFEncryptionSettings> Encryption;
};

class PdfExporter {
public:
    // The highlighter is set up with the scheme; throws lumatype::Error when it cannot be read.
    explicit PdfExporter(const std::string& schemeFile);
    ~PdfExporter();

    PdfSetup Setup;

    // The engine, created on first use and kept for every later export.
    TgtPDFEngine& PDFEngine();

    // The single-file export of an editor's text to `target` (".pdf" added when it has no
    // extension); gives the file written, or nothing for an empty editor. The scratch file is
    // removed whether or not the export succeeds.
    std::optional<std::string> ExportToPDF(TDCMemo& memo, const std::string& target);
    // The same for a source file, highlighted with the scheme.
    std::optional<std::string> ExportFile(const std::string& source, const std::string& target);

private:
    TSyntaxParser parser_;
    RichEdit richEdit_;
    std::unique_ptr<TgtPDFEngine> engine_;
};

} // namespace lumatype
