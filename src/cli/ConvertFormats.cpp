#include "cli/ConvertFormats.h"

namespace lumatype::cli {

std::unique_ptr<Converter> MakeHtmlConverter(CliArgs& args);    // convert_html.cpp

std::span<const ConvertFormat> convertFormats()
{
    // One row per writer, as each joins the conversion road.
    static const ConvertFormat table[] = {
        {"", "", nullptr},
        {"html", ".html", MakeHtmlConverter},
    };
    return std::span<const ConvertFormat>(table).subspan(1);
}

} // namespace lumatype::cli
