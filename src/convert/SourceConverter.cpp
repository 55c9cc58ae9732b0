#include "convert/SourceConverter.h"

namespace lumatype {

SourceConverter::SourceConverter(std::string schemeFile, FormatterSetup formatter)
    : schemeFile_(std::move(schemeFile))
    , formatter_(std::move(formatter))
    , documents_(schemeFile_)
{
}

SourceConverter::~SourceConverter() = default;

std::vector<std::string> SourceConverter::Convert(const std::string& source, const ExportFormat& format,
                                                  const std::string& target)
{
    switch (format.road) {
    case ExportRoad::Rtf:
    case ExportRoad::RawHtml: {
        if (!text_)
            text_ = std::make_unique<TextExporter>(schemeFile_);
        auto kind = format.road == ExportRoad::Rtf ? TextExportFormat::Rtf : TextExportFormat::Html;
        if (!text_->Export(source, target, kind))
            return {};
        return {target};
    }
    case ExportRoad::TidiedHtml:
        if (!pages_)
            pages_ = std::make_unique<HtmlPageConverter>(schemeFile_, formatter_);
        if (!pages_->Convert(source, target))
            return {};
        return {target};
    case ExportRoad::Engine:
        return documents_.ExportFile(source, format, target);
    }
    return {};
}

} // namespace lumatype
