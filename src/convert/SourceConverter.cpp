#include "convert/SourceConverter.h"

#include "export/EditorSetup.h"

namespace lumatype {

SourceConverter::SourceConverter(std::string schemeFile, FormatterSetup formatter)
    : schemeFile_(std::move(schemeFile))
    , formatter_(std::move(formatter))
{
}

SourceConverter::~SourceConverter() = default;

void SourceConverter::SetDecoration(std::optional<PageDecoration> decoration)
{
    decoration_ = std::move(decoration);
    documents_.Decoration = decoration_;
    for (auto& [scheme, roads] : textRoads_) {
        if (roads.text)
            roads.text->Decoration = decoration_;
        if (roads.pages)
            roads.pages->Exporter().Decoration = decoration_;
    }
}

std::vector<std::string> SourceConverter::Convert(
    const std::string& source, const ExportFormat& format, const std::string& target)
{
    lastTextLoss_.clear();
    const std::string scheme = schemeFile_.empty() ? SchemeFileForSource(source) : schemeFile_;
    TextRoads& roads = textRoads_[scheme];
    switch (format.road) {
    case ExportRoad::Rtf:
    case ExportRoad::RawHtml:
    case ExportRoad::Docx:
    case ExportRoad::Odt: {
        if (!roads.text) {
            roads.text = std::make_unique<TextExporter>(scheme);
            roads.text->Decoration = decoration_;
        }
        const auto kind = format.road == ExportRoad::Rtf ? TextExportFormat::Rtf
            : format.road == ExportRoad::RawHtml         ? TextExportFormat::Html
            : format.road == ExportRoad::Docx            ? TextExportFormat::Docx
                                                         : TextExportFormat::Odt;
        roads.text->Page = documents_.Page;
        // The word processors' title and author are the PDF setup's.
        if (format.road == ExportRoad::Docx || format.road == ExportRoad::Odt)
            roads.text->DocInfo = documents_.PdfDocInfo();
        const bool written = roads.text->Export(source, target, kind);
        lastTextLoss_ = roads.text->LastTextLoss();
        if (!written)
            return {};
        return { target };
    }
    case ExportRoad::TidiedHtml:
        if (!roads.pages) {
            roads.pages = std::make_unique<HtmlPageConverter>(scheme, formatter_);
            roads.pages->Exporter().Decoration = decoration_;
        }
        if (!roads.pages->Convert(source, target))
            return {};
        return { target };
    case ExportRoad::Engine: {
        auto written = documents_.ExportFile(source, format, target, scheme);
        lastTextLoss_ = documents_.LastTextLoss();
        return written;
    }
    }
    return {};
}

}  // namespace lumatype
