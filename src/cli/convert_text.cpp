// lumatype-cli convert --to rtf / html-raw: the highlighted source written by the RTF writer,
// or by the HTML writer as the raw page (before any formatter run).
#include "cli/ConvertFormats.h"
#include "convert/ExportText.h"

namespace lumatype::cli {
namespace {

class TextConverter : public Converter {
public:
    TextConverter(const std::string& schemeFile, TextExportFormat format) : exporter_(schemeFile), format_(format) {}

    std::vector<std::string> convert(const std::string& source, const std::string& target) override
    {
        if (!exporter_.Export(source, target, format_))
            return {};  // an empty source gives no target
        return {target};
    }

private:
    TextExporter exporter_;
    TextExportFormat format_;
};

std::unique_ptr<Converter> makeTextConverter(CliArgs& args, TextExportFormat format)
{
    std::string scheme = args.option("--scheme").value_or(DefaultSchemeFile());
    return std::make_unique<TextConverter>(scheme, format);
}

} // namespace

std::unique_ptr<Converter> MakeRtfConverter(CliArgs& args) { return makeTextConverter(args, TextExportFormat::Rtf); }

std::unique_ptr<Converter> MakeRawHtmlConverter(CliArgs& args) { return makeTextConverter(args, TextExportFormat::Html); }

} // namespace lumatype::cli
