#include "cli/ConvertFormats.h"

namespace lumatype::cli {

std::unique_ptr<Converter> MakeRtfConverter(CliArgs& args);     // convert_text.cpp
std::unique_ptr<Converter> MakeRawHtmlConverter(CliArgs& args); // convert_text.cpp
std::unique_ptr<Converter> MakeHtmlConverter(CliArgs& args);    // convert_html.cpp
std::unique_ptr<Converter> MakePdfConverter(CliArgs& args);     // convert_pdf.cpp

std::span<const ConvertFormat> convertFormats()
{
    // One row per writer, as each joins the conversion road.
    static const ConvertFormat table[] = {
        {"", "", nullptr},
        {"rtf", ".rtf", MakeRtfConverter},
        {"html-raw", ".html", MakeRawHtmlConverter},
        {"html", ".html", MakeHtmlConverter},
        {"pdf", ".pdf", MakePdfConverter},
    };
    return std::span<const ConvertFormat>(table).subspan(1);
}

} // namespace lumatype::cli
