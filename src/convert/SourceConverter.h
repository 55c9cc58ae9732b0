#pragma once
// One source file converted to any format of the table, by the road of its row: the batch list
// and lumatype-cli convert through it. The writers of each road are made on first use and kept.
#include "convert/ConvertToHtml.h"
#include "convert/DocumentExport.h"
#include "convert/ExportFormats.h"
#include "convert/ExportText.h"
#include "formatter/FormatterRun.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumatype {

class SourceConverter {
public:
    // `schemeFile` highlights every source; empty: each source gets the scheme of its extension
    // (SchemeFileForSource).
    SourceConverter(std::string schemeFile, FormatterSetup formatter);
    ~SourceConverter();

    // The engine road (its Configure hook sets what the formats' setup dialogs would).
    DocumentExporter& Documents() { return documents_; }

    // Header, footer and line numbers of every road; unset (the default): Options.ini's, read
    // at each conversion.
    void SetDecoration(std::optional<PageDecoration> decoration);

    // Writes `target` (or, for page images, files named from it) from `source`; gives the files
    // written, none for an empty source. Throws lumatype::Error when the source cannot be read,
    // the target cannot be written or the formatter fails.
    std::vector<std::string> Convert(const std::string& source, const ExportFormat& format, const std::string& target);

    // What the last conversion could not keep of the text; the text roads keep all of it.
    const TextLoss& LastTextLoss() const { return lastTextLoss_; }

private:
    // The writers of the text roads for one scheme, made on first use.
    struct TextRoads {
        std::unique_ptr<TextExporter> text;
        std::unique_ptr<HtmlPageConverter> pages;
    };

    std::string schemeFile_;
    FormatterSetup formatter_;
    DocumentExporter documents_;
    std::map<std::string, TextRoads> textRoads_;
    std::optional<PageDecoration> decoration_;
    TextLoss lastTextLoss_;
};

}  // namespace lumatype
