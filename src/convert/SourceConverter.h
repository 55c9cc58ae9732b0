#pragma once
// One source file converted to any format of the table, by the road of its row: the batch list
// and lumatype-cli convert through it. The writers of each road are made on first use and kept.
#include "convert/ConvertToHtml.h"
#include "convert/DocumentExport.h"
#include "convert/ExportFormats.h"
#include "convert/ExportText.h"
#include "formatter/FormatterRun.h"

#include <memory>
#include <string>
#include <vector>

namespace lumatype {

class SourceConverter {
public:
    SourceConverter(std::string schemeFile, FormatterSetup formatter);
    ~SourceConverter();

    // The engine road (its Configure hook sets what the formats' setup dialogs would).
    DocumentExporter& Documents() { return documents_; }

    // Writes `target` (or, for page images, files named from it) from `source`; gives the files
    // written, none for an empty source. Throws lumatype::Error when the source cannot be read,
    // the target cannot be written or the formatter fails.
    std::vector<std::string> Convert(const std::string& source, const ExportFormat& format, const std::string& target);

private:
    std::string schemeFile_;
    FormatterSetup formatter_;
    DocumentExporter documents_;
    std::unique_ptr<TextExporter> text_;
    std::unique_ptr<HtmlPageConverter> pages_;
};

} // namespace lumatype
