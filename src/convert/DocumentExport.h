#pragma once
// The engine road of a conversion, shared by the window, the batch list and lumatype-cli: the
// highlighted text is written as RTF in memory, loaded into a rich-text control of this
// exporter's own and laid into pages by the format's document engine, which writes the target.
// Nothing goes through a file of the data folder, so conversions side by side, in one process
// or in several, cannot read each other's text.
#include "convert/ExportFormats.h"
#include "convert/PageDecoration.h"
#include "convert/PageSetup.h"
#include "engine/gtCstDocEng.h"
#include "highlight/dcSyntaxParser.h"
#include "platform/richedit/RichEdit.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumatype {

class TDCMemo;

// The page setup Properties.ini of the data folder holds, or the default page.
PageSetup ReadPageSetup();

class DocumentExporter {
public:
    // The most pages a document may have unless Options.ini says otherwise ([General] "Max
    // Pages", 0 for no limit): a source that would need more ends with an error, nothing written,
    // instead of filling the disk with page images or the memory with pages.
    static constexpr int kDefaultMaxPages = 10000;

    DocumentExporter();
    ~DocumentExporter();

    // Called with each engine after the Options.ini preferences are applied and before the
    // document begins: what the format's setup dialog would set (the command line's options).
    std::function<void(const ExportFormat&, TgtCustomDocumentEngine&)> Configure;

    // Header, footer and line numbers of every export; unset: Options.ini's, read at each export.
    std::optional<PageDecoration> Decoration;

    // The page of the paged formats (convert/PageSetup); unset: Properties.ini's, read at each export.
    std::optional<PageSetup> Page;

    // The format's engine (an Engine-road row), made on first use and kept for every later export.
    TgtCustomDocumentEngine& Engine(const ExportFormat& format);
    // The engine of the format named (lumatype-cli's name) when one has been made; nullptr otherwise.
    const TgtCustomDocumentEngine* ExistingEngine(std::string_view name) const;
    // The document information (title, author …) the PDF setup gives: the PDF engine's, once the
    // Configure hook has had its say on it.
    TgtDocInfo PdfDocInfo();

    // The single-file export of an editor's text to `target` (the engine adds its extension when
    // the name has none). Gives the files written (several for page images); none for an empty
    // editor or a cancelled setup dialog. Throws when the target cannot be written.
    std::vector<std::string> ExportMemo(TDCMemo& memo, const ExportFormat& format, const std::string& target);
    // The same for a source file, highlighted with the scheme (each scheme is read once and kept).
    std::vector<std::string> ExportFile(const std::string& source, const ExportFormat& format,
        const std::string& target, const std::string& schemeFile);

    // What the last export could not keep of the text (empty when it kept everything).
    const TextLoss& LastTextLoss() const { return lastTextLoss_; }

private:
    // ExportMemo; with `emptyMemo` the memo's lines are let go once written out as rich text
    // (a source file's own memo: the layout then does not hold both).
    std::vector<std::string> exportMemo(
        TDCMemo& memo, const ExportFormat& format, const std::string& target, bool emptyMemo);

    std::map<std::string, std::unique_ptr<TSyntaxParser>> parsers_;
    RichEdit richEdit_;
    std::map<int, std::unique_ptr<TgtCustomDocumentEngine>> engines_;
    TextLoss lastTextLoss_;
};

}  // namespace lumatype
