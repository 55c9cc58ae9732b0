// lumatype-cli convert --to html: Convert To HTML, the highlighted source as a page tidied by
// the formatter.
#include "cli/ConvertFormats.h"
#include "convert/ConvertToHtml.h"

namespace lumatype::cli {
namespace {

class HtmlConverter : public Converter {
public:
    explicit HtmlConverter(const std::string& schemeFile) : converter_(schemeFile, FormatterSetup::Default()) {}

    std::vector<std::string> convert(const std::string& source, const std::string& target) override
    {
        if (!converter_.Convert(source, target))
            return {};  // an empty source gives no target
        return {target};
    }

private:
    HtmlPageConverter converter_;
};

} // namespace

std::unique_ptr<Converter> MakeHtmlConverter(CliArgs& args)
{
    return std::make_unique<HtmlConverter>(args.option("--scheme").value_or(DefaultSchemeFile()));
}

} // namespace lumatype::cli
