#pragma once
// The single-file road of Convert To RTF, Word and OpenDocument text and of the raw HTML page: a
// source file is loaded into an editor model, highlighted as the application's input editor
// highlights it, and written by the RTF, HTML, Word or OpenDocument writer. Shared by the window's commands and
// lumatype-cli.
#include "convert/PageDecoration.h"
#include "convert/PageSetup.h"
#include "engine/gtDocTypes.h"
#include "highlight/dcSyntaxParser.h"
#include "platform/TextLoss.h"

#include <optional>
#include <string>

namespace lumatype {

enum class TextExportFormat { Rtf, Html, Docx, Odt };

// The scheme the application loads: the data folder's html.sch.
std::string DefaultSchemeFile();

// Highlights source files with one scheme and writes them as RTF or raw HTML.
class TextExporter {
public:
    // Sets the highlighter up with the scheme (EditorSetup.h); throws lumatype::Error when the
    // scheme cannot be read.
    explicit TextExporter(const std::string& schemeFile);

    // Loads `source` (UTF-8, or text in the ANSI code page) and writes `target`. An empty
    // source writes nothing and gives false, as the Convert To commands do nothing for an
    // empty editor. Throws lumatype::Error when the source cannot be read or the target
    // cannot be written.
    bool Export(const std::string& source, const std::string& target, TextExportFormat format);

    // Line numbers and the rest of the decoration; unset: Options.ini's, read at each export.
    std::optional<PageDecoration> Decoration;
    // The word processors' page; unset: Page Setup's, read at each export.
    std::optional<PageSetup> Page;
    // The word processors' title and author.
    TgtDocInfo DocInfo;
    // What the last export could not keep of the text.
    const TextLoss& LastTextLoss() const { return lastTextLoss_; }

private:
    TSyntaxParser parser_;
    TextLoss lastTextLoss_;
};

}  // namespace lumatype
