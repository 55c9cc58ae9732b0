#include "cli/ConvertFormats.h"

namespace lumatype::cli {

std::span<const ConvertFormat> convertFormats()
{
    // One row per writer, as each joins the conversion road.
    static const ConvertFormat table[] = {
        {"", "", nullptr},
    };
    return std::span<const ConvertFormat>(table).subspan(1);
}

} // namespace lumatype::cli
